// The options column ("optionpillar") and the option bar below the board:
// what of them can be clicked in the current state, and how they are drawn.
#pragma once

// "pillarincdec" element 58 (reset user input for retry) is offered only
// after a question of the player's was solved on a board that is not
// impossible; element 59 (delete red numbers) only while stains are shown.
bool retryOffered();
bool deleteStainsOffered();

// The controls of the column into the pick image: element 1 of "pillaropen"
// alone while the column is closed, else every control that is active now.
void pickOptionsColumn();

// The option bar: its grid, its four buttons and their glyphs, the opener
// of a closed column and the border around a hovered bar button.
void drawOptionBar();

// The options column with every row, glyph, fade and hover border; the
// status block is drawn after it (status_block.h).
void drawOptionsColumn();
