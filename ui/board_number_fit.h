// Long numbers on the board: typing puts at most a cell's text length of
// characters into it (nine), and such numbers are drawn at the font's size.
// A longer value, made by stepping past them (999999999 and Up), is drawn
// smaller as a whole, as wide as its first nine characters would be, so it
// reaches no further over its neighbours than a typed number does.
#pragma once

struct font;
struct object;

// The scale `text` is drawn at in a cell of `shape` (1 for typeable lengths).
float boardNumberScale(const font& f, const char* text, const object& shape);
