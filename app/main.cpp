// Entry point of Vantile: answer the command line, find the data and the
// player's folder, prepare the game and run the restart loop.
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/game_location.h"
#include "app/shell.h"
#include "game/game.h"
#include "ui/frame_pacing.h"

int main(int argc, char** argv) {
    const int answered = handleCommandLine(argc, argv, stdout, stderr);
    if (answered >= 0) return answered;
    readWholeFramesSwitch();
    enterGameFolders();
    // The one game record: a few megabytes of board, history and search
    // scratch, so on the heap, made once and handed on from here.
    const std::unique_ptr<Game> game(new Game());
    prepareGame(*game);
    return runRestartLoop();
}
