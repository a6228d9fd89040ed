#include "ui/board_number_fit.h"

#include "render/grid.h"
#include "render/text.h"

namespace {

// Of the cell's width, what a number may take: its halo and a little air.
constexpr float kRoomShare = 0.9f;
constexpr float kSmallestScale = 0.3f;

// The cell's width in window pixels, from its shape's outline.
float cellWidthPixels(const object& shape) {
    if (!shape.grid || !shape.vertices || shape.vertex_count == 0) return 0.0f;
    float left = shape.vertices[0].x, right = left;
    for (uint32_t i = 1; i < shape.vertex_count; ++i) {
        left = shape.vertices[i].x < left ? shape.vertices[i].x : left;
        right = shape.vertices[i].x > right ? shape.vertices[i].x : right;
    }
    const int a = lattice_to_pixel(*shape.grid, left, 0.0).x, b = lattice_to_pixel(*shape.grid, right, 0.0).x;
    return static_cast<float>(a < b ? b - a : a - b);
}

}  // namespace

float boardNumberScale(const font& f, const char* text, const object& shape) {
    const float room = kRoomShare * cellWidthPixels(shape);
    const int32_t width = text_advance(f, text);
    if (room <= 0.0f || width <= room) return 1.0f;
    // Rounding every advance may add a little: step down until it fits.
    float scale = room / static_cast<float>(width);
    while (scale > kSmallestScale && text_advance(f, text, scale) > room) scale -= 0.01f;
    return scale > kSmallestScale ? scale : kSmallestScale;
}
