// The player's commands: everything a player does to the game goes through
// one of these, handed the game record and whatever else it reads. Only the
// commands call the engine's play functions and the save files; the
// interface sends commands and reads the record to draw it.
//
// Cells are numbered as the engine numbers them: the diamonds first, then
// the octagons. A command on a cell that is not on the board, or on a clue,
// changes nothing and returns false.
#pragma once

#include <cstdint>

#include "engine/hint.h"
#include "game/game.h"

// The engine cell of a board entry of `game`, or -1 for anything else (a
// text field of a panel, an entry past the board's size).
int cellOfEntry(const Game& game, const GridEntry* entry);

// ---- The board -------------------------------------------------------------

// Writes typed text into a cell: filled when non-empty, the value its
// leading integer (optional sign, digits; overlong runs saturate to 32
// bits; "x", "-" or "|" alone give 0).
bool typeNumber(Game& game, int cell, const char* text);
// value + delta, saturated to 32 bits; the cell is filled.
bool stepCell(Game& game, int cell, int64_t delta);
// The wheel's step: value <- trunc(value + offset) in double precision,
// saturated to 32 bits; the cell is filled.
bool stepCellByWheel(Game& game, int cell, double offset);
// Drops a dragged number (`filled`, `value`) onto a cell. The red mark
// stays only on the very number it was given to.
bool dropNumber(Game& game, int cell, int32_t filled, int32_t value);
// Empties a cell (a number dragged off the board).
bool emptyCell(Game& game, int cell);
// Pins or unpins a cell.
bool pin(Game& game, int cell);
// Auto sum and subtract on octagon cell `cell`: with its sum and three of its
// four diamonds filled, the fourth diamond becomes the difference; with the
// octagon empty and all four diamonds filled, the octagon becomes their sum
// (both saturated to 32 bits). False when the cell is no octagon of the
// board or neither applies.
bool autoSumOctagon(Game& game, int cell);

// ---- The options column's switches ------------------------------------------

// "format": a new full board by the settings.
void formatBoard(Game& game);
// "puzzle": reduces the format to a puzzle with one solution ("create
// format first!" without one, and the board stays).
void makePuzzle(Game& game);
// "clear": an empty board by the settings; undo brings the puzzle back.
void clearBoard(Game& game);
// "check": stains the numbers that break a rule.
void check(Game& game);
// "solve": solves the player's question or shows the puzzle's answer.
void solve(Game& game);
// The random puzzle switch: settings and puzzle at random.
void randomPuzzle(Game& game);
// "restart": empties the player's numbers and notes of a puzzle, and the
// clock starts again from `now`.
void restartPuzzle(Game& game, double now);
// The campaign's "restart": empties the player's numbers and notes of the
// level being played, and its clock starts again from `now`.
void restartLevel(Game& game, double now);
// "retry": takes the board back to the player's question, no givens.
void retryQuestion(Game& game);
// Deletes the numbers the check stained red.
void deleteRedNumbers(Game& game);

// ---- History -------------------------------------------------------------------

// Put back the board before the last step, or after the step last undone.
// False (and nothing changes) when there is nothing to take.
bool undo(Game& game);
bool redo(Game& game);

// ---- Save slots and levels ------------------------------------------------

// Writes the game into save slot 1..15 with its notes. False when refused
// (the message line says why).
bool saveSlot(Game& game, int slot);
// Loads slot 1..15 with its notes; a loaded board starts a history of its
// own, a refused file leaves the board as it was.
bool loadSlot(Game& game, int slot);
// Deletes slot 1..15 and its notes.
bool deleteSlot(Game& game, int slot);
// Loads campaign level `position` of `tab` as a new board without notes.
bool startLevel(Game& game, int tab, int position);
// Reads level `position` of `tab` into the game's preview, for the campaign
// panel; the board is left alone.
void previewLevel(Game& game, int tab, int position);
// Checks the level in play; a right board records its best time.
void checkLevel(Game& game);
// Reads the best times, or writes them after wiping them all.
void readBestTimes(Game& game);
void resetBestTimes(Game& game);

// ---- Hints ---------------------------------------------------------------------

// One step a person could take from the board, said in the message line.
Hint giveHint(Game& game);
