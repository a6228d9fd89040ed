// Putting a drawn frame on screen. With Mesa's software renderer, a frame
// that changed only a few bands of the window (a clock's second) is drawn
// into those bands of the back buffer and only they are copied to the
// window; everywhere else a frame is presented whole with a buffer swap.
#pragma once

struct GLFWwindow;

// A rectangle of window pixels, origin bottom-left.
struct pixel_rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Looks at the new window's context: partial frames are used only when the
// renderer draws on the CPU and the window system can copy part of the back
// buffer to the window (GLX_MESA_copy_sub_buffer). Call once per window,
// after the context is current.
void init_present(GLFWwindow* window);

// 1 while the back buffer always holds the picture on screen, so that a
// frame may redraw part of it.
int present_keeps_picture();

// From the next window on, every frame is presented with a buffer swap,
// never part by part (the reference the window tests compare with).
void present_by_swapping_only();

// Puts the whole back buffer on screen.
void present_whole(GLFWwindow* window, int width, int height);

// Puts the given parts of the back buffer on screen (needs
// present_keeps_picture()).
void present_parts(GLFWwindow* window, const pixel_rect* parts, int count);
