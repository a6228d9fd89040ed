// Font glyph building and text drawing.
#include "render/text.h"

text_caret_link textCaretLink;

void build_font_glyphs(font&) {}
void refreshFontSize(font&) {}
void set_text_projection() {}
void placeTextAt(textbox&, const gridinitiate&, float, float) {}
pixel_point draw_text(font&, const char*, textbox&) { return {}; }
pixel_point draw_wide_text(font&, const char16_t*, textbox&) { return {}; }
void create_text_quad_buffer() {}
