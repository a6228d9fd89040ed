/*
 * Gives the scale a board number is drawn at: 1 within the shape's typeable length, else the
 * advance of its first typeable characters over its own advance, stepped down until it fits and
 * never below 0.3.
 */
#include "ui/board_number_fit.h"

#include <cstdio>
#include <cstring>

#include "render/grid.h"
#include "render/text.h"

namespace {
constexpr float kSmallestScale = 0.3f;
constexpr int kLongestValue = 16;  // "-2147483648" with room to spare
}  // namespace

float boardNumberScale(const font& f, const char* text, const object& shape) {
    const int length = static_cast<int>(strnlen(text, kLongestValue));
    const int typeable = shape.text_max_length;
    if (typeable <= 0 || length <= typeable || typeable >= kLongestValue) return 1.0f;
    char cut[kLongestValue + 1];
    // A buffer size of typeable + 1 keeps exactly the first typeable characters plus the
    // terminator, e.g. nine of 1000000000.
    snprintf(cut, static_cast<size_t>(typeable) + 1, "%s", text);
    const int32_t room = text_advance(f, cut);
    const int32_t width = text_advance(f, text);
    if (room <= 0 || width <= room) return 1.0f;
    // Rounding every advance may add a little: step down until it fits.
    float scale = static_cast<float>(room) / static_cast<float>(width);
    while (scale > kSmallestScale && text_advance(f, text, scale) > room) scale -= 0.005f;
    return scale > kSmallestScale ? scale : kSmallestScale;
}
