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
#include "game/commands.h"
#include "render/grid.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/ui_state.h"

namespace {

int32_t saturateToInt32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool isBoardObject(const object* obj) { return obj == &diamond || obj == &octagon; }

// Cells of the object's board grid and the length of one of its rows.
int boardCellCount(const object* obj) {
    const GameState& game = *currentGame;
    if (obj == &diamond) return game.width * game.height;
    if (obj == &octagon) return (game.width - 1) * (game.height - 1);
    return 0;
}

int boardRowLength(const object* obj) {
    return obj == &octagon ? currentGame->width - 1 : currentGame->width;
}

// The entry of a board cell, or null when the object has no entries or the
// index lies outside the board.
GridEntry* boardEntry(const object* obj, int index) {
    if (!isBoardObject(obj) || !obj->entries) return nullptr;
    if (index < 0 || index >= boardCellCount(obj)) return nullptr;
    return &obj->entries[index];
}

GridEntry* selectedBoardEntry() { return boardEntry(ui.selectedObject, ui.selectedIndex); }

// The longest text the edit buffer takes, whatever the object asks for.
int editCapacity() {
    int limit = ui.editMaxLength;
    if (limit > kNumberTextSize - 1) limit = kNumberTextSize - 1;
    return limit < 0 ? 0 : limit;
}

int editTextLength() {
    if (!ui.editText) return 0;
    return static_cast<int>(strnlen(ui.editText, kNumberTextSize - 1));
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

void beginEdit(int caretMode) {
    commitEdit();
    ui.editMode = 0;
    ui.editText = nullptr;
    ui.editIntTarget = nullptr;

    const object* obj = ui.selectedObject;
    if (!obj || obj->text_kind != 2) return;
    GridEntry* entry = selectedBoardEntry();
    if (!entry || entry->given) return;  // clues cannot be edited

    entry->stain = 0;
    ui.editMode = 1;
    ui.editMaxLength = obj->text_max_length;
    ui.editText = ui.numberText;
    ui.editIntTarget = entry;
    if (entry->filled)
        snprintf(ui.numberText, sizeof ui.numberText, "%d", entry->value);
    else
        ui.numberText[0] = '\0';

    const int length = editTextLength();
    if (caretMode == 0) {
        ui.editCursor = 0;
    } else if (caretMode == 1) {
        ui.editCursor = length;
    } else {
        // The next frame moves the caret to the clicked character; until
        // then keys act at the end of the number.
        ui.editCursor = length;
        ui.caretClickX = cursorX;
        ui.caretClickY = cursorY;
        ui.caretPlacement = 1;
    }
}

void commitEdit() {
    if (!ui.editMode || !ui.editIntTarget || !ui.editText) return;
    Game& game = *currentGame;
    typeNumber(game, cellOfEntry(game, ui.editIntTarget), ui.editText);
}

void endEdit() {
    commitEdit();
    ui.editMode = 0;
    ui.editText = nullptr;
    ui.editIntTarget = nullptr;
}

void insertChar(unsigned int codepoint) {
    if (!ui.editMode || !ui.editText) return;
    if (codepoint == 0 || codepoint > 255) return;
    const int length = editTextLength();
    int p = ui.editCursor;
    if (p < 0) p = 0;
    if (p > length) p = length;
    const int capacity = editCapacity();
    if (length >= capacity) {
        ui.editCursor = capacity;
        return;
    }
    memmove(ui.editText + p + 1, ui.editText + p, static_cast<size_t>(length - p) + 1);
    ui.editText[p] = static_cast<char>(codepoint);
    ui.editCursor = p + 1;
    commitEdit();
}

void editKey(int key, int action) {
    if (!ui.editMode || !ui.editText) return;
    const int length = editTextLength();
    int p = ui.editCursor < 0 ? length : ui.editCursor;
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
    if (caretKey) ui.lastEditKeyTime = uiNow();  // the caret shows at once

    if (p < 0) p = 0;
    if (p > length) p = length;
    ui.editCursor = p;

    if (key == GLFW_KEY_BACKSPACE && pressOrRepeat && p > 0) {
        p -= 1;
        ui.editCursor = p;
        memmove(ui.editText + p, ui.editText + p + 1, static_cast<size_t>(length - p));
    } else if (key == GLFW_KEY_DELETE && pressOrRepeat && p < length) {
        memmove(ui.editText + p, ui.editText + p + 1, static_cast<size_t>(length - p));
    }
    commitEdit();
}

void stepSelection(SelectionStep direction) {
    const object* obj = ui.selectedObject;
    if (!isBoardObject(obj) || !obj->entries) return;
    const int count = boardCellCount(obj);
    const int row = boardRowLength(obj);
    if (count <= 0 || row <= 0) return;
    int step = 1;
    switch (direction) {
        case SelectionStep::kRight: step = 1; break;
        case SelectionStep::kLeft: step = count - 1; break;
        case SelectionStep::kUp: step = row; break;
        case SelectionStep::kDown: step = count - row; break;
    }
    // A grid made only of clues has nowhere to go: the selection stays.
    const int next = nextFreeCell(obj->entries, wrapIndex(ui.selectedIndex, count), step, count);
    if (next < 0) return;
    ui.selectedIndex = next;
    beginEdit(1);
}

void switchBoardGrid() {
    const object* obj = ui.selectedObject;
    if (!isBoardObject(obj)) return;
    const int width = currentGame->width;
    const int diamonds = boardCellCount(&diamond);
    const int octagons = boardCellCount(&octagon);
    if (width < 2 || octagons <= 0 || !diamond.entries || !octagon.entries) return;

    object* target = nullptr;
    int first = 0;
    int count = 0;
    if (obj == &diamond) {
        int i = wrapIndex(ui.selectedIndex, diamonds);
        if ((i + 1) % width == 0) i -= 1;              // last column
        if (i >= diamonds - width) i -= width;         // top row
        first = i - i / width;                         // octagon over diamond i
        target = &octagon;
        count = octagons;
    } else {
        const int j = wrapIndex(ui.selectedIndex, octagons);
        first = j + j / (width - 1);  // its lower-left diamond
        target = &diamond;
        count = diamonds;
    }
    // The first free cell from `first` on; a grid of clues leaves the
    // selection where it was.
    int index = first;
    if (target->entries[index].given) index = nextFreeCell(target->entries, first, 1, count);
    if (index < 0) return;
    ui.selectedObject = target;
    ui.selectedIndex = index;
    beginEdit(1);
}

void stepEntryValue(int delta) {
    GridEntry* entry = selectedBoardEntry();
    if (!entry || entry->given) return;
    endEdit();
    stepCell(*currentGame, cellOfEntry(*currentGame, entry), delta);
}

void stepEntryValueByWheel(double yoffset) {
    GridEntry* entry = selectedBoardEntry();
    if (!entry || entry->given) return;
    endEdit();
    stepCellByWheel(*currentGame, cellOfEntry(*currentGame, entry), yoffset);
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

void beginPress() {
    gridinitiate* grid = ui.pressedGrid;
    if (!grid) return;
    if (grid->pannable) {
        ui.panStartX = cursorX;
        ui.panStartY = cursorY;
        ui.panStartMoveX = grid->move_x;
        ui.panStartMoveY = grid->move_y;
        ui.panActive = 1;
        return;
    }
    if (grid != &grid1) return;
    const GridEntry* entry = selectedBoardEntry();
    if (!entry) return;
    ui.dragActive = 1;
    ui.dragFilled = entry->filled;
    ui.dragValue = entry->value;
}

void updatePan() {
    gridinitiate* grid = ui.pressedGrid;
    if (!ui.panActive || !grid || !grid->pannable) return;
    if (windowWidth <= 0.0f || windowHeight <= 0.0f) return;
    const float dx = cursorX - ui.panStartX;
    const float dy = cursorY - ui.panStartY;
    if (dx == 0.0f && dy == 0.0f) return;
    grid->move_x = ui.panStartMoveX + (2.0f / windowWidth) * grid->pan_speed_x * dx;
    grid->move_y = ui.panStartMoveY + (2.0f / windowHeight) * grid->pan_speed_y * dy;
}

void dropNumber() {
    ui.panActive = 0;
    if (!ui.dragActive || ui.pressedGrid != &grid1 || grid1.pannable) return;
    ui.dragActive = 0;
    if (ui.hoverObject == ui.selectedObject && ui.hoverIndex == ui.selectedIndex) return;  // a click

    GridEntry* target = boardEntry(ui.hoverObject, ui.hoverIndex);
    if (target) {
        if (!dropNumber(*currentGame, cellOfEntry(*currentGame, target), ui.dragFilled, ui.dragValue)) return;
        ui.selectedObject = ui.hoverObject;
        ui.selectedIndex = ui.hoverIndex;
        endEdit();
        // Typing follows the selection to the cell the number landed on,
        // unless it is still red: the same number keeps its red mark, and
        // typing would take it away. A click there starts typing as usual.
        if (!target->stain) beginEdit(1);
        return;
    }

    // Dropped off the board: the source is emptied, unless it is a clue.
    GridEntry* source = selectedBoardEntry();
    if (!source || source->given) return;
    endEdit();
    emptyCell(*currentGame, cellOfEntry(*currentGame, source));
    clearPressState();
}

void autoSumOctagon() {
    if (ui.hoverObject != &octagon) return;
    GridEntry* sum = boardEntry(&octagon, ui.hoverIndex);
    if (!sum || !diamond.entries) return;
    const int width = currentGame->width;
    const int j = ui.hoverIndex;
    const int a = j + j / (width - 1);
    GridEntry* corners[4] = {&diamond.entries[a], &diamond.entries[a + 1],
                             &diamond.entries[a + width], &diamond.entries[a + width + 1]};

    int64_t total = 0;
    int filledCount = 0;
    GridEntry* missing = nullptr;
    for (GridEntry* corner : corners) {
        if (corner->filled) {
            total += corner->value;
            ++filledCount;
        } else {
            missing = corner;
        }
    }
    if (sum->filled && filledCount == 3) {
        missing->filled = 1;
        missing->value = saturateToInt32(static_cast<int64_t>(sum->value) - total);
        return;  // the octagon stays filled, so the sum step below cannot run
    }
    if (!sum->filled && filledCount == 4) {
        sum->filled = 1;
        sum->value = saturateToInt32(total);
    }
}

void togglePin() {
    if (!selectedBoardEntry()) return;
    const int index = ui.selectedObject == &diamond ? ui.selectedIndex
                                                    : currentGame->diamondCount + ui.selectedIndex;
    pin(*currentGame, index);
}

void clearPressState() {
    ui.pressedGrid = nullptr;
    ui.selectedObject = nullptr;
    ui.selectedIndex = 0;
    ui.dragActive = 0;
}
