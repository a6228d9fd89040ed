// Working on the board: selecting a cell, typing into it, stepping its
// value, moving the selection, auto sum and subtract, drag and drop, pins,
// and the view of a grid (pan, fits, zoom about the cursor).
#pragma once

#include <cstdint>

struct gridinitiate;

enum class FitKind { kWidth, kHeight, kDefault };
enum class SelectionStep { kRight, kLeft, kUp, kDown };

// Starts typing into the selected diamond or octagon (never a clue). Caret
// mode 0 puts the caret first, 1 last, 2 where the cursor is (placed by the
// next frame).
void beginEdit(int caretMode);
// Writes the typed text into the cell: filled when non-empty, the value its
// leading integer (saturated to 32 bits).
void commitEdit();
void endEdit();
// Inserts at the caret; refused beyond editMaxLength. The caller checks
// the allowed characters.
void insertChar(unsigned int codepoint);
// Home, End, Left, Right, Backspace and Delete (GLFW key and action codes).
void editKey(int key, int action);
// Moves the selection one cell, wrapping round and skipping clues. When
// every cell of the grid is a clue the selection stays where it was.
void stepSelection(SelectionStep direction);
// Tab: diamond to the octagon above-right of it and back, skipping clues;
// a grid of clues leaves the selection where it was.
void switchBoardGrid();
// Up and Down: value + delta, saturated to 32 bits. Ends the typing.
void stepEntryValue(int delta);
// The wheel's step: value <- trunc(value + yoffset) in double precision,
// saturated to 32 bits.
void stepEntryValueByWheel(double yoffset);
void fitView(gridinitiate& grid, FitKind kind);
// Wheel up zooms in by 1/0.96 per notch about the cursor (NDC), which stays
// over the same point of the grid.
void zoomAtCursor(gridinitiate& grid, double yoffset, float ndcX, float ndcY);
// Left press: starts a pan of a pannable grid, else a number drag on the
// board.
void beginPress();
void updatePan();
// Left release: copies a dragged number onto another cell (selection and
// typing follow it there) or deletes it when dropped off the board.
void dropNumber();
// Right press on an octagon: fills its one empty diamond from the sum, or
// the empty octagon from its four diamonds.
void autoSumOctagon();
// Alt + left press: pins or unpins the selected cell.
void togglePin();
// Clears the press state: pressed grid, selection and drag.
void clearPressState();
