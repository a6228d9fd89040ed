// The board the player works on, with the puzzle model under it: the
// entries the player sees and edits, the pins, the notes, the flags of the
// play, its clock, the message line and the history that undo walks. The
// engine's board functions take this record; the game record (game/game.h)
// extends it with what only the game keeps, so the game depends on the
// engine and never the reverse.
#pragma once

#include "engine/board_history.h"
#include "engine/gamestate.h"
#include "engine/notes.h"

// Everything the engine's search and settings work on is the GameState the
// board extends, so an engine function that needs only the model still
// takes a GameState& and is handed the board.
struct GameBoard : GameState {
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
};

// Writes one fixed text (or a formatted one) into the board's message line.
void setMessage(GameBoard& board, const char* format, ...) __attribute__((format(printf, 2, 3)));
