// Presenting frames: a buffer swap, or with a software renderer a copy of
// the back buffer (or of parts of it) to the window, which leaves the back
// buffer as it was for the next partial frame.
#include "render/present.h"

#include <GL/glew.h>
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <GL/glx.h>

#include <cstring>
#include <initializer_list>

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer copySubBuffer = nullptr;
bool swapOnly = false;

// Renderers that run their fragment shaders on the CPU, where every pixel
// not drawn again is time saved.
bool softwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (strstr(renderer, name)) return true;
    return false;
}

}  // namespace

void init_present(GLFWwindow* window) {
    copySubBuffer = nullptr;
    Display* display = glfwGetX11Display();
    if (swapOnly || !window || !display || !glfwGetGLXWindow(window) || !softwareRenderer()) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
    copySubBuffer = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

int present_keeps_picture() { return copySubBuffer ? 1 : 0; }

void present_by_swapping_only() { swapOnly = true; }

void present_whole(GLFWwindow* window, int width, int height) {
    if (!copySubBuffer) {
        glfwSwapBuffers(window);
        return;
    }
    const pixel_rect all{0, 0, width, height};
    present_parts(window, &all, 1);
}

void present_parts(GLFWwindow* window, const pixel_rect* parts, int count) {
    if (!copySubBuffer) {
        glfwSwapBuffers(window);
        return;
    }
    Display* display = glfwGetX11Display();
    const GLXWindow drawable = glfwGetGLXWindow(window);
    for (int i = 0; i < count; ++i)
        if (parts[i].width > 0 && parts[i].height > 0)
            copySubBuffer(display, drawable, parts[i].x, parts[i].y, parts[i].width, parts[i].height);
}
