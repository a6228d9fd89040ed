// The board: its fills under everything, then the selected and hovered
// cells' tints, the lattice disc around the cursor, the cell borders and
// frames, the working cells of a running search, the numbers, notes and
// marks, and the tick of a finished level.
#include <algorithm>
#include <cstdio>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_marks.h"
#include "ui/board_number_fit.h"
#include "ui/frame_parts.h"
#include "ui/notes_drawing.h"
#include "ui/notes_input.h"
#include "ui/ui_state.h"

namespace frame_parts {

namespace {

constexpr int kHiddenGlyph = 15;
constexpr int kTickGlyph = 57;

// Tints one board cell with "staincolor".
void stainCell(object& shape, int32_t index) {
    draw_object(shape, kDrawStainRange, 0, index, 0, 1, 1, 0, index,
                static_cast<int32_t>(shape.vertex_count), 1, 2);
}

void cellBorder(object& shape, int32_t index, float r, float g, float b, float width) {
    draw_objectborder(shape, kDrawRange, 0, index, 0, 1, 1, r, g, b, 1, width);
}

// While a search runs, the board shows its working cells.
void showLiveSearch() {
    Game& g = *currentGame;
    if (g.generating) {
        if (g.findingAlternate) showAlternateCells(g);
        else showCells(g);
    }
    if (g.reducing) showReductionCells(g);
}

// The number cells of one board shape: `entries` from cell `firstCell` on,
// their plain style, and how many the shape draws.
struct NumberCells {
    object& shape;
    GridEntry* entries;
    int capacity;
    int firstCell;
    textbox& plainStyle;

    int drawnCount() const {
        return std::min({object_instance_count(shape), static_cast<int>(shape.instance_cells.size()), capacity});
    }
    // The second solution, while it is on show, stands in for the board.
    GridEntry shown(int i) const { return shownEntry(firstCell + i, entries[i]); }
    // True when cell i shows the number being typed. In note mode typed
    // nums go into the notes: no caret in the cell.
    bool editing(int i, const GridEntry& entry) const {
        return ui.editMode && ui.editText && ui.selectedObject == &shape && ui.selectedIndex == i && !entry.given &&
               !notesUi.noteMode;
    }
    // The style of cell i's number, placed on the cell.
    textbox& placedStyle(int i, const GridEntry& entry) const {
        textbox& style = entry.given ? givenTextStyle : entry.stain ? stainTextStyle : plainStyle;
        const lattice_cell& cell = shape.instance_cells[i];
        placeTextAt(style, grid1, static_cast<float>(cell.column), static_cast<float>(cell.row));
        return style;
    }
};

NumberCells diamondNumbers() { return {diamond, currentGame->diamondEntries, kDiamondEntries, 0, diamondTextStyle}; }
NumberCells octagonNumbers() {
    return {octagon, currentGame->octagonEntries, kOctagonEntries, currentGame->diamondCount, octagonTextStyle};
}

font& numberFont() { return currentGame->valuesHidden ? boardHiddenFont : boardNumberFont; }

void drawNumbers(const NumberCells& cells) {
    const int n = cells.drawnCount();
    for (int i = 0; i < n; ++i) {
        const GridEntry entry = cells.shown(i);
        const bool editing = cells.editing(i, entry);
        if (!editing && !entry.filled) continue;
        textbox& style = cells.placedStyle(i, entry);
        font& f = numberFont();
        if (editing) {
            // The caret blinks on the frame's clock, the one frame pacing
            // reads to know when the blink turns.
            style.cursor_index = caret_visible_at(ui.lastEditKeyTime, frameClockTime) ? ui.editCursor : -1;
            char typed[kTextScratchSize];
            snprintf(typed, sizeof typed, "%s", ui.editText);
            draw_text(f, typed, style);
        } else if (currentGame->valuesHidden) {
            const char16_t hidden[2] = {kHiddenGlyph, 0};
            draw_wide_text(f, hidden, style);
        } else {
            char number[kTextScratchSize];
            snprintf(number, sizeof number, "%d", entry.value);
            style.scale = boardNumberScale(f, number, cells.shape);
            draw_text(f, number, style);
            style.scale = 1.0f;
        }
    }
}

}  // namespace

bool isBoardShape(const object* o) { return o == &diamond || o == &octagon; }

// The box the lattice disc around the cursor is drawn in.
pixel_rect discBox() {
    const int32_t x = static_cast<int32_t>(cursorX), y = static_cast<int32_t>(cursorY);
    const int32_t reach = static_cast<int32_t>(windowHeight / 3.5f);
    return {x - reach, y - reach, 2 * reach + 1, 2 * reach + 1};
}

// The board's fills: they change only with the board's shape and view.
void drawBoardUnder() {
    draw_object(diamond, kDrawAll, 0, 0, 0, 0, 0);
    draw_object(octagon, kDrawAll, 0, 0, 0, 0, 0);
}

namespace {

// What follows the pointer over the board, lowest first, each drawn where
// the whole board draws it: the hovered cell's tint, then the lattice disc,
// then (after every border and the selected cell's frame) the hovered
// cell's frame.
void hoverTint() {
    set_stain_colour(1, 1, 1, 1);
    if (isBoardShape(ui.hoverObject)) stainCell(*ui.hoverObject, ui.hoverIndex);
}

void latticeDisc() {
    if (ui.hoverGrid != &grid1) return;
    // The lattice shows only in a disc around the cursor. Beyond the fade
    // range the lines are fully transparent and leave every pixel as it
    // was, so only the disc's box is drawn.
    const int32_t x = static_cast<int32_t>(cursorX), y = static_cast<int32_t>(cursorY);
    const int32_t reach = static_cast<int32_t>(windowHeight / 3.5f);
    set_line_fade(1, x, y, reach);
    clipTo(discBox());
    draw_grid_row_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_grid_column_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    endClip();
    set_line_fade(0, x, y, reach);
}

void hoverFrame() {
    if (isBoardShape(ui.hoverObject)) cellBorder(*ui.hoverObject, ui.hoverIndex, 1, 1, 1, 3);
}

}  // namespace

// The rest of the board, from the selected cell's tint up.
void drawBoardOver(bool pointerMarks) {
    const GameState& g = *currentGame;
    if (isBoardShape(ui.selectedObject)) {
        set_stain_colour(1, 0.8f, 0.4f, 1);
        stainCell(*ui.selectedObject, ui.selectedIndex);
    }
    if (pointerMarks) {
        hoverTint();
        latticeDisc();
    } else {
        set_stain_colour(1, 1, 1, 1);
    }

    draw_objectborder(diamond, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_objectborder(octagon, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    if (isBoardShape(ui.selectedObject)) cellBorder(*ui.selectedObject, ui.selectedIndex, 1, 0.7f, 0, 3);
    if (pointerMarks) hoverFrame();
    const int diamonds = g.diamondCount < kMaxCells ? g.diamondCount : kMaxCells;
    for (int i = 0; i < diamonds; ++i)
        if (currentGame->pinned[i]) cellBorder(diamond, i, 0, 1, 0, 3);
    for (int j = 0; diamonds + j < kMaxCells && diamonds + j < g.cellCount; ++j)
        if (currentGame->pinned[diamonds + j]) cellBorder(octagon, j, 0, 1, 0, 3);

    showLiveSearch();
    forgetStaleBoardMarks();
    drawNumbers(diamondNumbers());
    drawNumbers(octagonNumbers());
    drawBoardNotes(ui, *currentGame);
    drawBoardMarks();
    drawLiveMarks(*currentGame);

    if (campaignPlay().levelCompleteShown) {
        placeTextAt(levelTickStyle, grid1, grid1.columns / 2.2f, grid1.rows / 2.0f);
        const char16_t tick[2] = {kTickGlyph, 0};
        draw_wide_text(levelTickFont, tick, levelTickStyle);
    }
}

void placeClickedCaret() {
    if (ui.caretPlacement != 1 || ui.creditsShown) return;
    for (const NumberCells& cells : {diamondNumbers(), octagonNumbers()}) {
        const int i = ui.selectedIndex;
        if (ui.selectedObject != &cells.shape || i < 0 || i >= cells.drawnCount()) continue;
        const GridEntry entry = cells.shown(i);
        if (!cells.editing(i, entry)) continue;
        ui.editCursor = text_index_at(numberFont(), ui.editText, cells.placedStyle(i, entry), ui.caretClickX,
                                      ui.caretClickY);
        ui.caretPlacement = 0;
    }
}

}  // namespace frame_parts
