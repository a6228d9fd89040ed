// The layout of the scene: after a size change (or anything else that
// moves things) every lattice, shape and pick image is rebuilt for the
// window, and the fonts are kept at their pixel sizes.
#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/pick.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame.h"
#include "ui/frame_parts.h"
#include "ui/ui_state.h"

namespace frame_parts {

int layoutGeneration = 0;

namespace {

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


// NDC x of a grid's last lattice column.
float rightEdge(const gridinitiate& g) {
    if (g.positions.empty()) return -1.0f;
    const float last = (static_cast<float>(static_cast<int>(g.columns)) - 1.0f) * g.column_step;
    return (last + g.positions[0].x) / g.zoom + g.move_x;
}

}  // namespace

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
        if (f != &levelTickFont || campaignPlay().levelCompleteShown) refreshFontSize(*f);
}

}  // namespace frame_parts

void layOutScene() { frame_parts::layOut(); }
