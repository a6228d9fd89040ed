// How hard a puzzle is, by what the hint needs to solve it from its clues:
// the hardest kind of step on the way (a small named scale) and how many
// steps it takes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gamestate.h"
#include "engine/hint.h"

// The scale, easiest first; 0 when a puzzle could not be rated.
enum Difficulty : int32_t {
    kUnrated = 0,
    kSingleValues = 1,  // the lines rule out every other num of a cell
    kLines = 2,         // a line needs a value only one of its cells can take
    kSums = 3,          // an octagon's sum settles a cell
    kChains = 4,        // every other value breaks a rule a few steps on
    kSearch = 5,        // found by trying every value
};
constexpr int kDifficultyLevels = 6;

struct PuzzleRating {
    int32_t level = kUnrated;  // the hardest step taken
    int32_t steps = 0;         // hints from the clues to the full board
    int32_t stepsAt[kDifficultyLevels] = {};  // how many of each kind
    int32_t solved = 0;        // 1 when the hints reached the full board
};

// The level of one hint's step (kUnrated for anything but a step).
int32_t difficultyOf(HintKind kind);
// "single values", "lines", "sums", "chains", "search" ("unrated").
const char* difficultyName(int32_t level);

// The clues of the board the player sees (its given entries), with the
// answer when a format exists (kept in `ws`).
HintBoard clueBoard(const GameBoard& game, EngineWorkspace& ws);

// Follows hint after hint from `clues` to the end.
PuzzleRating ratePuzzle(const GameState& game, const HintBoard& clues, EngineWorkspace& ws);

// "rating: chains, 23 steps", or empty when unrated.
void ratingText(const PuzzleRating& rating, char* out, size_t size);
