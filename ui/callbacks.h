// What every input event does: the key, character, mouse-button, cursor,
// scroll, framebuffer-size and drop callbacks of the game window. They run
// inside the frame's event pump, also when that frame was drawn by a held
// button or by a search in progress.
#pragma once

struct Game;
struct GLFWwindow;
struct UiState;

// What a window's input acts on: the game record and the interface record.
// The app installs them as the window's user pointer; every callback below
// fetches them from its window once and hands them on as parameters.
struct InputRecords {
    Game* game = nullptr;
    UiState* ui = nullptr;
};
// The records installed on `window`. A window without any (null, as the
// tests call the callbacks, or one the app made no records for) acts on the
// game currentGame points at and the interface record `ui`.
InputRecords inputRecordsOf(GLFWwindow* window);

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void characterCallback(GLFWwindow* window, unsigned int codepoint, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
// x and y in screen pixels from the top-left.
void cursorPositionCallback(GLFWwindow* window, double x, double y);
void scrollCallback(GLFWwindow* window, double xoffset, double yoffset);
void framebufferSizeCallback(GLFWwindow* window, int width, int height);
void dropCallback(GLFWwindow* window, int count, const char** paths);
// The window's own close button: like the close-game button, it stops a
// running search first, so the window does not linger until the search
// ends by itself.
void windowCloseCallback(GLFWwindow* window);

// The pointer entered (1) or left (0) the window's content area: while it
// is away nothing is under it, also where the window system still reports a
// position inside the window (another window over the game).
void cursorEnterCallback(GLFWwindow* window, int entered);
// Whether the pointer is over the window, as the last enter or leave said
// (over it until told otherwise).
bool pointerOverWindow();

// A new window has its own coordinates: until its first cursor event a
// press asks the window system where the pointer is.
void forgetEventCursor(UiState& uiState);

// 1 when the character callback would type `codepoint` into the selected
// element now: no search runs, and the element's table of allowed
// characters has it (code points from 256 on never).
int characterTypeable(const UiState& uiState, unsigned int codepoint);
