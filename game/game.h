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

#include "engine/board_history.h"
#include "engine/gamestate.h"
#include "engine/notes.h"
#include "engine/workspace.h"

// What the rating beside the puzzle was last worked out for, and its text,
// so a frame asks the engine again only when the clues or the settings
// changed.
struct PuzzleRatingMemo {
    bool known = false;
    int32_t settings[24] = {};
    int32_t clue[kMaxCells] = {};
    char text[64] = "";
};

// Everything the engine's search and settings work on is the GameState the
// record extends, so an engine function that needs only the model still
// takes a GameState& and is handed the game.
struct Game : GameState {
    // The board entries the player sees and edits.
    GridEntry diamondEntries[kDiamondEntries] = {};
    GridEntry octagonEntries[kOctagonEntries] = {};
    int pinned[kMaxCells] = {};
    BoardNotes boardNotes;

    int questionSolved = 0;    // the board is the player's question, solved
    int checkShown = 0;        // the check's stains are on show
    int advancedOptions = 0;   // the options column shows every setting
    int valuesHidden = 0;      // the board's numbers are hidden
    float startTime = 0.0f;    // engine clock when the play began
    char message[kMessageSize] = "";

    History history;
    PuzzleRatingMemo rating;

    // The scratch every search of this game runs in: fixed capacities, so
    // a search allocates nothing. It holds no state between jobs.
    EngineWorkspace workspace;
};
