// A hint that explains itself: one step a person could take from the clues
// and the numbers on the board, found by the same reasoning a player uses
// (an octagon's sum, a line that may not repeat a num, the remainder every
// sum must leave). A wrong number is pointed out before anything else, and
// when no single step exists the hint says so instead of giving the answer.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

enum class HintKind {
    kNone,        // no single step from what is on the board
    kWrong,       // a number on the board is not the answer's
    kBroken,      // a number on the board breaks a rule with the others
    kSumOfFour,   // an octagon's four diamonds are all known
    kLastOfFour,  // an octagon's sum and three of its diamonds leave the fourth
    kOnlyValue,   // every other num is ruled out for a diamond
    kOnlyPlace,   // a line must hold a num and only one of its cells can
};

constexpr int kHintReasonCells = 16;

struct Hint {
    HintKind kind = HintKind::kNone;
    int32_t cell = -1;    // the cell the hint decides (or the wrong one)
    int32_t value = 0;    // the value it decides
    int32_t reasons[kHintReasonCells] = {};  // the cells that force it
    int32_t reasonCount = 0;
    char text[kMessageSize] = {};  // what the message line says
};

// Finds the first hint on the board the player sees (the entries over
// `game`'s settings; the answer in game.cells when a format exists).
Hint findHint(const GameState& game);

// A cell's name as the hints write it: "n(row,column)" for a diamond,
// "s(row,column)" for an octagon, rows from the top and columns from the
// left, counted from 1.
void cellName(const GameState& game, int cell, char (&name)[24]);
