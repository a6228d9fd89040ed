// The board's candidate notes and live-check marks, drawn over the cells.
#pragma once

struct Game;
struct UiState;

// Small numbers inside every empty cell that has notes, laid out in lines
// that follow the cell's outline; runs of three or more values read
// "4-9". A line is drawn smaller only while it stays legible; what still
// does not fit ends in "+n", the count of values not shown.
// Reads the board and its notes from `game`, the number being typed from `ui`.
void drawBoardNotes(const UiState& ui, const Game& game);

// With live checking on, a red zigzag under every number that breaks a
// rule as the board stands.
void drawLiveMarks(const Game& game);

// The style notes are drawn in (dark blue, over boardNoteFont).
struct textbox;
textbox& noteTextStyle();

// The cells the live check marks now (engine numbering); for tests.
int liveMarkedCells(const Game& game, int* cells, int capacity);
