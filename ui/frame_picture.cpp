// The picture of a frame, bottom to top: the background and the board's
// fills (or their kept copy), the board, the option bar and the options
// column, the panels, the credits and the dragged number.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame_parts.h"
#include "ui/options_column.h"
#include "ui/panels.h"
#include "ui/ui_state.h"

namespace frame_parts {

namespace {

constexpr float kDragAlignY = 0.26f;
constexpr float kDragAlpha = 0.2f;

void drawSceneOver(bool pointerMarks) {
    drawBoardOver(pointerMarks);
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
    char dragged[kTextScratchSize];
    if (ui.dragFilled)
        snprintf(dragged, sizeof dragged, "%d", ui.dragValue);
    else
        snprintf(dragged, sizeof dragged, "x");
    draw_text(boardNumberFont, dragged, box);
    box.align_y = keptAlignY;
    for (float& a : box.corner_alpha) a = 1.0f;
}

}  // namespace

// The bottom of the picture, under everything that follows the pointer
// (with the campaign panel open its cell readout is part of it).
void drawUnder() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (ui.creditsShown) return;
    draw_grid_background(background, kDrawAll, 0, 0, 0, 0, 0);
    if (ui.campaignMode) drawCampaignInfoPanel(ui, *currentGame);
    drawBoardUnder();
}

namespace {

// Everything over the bottom of the picture.
void drawAbove(bool pointerMarks) {
    if (!ui.creditsShown) drawSceneOver(pointerMarks);
    if (ui.helpOpen) drawHelpPage(ui);
    if (ui.savePanelOpen) drawSavePanel(ui, *currentGame);
    if (ui.campaignPanelOpen) drawCampaignPanel(ui, *currentGame);
    if (ui.creditsShown) {
        draw_grid_background(creditgrid, kDrawAll, 0, 0, 0, 0, 0);
        draw_grid_background(logogrid, kDrawAll, 0, 0, 0, 0, 0);
    }
    if (ui.dragActive) drawDraggedNumber();
}

}  // namespace

// Everything the player sees in `box`, over a cleared window; the bottom of
// it copied from the kept layer when `keptUnder`. Without `pointerMarks`
// the board's marks that follow the pointer are left out.
void drawPicture(bool keptUnder, const pixel_rect& box, bool pointerMarks) {
    // Texts in a row that share a font and a style go out in one draw.
    begin_text_batch();
    if (keptUnder) copyKeptUnder(box);
    else drawUnder();
    drawAbove(pointerMarks);
    end_text_batch();
}

}  // namespace frame_parts
