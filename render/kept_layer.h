// A layer of the picture kept off screen: the frame draws the bottom of its
// picture (what lies under everything that follows the pointer) into it
// once, and frames that only follow the pointer copy boxes of it back
// instead of drawing those layers again.
#pragma once

#include <cstdint>

#include "render/present.h"

struct kept_layer {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    int width = 0, height = 0;
    int valid = 0;  // holds the current bottom of the picture
};

// Makes the layer's storage for a window of this size (nothing kept yet).
void create_kept_layer(kept_layer& layer, int width, int height);

// Draws that follow go into the layer until end_keeping_layer.
void begin_keeping_layer(kept_layer& layer);
void end_keeping_layer(kept_layer& layer);

// Copies a box of the layer to the same box of the back buffer, pixel for
// pixel (the scissor test applies).
void copy_kept_layer(const kept_layer& layer, const pixel_rect& box);

// Forgets the GL names once their window is gone (they died with it).
void forget_kept_layer(kept_layer& layer);
