// A hint that explains itself: the next step from the clues and the numbers
// on the board, found with the engine's own model of the rules (every rule
// the settings switch on), simplest first. A wrong or clashing number is
// pointed out before anything else; past the steps a player takes by eye
// come chains ("if this cell were v, that rule breaks"), and only where no
// short chain exists a step found by trying every value, said as such.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

// In the order the finder tries them; the steps from kOnlyValue on are
// also the difficulty scale of a puzzle (see engine/rating.h).
enum class HintKind {
    kNone,       // no step: the board allows more than one way on
    kNoBoard,    // no board fits the numbers shown
    kSolved,     // the board is full and breaks no rule
    kWrong,      // a number on the board is not the answer's
    kBroken,     // a number on the board breaks a rule with the others
    kOnlyValue,  // the lines rule out every other num of a cell
    kOnlyPlace,  // a line needs a value that only one of its cells can take
    kSum,        // an octagon's sum settles a diamond, or the diamonds the sum
    kChain,      // every other value of the cell breaks a rule a few steps on
    kSearch,     // found by trying every value
};

constexpr int kHintReasonCells = 64;

struct Hint {
    HintKind kind = HintKind::kNone;
    int32_t cell = -1;    // the cell the hint decides (or the wrong one)
    int32_t value = 0;    // the value it decides
    int32_t reasons[kHintReasonCells] = {};  // the other cells the step uses
    int32_t reasonCount = 0;
    int32_t depth = 0;    // a chain's rounds of reasoning
    char text[kMessageSize] = {};  // what the message line says
};

// What the finder looks at: the numbers on a board, which of them are
// clues, and (when `answer` is set) the board's one answer.
struct HintBoard {
    int32_t value[kMaxCells];
    int32_t filled[kMaxCells];
    int32_t given[kMaxCells];
    const int32_t* answer;  // null without a known answer
    // The answer was found for the player's own question and another board
    // fits it too: the answer's value alone proves nothing.
    int32_t questionSolved;
};

// The board the player sees (the entries over `game`'s settings; the
// answer in game.cells when a format exists, copied into `ws`, which the
// board points to).
struct GameBoard;
HintBoard playerBoard(const GameBoard& game, EngineWorkspace& ws);

// Finds the first hint on the board the player sees.
Hint findHint(const GameBoard& game, EngineWorkspace& ws);
// The same on any board of `game`'s settings.
Hint findHintOn(const GameState& game, const HintBoard& board, EngineWorkspace& ws);

// For a caller that follows many boards of one game's settings (the
// rating): the rules are prepared once in `ws`, then each board gets its
// step.
// False when the settings cannot be reasoned with.
bool prepareHints(const GameState& game, EngineWorkspace& ws);
Hint nextHint(const HintBoard& board, EngineWorkspace& ws);

// A cell's name as the coordinate read-out shows it: "n(column,row)" for a
// diamond, "s(column,row)" for an octagon, counted from 1 at the bottom
// left.
void cellName(const GameState& game, int cell, char (&name)[24]);
