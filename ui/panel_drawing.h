// Small drawing steps the panels share: a text or a glyph at a lattice
// point with an alignment, and the fills and borders of single elements.
#pragma once

#include <cstdint>

#include "render/draw.h"
#include "render/grid.h"
#include "render/text.h"

namespace panel_drawing {

constexpr float kLeft = -1.0f, kCentre = 0.0f, kRight = 1.0f;

inline pixel_point textAt(font& f, textbox& style, const gridinitiate& grid, float column, float row,
                          float alignX, const char* text) {
    style.align_x = alignX;
    placeTextAt(style, grid, column, row);
    return draw_text(f, text, style);
}

// One glyph by its code (0-255) of a symbol font.
inline void glyphAt(font& f, textbox& style, const gridinitiate& grid, float column, float row,
                    float alignX, int32_t code) {
    if (code <= 0 || code > 255) return;
    const char16_t text[2] = {static_cast<char16_t>(code), 0};
    style.align_x = alignX;
    placeTextAt(style, grid, column, row);
    draw_wide_text(f, text, style);
}

// The style of a label on the dark "savebutton", "campbutton" and close
// button faces: black letters there fall below a 3:1 contrast, so they are
// drawn in the colour of light parchment instead, untextured.
inline textbox darkButtonLabel(const textbox& style) {
    textbox label = style;
    label.texture = 0;
    for (auto& corner : label.corner_colour) {
        corner[0] = 1.0f;
        corner[1] = 0.97f;
        corner[2] = 0.9f;
        corner[3] = 1.0f;
    }
    return label;
}

inline void fillElement(object& obj, int32_t element) { draw_object(obj, kDrawRange, 0, element, 0, 1, 1); }

inline void borderElement(object& obj, int32_t element, float r, float g, float b, float a, float width) {
    draw_objectborder(obj, 0, 0, element, 0, 1, 1, r, g, b, a, width);
}

inline void fillAll(object& obj) { draw_object(obj, kDrawAll, 0, 0, 0, 0, 0); }

}  // namespace panel_drawing
