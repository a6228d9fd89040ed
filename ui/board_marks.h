// Marks drawn over the board's cells, so that what a cell is can be read
// from a shape and not only from a hue:
// - with the colour-free marks on (F3), a clue gets a bar under its number
//   and a number the last check found wrong a stroke through it;
// - a hint (F1) frames the cell it decides and puts a bar over each cell
//   that forces it (a wrong number it points at gets the stroke);
// - the second solution (F2) shows another board that fits the clues, with
//   bars beside every cell where it differs from the one solve found.
// Hint and second-solution marks belong to the board they were made for:
// any change of a number, a clue or the board's size ends them.
#pragma once

#include <cstdint>

struct GridEntry;
struct Hint;
struct StateFingerprint;

// F3: clues underlined and wrong numbers struck through, or not. Off at
// start, so the board looks as it always has until the player asks.
void toggleColourFreeMarks();

// Marks the hint's cells on the board as it stands. The hint is about the
// player's board, so a second solution on show gives way to it.
void markHint(const Hint& hint);

// F2: shows the second solution when solve found more than one, or goes
// back to the board. Writes what happened into the message line.
void toggleSecondSolution();

// The entry to draw for board cell `cell` (diamonds first, then octagons):
// the board's own, or the second solution's value while that is on show.
GridEntry shownEntry(int cell, const GridEntry& own);

// Forgets hint and second-solution marks whose board has changed; the frame
// calls it before it draws the numbers.
void forgetStaleBoardMarks();
// Draws every mark that is on, over the numbers.
void drawBoardMarks();

// Adds which marks are on, and for what, to a fingerprint of what the frame
// draws.
void addBoardMarkState(StateFingerprint& f);
