// One frame of the game, always in the same order: lay out after a size
// change, keep the fonts at their pixel sizes, paint the pick image and read
// what is under the cursor, draw the scene (board, option bar, options
// column, panels, credits, the dragged number) with the clocks read as the
// frame starts, present and pump the window's events.
#include "ui/frame.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/draw.h"
#include "render/kept_layer.h"
#include "render/pick.h"
#include "render/present.h"
#include "render/segments.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_marks.h"
#include "ui/notes_drawing.h"
#include "ui/notes_input.h"
#include "ui/frame_pacing.h"
#include "ui/frame_probe.h"
#include "ui/options_column.h"
#include "ui/panels.h"
#include "ui/ui_state.h"

void (*frameTestHook)() = nullptr;
int frameShortcuts = 1;

namespace {

int framesInWindow = 0;  // frames drawn in the current window

pick_target pickTarget;
int layoutGeneration = 0;  // counts layout refreshes: every one moves things

// The objects rebuilt by the layout pass, in the order they are rebuilt.
object* const layoutObjects[] = {
    &helpdia,      &helpoct,        &vtname,       &helpclose,         &pillaropen,
    &savebar,      &savebutton,     &saveclose,    &campclose,         &camptab,
    &campbutton,   &campbar,        &campinfobutton, &campinfo1x1,     &pillarincdec,
    &optionbar1x1, &pillarswitch4x1, &pillarquickswitch, &pillarcampaignswitch, &pillarslider,
    &pillarwindow,
};
static_assert(sizeof(layoutObjects) / sizeof(layoutObjects[0]) == kSceneObjectCount - 2,
              "every object but the two board shapes");

// The text styles of the board, the option bar and the options column: their
// letters get a halo and a floor on their brightness, so that numbers read
// on the gold tiles and labels on the dark column.
textbox* const outlinedStyles[] = {
    &givenTextStyle,    &stainTextStyle,     &diamondTextStyle,    &octagonTextStyle,
    &levelTickStyle,    &barTextStyle,       &pillarTitleStyle,    &pillarTextStyle,
    &pillarArrowStyle,  &pillarStatusStyle,  &pillarRedTextStyle,  &pillarCyanTextStyle,
};

constexpr int kHiddenGlyph = 15;
constexpr int kTickGlyph = 57;
constexpr float kDragAlignY = 0.26f;
constexpr float kDragAlpha = 0.2f;

// NDC x of a grid's last lattice column.
float rightEdge(const gridinitiate& g) {
    if (g.positions.empty()) return -1.0f;
    const float last = (static_cast<float>(static_cast<int>(g.columns)) - 1.0f) * g.column_step;
    return (last + g.positions[0].x) / g.zoom + g.move_x;
}

void layOut() {
    ++layoutGeneration;
    for (textbox* style : outlinedStyles) style->outlined = 1;
    set_text_projection();
    create_pick_target(pickTarget, windowWidth, windowHeight);
    rebuild_grid(optionpillar);
    rebuild_grid(campinfogrid);
    ui.pillarRightEdge = rightEdge(optionpillar);
    ui.infoRightEdge = rightEdge(campinfogrid);
    helpgrid.region_left = ui.pillarRightEdge;
    campgrid.region_left = ui.infoRightEdge + 0.15f;
    rebuild_grid(helpgrid);
    rebuild_grid(campgrid);
    rebuild_grid(savegrid);
    rebuild_grid(optionbar);
    rebuild_grid(logogrid);
    // The board sits right of whichever panel is open beside it.
    gameGridLayout.region_left = ui.optionsColumnOpen ? ui.pillarRightEdge
                                 : ui.campaignMode    ? ui.infoRightEdge
                                                      : -1.0f;
    rebuild_game_grid(*currentGame);
    for (object* o : layoutObjects) {
        create_objectvao(*o);
        create_objectbordervao(*o);
        if (o->track_pixels != 0.0f) track_object_pixels(*o);
    }
    ui.layoutDirty = 0;
}

void refreshFonts() {
    for (font* f : sceneFonts)
        if (f != &levelTickFont || campaignPlay.levelCompleteShown) refreshFontSize(*f);
}

void pickRange(object& o, int32_t first, int32_t count) {
    draw_object(o, kDrawPickRange, 0, first, 0, count, 1);
}

void pickAll(gridinitiate& g) { draw_grid_background(g, kDrawPickAll, 0, 0, 0, 0, 0); }
void pickAll(object& o) { draw_object(o, kDrawPickAll, 0, 0, 0, 0, 0); }

// True when a grid's background quad covers every pixel centre of the
// window, so that filling the pick image with its id paints the same.
bool coversWindow(const gridinitiate& g) {
    const size_t lastColumn = static_cast<size_t>(g.columns > 1 ? static_cast<int>(g.columns) - 1 : 0);
    const size_t lastRow = static_cast<size_t>(g.rows > 1 ? static_cast<int>(g.rows) - 1 : 0);
    if (g.positions.size() <= lastColumn || g.positions.size() <= lastRow || g.zoom <= 0) return false;
    const float halfPixelX = 1.0f / windowWidth, halfPixelY = 1.0f / windowHeight;
    const float left = g.positions[0].x / g.zoom + g.move_x;
    const float right = g.positions[lastColumn].x / g.zoom + g.move_x;
    const float bottom = g.positions[0].y / g.zoom + g.move_y;
    const float top = g.positions[lastRow].y / g.zoom + g.move_y;
    return left <= -1.0f + halfPixelX && right >= 1.0f - halfPixelX && bottom <= -1.0f + halfPixelY &&
           top >= 1.0f - halfPixelY;
}

// The values a kept picture was drawn from: while they stay the same the
// picture is still right. Past its capacity a record never equals another,
// so what it keeps is drawn again.
template <int Capacity>
struct DrawnFrom {
    static constexpr int kCapacity = Capacity;
    double values[kCapacity];
    int count = 0;

    void add(double v) {
        if (count < kCapacity) values[count] = v;
        ++count;
    }
    bool operator==(const DrawnFrom& o) const {
        if (count != o.count || count > kCapacity) return false;
        for (int i = 0; i < count; ++i)
            if (!(values[i] == o.values[i])) return false;
        return true;
    }
};

// Everything the pick image depends on: which controls are active, and
// where every pickable grid and object lies. While it stays the same the
// last pick image is still right and is read again instead of repainted;
// a moving cursor alone never changes it.
using PickInputs = DrawnFrom<640>;

PickInputs lastPickInputs;
bool pickImageKnown = false;

gridinitiate* const pickedGrids[] = {&background, &grid1,    &campinfogrid, &optionbar, &optionpillar,
                                     &helpgrid,   &savegrid, &campgrid,     &creditgrid, &logogrid};
object* const pickedObjects[] = {
    &campinfobutton, &campinfo1x1,     &diamond,           &octagon,              &optionbar1x1,
    &pillarincdec,   &pillarswitch4x1, &pillarquickswitch, &pillarcampaignswitch, &pillarslider,
    &vtname,         &pillaropen,      &helpclose,         &savebar,              &savebutton,
    &saveclose,      &camptab,         &campbar,           &campbutton,           &campclose,
};

PickInputs currentPickInputs() {
    PickInputs in;
    const GameState& g = *currentGame;
    in.add(layoutGeneration);
    in.add(pickTarget.framebuffer);
    in.add(windowWidth);
    in.add(windowHeight);
    for (int32_t flag : {ui.campaignMode, ui.stainCount != 0 ? 1 : 0, ui.optionsColumnOpen, currentGame->advancedOptions,
                         g.ruleOn[0], g.ruleOn[1], g.ruleOn[2], g.ruleOn[3], g.formatResult == -1 ? 1 : 0,
                         currentGame->questionSolved, ui.helpOpen, ui.savePanelOpen, ui.campaignPanelOpen, ui.creditsShown})
        in.add(flag);
    for (const gridinitiate* grid : pickedGrids) {
        for (double v : {double(grid->background_vao), double(grid->columns), double(grid->rows),
                         double(grid->column_step), double(grid->row_step), double(grid->move_x),
                         double(grid->move_y), double(grid->zoom), double(grid->grid_width),
                         double(grid->grid_height), double(grid->positions.size())})
            in.add(v);
        in.add(grid->positions.empty() ? 0.0 : grid->positions[0].x);
        in.add(grid->positions.empty() ? 0.0 : grid->positions[0].y);
    }
    for (const object* o : pickedObjects)
        for (double v : {double(o->fill_vao), double(o->fill_count), double(o->instance_columns),
                         double(o->instance_rows), double(o->cell_count), double(object_instance_count(*o)),
                         double(o->instance_cells.size()), double(o->first_column), double(o->first_row),
                         double(o->column_stride), double(o->row_stride)})
            in.add(v);
    return in;
}

// Paints the pick image when what it shows may have changed; true when it
// did.
bool pickPass() {
    PickInputs inputs = currentPickInputs();
    if (pickImageKnown && inputs == lastPickInputs) return false;
    lastPickInputs = inputs;
    pickImageKnown = inputs.count <= PickInputs::kCapacity;

    // Ids are painted opaque: blending them changes no byte, only costs.
    glDisable(GL_BLEND);
    begin_pick_pass(pickTarget);
    if (coversWindow(background)) {
        const select_id_range& id = background.select_range;
        glClearColor(id.select_first_red, id.select_first_green, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        pickAll(background);
    }
    pickAll(grid1);
    if (ui.campaignMode) {
        pickAll(campinfogrid);
        pickAll(campinfobutton);
        pickRange(campinfo1x1, 0, ui.stainCount ? 3 : 2);
    }
    pickAll(diamond);
    pickAll(octagon);
    pickAll(optionbar);
    pickAll(optionbar1x1);
    pickOptionsColumn();
    if (ui.helpOpen) {
        pickAll(helpgrid);
        pickAll(helpclose);
    }
    if (ui.savePanelOpen) {
        pickAll(savegrid);
        for (object* o : {&savebar, &savebutton, &saveclose}) pickAll(*o);
    }
    if (ui.campaignPanelOpen) {
        pickAll(campgrid);
        for (object* o : {&camptab, &campbar, &campbutton, &campclose}) pickAll(*o);
    }
    if (ui.creditsShown) {
        pickAll(creditgrid);
        pickAll(logogrid);
    }
    end_pick_pass();
    glEnable(GL_BLEND);
    return true;
}

void readHover() {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(glfwGetCurrentContext(), &x, &y);
    cursorX = static_cast<float>(x);
    cursorY = windowHeight - 1.0f - static_cast<float>(y);
    read_pick(pickTarget, cursorX, cursorY, ui.hoverGrid, ui.hoverObject, ui.hoverIndex);
}

// The band a partial frame is drawing, if any: every other clip lies
// within it.
bool drawingBand = false;
pixel_rect band;

void scissor(const pixel_rect& r) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width > 0 ? r.width : 0, r.height > 0 ? r.height : 0);
}

pixel_rect intersect(const pixel_rect& a, const pixel_rect& b) {
    const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const int x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Draws that follow touch only `box` (and the band being drawn) until endClip.
void clipTo(const pixel_rect& box) { scissor(drawingBand ? intersect(box, band) : box); }
void endClip() {
    if (drawingBand) scissor(band);
    else glDisable(GL_SCISSOR_TEST);
}

bool isBoardShape(const object* o) { return o == &diamond || o == &octagon; }

// The box the lattice disc around the cursor is drawn in.
pixel_rect discBox() {
    const int32_t x = static_cast<int32_t>(cursorX), y = static_cast<int32_t>(cursorY);
    const int32_t reach = static_cast<int32_t>(windowHeight / 3.5f);
    return {x - reach, y - reach, 2 * reach + 1, 2 * reach + 1};
}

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
    const GameState& g = *currentGame;
    if (g.generating) {
        if (g.findingAlternate) showAlternateCells(g);
        else showCells(g);
    }
    if (g.reducing) showReductionCells(g);
}

void drawNumbers(object& shape, GridEntry* entries, int capacity, int firstCell, textbox& plainStyle) {
    const int count = object_instance_count(shape);
    const int drawn = static_cast<int>(shape.instance_cells.size());
    for (int i = 0; i < count && i < drawn && i < capacity; ++i) {
        // The second solution, while it is on show, stands in for the board.
        const GridEntry entry = shownEntry(firstCell + i, entries[i]);
        // In note mode typed nums go into the notes: no caret in the cell.
        const bool editing = ui.editMode && ui.editText && ui.selectedObject == &shape &&
                             ui.selectedIndex == i && !entry.given && !notesUi.noteMode;
        if (!editing && !entry.filled) continue;
        textbox& style = entry.given ? givenTextStyle : entry.stain ? stainTextStyle : plainStyle;
        const lattice_cell& cell = shape.instance_cells[i];
        placeTextAt(style, grid1, static_cast<float>(cell.column), static_cast<float>(cell.row));
        font& f = currentGame->valuesHidden ? boardHiddenFont : boardNumberFont;
        if (editing) {
            style.cursor_index = ui.editCursor;
            if (ui.caretPlacement == 1) ui.caretPlacement = 2;
            snprintf(ui.textScratch, sizeof ui.textScratch, "%s", ui.editText);
            draw_text(f, ui.textScratch, style);
        } else if (currentGame->valuesHidden) {
            const char16_t hidden[2] = {kHiddenGlyph, 0};
            draw_wide_text(f, hidden, style);
        } else {
            snprintf(ui.textScratch, sizeof ui.textScratch, "%d", entry.value);
            draw_text(f, ui.textScratch, style);
        }
    }
}

// The board's fills: they change only with the board's shape and view.
void drawBoardUnder() {
    draw_object(diamond, kDrawAll, 0, 0, 0, 0, 0);
    draw_object(octagon, kDrawAll, 0, 0, 0, 0, 0);
}

// The rest of the board, from the selected cell's tint up.
void drawBoardOver() {
    const GameState& g = *currentGame;
    if (isBoardShape(ui.selectedObject)) {
        set_stain_colour(1, 0.8f, 0.4f, 1);
        stainCell(*ui.selectedObject, ui.selectedIndex);
    }
    set_stain_colour(1, 1, 1, 1);
    if (isBoardShape(ui.hoverObject)) stainCell(*ui.hoverObject, ui.hoverIndex);

    if (ui.hoverGrid == &grid1) {
        // The lattice shows only in a disc around the cursor. Beyond the
        // fade range the lines are fully transparent and leave every pixel
        // as it was, so only the disc's box is drawn.
        const int32_t x = static_cast<int32_t>(cursorX), y = static_cast<int32_t>(cursorY);
        const int32_t reach = static_cast<int32_t>(windowHeight / 3.5f);
        set_line_fade(1, x, y, reach);
        clipTo(discBox());
        draw_grid_row_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
        draw_grid_column_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
        endClip();
        set_line_fade(0, x, y, reach);
    }

    draw_objectborder(diamond, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_objectborder(octagon, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    if (isBoardShape(ui.selectedObject)) cellBorder(*ui.selectedObject, ui.selectedIndex, 1, 0.7f, 0, 3);
    if (isBoardShape(ui.hoverObject)) cellBorder(*ui.hoverObject, ui.hoverIndex, 1, 1, 1, 3);
    const int diamonds = g.diamondCount < kMaxCells ? g.diamondCount : kMaxCells;
    for (int i = 0; i < diamonds; ++i)
        if (currentGame->pinned[i]) cellBorder(diamond, i, 0, 1, 0, 3);
    for (int j = 0; diamonds + j < kMaxCells && diamonds + j < g.cellCount; ++j)
        if (currentGame->pinned[diamonds + j]) cellBorder(octagon, j, 0, 1, 0, 3);

    showLiveSearch();
    forgetStaleBoardMarks();
    drawNumbers(diamond, currentGame->diamondEntries, kDiamondEntries, 0, diamondTextStyle);
    drawNumbers(octagon, currentGame->octagonEntries, kOctagonEntries, g.diamondCount, octagonTextStyle);
    drawBoardNotes();
    drawBoardMarks();
    drawLiveMarks();

    if (campaignPlay.levelCompleteShown) {
        placeTextAt(levelTickStyle, grid1, grid1.columns / 2.2f, grid1.rows / 2.0f);
        const char16_t tick[2] = {kTickGlyph, 0};
        draw_wide_text(levelTickFont, tick, levelTickStyle);
    }
}

// The bottom of the picture, under everything that follows the pointer
// (with the campaign panel open its cell readout is part of it).
void drawUnder() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (ui.creditsShown) return;
    draw_grid_background(background, kDrawAll, 0, 0, 0, 0, 0);
    if (ui.campaignMode) drawCampaignInfoPanel();
    drawBoardUnder();
}

void drawSceneOver() {
    drawBoardOver();
    drawOptionBar();
    if (ui.optionsColumnOpen) drawOptionsColumn();
}

// The number being dragged follows the cursor, faint.
void drawDraggedNumber() {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(glfwGetCurrentContext(), &x, &y);
    textbox& box = barTextStyle;
    const float keptAlignY = box.align_y;
    for (float& a : box.corner_alpha) a = kDragAlpha;
    box.align_y = kDragAlignY;
    box.x = static_cast<float>(x);
    box.y = windowHeight - 1.0f - static_cast<float>(y);
    if (ui.dragFilled)
        snprintf(ui.textScratch, sizeof ui.textScratch, "%d", ui.dragValue);
    else
        snprintf(ui.textScratch, sizeof ui.textScratch, "x");
    draw_text(boardNumberFont, ui.textScratch, box);
    box.align_y = keptAlignY;
    for (float& a : box.corner_alpha) a = 1.0f;
}

// Whole hours, minutes and seconds of a non-negative time; anything else
// reads as zero.
void splitTime(double seconds, int32_t& h, int32_t& m, int32_t& s) {
    const double whole = std::trunc(seconds);
    const long long t = whole >= 0.0 && whole < 1e15 ? static_cast<long long>(whole) : 0;
    h = static_cast<int32_t>(t / 3600);
    m = static_cast<int32_t>((t % 3600) / 60);
    s = static_cast<int32_t>(t % 60);
}

kept_layer underLayer;  // drawUnder's picture, while valid

// Everything the player sees in `box`, over a cleared window; the bottom of
// it copied from the kept layer when `keptUnder`.
void drawPicture(bool keptUnder, const pixel_rect& box) {
    // Texts in a row that share a font and a style go out in one draw.
    begin_text_batch();
    if (keptUnder) copy_kept_layer(underLayer, box);
    else drawUnder();
    if (!ui.creditsShown) drawSceneOver();
    if (ui.helpOpen) drawHelpPage();
    if (ui.savePanelOpen) drawSavePanel();
    if (ui.campaignPanelOpen) drawCampaignPanel();
    if (ui.creditsShown) {
        draw_grid_background(creditgrid, kDrawAll, 0, 0, 0, 0, 0);
        draw_grid_background(logogrid, kDrawAll, 0, 0, 0, 0, 0);
    }
    if (ui.dragActive) drawDraggedNumber();
    end_text_batch();
}

// Rows of the clocks: the play clock of the options column and of the
// campaign information panel, the run clock of the options column.
constexpr float kPlayClockRow = 18.28f;
constexpr float kRunClockRow = 6.28f;
constexpr float kCampaignClockRow = 9.3f;
constexpr int kClockBandCapacity = 3;
// Rows of the texts that name what is under the pointer.
constexpr float kCursorReadoutRow = 0.8f;
constexpr float kTooltipRow = 9.28f;

// A band across the window one lattice row above and below a row of a grid:
// room for the tallest letters and their halo.
pixel_rect rowBand(const gridinitiate& g, float row) {
    const int a = lattice_to_pixel(g, 0.0, row - 1.0).y, b = lattice_to_pixel(g, 0.0, row + 1.0).y;
    const int height = static_cast<int>(windowHeight);
    int low = a < b ? a : b, high = a < b ? b : a;
    low = low < 0 ? 0 : low;
    high = high > height ? height : high;
    return {0, low, static_cast<int>(windowWidth), high > low ? high - low : 0};
}

// The bands of the window where the clocks of `parts` are drawn.
int clockBands(int parts, pixel_rect* bands) {
    int n = 0;
    if ((parts & kPlayClockPart) && ui.optionsColumnOpen) bands[n++] = rowBand(optionpillar, kPlayClockRow);
    if ((parts & kPlayClockPart) && ui.campaignMode) bands[n++] = rowBand(campinfogrid, kCampaignClockRow);
    if ((parts & kRunClockPart) && ui.optionsColumnOpen) bands[n++] = rowBand(optionpillar, kRunClockRow);
    return n;
}

// The run and play clocks of the interface at clock time t.
void updateClockAt(double t) {
    splitTime(t, ui.runHours, ui.runMinutes, ui.runSeconds);
    ui.elapsedSeconds = static_cast<float>(t - currentGame->startTime);
    splitTime(ui.elapsedSeconds, ui.playHours, ui.playMinutes, ui.playSeconds);
}

// What follows the pointer in a picture: the hovered board cell's stain
// and frame, the lattice disc, the readout of the cell under the cursor and
// the tooltip line.
struct PointerMarks {
    gridinitiate* hoverGrid = nullptr;
    object* hoverObject = nullptr;
    int32_t hoverIndex = 0;
    bool disc = false;
    pixel_rect discBox;
    bool cell = false;
    pixel_rect cellBox;
    char tooltip[sizeof ui.tooltip] = "";
};
PointerMarks shownMarks;  // of the picture on screen

// Margin around a cell's outline for its 3-pixel frame and rounding.
constexpr int kCellFrameMargin = 4;

// The pixels a board cell's fill and frames can touch.
pixel_rect cellBox(const object& shape, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= shape.instance_cells.size() || !shape.vertices ||
        shape.vertex_count == 0 || !shape.grid)
        return {0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)};
    float left = shape.vertices[0].x, right = left, bottom = shape.vertices[0].y, top = bottom;
    for (uint32_t i = 1; i < shape.vertex_count; ++i) {
        const shape_vertex& v = shape.vertices[i];
        left = v.x < left ? v.x : left;
        right = v.x > right ? v.x : right;
        bottom = v.y < bottom ? v.y : bottom;
        top = v.y > top ? v.y : top;
    }
    const lattice_cell& c = shape.instance_cells[static_cast<size_t>(index)];
    const pixel_point a = lattice_to_pixel(*shape.grid, c.column + left, c.row + bottom);
    const pixel_point b = lattice_to_pixel(*shape.grid, c.column + right, c.row + top);
    const int x0 = (a.x < b.x ? a.x : b.x) - kCellFrameMargin, x1 = (a.x < b.x ? b.x : a.x) + kCellFrameMargin;
    const int y0 = (a.y < b.y ? a.y : b.y) - kCellFrameMargin, y1 = (a.y < b.y ? b.y : a.y) + kCellFrameMargin;
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PointerMarks pointerMarks() {
    PointerMarks m;
    m.hoverGrid = ui.hoverGrid;
    m.hoverObject = ui.hoverObject;
    m.hoverIndex = ui.hoverIndex;
    m.disc = ui.hoverGrid == &grid1;
    if (m.disc) m.discBox = discBox();
    m.cell = isBoardShape(ui.hoverObject);
    if (m.cell) m.cellBox = cellBox(*ui.hoverObject, ui.hoverIndex);
    snprintf(m.tooltip, sizeof m.tooltip, "%s", ui.tooltip);
    return m;
}

constexpr int kPointerBoxCapacity = 8;

// The boxes a frame that only followed the pointer from `before` to `after`
// must redraw; -1 when more than pointer marks changed (a control's hover
// frame, the dragged number, a tooltip over a panel), which takes a whole
// repaint.
int pointerBoxes(const PointerMarks& before, const PointerMarks& after, pixel_rect* boxes) {
    if (ui.dragActive || ui.creditsShown) return -1;
    for (const PointerMarks* m : {&before, &after})
        if (m->hoverObject != nullptr && !isBoardShape(m->hoverObject)) return -1;
    int n = 0;
    for (const PointerMarks* m : {&before, &after}) {
        if (m->disc) boxes[n++] = m->discBox;
        if (m->cell) boxes[n++] = m->cellBox;
    }
    const bool sameCell = before.hoverObject == after.hoverObject && before.hoverIndex == after.hoverIndex;
    if (ui.campaignMode && !sameCell) boxes[n++] = rowBand(campinfogrid, kCursorReadoutRow);
    if (strcmp(before.tooltip, after.tooltip) != 0) {
        if (ui.savePanelOpen || ui.campaignPanelOpen) return -1;
        if (ui.optionsColumnOpen) boxes[n++] = rowBand(optionpillar, kTooltipRow);
    }
    return n;
}

pixel_rect unite(const pixel_rect& a, const pixel_rect& b) {
    const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const pixel_rect& r) {
    return r.width > 0 && r.height > 0 ? static_cast<long long>(r.width) * r.height : 0;
}

// Clips the boxes to the window, drops empty ones and merges any two whose
// common box is no larger than the two apart (the disc before and after a
// small move): every pass over a box draws the whole scene's calls.
int tidyBoxes(pixel_rect* boxes, int n) {
    const pixel_rect window{0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const pixel_rect r = intersect(boxes[i], window);
        if (area(r) > 0) boxes[kept++] = r;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < kept && !merged; ++i)
            for (int j = i + 1; j < kept && !merged; ++j) {
                const pixel_rect u = unite(boxes[i], boxes[j]);
                if (area(u) <= area(boxes[i]) + area(boxes[j])) {
                    boxes[i] = u;
                    boxes[j] = boxes[--kept];
                    merged = true;
                }
            }
    }
    return kept;
}

// Everything the bottom of the picture (drawUnder) depends on: the window,
// the geometry, the view of the board and of the background, their
// textures.
using UnderInputs = DrawnFrom<40>;

UnderInputs currentUnderInputs() {
    UnderInputs in;
    in.add(windowWidth);
    in.add(windowHeight);
    in.add(layoutGeneration);
    in.add(geometry_generation());
    for (const gridinitiate* g : {&background, &grid1})
        for (double v : {double(g->background_vao), double(g->texture), double(g->move_x), double(g->move_y),
                         double(g->zoom)})
            in.add(v);
    for (const object* o : {&diamond, &octagon})
        for (double v : {double(o->fill_vao), double(o->texture), double(o->fill_count),
                         double(object_instance_count(*o))})
            in.add(v);
    return in;
}

UnderInputs keptInputs;  // what the kept layer was drawn from
UnderInputs lastInputs;  // of the last frame
int framesUnchanged = 0;

// Draws the bottom of the picture into the kept layer.
void keepUnderLayer() {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    if (underLayer.width != w || underLayer.height != h || underLayer.framebuffer == 0)
        create_kept_layer(underLayer, w, h);
    if (underLayer.framebuffer == 0) return;
    begin_keeping_layer(underLayer);
    glDisable(GL_SCISSOR_TEST);
    begin_text_batch();
    drawUnder();
    end_text_batch();
    end_keeping_layer(underLayer);
}

// True when this frame may copy the bottom of its picture from the kept
// layer. The layer is (re)drawn once its inputs stayed the same for a
// frame, so a pan or a new board, which change them frame after frame, is
// drawn straight. Only with the software renderer, whose window the layer
// is drawn to match; never with the campaign panel open (its cell readout
// and clock lie in the bottom) or the credits shown.
bool underLayerReady() {
    if (!frameShortcuts || !present_keeps_picture() || ui.campaignMode || ui.creditsShown) {
        framesUnchanged = 0;
        return false;
    }
    const UnderInputs inputs = currentUnderInputs();
    if (inputs.count > UnderInputs::kCapacity) return false;
    if (underLayer.valid && inputs == keptInputs) return true;
    framesUnchanged = inputs == lastInputs ? framesUnchanged + 1 : 0;
    lastInputs = inputs;
    if (framesUnchanged < 1) return false;
    keepUnderLayer();
    keptInputs = inputs;
    return underLayer.valid != 0;
}

}  // namespace

const pick_target& framePickTarget() { return pickTarget; }

void forgetWindowObjects() {
    pickTarget = pick_target{};
    forget_kept_layer(underLayer);
    pickImageKnown = false;
    forget_fill_programs();
    forget_segment_buffers();
    forget_letter_programs();
    framesInWindow = 0;
}

void layOutScene() { layOut(); }

void renderFrame() {
    frameProbeTick();  // soak builds only: notes long gaps between frames
    GLFWwindow* current = glfwGetCurrentContext();
    // The clocks are read before drawing: a frame drawn when a second turns
    // shows the new second.
    const double now = uiNow();
    updateClockAt(now);
    const int parts = noteFrameStarted(now);
    bool whole = parts == kWholeFrame || ui.layoutDirty || !present_keeps_picture();
    if (ui.layoutDirty) layOut();
    refreshFonts();

    pixel_rect bands[kClockBandCapacity + kPointerBoxCapacity];
    int bandCount = 0;
    if (!whole && (parts & kPointerPart)) {
        // Only the pointer moved: redraw where its marks were and are, once
        // the pick image (unchanged by a move) says what is under it now.
        if (pickPass()) {
            whole = true;
        } else {
            readHover();
            const PointerMarks now = pointerMarks();
            bandCount = pointerBoxes(shownMarks, now, bands);
            if (bandCount < 0) whole = true;
            else shownMarks = now;
        }
    }
    // A window's first frame lifts every letter: the second build of the
    // letter program is made by a later frame, off the start-up's path.
    set_bright_letter_shortcut(frameShortcuts && framesInWindow > 0);
    ++framesInWindow;
    const bool keptUnder = underLayerReady();
    if (whole) {
        pickPass();
        readHover();
        drawPicture(keptUnder, {0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)});
        shownMarks = pointerMarks();
    } else {
        // The rest of the back buffer is the picture on screen.
        bandCount += clockBands(parts, bands + bandCount);
        bandCount = tidyBoxes(bands, bandCount);
        drawingBand = true;
        for (int i = 0; i < bandCount; ++i) {
            band = bands[i];
            scissor(band);
            set_text_clip(band.x, band.y, band.width, band.height);
            drawPicture(keptUnder, band);
        }
        clear_text_clip();
        drawingBand = false;
        glDisable(GL_SCISSOR_TEST);
    }

    if (frameTestHook) frameTestHook();
    if (whole)
        present_whole(current, static_cast<int>(windowWidth), static_cast<int>(windowHeight));
    else
        present_parts(current, bands, bandCount);
    glfwPollEvents();
    if (recreateWindow) glfwSetWindowShouldClose(current, GLFW_TRUE);
}

void countStains() {
    const GameState& g = *currentGame;
    int32_t count = 0;
    const int diamonds = g.diamondCount < kDiamondEntries ? g.diamondCount : kDiamondEntries;
    for (int i = 0; i < diamonds; ++i)
        if (currentGame->diamondEntries[i].value != 0 && currentGame->diamondEntries[i].stain != 0) ++count;
    for (int j = 0; j < kOctagonEntries && g.diamondCount + j < g.cellCount; ++j)
        if (currentGame->octagonEntries[j].value != 0 && currentGame->octagonEntries[j].stain != 0) ++count;
    ui.stainCount = count;
}

void updateClock() { updateClockAt(uiNow()); }
