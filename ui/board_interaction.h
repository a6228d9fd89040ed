// Working on the board: selecting a cell, typing into it, stepping its
// value, moving the selection, auto sum and subtract, drag and drop, pins,
// and the view of a grid (pan, fits, zoom about the cursor).
#pragma once

#include <cstdint>

struct gridinitiate;

enum class FitKind { kWidth, kHeight, kDefault };
enum class SelectionStep { kRight, kLeft, kUp, kDown };

// Points the text drawer's caret link at the interface's edit fields.
void linkTextCaret();

void beginEdit(int caretMode);
void commitEdit();
void endEdit();
void insertChar(unsigned int codepoint);
void editKey(int key, int action);
void stepSelection(SelectionStep direction);
void switchBoardGrid();
void stepEntryValue(int delta);
// The wheel's step: value <- trunc(value + yoffset) in double precision.
void stepEntryValueByWheel(double yoffset);
void fitView(gridinitiate& grid, FitKind kind);
void zoomAtCursor(gridinitiate& grid, double yoffset, float ndcX, float ndcY);
void beginPress();
void updatePan();
void dropNumber();
void autoSumOctagon();
void togglePin();
// Clears the press state: pressed grid, selection and drag.
void clearPressState();
