// Fonts and text: one FreeType face rendered at one pixel size into one
// single-channel texture per character code 0-255, and text styles that say
// where and how a string is drawn (anchor, alignment, orientation, corner
// colours, optional lettering texture, caret).
#pragma once

#include <cstdint>

#include "render/grid.h"

constexpr int kGlyphCount = 256;
constexpr int kFontPathSize = 200;
constexpr int kFontSizeMin = 1;
constexpr int kFontSizeMax = 1000;

struct glyph_metric {
    int32_t width = 0;    // bitmap width in pixels
    int32_t rows = 0;     // bitmap height in pixels
    int32_t left = 0;     // horizontal bearing
    int32_t top = 0;      // bitmap top above the baseline
    int32_t advance = 0;  // whole pixels
};

// Where a glyph's cell starts in its font's atlas, in texels; -1 when the
// glyph has none.
struct atlas_place {
    int32_t x = -1, y = -1;
};

struct font {
    int32_t size = 50;        // pixel size to build at
    int32_t built_size = 0;   // pixel size of the glyph textures that exist
    float relative_size = 0;  // lattice rows of size_grid, or 2.5 % steps of the window height
    gridinitiate* size_grid = nullptr;
    char path[kFontPathSize] = "fonts/arial.ttf";
    int32_t glyph_count = kGlyphCount;
    int32_t wanted[kGlyphCount] = {};  // non-zero: build this code's glyph
    uint32_t glyph_textures[kGlyphCount] = {};
    glyph_metric glyph_metrics[kGlyphCount] = {};
    // Every built glyph again, in one two-channel texture: its coverage in
    // red and the halo of outlined text in green, each glyph in a cell with
    // atlas_pad empty texels around it. A whole string draws from it at
    // once. 0 when the glyphs would not fit one texture; then each glyph
    // draws from its own texture, without a halo.
    uint32_t atlas_texture = 0;
    int32_t atlas_width = 0, atlas_height = 0;
    int32_t atlas_pad = 0;
    atlas_place atlas_places[kGlyphCount] = {};
};

struct textbox {
    int32_t layout_mode = 0;    // 0 horizontal, -1 reading upwards, 1 reading downwards
    int32_t cursor_index = -1;  // caret for the next draw only (drawn as given); reset to -1 by the drawer
    float align_x = 0.0f;       // 0 centred on the anchor, -1 starts there, 1 ends there
    float align_y = 0.0f;       // baseline align_y * size pixels below the anchor
    float x = 0.0f, y = 0.0f;   // anchor in window pixels, origin bottom-left
    uint32_t texture = 0;       // lettering texture on unit 1
    // Glyph quad corners: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
    float corner_colour[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    float corner_alpha[4] = {1, 1, 1, 1};
    // 1: every glyph gets a dark halo and its colour a floor on its
    // brightness, so the letters read on any background.
    int32_t outlined = 0;
    // Glyphs and their advances drawn this much smaller than the font's
    // size (1 as built): a line that must fit a frame shrinks as a whole.
    float scale = 1.0f;
};

// Radius in pixels of the halo around outlined glyphs of a font size.
float outline_radius(int32_t size);


// (Re)builds the glyph textures at `size`, clamped to 1..1000; nothing
// happens when that size is already built.
void build_font_glyphs(font& f);
// Recomputes `size` from the window height and size_grid's zoom and builds
// the glyphs when it changed or they were never built at it.
void refreshFontSize(font& f);
// Sets "projection" of fontProgram to the window's pixel space.
void set_text_projection();
// Anchors the text box at lattice point (column, row) of the grid.
void placeTextAt(textbox& box, const gridinitiate& grid, float column, float row);
// Draws a zero-terminated string (codes 1..127) and returns the pen's end.
pixel_point draw_text(font& f, const char* text, textbox& box);
// Pixels the pen moves over a string (codes 1..127) drawn at `scale`,
// rounded per glyph as the drawer does.
int32_t text_advance(const font& f, const char* text, float scale = 1.0f);
// The same for 16-bit codes 1..255 (symbol glyphs above 127).
pixel_point draw_wide_text(font& f, const char16_t* text, textbox& box);

// The index at which a caret goes for a click at window pixel (x, y) on a
// string (codes 1..127) laid out in `box` as draw_text lays it out: before
// the first glyph whose centre lies at or past the click along the text, or
// after the last. Draws nothing.
int32_t text_index_at(const font& f, const char* text, const textbox& box, float x, float y);
// Whether a blinking caret shows at clock time `now`, `lastKeyTime` being
// when the last edit key was pressed (on the same clock): it shows for the
// first half-second after a key, then every other half-second.
bool caret_visible_at(double lastKeyTime, double now);
// When the caret next shows or hides after clock time `now` (same clock);
// `now` itself when the time since the key is not a number.
double caret_turn_after(double lastKeyTime, double now);

// One text as the drawer laid it out, for a test to look at. Exactly one of
// `text` and `wide_text` is set; both point at the caller's string.
struct drawn_text {
    const font* face = nullptr;
    const textbox* box = nullptr;  // the style as it was drawn
    const char* text = nullptr;
    const char16_t* wide_text = nullptr;
    pixel_point start;             // pen start and baseline (x, y of horizontal text)
    pixel_point end;               // what the drawer returned
};
// Called after every draw_text and draw_wide_text; null in the game.
extern void (*textDrawRecorder)(const drawn_text& drawn);

// Text drawn between these two calls is gathered and drawn in as few draws
// as the fonts and styles allow (the frame's visible pass does this); every
// draw of grids and objects flushes what was gathered first, so the order
// of the picture stays the same. Outside a batch each string draws at once.
void begin_text_batch();
void end_text_batch();
// Draws the gathered text now.
void flush_text();

// While a clip is set, glyph quads that lie wholly outside it (window
// pixels, origin bottom-left) are left out: a frame that redraws only a box
// of the window, scissored to it, spends nothing on letters elsewhere.
void set_text_clip(int x, int y, int width, int height);
void clear_text_clip();

// 1 (the game): batches of letters found bright enough skip the lifting of
// dark letters; 0 lifts every letter, for reference pictures in tests.
void set_bright_letter_shortcut(int on);

// Forgets the letter program variant and the lettering floors made for a
// window once it is destroyed.
void forget_letter_programs();

// Creates textVao and textVbo: dynamic storage for a batch of glyph quads,
// six vertices each of (x, y, u, v), colour RGBA and an alpha factor.
void create_text_quad_buffer();
