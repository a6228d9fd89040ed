// The parts of one frame, each in a file of its own, as renderFrame
// (ui/frame.cpp) calls them: the layout (frame_layout.cpp), the pick image
// (frame_pick.cpp), the bottom of the picture kept between frames
// (frame_kept_layer.cpp), the board (board_drawing.cpp), the picture as a
// whole (frame_picture.cpp), the boxes a partial frame redraws
// (partial_redraws.cpp) and the clocks (frame_clocks.cpp). Only the frame's
// own files include this.
#pragma once

#include <cstdint>

#include "render/present.h"
#include "ui/ui_state.h"

struct gridinitiate;
struct object;
struct pick_target;

namespace frame_parts {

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

// Layout (frame_layout.cpp).
extern int layoutGeneration;  // counts layout refreshes: every one moves things
void layOut();
void refreshFonts();

// The pick image (frame_pick.cpp).
extern pick_target pickTarget;
// Notes whether what the pick image shows may have changed since it was
// last painted (true when it did); the image is then painted again tile by
// tile where it is read (framePickTarget paints all of it).
bool pickPass();
// Reads the cursor and what the pick image shows under it.
void readHover();
// The next pickPass finds the image stale.
void forgetPickImage();

// The kept bottom of the picture (frame_kept_layer.cpp).
// True when this frame may copy the bottom of its picture from the kept
// layer (drawing it there first when it is due).
bool underLayerReady();
void copyKeptUnder(const pixel_rect& box);
void forgetKeptUnder();

// The kept picture (frame_kept_layer.cpp): the whole picture but for the
// board's marks that follow the pointer (the hovered cell's tint and frame,
// the lattice disc), copied from the window once drawn, so that a whole
// frame of the same picture copies it and draws again only the boxes of
// those marks.
// True when this frame may use it: the kept bottom is ready, and no search,
// drag, credits, campaign, save or campaign panel.
bool pictureLayerUsable(bool keptUnder);
// A fingerprint of everything the kept picture is drawn from, the clocks'
// digits aside.
uint64_t pictureInputs();
// The kept picture holds the picture of these inputs (its clocks aside).
bool pictureHolds(uint64_t inputs);
// What the clocks show, as the interface's clock fields say.
struct ClockFace {
    int32_t runHours = -1, runMinutes = -1, runSeconds = -1;
    int32_t playHours = -1, playMinutes = -1, playSeconds = -1;
};
// The clocks (kRunClockPart, kPlayClockPart) that turned since the kept
// picture was drawn.
int clocksSinceKept();
// Draws the bands of these clocks, without the pointer's marks, and keeps
// them in the kept picture.
void keepClockBands(bool keptUnder, int parts);
void copyKeptPicture(const pixel_rect& box);
// The back buffer holds the picture of `inputs` without the marks: keep it.
void keepPicture(uint64_t inputs);
void forgetKeptPicture();
// Draws the whole picture again inside `box` only.
void redrawBox(bool keptUnder, const pixel_rect& box);

// The board (board_drawing.cpp).
bool isBoardShape(const object* o);
// The box the lattice disc around the cursor is drawn in.
pixel_rect discBox();
// The board's fills: they change only with the board's shape and view.
void drawBoardUnder();
// The rest of the board, from the selected cell's tint up; without
// `pointerMarks` the hovered cell's tint and frame and the lattice disc are
// left out.
void drawBoardOver(bool pointerMarks);
// A click into the number being typed puts the caret at the character
// under it: done as the frame starts, from the layout the number is drawn
// with, so that drawing only reads the interface record.
void placeClickedCaret();

// The picture (frame_picture.cpp).
// The bottom of the picture, under everything that follows the pointer.
void drawUnder();
// Everything the player sees in `box`, over a cleared window; the bottom of
// it copied from the kept layer when `keptUnder`. Without `pointerMarks`
// the board's marks that follow the pointer are left out.
void drawPicture(bool keptUnder, const pixel_rect& box, bool pointerMarks = true);

// Partial frames (partial_redraws.cpp).
void scissor(const pixel_rect& r);
pixel_rect intersect(const pixel_rect& a, const pixel_rect& b);
// Draws that follow touch only `box` (and the band being drawn) until
// endClip.
void clipTo(const pixel_rect& box);
void endClip();
// Draws that follow touch only `box` until endBands; clipTo stays inside it.
void beginBand(const pixel_rect& box);
void endBands();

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
    char tooltip[sizeof(UiState::tooltip)] = "";
};
extern PointerMarks shownMarks;  // of the picture on screen
PointerMarks pointerMarks();

constexpr int kPointerBoxCapacity = 8;
// The boxes a frame that only followed the pointer from `before` to `after`
// must redraw; -1 when more than pointer marks changed, which takes a whole
// repaint.
int pointerBoxes(const PointerMarks& before, const PointerMarks& after, pixel_rect* boxes);
// The boxes the board's marks in `marks` touch (at most 2).
int pointerMarkBoxes(const PointerMarks& marks, pixel_rect* boxes);
// Clips the boxes to the window, drops empty ones and merges overlapping
// ones; the number kept.
int tidyBoxes(pixel_rect* boxes, int n);

// The clocks (frame_clocks.cpp).
constexpr int kClockBandCapacity = 3;
// Rows of the texts that name what is under the pointer.
constexpr float kCursorReadoutRow = 0.8f;
constexpr float kTooltipRow = 9.28f;
// A band across the window one lattice row above and below a row of a grid.
pixel_rect rowBand(const gridinitiate& g, float row);
// The bands of the window where the clocks of `parts` are drawn.
int clockBands(int parts, pixel_rect* bands);
// The run and play clocks of the interface at clock time t, which becomes
// the frame's clock time.
void updateClockAt(double t);
// The game's clock as the frame started: everything timed in the picture
// (the clocks, the caret's blink) reads it.
extern double frameClockTime;

}  // namespace frame_parts
