// The message of a finished board: its own test in the engine, the play
// clock's time. The clock itself goes on as before.
#include "ui/finish_message.h"

#include "engine/board_finish.h"
#include "engine/gamestate.h"
#include "game/game.h"
#include "ui/ui_state.h"

namespace {

bool finishedBefore = false;

}  // namespace

void noteFinish(bool playerMove) {
    if (searchBusy || currentGame == nullptr) return;
    // The campaign has its own finish: its check records the best time.
    const bool finished = !ui.campaignMode && boardFinished(*currentGame, currentGame->diamondEntries, currentGame->octagonEntries);
    if (finished && !finishedBefore && playerMove) {
        char text[64];
        finishText(uiNow() - static_cast<double>(currentGame->startTime), text, static_cast<int>(sizeof text));
        setMessage("%s", text);
    }
    finishedBefore = finished;
}
