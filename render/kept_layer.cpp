// The kept layer: a colour texture of the window's size behind a
// framebuffer, copied back with a nearest-pixel blit.
//
// A layer copied from the window (keep_window_box) holds its rows as the
// window does and is copied back straight.
//
// Mesa draws a window's buffers upside down (their rows run from the top)
// and a framebuffer object's the right way up, and the two round the edges
// and blends of a shape differently. The layer is therefore drawn upside
// down too (clip control with the origin at the upper left), which gives
// the very pixels the window would hold, and flipped back as it is copied.
// Without clip control no layer is kept.
#include "render/kept_layer.h"

#include <GL/glew.h>

void create_kept_layer(kept_layer& layer, int width, int height) {
    const int upsideDown = layer.upside_down;
    glDeleteFramebuffers(1, &layer.framebuffer);
    glDeleteTextures(1, &layer.texture);
    layer = kept_layer{};
    layer.upside_down = upsideDown;
    if (width <= 0 || height <= 0 || !GLEW_ARB_clip_control || !glClipControl) return;
    layer.width = width;
    layer.height = height;
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {  // frames then draw every layer
        glDeleteFramebuffers(1, &layer.framebuffer);
        glDeleteTextures(1, &layer.texture);
        layer = kept_layer{};
        layer.upside_down = upsideDown;
    }
}

void begin_keeping_layer(kept_layer& layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

void end_keeping_layer(kept_layer& layer) {
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layer.valid = layer.framebuffer != 0 ? 1 : 0;
}

void copy_kept_layer(const kept_layer& layer, const pixel_rect& box) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int x1 = box.x + box.width, y1 = box.y + box.height;
    // Row r of the window is row height - 1 - r of an upside-down layer.
    if (layer.upside_down)
        glBlitFramebuffer(box.x, layer.height - box.y, x1, layer.height - y1, box.x, box.y, x1, y1,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(box.x, box.y, x1, y1, box.x, box.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void keep_window_box(kept_layer& layer, const pixel_rect& box) {
    if (layer.framebuffer == 0 || layer.upside_down) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.framebuffer);
    const int x1 = box.x + box.width, y1 = box.y + box.height;
    glBlitFramebuffer(box.x, box.y, x1, y1, box.x, box.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layer.valid = 1;
}

void forget_kept_layer(kept_layer& layer) {
    const int upsideDown = layer.upside_down;
    layer = kept_layer{};
    layer.upside_down = upsideDown;
}
