// The pick image: every control painted in its id colour off screen, read
// under the cursor to learn what the pointer is over. It is painted again
// only when what it shows may have changed.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/pick.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/callbacks.h"
#include "ui/frame.h"
#include "ui/frame_parts.h"
#include "ui/options_column.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"

namespace frame_parts {

pick_target pickTarget;

namespace {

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

// The pick image is painted lazily, tile by tile: after a pan or a zoom
// only the tiles that are read (the one under the cursor, mostly) are
// painted again, not the whole window. A tile's flag says it shows the
// current inputs.
constexpr int kPickTile = 128;
constexpr int kPickTileCapacity = 64 * 64;
bool tilePainted[kPickTileCapacity];
int tileColumns = 0, tileRows = 0;

void forgetTiles() {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    tileColumns = (w + kPickTile - 1) / kPickTile;
    tileRows = (h + kPickTile - 1) / kPickTile;
    if (tileColumns * tileRows > kPickTileCapacity) tileColumns = tileRows = 0;  // painted whole
    for (bool& painted : tilePainted) painted = false;
}

// Paints every id of the image inside `box` (the whole image for none).
void paintPick(const pixel_rect* box) {
    // Ids are painted opaque: blending them changes no byte, only costs.
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, pickTarget.framebuffer);
    if (box) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box->x, box->y, box->width, box->height);
    }
    if (coversWindow(background)) {
        const select_id_range& id = background.select_range;
        glClearColor(id.select_first_red, id.select_first_green, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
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
    if (box) glDisable(GL_SCISSOR_TEST);
    end_pick_pass();
    glEnable(GL_BLEND);
}

// Makes the tile holding pixel (x, y) (origin bottom-left, truncated as
// read_pick truncates) show the current inputs.
void paintPickAt(float x, float y) {
    if (!(x > -1.0f && y > -1.0f && x < windowWidth && y < windowHeight)) return;
    if (tileColumns == 0) {
        if (!tilePainted[0]) paintPick(nullptr);
        tilePainted[0] = true;
        return;
    }
    int column = static_cast<int>(x) / kPickTile, row = static_cast<int>(y) / kPickTile;
    column = column < 0 ? 0 : column >= tileColumns ? tileColumns - 1 : column;
    row = row < 0 ? 0 : row >= tileRows ? tileRows - 1 : row;
    bool& painted = tilePainted[row * tileColumns + column];
    if (painted) return;
    const pixel_rect tile{column * kPickTile, row * kPickTile, kPickTile, kPickTile};
    paintPick(&tile);
    painted = true;
}

// Makes the whole image show the current inputs: one pass over the window
// when any tile is stale.
void paintPickWhole() {
    const int tiles = tileColumns == 0 ? 1 : tileColumns * tileRows;
    bool stale = false;
    for (int i = 0; i < tiles && !stale; ++i) stale = !tilePainted[i];
    if (!stale) return;
    paintPick(nullptr);
    for (int i = 0; i < tiles; ++i) tilePainted[i] = true;
}

}  // namespace

// Notes whether what the pick image shows may have changed; true when it
// did. The image itself is painted where it is read.
bool pickPass() {
    PickInputs inputs = currentPickInputs();
    if (pickImageKnown && inputs == lastPickInputs) return false;
    lastPickInputs = inputs;
    pickImageKnown = inputs.count <= PickInputs::kCapacity;
    forgetTiles();
    return true;
}

void readHover() {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(glfwGetCurrentContext(), &x, &y);
    cursorX = static_cast<float>(x);
    cursorY = windowHeight - 1.0f - static_cast<float>(y);
    pickPass();
    paintPickAt(cursorX, cursorY);
    if (pointerOverWindow()) read_pick(pickTarget, cursorX, cursorY, ui.hoverGrid, ui.hoverObject, ui.hoverIndex);
    else ui.hoverGrid = nullptr, ui.hoverObject = nullptr, ui.hoverIndex = 0;
    // The tooltip names what this pick found (a pointer gone from the window leaves it as it was).
    if (pointerOverWindow()) tooltipFollowsHover(ui, *currentGame);
}

void forgetPickImage() { pickImageKnown = false; }

}  // namespace frame_parts

const pick_target& framePickTarget() {
    // Whoever reads the image may read any pixel of it.
    frame_parts::pickPass();
    frame_parts::paintPickWhole();
    return frame_parts::pickTarget;
}
