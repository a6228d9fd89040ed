// Placeholder until the board interaction lands.
#include "ui/board_interaction.h"

void linkTextCaret() {}
void beginEdit(int) {}
void commitEdit() {}
void endEdit() {}
void insertChar(unsigned int) {}
void editKey(int, int) {}
void stepSelection(SelectionStep) {}
void switchBoardGrid() {}
void stepEntryValue(int) {}
void stepEntryValueByWheel(double) {}
void fitView(gridinitiate&, FitKind) {}
void zoomAtCursor(gridinitiate&, double, float, float) {}
void beginPress() {}
void updatePan() {}
void dropNumber() {}
void autoSumOctagon() {}
void togglePin() {}
void clearPressState() {}
