// Long numbers on the board: a value too wide for its cell (ten digits and
// more) is drawn smaller as a whole, so that it stays inside its cell instead
// of running over its neighbours. Shorter values keep the font's size.
#pragma once

struct font;
struct object;

// The scale `text` is drawn at in a cell of `shape` (1 when it fits).
float boardNumberScale(const font& f, const char* text, const object& shape);
