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

// Searches on boards no player would wait for are stopped as Escape would
// stop them: the clock moves 1 ms at every reading, and every `frames`
// progress frames the frame hook asks the running search to stop. With
// frames 0 the clock stands still and nothing is stopped (the default).
void boundSearches(int frames);
// Holds the clock still (saving and loading) or lets it move again.
void holdClock(bool held);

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
// Compares the game with what it was when it was saved, field by field:
// everything a slot stores, as the save writes it (order entries off the
// board as cell 0), plus the timer; pinned marks are gone after a load.
void expectGameAsSaved(const GameSnapshot& saved);

// Puts a fresh default game (settings applied, board empty) in place.
void resetGame();

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
int32_t intAt(const std::vector<uint8_t>& bytes, size_t offset);
float floatAt(const std::vector<uint8_t>& bytes, size_t offset);
void putIntAt(std::vector<uint8_t>& bytes, size_t offset, int32_t value);
void putFloatAt(std::vector<uint8_t>& bytes, size_t offset, float value);

// While it lives, no file of this process may grow past `bytes`: writes
// beyond fail (EFBIG) as on a full disk, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long previousSoft;
    void (*previousHandler)(int);
};

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string folder;

private:
    std::string previousFolder;
};
