// The bottom of the picture kept between frames: drawn once into a layer
// off screen while what it shows stays the same, then copied box by box
// instead of drawn again.
#include <GL/glew.h>

#include "render/draw.h"
#include "render/grid.h"
#include "render/kept_layer.h"
#include "render/present.h"
#include "render/text.h"
#include "render/window_state.h"
#include "engine/gamestate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/frame_parts.h"
#include "ui/shown_state.h"
#include "ui/ui_state.h"

namespace frame_parts {

namespace {

kept_layer underLayer;  // drawUnder's picture, while valid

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

// The picture but for the pointer's marks, as the window showed it.
kept_layer pictureLayer = [] {
    kept_layer l;
    l.upside_down = 0;  // copied from the window, not drawn into
    return l;
}();
uint64_t pictureDrawnFrom = 0;
ClockFace pictureClocks;  // the clocks it shows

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

}  // namespace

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

void copyKeptUnder(const pixel_rect& box) { copy_kept_layer(underLayer, box); }

void forgetKeptUnder() {
    forget_kept_layer(underLayer);
    forget_kept_layer(pictureLayer);
}

// Not with the save or campaign panel open either: they show what was read
// from the player's files (slots, best times), which the fingerprint of the
// picture does not cover.
bool pictureLayerUsable(bool keptUnder) {
    if (!keptUnder || !frameKeepsPicture || searchBusy() || ui.dragActive || ui.creditsShown || ui.campaignMode ||
        ui.savePanelOpen || ui.campaignPanelOpen) {
        pictureLayer.valid = 0;
        return false;
    }
    return true;
}

uint64_t pictureInputs() {
    StateFingerprint f;
    const UnderInputs under = currentUnderInputs();
    f.add(under.count);
    f.add(under.values, sizeof(double) * static_cast<size_t>(under.count < under.kCapacity ? under.count : under.kCapacity));
    for (const gridinitiate* g : sceneGrids) {
        f.add(g->move_x);
        f.add(g->move_y);
        f.add(g->zoom);
    }
    f.add(frameShortcuts);
    addPictureState(f, ui.editMode && ui.editText && caret_visible_at(ui.lastEditKeyTime, frameClockTime));
    return f.value;
}

bool pictureHolds(uint64_t inputs) { return pictureLayer.valid && pictureDrawnFrom == inputs; }

ClockFace clockFace() {
    return {ui.runHours, ui.runMinutes, ui.runSeconds, ui.playHours, ui.playMinutes, ui.playSeconds};
}

int clocksSinceKept() {
    const ClockFace now = clockFace();
    int parts = 0;
    if (now.runHours != pictureClocks.runHours || now.runMinutes != pictureClocks.runMinutes ||
        now.runSeconds != pictureClocks.runSeconds)
        parts |= kRunClockPart;
    if (now.playHours != pictureClocks.playHours || now.playMinutes != pictureClocks.playMinutes ||
        now.playSeconds != pictureClocks.playSeconds)
        parts |= kPlayClockPart;
    return parts;
}

void copyKeptPicture(const pixel_rect& box) { copy_kept_layer(pictureLayer, box); }

void keepPicture(uint64_t inputs) {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    if (pictureLayer.width != w || pictureLayer.height != h || pictureLayer.framebuffer == 0)
        create_kept_layer(pictureLayer, w, h);
    if (pictureLayer.framebuffer == 0) return;
    keep_window_box(pictureLayer, {0, 0, w, h});
    pictureDrawnFrom = inputs;
    pictureClocks = clockFace();
}

void keepClockBands(bool keptUnder, int parts) {
    pixel_rect bands[kClockBandCapacity];
    const int n = tidyBoxes(bands, clockBands(parts, bands));
    for (int i = 0; i < n; ++i) {
        beginBand(bands[i]);
        set_text_clip(bands[i].x, bands[i].y, bands[i].width, bands[i].height);
        drawPicture(keptUnder, bands[i], false);
        clear_text_clip();
        endBands();
        keep_window_box(pictureLayer, bands[i]);
    }
    pictureClocks = clockFace();
}

void forgetKeptPicture() { pictureLayer.valid = 0; }

void redrawBox(bool keptUnder, const pixel_rect& box) {
    beginBand(box);
    set_text_clip(box.x, box.y, box.width, box.height);
    drawPicture(keptUnder, box);
    clear_text_clip();
    endBands();
}

}  // namespace frame_parts
