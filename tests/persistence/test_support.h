// Shared fixture of the persistence tests: each test runs in a fresh
// temporary folder (the game's files are relative to the working folder)
// with a fresh game, a clock the test sets and a counted board rebuild.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamestate.h"

extern double testClockNow;
extern int rebuildCount;

// Everything a load may change, to prove that a refused load changed nothing.
struct GameSnapshot {
    GameState game;
    GridEntry diamonds[kDiamondEntries];
    GridEntry octagons[kOctagonEntries];
    int pinnedMarks[kMaxCells];
    float startTime;
    int advancedOptions;
    int valuesHidden;
};
void takeSnapshot(GameSnapshot& snapshot);
// True when the game still matches the snapshot byte for byte.
bool matchesSnapshot(const GameSnapshot& snapshot);

// Puts a fresh default game (settings applied, board empty) in place.
void resetGame();

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
int32_t intAt(const std::vector<uint8_t>& bytes, size_t offset);
float floatAt(const std::vector<uint8_t>& bytes, size_t offset);
void putIntAt(std::vector<uint8_t>& bytes, size_t offset, int32_t value);

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string folder;

private:
    std::string previousFolder;
};
