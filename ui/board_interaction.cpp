// Working on the board: typing into a diamond or an octagon, stepping values,
// moving the selection, auto sum and subtract, drag and drop, pins, and the
// view of a grid. Every operation reads the board's size from the game and
// refuses indices outside it, so a stale selection after a size change can
// never reach past the entry arrays.
#include "ui/board_interaction.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gamestate.h"
#include "game/game.h"
#include "game/commands.h"
#include "render/grid.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/ui_state.h"

namespace {

bool isBoardObject(const object* obj) { return obj == &diamond || obj == &octagon; }

// Cells of the object's board grid and the length of one of its rows.
int objectCellCount(const Game& game, const object* obj) {
    if (obj == &diamond) return game.width * game.height;
    if (obj == &octagon) return (game.width - 1) * (game.height - 1);
    return 0;
}

int objectRowLength(const Game& game, const object* obj) {
    return obj == &octagon ? game.width - 1 : game.width;
}

// The game's entries of a board object: the diamonds' or the octagons'.
GridEntry* objectEntries(Game& game, const object* obj) {
    return obj == &octagon ? game.octagonEntries : game.diamondEntries;
}

// The game's entry of a board cell, or null when the object is no board
// object with entries on the screen or the index lies outside the board.
GridEntry* objectEntry(Game& game, const object* obj, int index) {
    if (!isBoardObject(obj) || !obj->entries) return nullptr;
    if (index < 0 || index >= objectCellCount(game, obj)) return nullptr;
    return &objectEntries(game, obj)[index];
}

GridEntry* selectedBoardEntry(Game& game, const UiState& uiState) {
    return objectEntry(game, uiState.selectedObject, uiState.selectedIndex);
}

// The longest text the edit buffer takes, whatever the object asks for.
int editCapacity(const UiState& uiState) {
    int limit = uiState.editMaxLength;
    if (limit > kNumberTextSize - 1) limit = kNumberTextSize - 1;
    return limit < 0 ? 0 : limit;
}

int editTextLength(const UiState& uiState) {
    if (!uiState.editText) return 0;
    return static_cast<int>(strnlen(uiState.editText, kNumberTextSize - 1));
}

// Looks for a cell that is not a clue, starting one step from `start`
// and going `step` at a time round a grid of `count` cells. Gives -1 when
// every cell on the way is a clue.
int nextFreeCell(const GridEntry* entries, int start, int step, int count) {
    int index = start;
    for (int tries = 0; tries < count; ++tries) {
        index = (index + step) % count;
        if (!entries[index].given) return index;
    }
    return -1;
}

int wrapIndex(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void beginEdit(Game& game, UiState& uiState, int caretMode) {
    commitEdit(game, uiState);
    uiState.editMode = 0;
    uiState.editText = nullptr;
    uiState.editIntTarget = nullptr;

    const object* obj = uiState.selectedObject;
    if (!obj || obj->text_kind != 2) return;
    GridEntry* entry = selectedBoardEntry(game, uiState);
    if (!entry || entry->given) return;  // clues cannot be edited

    entry->stain = 0;
    uiState.editMode = 1;
    uiState.editMaxLength = obj->text_max_length;
    uiState.editText = uiState.numberText;
    uiState.editIntTarget = entry;
    if (entry->filled)
        snprintf(uiState.numberText, sizeof uiState.numberText, "%d", entry->value);
    else
        uiState.numberText[0] = '\0';

    const int length = editTextLength(uiState);
    if (caretMode == 0) {
        uiState.editCursor = 0;
    } else if (caretMode == 1) {
        uiState.editCursor = length;
    } else {
        // The next frame moves the caret to the clicked character; until
        // then keys act at the end of the number.
        uiState.editCursor = length;
        uiState.caretClickX = cursorX;
        uiState.caretClickY = cursorY;
        uiState.caretPlacement = 1;
    }
}

void commitEdit(Game& game, const UiState& uiState) {
    if (!uiState.editMode || !uiState.editIntTarget || !uiState.editText) return;
    typeNumber(game, cellOfEntry(game, uiState.editIntTarget), uiState.editText);
}

void endEdit(Game& game, UiState& uiState) {
    commitEdit(game, uiState);
    uiState.editMode = 0;
    uiState.editText = nullptr;
    uiState.editIntTarget = nullptr;
}

void insertChar(Game& game, UiState& uiState, unsigned int codepoint) {
    if (!uiState.editMode || !uiState.editText) return;
    if (codepoint == 0 || codepoint > 255) return;
    const int length = editTextLength(uiState);
    int p = uiState.editCursor;
    if (p < 0) p = 0;
    if (p > length) p = length;
    const int capacity = editCapacity(uiState);
    if (length >= capacity) {
        uiState.editCursor = capacity;
        return;
    }
    memmove(uiState.editText + p + 1, uiState.editText + p, static_cast<size_t>(length - p) + 1);
    uiState.editText[p] = static_cast<char>(codepoint);
    uiState.editCursor = p + 1;
    commitEdit(game, uiState);
}

void editKey(Game& game, UiState& uiState, int key, int action) {
    if (!uiState.editMode || !uiState.editText) return;
    const int length = editTextLength(uiState);
    int p = uiState.editCursor < 0 ? length : uiState.editCursor;
    const bool press = action == GLFW_PRESS;
    const bool pressOrRepeat = action == GLFW_PRESS || action == GLFW_REPEAT;

    bool caretKey = true;
    if (key == GLFW_KEY_HOME && press)
        p = 0;
    else if (key == GLFW_KEY_END && press)
        p = length;
    else if (key == GLFW_KEY_LEFT && pressOrRepeat)
        p -= 1;
    else if (key == GLFW_KEY_RIGHT && pressOrRepeat)
        p += 1;
    else
        caretKey = false;
    if (caretKey) uiState.lastEditKeyTime = uiNow();  // the caret shows at once

    if (p < 0) p = 0;
    if (p > length) p = length;
    uiState.editCursor = p;

    if (key == GLFW_KEY_BACKSPACE && pressOrRepeat && p > 0) {
        p -= 1;
        uiState.editCursor = p;
        memmove(uiState.editText + p, uiState.editText + p + 1, static_cast<size_t>(length - p));
    } else if (key == GLFW_KEY_DELETE && pressOrRepeat && p < length) {
        memmove(uiState.editText + p, uiState.editText + p + 1, static_cast<size_t>(length - p));
    }
    commitEdit(game, uiState);
}

void stepSelection(Game& game, UiState& uiState, SelectionStep direction) {
    const object* obj = uiState.selectedObject;
    if (!isBoardObject(obj) || !obj->entries) return;
    const int count = objectCellCount(game, obj);
    const int row = objectRowLength(game, obj);
    if (count <= 0 || row <= 0) return;
    int step = 1;
    switch (direction) {
        case SelectionStep::kRight: step = 1; break;
        case SelectionStep::kLeft: step = count - 1; break;
        case SelectionStep::kUp: step = row; break;
        case SelectionStep::kDown: step = count - row; break;
    }
    // A grid made only of clues has nowhere to go: the selection stays.
    const GridEntry* entries = objectEntries(game, obj);
    const int next = nextFreeCell(entries, wrapIndex(uiState.selectedIndex, count), step, count);
    if (next < 0) return;
    uiState.selectedIndex = next;
    beginEdit(game, uiState, 1);
}

void switchBoardGrid(Game& game, UiState& uiState) {
    const object* obj = uiState.selectedObject;
    if (!isBoardObject(obj)) return;
    const int width = game.width;
    const int diamonds = objectCellCount(game, &diamond);
    const int octagons = objectCellCount(game, &octagon);
    if (width < 2 || octagons <= 0 || !diamond.entries || !octagon.entries) return;

    object* target = nullptr;
    int first = 0;
    int count = 0;
    if (obj == &diamond) {
        int i = wrapIndex(uiState.selectedIndex, diamonds);
        if ((i + 1) % width == 0) i -= 1;              // last column
        if (i >= diamonds - width) i -= width;         // top row
        first = i - i / width;                         // octagon over diamond i
        target = &octagon;
        count = octagons;
    } else {
        const int j = wrapIndex(uiState.selectedIndex, octagons);
        first = j + j / (width - 1);  // its lower-left diamond
        target = &diamond;
        count = diamonds;
    }
    // The first free cell from `first` on; a grid of clues leaves the
    // selection where it was.
    int index = first;
    const GridEntry* entries = objectEntries(game, target);
    if (entries[index].given) index = nextFreeCell(entries, first, 1, count);
    if (index < 0) return;
    uiState.selectedObject = target;
    uiState.selectedIndex = index;
    beginEdit(game, uiState, 1);
}

void stepEntryValue(Game& game, UiState& uiState, int delta) {
    GridEntry* entry = selectedBoardEntry(game, uiState);
    if (!entry || entry->given) return;
    endEdit(game, uiState);
    stepCell(game, cellOfEntry(game, entry), delta);
}

void stepEntryValueByWheel(Game& game, UiState& uiState, double yoffset) {
    GridEntry* entry = selectedBoardEntry(game, uiState);
    if (!entry || entry->given) return;
    endEdit(game, uiState);
    stepCellByWheel(game, cellOfEntry(game, entry), yoffset);
}

void fitView(gridinitiate& grid, FitKind kind) {
    if (kind == FitKind::kDefault) {
        if (grid.fit_mode == 1)
            kind = FitKind::kWidth;
        else if (grid.fit_mode == 2)
            kind = FitKind::kHeight;
        else
            return;
    }
    if (kind == FitKind::kWidth) {
        grid.move_x = grid.move_width_fit_x;
        grid.move_y = grid.move_width_fit_y;
        grid.zoom = grid.zoom_width_fit;
    } else {
        grid.move_x = grid.move_height_fit_x;
        grid.move_y = grid.move_height_fit_y;
        grid.zoom = grid.zoom_height_fit;
    }
}

void zoomAtCursor(gridinitiate& grid, double yoffset, float ndcX, float ndcY) {
    if (!grid.zoomable) return;
    const float previous = grid.zoom;
    const float zoom = yoffset > 0.0 ? previous * 0.96f : previous * 1.0416666f;
    // Thousands of notches one way would reach zero or infinity, and the
    // view would turn into NaN for good; the last usable zoom stays instead.
    if (!std::isnormal(zoom)) return;
    grid.previous_zoom = previous;
    grid.zoom = zoom;
    grid.move_x = grid.move_x + (grid.move_x - ndcX) * (previous - zoom) / zoom;
    grid.move_y = grid.move_y + (grid.move_y - ndcY) * (previous - zoom) / zoom;
}

void beginPress(Game& game, UiState& uiState) {
    gridinitiate* grid = uiState.pressedGrid;
    if (!grid) return;
    if (grid->pannable) {
        uiState.panStartX = cursorX;
        uiState.panStartY = cursorY;
        uiState.panStartMoveX = grid->move_x;
        uiState.panStartMoveY = grid->move_y;
        uiState.panActive = 1;
        return;
    }
    if (grid != &grid1) return;
    const GridEntry* entry = selectedBoardEntry(game, uiState);
    if (!entry) return;
    uiState.dragActive = 1;
    uiState.dragFilled = entry->filled;
    uiState.dragValue = entry->value;
}

void updatePan(UiState& uiState) {
    gridinitiate* grid = uiState.pressedGrid;
    if (!uiState.panActive || !grid || !grid->pannable) return;
    if (windowWidth <= 0.0f || windowHeight <= 0.0f) return;
    const float dx = cursorX - uiState.panStartX;
    const float dy = cursorY - uiState.panStartY;
    if (dx == 0.0f && dy == 0.0f) return;
    grid->move_x = uiState.panStartMoveX + (2.0f / windowWidth) * grid->pan_speed_x * dx;
    grid->move_y = uiState.panStartMoveY + (2.0f / windowHeight) * grid->pan_speed_y * dy;
}

void dropNumber(Game& game, UiState& uiState) {
    uiState.panActive = 0;
    if (!uiState.dragActive || uiState.pressedGrid != &grid1 || grid1.pannable) return;
    uiState.dragActive = 0;
    if (uiState.hoverObject == uiState.selectedObject && uiState.hoverIndex == uiState.selectedIndex) return;  // a click

    GridEntry* target = objectEntry(game, uiState.hoverObject, uiState.hoverIndex);
    if (target) {
        if (!dropNumber(game, cellOfEntry(game, target), uiState.dragFilled, uiState.dragValue)) return;
        uiState.selectedObject = uiState.hoverObject;
        uiState.selectedIndex = uiState.hoverIndex;
        endEdit(game, uiState);
        // Typing follows the selection to the cell the number landed on,
        // unless it is still red: the same number keeps its red mark, and
        // typing would take it away. A click there starts typing as usual.
        if (!target->stain) beginEdit(game, uiState, 1);
        return;
    }

    // Dropped off the board: the source is emptied, unless it is a clue.
    GridEntry* source = selectedBoardEntry(game, uiState);
    if (!source || source->given) return;
    endEdit(game, uiState);
    emptyCell(game, cellOfEntry(game, source));
    clearPressState(uiState);
}

void autoSumOctagon(Game& game, const UiState& uiState) {
    if (uiState.hoverObject != &octagon || !diamond.entries) return;
    if (!objectEntry(game, &octagon, uiState.hoverIndex)) return;
    ::autoSumOctagon(game, game.diamondCount + uiState.hoverIndex);
}

void togglePin(Game& game, const UiState& uiState) {
    if (!selectedBoardEntry(game, uiState)) return;
    const int index = uiState.selectedObject == &diamond ? uiState.selectedIndex
                                                    : game.diamondCount + uiState.selectedIndex;
    pin(game, index);
}

void clearPressState(UiState& uiState) {
    uiState.pressedGrid = nullptr;
    uiState.selectedObject = nullptr;
    uiState.selectedIndex = 0;
    uiState.dragActive = 0;
}
