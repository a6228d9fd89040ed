// What every control does: the dispatcher run after a left press on a grid,
// the handler of the few controls that still work while a search runs, and
// the loop that repeats a held button.
#pragma once

struct Game;
struct GLFWwindow;
struct UiState;

// The window as the interface uses it. The game's defaults call GLFW, the
// pick image and the frame; tests install their own so that clicks, held
// buttons and keys can be played without a window.
struct InputWindow {
    int (*mouseButtonDown)(GLFWwindow* window, int button);  // 1 while held
    int (*keyDown)(GLFWwindow* window, int key);             // 1 while held
    void (*cursorPosition)(GLFWwindow* window, double* x, double* y);  // from the top-left
    void (*renderFrame)();
    void (*requestClose)(GLFWwindow* window);
    void (*iconify)(GLFWwindow* window);
    // Reads the pick image at (x, y), origin bottom-left, into the hover
    // fields of `uiState`.
    void (*pickAt)(UiState& uiState, float x, float y);
    void (*setViewport)(int width, int height);
    // Writes the window's pixels (0, 0, width, height) as a BMP file; 1 on
    // success.
    int (*saveScreenshot)(const char* path, int width, int height);
};

extern InputWindow inputWindow;
// The game's window operations (what inputWindow holds at start).
InputWindow gameInputWindow();

// Hold-repeat intervals of the held buttons, seconds.
constexpr double kHoldDelay = 0.5;  // before the second step
constexpr double kHoldSlow = 0.13;
constexpr double kHoldFast = 0.07;

// Run the control table's action of the selected control (a press of the
// left or right button) on the game and the interface record: outside a
// search every control, during one only those the table lets work.
void dispatchAction(Game& game, UiState& uiState, GLFWwindow* window, int button, int action, int mods);
void busyAction(Game& game, UiState& uiState, GLFWwindow* window, int button, int action, int mods);
// Performs `step` at once, again after 0.5 s, then every `interval` seconds
// while `button` stays pressed, drawing a frame between checks. Starts
// nothing while a search runs. A press delivered inside a running loop
// steps once and hands the running loop its step; no loop nests.
void repeatWhileHeld(Game& game, UiState& uiState, GLFWwindow* window, int button,
                     void (*step)(Game&, UiState&), double interval);
// A new press ends the repeating of an earlier one still held in a running
// loop, wherever it lands; a held button of its own then takes the loop over.
void endHoldRepeat();
