// The window library's error callback and the seven input callbacks the
// shell registers on every new window.
#pragma once

#include "ui/callbacks.h"

struct GLFWwindow;

// Writes the library's error description to standard error as one line,
// or keeps it while errors are held.
void errorCallback(int code, const char* description);

// While the shell opens the library and the window, errors are held rather
// than printed, so a failure can say in one line what failed and why.
// Releasing prints what was held (a warning of a step that went well),
// unless `tell` is false because a failure line has told it, and forgets it.
void holdWindowErrors();
void releaseWindowErrors(bool tell = true);
// The last error held, "" when none.
const char* heldWindowError();

// Installs `records` as what the window's input acts on (they must outlive
// the window) and registers key, scroll, cursor position, character with
// modifiers, mouse button, framebuffer size and path drop, in this order,
// and the window close callback that stops a running search.
void registerInputCallbacks(GLFWwindow* window, InputRecords& records);
