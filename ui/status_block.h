// The status block at the foot of the options column: the two clocks, the
// format, puzzle, check and solve lines, the message and tooltip lines, the
// escape hint during a search and the version text.
#pragma once

#include <cstddef>

struct Game;
struct UiState;

// The texts of the four status lines as the column shows them for `game`.
// The check line's pieces after the prefix are written by drawStatusBlock;
// the prefix alone is returned here.
void formatLineText(const Game& game, char* out, size_t size);
void puzzleLineText(const Game& game, char* out, size_t size);
void checkLinePrefix(const Game& game, char* out, size_t size);
void solveLineText(const Game& game, char* out, size_t size);

// The face shown beside an err count: 45 none, 46 one, 47 more.
int errsGlyph(int errs);

// Reads the clocks and the tooltip from `ui`, everything else from `game`.
void drawStatusBlock(const UiState& ui, const Game& game);
// The scale the message line is drawn at: 1, or less for a text that would
// pass the clocks' right edge, so that it stays on its one line.
struct font;
float fittedLineScale(const font& f, const char* text);
// The message and tooltip lines again, left-aligned at `column` of another
// grid: an open panel that hides the options column's lines shows them
// itself, so that they can be read whole. An empty line is not drawn.
struct gridinitiate;
void drawMessageLines(const char* message, const char* tooltip, const gridinitiate& grid, float column,
                      float messageRow, float tooltipRow);
