// Window callbacks. The error, framebuffer-size and drop callbacks are
// complete; the five input callbacks that act on the interface (key,
// character, mouse button, cursor position, scroll) do nothing until the
// interface handles input.
#include "app/callbacks.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "render/window_state.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

void keyCallback(GLFWwindow*, int, int, int, int) {}
void scrollCallback(GLFWwindow*, double, double) {}
void cursorPositionCallback(GLFWwindow*, double, double) {}
void characterCallback(GLFWwindow*, unsigned int, int) {}
void mouseButtonCallback(GLFWwindow*, int, int, int) {}

// A minimised window reports 0 x 0; the layout keeps its last real size.
void framebufferSizeCallback(GLFWwindow*, int width, int height) {
    if (width == 0 || height == 0) return;
    if (static_cast<float>(width) == windowWidth && static_cast<float>(height) == windowHeight)
        return;
    glViewport(0, 0, width, height);
    ui.layoutDirty = 1;
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
}

void dropCallback(GLFWwindow*, int count, const char** paths) {
    for (int i = 0; i < count; ++i) printf("  %i: \"%s\"\n", i, paths[i]);
}

}  // namespace

void errorCallback(int, const char* description) {
    fputs(description, stderr);
    fprintf(stderr, "Error: %s\n", description);
}

void registerInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, keyCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetCharModsCallback(window, characterCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetDropCallback(window, dropCallback);
}
