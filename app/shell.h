// The application shell: preparing the game once, then the restart loop
// that opens a window (full-screen first, then switching with every
// screen-mode toggle), builds the GPU resources and the scene and runs the
// frame until the window is asked to close.
#pragma once

struct Game;
struct GLFWwindow;

// The one window and its context (none between passes).
extern GLFWwindow* window;
// Size of the window in windowed mode; never changed at run time.
extern float windowedWidth;
extern float windowedHeight;
// The start-up splash has not been shown yet.
extern int firstStart;

// Makes `game` the record the windows' input acts on (and what currentGame
// points at for code not yet handed it), normalises its settings, fills the
// level catalogue and installs the engine's hooks (frame, clock, board).
// The game must outlive the restart loop.
void prepareGame(Game& game);

// Runs passes of the restart loop until a window closes with no screen-mode
// change pending. Returns the process exit code: 0, or 1 after one of the
// three start-up failures (its message already printed).
int runRestartLoop();

// Called when the splash has been drawn, before it is presented; null in
// the game. Lets a test harness count and look at splashes.
extern void (*splashTestHook)();
