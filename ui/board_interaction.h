// Working on the board: selecting a cell, typing into it, stepping its
// value, moving the selection, auto sum and subtract, drag and drop, pins,
// and the view of a grid (pan, fits, zoom about the cursor). Each takes the
// game and the interface record it reads and changes the game only through
// the commands of game/commands.h.
#pragma once

#include <cstdint>

struct Game;
struct gridinitiate;
struct UiState;

enum class FitKind { kWidth, kHeight, kDefault };
enum class SelectionStep { kRight, kLeft, kUp, kDown };

// Starts typing into the selected diamond or octagon (never a clue). Caret
// mode 0 puts the caret first, 1 last, 2 where the cursor is (placed by the
// next frame).
void beginEdit(Game& game, UiState& uiState, int caretMode);
// Writes the typed text into the cell: filled when non-empty, the value its
// leading integer (saturated to 32 bits).
void commitEdit(Game& game, const UiState& uiState);
void endEdit(Game& game, UiState& uiState);
// Inserts at the caret; refused beyond editMaxLength. The caller checks
// the allowed characters.
void insertChar(Game& game, UiState& uiState, unsigned int codepoint);
// Home, End, Left, Right, Backspace and Delete (GLFW key and action codes).
void editKey(Game& game, UiState& uiState, int key, int action);
// Moves the selection one cell, wrapping round and skipping clues. When
// every cell of the grid is a clue the selection stays where it was.
void stepSelection(Game& game, UiState& uiState, SelectionStep direction);
// Tab: diamond to the octagon above-right of it and back, skipping clues;
// a grid of clues leaves the selection where it was.
void switchBoardGrid(Game& game, UiState& uiState);
// Up and Down: value + delta, saturated to 32 bits. Ends the typing.
void stepEntryValue(Game& game, UiState& uiState, int delta);
// The wheel's step: value <- trunc(value + yoffset) in double precision,
// saturated to 32 bits.
void stepEntryValueByWheel(Game& game, UiState& uiState, double yoffset);
void fitView(gridinitiate& grid, FitKind kind);
// Wheel up zooms in by 1/0.96 per notch about the cursor (NDC), which stays
// over the same point of the grid.
void zoomAtCursor(gridinitiate& grid, double yoffset, float ndcX, float ndcY);
// Left press: starts a pan of a pannable grid, else a number drag on the
// board.
void beginPress(Game& game, UiState& uiState);
void updatePan(UiState& uiState);
// Left release: copies a dragged number onto another cell (selection and
// typing follow it there) or deletes it when dropped off the board.
void dropNumber(Game& game, UiState& uiState);
// Right press on an octagon: the auto sum command (game/commands.h) on the
// octagon under the pointer.
void autoSumOctagon(Game& game, const UiState& uiState);
// Alt + left press: pins or unpins the selected cell.
void togglePin(Game& game, const UiState& uiState);
// Clears the press state: pressed grid, selection and drag.
void clearPressState(UiState& uiState);
