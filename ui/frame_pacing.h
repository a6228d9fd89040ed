// When a frame is drawn. The picture changes only through input, a clock's
// second turning, the caret's blink and a long job's progress; between them
// the main loop sleeps in the window library's event wait instead of
// repainting the same picture, and a search spends most of its time
// searching rather than drawing.
#pragma once

// Something the frame shows has changed: the main loop draws a frame at its
// next turn. Every input callback ends with it.
void requestFrame();

// The pointer moved and nothing else changed: a frame is wanted, and the
// main loop's frame may redraw only what follows the pointer (the hover
// marks, the lattice disc, the texts that name what is under it).
void requestPointerFrame();

// What the timed parts of the picture (the run and play clocks, the caret)
// show at `now`, against what the last frame showed: true when a frame is
// wanted because of them or because one was requested.
bool frameWanted(double now);

// Seconds from `now` to the next change of a timed part of the picture
// (a second of a shown clock, a half-second of the caret's blink), at most
// one second.
double secondsToTimedChange(double now);

// The parts of the picture a frame draws: all of it, or only the bands of
// the clocks whose second turned and what follows the pointer.
enum FrameParts : int {
    kRunClockPart = 1,
    kPlayClockPart = 2,
    kPointerPart = 4,
    kWholeFrame = 0xff,
};

// Called by every frame as it starts: clears the request, remembers what the
// timed parts show at `now` and returns what this frame must draw. Only a
// frame of the main loop that nothing but a clock or the pointer asked for
// may draw less than the whole picture; searches and held buttons draw it
// whole.
int noteFrameStarted(double now);

// One turn of the main loop: a frame when one is wanted, else a wait for
// events until the next timed change (and a frame if the wait brought one).
void mainLoopTurn();

// The engine's progress frame. Searches call it at most every frameInterval();
// it draws only once the time since the last progress frame is twenty times
// what that frame took (wall or CPU time of all threads, the larger), so
// drawing stays under a twentieth of a search's time, and otherwise only
// pumps the events (Escape and "stop" get through).
void progressFrame();

// The reference the window tests compare the game's frames with: with
// VANTILE_WHOLE_FRAMES=1 in the environment every frame is a whole repaint
// drawn the long way (nothing kept between frames, every letter lifted)
// and presented with a buffer swap.
// Read once at start; anything else leaves the game as players get it.
void readWholeFramesSwitch();
bool wholeFramesOnly();

// Forgets the measured cost of progress frames (a new window draws at a
// different cost).
void resetProgressPacing();
