// Shared fixture and an independent model of the puzzle for the engine
// tests: the checker and the brute-force enumeration below never call the
// engine's rule code, so they can catch its faults.
#pragma once

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "game/game.h"

#include <gtest/gtest.h>

#include <vector>

// Resets the game state, the board entries, the shared engine variables and
// the hooks; installs a clock that stands still at `clockValue`.
void resetEngine(double clockValue = 0.25);
// The clock the fixture installs; tests may move it.
extern double testClock;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { engineHooks = EngineHooks{}; }
    Game& game = *currentGame;
};

using Board = std::vector<int>;  // one value per cell, cellCount entries

// 1 when the full board `values` satisfies every setting of `game`: ranges,
// type rule, sums and the four repeat rules judged on full lines.
bool satisfiesSettings(const GameState& game, const Board& values);

// Every full board that satisfies the settings and agrees with the clues
// (cells with clue[i] set hold value[i]); stops after `limit` boards.
struct Clues {
    std::vector<int> isClue;
    Board value;
};
std::vector<Board> enumerateSolutions(const GameState& game, const Clues& clues, size_t limit);
Clues noClues(const GameState& game);

// The working cells as a board.
Board cellValues(const Cell* cells, int count);
