// One frame of the game: lay out when needed, pick, draw, present, process
// window events, and close the window when a new one is wanted.
#pragma once

#include <cstdint>

struct gridinitiate;
struct object;
struct pick_target;

void renderFrame();

// The layout refresh of a frame on its own: rebuilds every lattice, shape
// and pick image for the current window size and clears ui.layoutDirty.
// Needs a current GL context and a built scene.
void layOutScene();

// Sets ui.stainCount to the number of board entries that hold a non-zero
// value and are stained.
void countStains();

// Reads the clock into the play and run timers of the interface.
void updateClock();

// The off-screen pick image of the last frame, painted whole (frames paint
// only the parts they read) before it is returned.
const pick_target& framePickTarget();

// Forgets the GL names the frame holds (the pick image) once their window
// is destroyed, so that the first frame of the next window makes new ones
// instead of deleting names that window may already use.
void forgetWindowObjects();

// Called once per frame after drawing and before the buffers are swapped;
// null in the game. A test harness uses it to look at and steer the game.
extern void (*frameTestHook)();

// 1 (the game): the bottom of the picture (background, board fills) is
// kept between frames while it stays the same and copied instead of drawn,
// and letters known bright enough skip their lifting; 0 draws every layer
// and letter the long way, as a reference for tests.
extern int frameShortcuts;
// 1 (the default): a whole frame of a picture that did not change copies
// the picture kept from before and draws again only what follows the
// pointer. 0: every whole frame draws everything, for tests that record
// what a frame draws.
extern int frameKeepsPicture;
