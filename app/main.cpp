// Entry point of Vantile: answer the command line, find the data and the
// player's folder, prepare the game and run the restart loop.
#include <cstdio>

#include "app/command_line.h"
#include "app/game_location.h"
#include "app/shell.h"
#include "ui/frame_pacing.h"

int main(int argc, char** argv) {
    const int answered = handleCommandLine(argc, argv, stdout, stderr);
    if (answered >= 0) return answered;
    readWholeFramesSwitch();
    enterGameFolders();
    prepareGame();
    return runRestartLoop();
}
