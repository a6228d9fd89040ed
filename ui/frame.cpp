// One frame of the game, always in the same order: lay out after a size
// change, keep the fonts at their pixel sizes, paint the pick image and read
// what is under the cursor, draw the scene (board, option bar, options
// column, panels, credits, the dragged number) with the clocks read as the
// frame starts, present and pump the window's events. Each step lives in a
// file of its own (ui/frame_parts.h); this one puts them in order and
// decides between a whole frame and a partial one.
#include "ui/frame.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/gamestate.h"
#include "engine/stains.h"
#include "game/game.h"
#include "render/draw.h"
#include "render/kept_layer.h"
#include "render/pick.h"
#include "render/present.h"
#include "render/segments.h"
#include "render/text.h"
#include "render/window_state.h"
#include "ui/frame_pacing.h"
#include "ui/frame_parts.h"
#include "ui/frame_probe.h"
#include "ui/puzzle_rating.h"
#include "ui/ui_state.h"

using namespace frame_parts;

void (*frameTestHook)() = nullptr;
int frameShortcuts = 1;
int frameKeepsPicture = 1;

namespace {

int framesInWindow = 0;  // frames drawn in the current window
uint64_t lastPictureInputs = 0;  // what the last whole frame's picture was drawn from

}  // namespace

void forgetWindowObjects() {
    pickTarget = pick_target{};
    forgetKeptUnder();
    forgetPickImage();
    forget_fill_programs();
    forget_segment_buffers();
    forget_letter_programs();
    framesInWindow = 0;
}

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
    placeClickedCaret();
    if (ratingShown(ui)) refreshPuzzleRating(*currentGame);  // drawing only reads the rating

    pixel_rect bands[kClockBandCapacity + kPointerBoxCapacity];
    int bandCount = 0;
    if (!whole) {
        // Every partial frame reads the pointer (a clock's frame too: the
        // pointer may have gone without an event): redraw where its marks
        // were and are, once the pick image (unchanged by a move) says what
        // is under it now.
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
    }
    // The kept picture serves whole frames of a picture that held still:
    // it is kept from a whole frame whose inputs are those of the whole
    // frame before, so a pan, a zoom or a typed number is drawn straight.
    const bool pictureUsable = pictureLayerUsable(keptUnder);
    if (whole) {
        // Only whole frames read the fingerprint: partial ones (the
        // pointer, the clocks) neither use the kept picture nor change it.
        const uint64_t inputs = pictureUsable ? pictureInputs() : 0;
        const bool steady = pictureUsable && inputs == lastPictureInputs;
        lastPictureInputs = inputs;
        const pixel_rect window{0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)};
        shownMarks = pointerMarks();
        if (pictureUsable && (pictureHolds(inputs) || steady)) {
            if (pictureHolds(inputs)) {
                if (const int turned = clocksSinceKept()) keepClockBands(keptUnder, turned);
                copyKeptPicture(window);
            } else {
                drawPicture(keptUnder, window, false);
                keepPicture(inputs);
            }
            // Then the pointer's marks, drawn as a partial frame draws them.
            pixel_rect marks[2];
            const int n = tidyBoxes(marks, pointerMarkBoxes(shownMarks, marks));
            for (int i = 0; i < n; ++i) redrawBox(keptUnder, marks[i]);
        } else {
            forgetKeptPicture();
            drawPicture(keptUnder, window);
        }
    } else {
        // The rest of the back buffer is the picture on screen.
        bandCount += clockBands(parts, bands + bandCount);
        bandCount = tidyBoxes(bands, bandCount);
        for (int i = 0; i < bandCount; ++i) {
            const pixel_rect& band = bands[i];
            beginBand(band);
            set_text_clip(band.x, band.y, band.width, band.height);
            drawPicture(keptUnder, band);
        }
        clear_text_clip();
        endBands();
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
    const int octagons = g.cellCount - g.diamondCount;
    ui.stainCount = countStains(currentGame->diamondEntries, g.diamondCount, currentGame->octagonEntries, octagons);
}
