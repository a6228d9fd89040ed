// The frame as far as the game has it now: the layout pass, the font sizes,
// the pick pass, the background and the board with its numbers, then the
// swap and the event pump. The options column and the panels come later.
#include "ui/frame.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "engine/gamestate.h"
#include "render/draw.h"
#include "render/pick.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame_probe.h"
#include "ui/ui_state.h"

void (*frameTestHook)() = nullptr;

namespace {

pick_target pickTarget;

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

// NDC x of a grid's last lattice column.
float rightEdge(const gridinitiate& g) {
    if (g.positions.empty()) return -1.0f;
    const float last = (static_cast<float>(static_cast<int>(g.columns)) - 1.0f) * g.column_step;
    return (last + g.positions[0].x) / g.zoom + g.move_x;
}

void layOut() {
    set_text_projection();
    create_pick_target(pickTarget, windowWidth, windowHeight);
    rebuild_grid(optionpillar);
    rebuild_grid(campinfogrid);
    const float pillarRightEdge = rightEdge(optionpillar);
    const float infoRightEdge = rightEdge(campinfogrid);
    helpgrid.region_left = pillarRightEdge;
    campgrid.region_left = infoRightEdge + 0.15f;
    rebuild_grid(helpgrid);
    rebuild_grid(campgrid);
    rebuild_grid(savegrid);
    rebuild_grid(optionbar);
    rebuild_grid(logogrid);
    // The options column is open, so the board sits beside it.
    gameGridLayout.region_left = pillarRightEdge;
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
        if (f != &levelTickFont) refreshFontSize(*f);
}

void pickPass() {
    begin_pick_pass(pickTarget);
    draw_grid_background(background, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_grid_background(grid1, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_object(diamond, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_object(octagon, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_grid_background(optionbar, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_object(optionbar1x1, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();

    double x = 0.0, y = 0.0;
    glfwGetCursorPos(glfwGetCurrentContext(), &x, &y);
    cursorX = static_cast<float>(x);
    cursorY = windowHeight - 1.0f - static_cast<float>(y);
    read_pick(pickTarget, cursorX, cursorY, ui.hoverGrid, ui.hoverObject, ui.hoverIndex);
}

void drawNumbers(object& shape, const GridEntry* entries, textbox& plainStyle) {
    const int count = object_instance_count(shape);
    for (int i = 0; i < count && i < static_cast<int>(shape.instance_cells.size()); ++i) {
        const GridEntry& entry = entries[i];
        if (!entry.filled) continue;
        textbox& style = entry.given ? givenTextStyle : entry.stain ? stainTextStyle : plainStyle;
        const lattice_cell& cell = shape.instance_cells[i];
        placeTextAt(style, grid1, static_cast<float>(cell.column), static_cast<float>(cell.row));
        if (valuesHidden) {
            const char16_t hidden[2] = {15, 0};
            draw_wide_text(boardHiddenFont, hidden, style);
        } else {
            snprintf(ui.textScratch, sizeof ui.textScratch, "%d", entry.value);
            draw_text(boardNumberFont, ui.textScratch, style);
        }
    }
}

void drawBoard() {
    draw_object(diamond, kDrawAll, 0, 0, 0, 0, 0);
    draw_object(octagon, kDrawAll, 0, 0, 0, 0, 0);
    if (ui.hoverObject == &diamond || ui.hoverObject == &octagon) {
        set_stain_colour(1, 1, 1, 1);
        draw_object(*ui.hoverObject, kDrawStainRange, 0, ui.hoverIndex, 0, 1, 1, 0, ui.hoverIndex,
                    static_cast<int32_t>(ui.hoverObject->vertex_count), 1, 2);
    }
    draw_objectborder(diamond, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_objectborder(octagon, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    drawNumbers(diamond, diamondEntries, diamondTextStyle);
    drawNumbers(octagon, octagonEntries, octagonTextStyle);
}

}  // namespace

const pick_target& framePickTarget() { return pickTarget; }

void forgetWindowObjects() { pickTarget = pick_target{}; }

void layOutScene() { layOut(); }

void renderFrame() {
    frameProbeTick();  // soak builds only: notes long gaps between frames
    GLFWwindow* current = glfwGetCurrentContext();
    if (ui.layoutDirty) layOut();
    refreshFonts();
    pickPass();

    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_grid_background(background, kDrawAll, 0, 0, 0, 0, 0);
    drawBoard();

    if (frameTestHook) frameTestHook();
    glfwSwapBuffers(current);
    glfwPollEvents();
    if (recreateWindow) glfwSetWindowShouldClose(current, GLFW_TRUE);
}

void countStains() {}
void updateClock() {}
