// The window values every layer reads: framebuffer size, cursor, screen-mode
// flags, the three shader programs and the text quad buffer. They live for
// the whole run; the application shell fills them on every window start and
// the input callbacks keep the size and the cursor current.
#pragma once

#include <cstdint>

extern float windowWidth;        // framebuffer width in pixels
extern float windowHeight;       // framebuffer height in pixels
extern float cursorX;            // cursor pixel, origin bottom-left
extern float cursorY;            // windowHeight - 1 - (library's y from the top)
extern int recreateWindow;       // 1: make a new window at the top of the next pass
extern int fullscreen;           // mode of the window that exists: 1 full-screen

extern uint32_t fontProgram;     // "shaders/font_2v2t_4c_1a_.vert/.frag"
extern uint32_t gridProgram;     // "shaders/grid.vert/.frag"
extern uint32_t borderProgram;   // "shaders/border.vert/.frag"
extern uint32_t textVao;         // the one quad every glyph is drawn through
extern uint32_t textVbo;
