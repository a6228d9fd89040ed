// The one game record: the puzzle model with its settings (GameState), the
// board the player sees and works on (entries, pins, notes), the history
// that undo walks, the clock of the play, the message line and the rating
// shown beside the puzzle. What a player expects restored lives here; what
// the interface draws from (hover, panels, drags) lives in UiState.
//
// The record is plain data with fixed capacities, a few megabytes: the app
// creates the one instance on the heap and hands it to the commands
// (game/commands.h) and to the window's input callbacks; engine and
// persistence functions that read the board take it as a parameter.
#pragma once

#include <cstdint>

#include "engine/game_board.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "persistence/campaign_level.h"

// What the rating beside the puzzle was last worked out for, and its text,
// so a frame asks the engine again only when the clues or the settings
// changed.
struct PuzzleRatingMemo {
    bool known = false;
    int32_t settings[24] = {};
    int32_t clue[kMaxCells] = {};
    char text[64] = "";
};

// The board, its model and its history are the engine's GameBoard; the game
// adds what only it keeps.
struct Game : GameBoard {
    PuzzleRatingMemo rating;

    // The scratch every search of this game runs in: fixed capacities, so
    // a search allocates nothing. It holds no state between jobs.
    EngineWorkspace workspace;
    CampaignPlay campaignPlay = {};
    // The level chosen in the campaign panel, for display. Holds the record
    // defaults until a level file has been read into it.
    SlotRecord levelPreview = defaultSlotRecord();
};

// The one game record. The interface, not yet handed the record as a
// parameter, reaches it through this pointer; the engine and persistence
// never do: they are handed the board.
extern Game* currentGame;
Game& theGameState();

// The engine workspace, search control and campaign records of the game
// currentGame points at, under the names the interface reads; the engine
// itself is handed the workspace. They follow currentGame, so the app's own
// record and each test's record are the ones read.
inline EngineWorkspace& gameWorkspace() { return currentGame->workspace; }
inline int& searchBusy() { return currentGame->workspace.control.searchBusy; }
inline int& stopRequested() { return currentGame->workspace.control.stopRequested; }
inline double& frameInterval() { return currentGame->workspace.control.frameInterval; }
inline double& lastFrameTime() { return currentGame->workspace.control.lastFrameTime; }
inline CampaignPlay& campaignPlay() { return currentGame->campaignPlay; }
inline SlotRecord& levelPreview() { return currentGame->levelPreview; }

// Puts the game record and every shared engine variable back to how the
// game starts (tests begin from here). The hooks stay as installed.
void resetEngineState();

// The forms below act on currentGame, for interface code not yet handed
// the record.
void setMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline BoardEntries theBoardEntries() { return theBoardEntries(*currentGame); }
inline void wipeGrids() { wipeGrids(*currentGame); }
// A cell's entry on the board the game shows, for code that holds only the
// model.
inline GridEntry* boardEntry(const GameState& game, int cell) {
    return boardEntry(game, theBoardEntries(*currentGame), cell);
}
