// The window library's error callback, and the registration of the
// interface's input callbacks (ui/callbacks.h) on every new window.
#include "app/callbacks.h"

#include <GLFW/glfw3.h>

#include <cstdio>

#include "ui/callbacks.h"

void errorCallback(int, const char* description) {
    fputs(description, stderr);
    fprintf(stderr, "Error: %s\n", description);
}

void registerInputCallbacks(GLFWwindow* window) {
    forgetEventCursor();
    glfwSetKeyCallback(window, keyCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetCharModsCallback(window, characterCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetDropCallback(window, dropCallback);
    glfwSetWindowCloseCallback(window, windowCloseCallback);
}
