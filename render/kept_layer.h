// A layer of the picture kept off screen: the frame draws the bottom of its
// picture (what lies under everything that follows the pointer) into it
// once, or copies its whole picture but for the pointer's marks there, and
// later frames copy boxes of it back instead of drawing those layers again.
#pragma once

#include <cstdint>

#include "render/present.h"

struct kept_layer {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int width = 0, height = 0;
    int valid = 0;  // holds what it keeps
    // Rows run from the top, as Mesa draws a window's buffers: a layer drawn
    // into (with the origin at the upper left). A layer copied from the
    // window holds its rows as the window's framebuffer does.
    int upside_down = 1;
};

// Makes the layer's storage for a window of this size (nothing kept yet).
void create_kept_layer(kept_layer& layer, int width, int height);

// Draws that follow go into the layer until end_keeping_layer.
void begin_keeping_layer(kept_layer& layer);
void end_keeping_layer(kept_layer& layer);

// Copies a box of the layer to the same box of the back buffer, pixel for
// pixel (the scissor test applies).
void copy_kept_layer(const kept_layer& layer, const pixel_rect& box);

// Copies a box of the back buffer into the same box of a layer that is not
// upside down, pixel for pixel; the layer is then valid.
void keep_window_box(kept_layer& layer, const pixel_rect& box);

// Forgets the GL names once their window is gone (they died with it).
void forget_kept_layer(kept_layer& layer);
