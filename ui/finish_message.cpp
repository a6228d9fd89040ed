// The message of a finished board: its own test in the engine, the play
// clock's time. The clock itself goes on as before.
#include "ui/finish_message.h"

#include <cstdio>

#include "engine/board_finish.h"
#include "engine/gamestate.h"
#include "game/game.h"
#include "ui/ui_state.h"

namespace {

bool finishedBefore = false;

}  // namespace

void noteFinish(Game& game, const UiState& ui, bool playerMove) {
    if (searchBusy()) return;
    // The campaign has its own finish: its check records the best time.
    const bool finished = !ui.campaignMode && boardFinished(game, game.diamondEntries, game.octagonEntries);
    if (finished && !finishedBefore && playerMove) {
        char text[64];
        finishText(uiNow() - static_cast<double>(game.startTime), text, static_cast<int>(sizeof text));
        snprintf(game.message, sizeof game.message, "%s", text);
    }
    finishedBefore = finished;
}
