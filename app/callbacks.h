// The window library's error callback and the seven input callbacks the
// shell registers on every new window.
#pragma once

struct GLFWwindow;

// Writes the library's error description to standard error.
void errorCallback(int code, const char* description);

// Registers key, scroll, cursor position, character with modifiers, mouse
// button, framebuffer size and path drop, in this order, and the window
// close callback that stops a running search.
void registerInputCallbacks(GLFWwindow* window);
