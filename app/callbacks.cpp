// The window library's error callback, and the registration of the
// interface's input callbacks (ui/callbacks.h) on every new window, each
// asking for a frame once it has run when it changed what a frame shows.
#include "app/callbacks.h"

#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstdio>

#include "render/present.h"
#include "ui/callbacks.h"
#include "engine/gamestate.h"
#include "game/game.h"
#include "ui/frame_pacing.h"
#include "ui/shown_state.h"
#include "ui/ui_state.h"

namespace {

// An input callback followed by a request for a frame: whatever the event
// changed is drawn at the main loop's next turn, also when the callback ran
// a search that drew frames of its own before it ended.
template <auto callback>
struct ThenDraw;
template <typename... Args, void (*callback)(Args...)>
struct ThenDraw<callback> {
    static void call(Args... args) {
        callback(args...);
        requestFrame();
    }
};

// Keys that only change what other keys mean.
bool modifierKey(int key) {
    switch (key) {
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT:
    case GLFW_KEY_LEFT_CONTROL:
    case GLFW_KEY_RIGHT_CONTROL:
    case GLFW_KEY_LEFT_ALT:
    case GLFW_KEY_RIGHT_ALT:
    case GLFW_KEY_LEFT_SUPER:
    case GLFW_KEY_RIGHT_SUPER:
    case GLFW_KEY_CAPS_LOCK:
    case GLFW_KEY_NUM_LOCK:
    case GLFW_KEY_SCROLL_LOCK:
    case GLFW_KEY_MENU: return true;
    default: return false;
    }
}

// Events that mostly change nothing on screen (a modifier key, any key's
// release, a wheel notch, a side button) ask for a frame only when what the
// frame draws from did change: a Shift tap costs no repaint. Every other
// event asks for one.
template <typename Event>
void drawIfChanged(bool mayChangeNothing, Event event) {
    const uint64_t before = mayChangeNothing ? shownStateFingerprint() : 0;
    event();
    if (!mayChangeNothing || shownStateFingerprint() != before) requestFrame();
}

void keyEvent(GLFWwindow* window, int key, int scancode, int action, int mods) {
    drawIfChanged(action == GLFW_RELEASE || modifierKey(key),
                  [&] { keyCallback(window, key, scancode, action, mods); });
}

void scrollEvent(GLFWwindow* window, double xoffset, double yoffset) {
    drawIfChanged(true, [&] { scrollCallback(window, xoffset, yoffset); });
}

void mouseButtonEvent(GLFWwindow* window, int button, int action, int mods) {
    drawIfChanged(button > GLFW_MOUSE_BUTTON_MIDDLE,
                  [&] { mouseButtonCallback(window, button, action, mods); });
}

// A move of the pointer asks only for what follows it, unless it drags
// something (a pan, the slider, a number): then everything may move.
void cursorMoved(GLFWwindow* window, double x, double y) {
    cursorPositionCallback(window, x, y);
    const UiState& uiState = *inputRecordsOf(window).ui;
    if (uiState.panActive || uiState.sliderHeld || uiState.dragActive || searchBusy()) requestFrame();
    else requestPointerFrame();
}

// The pointer left or entered the window: the hover marks go or come, and
// only what follows the pointer is drawn again.
void cursorEntered(GLFWwindow* window, int entered) {
    cursorEnterCallback(window, entered);
    requestPointerFrame();
}

// Mesa's software renderer looks up a window's size only when a frame is
// swapped. Frames presented part by part never swap, so a resized window
// would keep drawing into buffers of its old size, shown shifted and torn.
// One swap of the picture on screen (the back buffer still holds it) gives
// the next frame buffers of the new size; laid out anew, it draws all of it.
void framebufferResized(GLFWwindow* window, int width, int height) {
    framebufferSizeCallback(window, width, height);
    if (present_keeps_picture() && glfwGetCurrentContext() == window) glfwSwapBuffers(window);
    requestFrame();
}

// The window was uncovered or needs its picture again.
void windowRefreshCallback(GLFWwindow*) { requestFrame(); }

}  // namespace

namespace {
bool errorsHeld = false;
char heldError[512];
}  // namespace

void errorCallback(int, const char* description) {
    if (!description) description = "unknown error";
    if (errorsHeld) {
        // The latest one names the cause; an earlier one held is told now.
        if (heldError[0]) fprintf(stderr, "Error: %s\n", heldError);
        snprintf(heldError, sizeof heldError, "%s", description);
        return;
    }
    fprintf(stderr, "Error: %s\n", description);
}

void holdWindowErrors() {
    errorsHeld = true;
    heldError[0] = '\0';
}

void releaseWindowErrors(bool tell) {
    errorsHeld = false;
    if (tell && heldError[0]) fprintf(stderr, "Error: %s\n", heldError);
    heldError[0] = '\0';
}

const char* heldWindowError() { return heldError; }

void registerInputCallbacks(GLFWwindow* window, InputRecords& records) {
    glfwSetWindowUserPointer(window, &records);
    forgetEventCursor(*inputRecordsOf(window).ui);
    glfwSetKeyCallback(window, keyEvent);
    glfwSetScrollCallback(window, scrollEvent);
    glfwSetCursorPosCallback(window, cursorMoved);
    glfwSetCursorEnterCallback(window, cursorEntered);
    glfwSetCharModsCallback(window, ThenDraw<characterCallback>::call);
    glfwSetMouseButtonCallback(window, mouseButtonEvent);
    glfwSetFramebufferSizeCallback(window, framebufferResized);
    glfwSetDropCallback(window, ThenDraw<dropCallback>::call);
    glfwSetWindowCloseCallback(window, ThenDraw<windowCloseCallback>::call);
    glfwSetWindowRefreshCallback(window, windowRefreshCallback);
}
