// A known game against the slot bytes an earlier build of the game wrote for
// it (data/known_game.vtsave): saving it today must give the same bytes, and
// loading those bytes must give back the same game, settings and summary.
// The settings the player edits are off their defaults and mostly unlike one
// another, so a field written at another field's place shows here.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "test_support.h"

namespace {

const std::string kFixture = std::string(VANTILE_SOURCE_DIR) + "/tests/persistence/data/known_game.vtsave";
// The seconds stored in the fixture; a save today writes its own.
constexpr int64_t kFixtureSaveTime = 1765900800;   // 2025-12-16 16:00 UTC
constexpr size_t kSaveTimeOffset = 8;

// A 5 x 3 puzzle in progress with custom rules and type, trims, pinned
// weights and order mode off their defaults, entries on both grids and an
// order entry left from a larger board (saved as cell 0).
void setUpKnownGame() {
    Game& g = *currentGame;
    g.width = 5;
    g.height = 3;
    g.numMin = -1;
    g.numCount = 6;
    g.sumTrimLow = 1;
    g.sumTrimHigh = 2;
    g.preset = 0;
    g.type = 0;
    g.divisor = 3;
    g.remainder = 1;
    g.typeMode = 2;
    const int32_t on[kRepeatRules] = {1, 0, 1, 1};
    const RepeatSetting repeat[kRepeatRules] = {{0, 0, 2}, {0, 0, 1}, {1, 1, 3}, {1, 2, 1}};
    for (int k = 0; k < kRepeatRules; ++k) {
        g.ruleOn[k] = on[k];
        g.repeat[k] = repeat[k];
    }
    applySettings(g);
    wipeGrids();
    for (int i = 0; i < g.cellCount; ++i) {
        g.cells[i].value = 3 * i - 5;
        g.cells[i].given = i % 3 == 0 ? 1 : 0;
        g.cells[i].filled = i % 2;
        g.cells[i].nextCandidate = i % 4;
        g.searchOrder[i] = (7 * i) % g.cellCount;
        g.removalOrder[i] = (g.cellCount - 1 - i);
        g.clueNeeded[i] = i % 2;
    }
    g.removalOrder[g.cellCount + 2] = 99;
    for (int i = 0; i < g.diamondCount; ++i)
        currentGame->diamondEntries[i] = GridEntry{-1 + i % 6, 1, i % 4 == 0 ? 1 : 0, i % 5 == 0 ? 1 : 0};
    for (int i = 0; i < g.cellCount - g.diamondCount; ++i)
        currentGame->octagonEntries[i] = GridEntry{10 + i, i % 2, 0, i % 3 == 0 ? 1 : 0};
    g.orderMode = 2;
    g.diamondWeight = 3;
    g.octagonWeight = 5;
    g.neededClues = 7;
    g.extraClues = 4;
    g.extraStep = 1.0f / 16.0f;
    g.extraFraction = 4.0f / 16.0f;
    g.reductionProgress = 11;
    g.errs = 2;
    g.solutionDifference = 0;
    g.alternateResult = g.cellCount;
    g.formatResult = g.cellCount;
    g.puzzleReady = 1;
    currentGame->advancedOptions = 1;
    currentGame->valuesHidden = 1;
    currentGame->startTime = 958.25f;   // clock 1000: 41.75 s played
}

std::vector<uint8_t> fixtureBytes() {
    std::filesystem::create_directories("saves");
    const std::vector<uint8_t> bytes = readBytes(kFixture);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(kSlotRecordSize)) << kFixture;
    return bytes;
}

using SlotFixtureTest = TempFolderTest;

TEST_F(SlotFixtureTest, SavingTheKnownGameWritesTheFixtureBytes) {
    setUpKnownGame();
    holdClock(true);
    ASSERT_TRUE(saveSlot(*currentGame, 2));
    std::vector<uint8_t> saved = readBytes("saves/vantilesave02.vtsave");
    const std::vector<uint8_t> fixture = fixtureBytes();
    ASSERT_EQ(saved.size(), fixture.size());
    // The save time is today's; everything else is the game.
    for (size_t i = 0; i < 8; ++i) saved[kSaveTimeOffset + i] = fixture[kSaveTimeOffset + i];
    for (size_t i = 0; i < saved.size(); ++i)
        ASSERT_EQ(saved[i], fixture[i]) << "first differing byte at offset " << i;
}

TEST_F(SlotFixtureTest, LoadingTheFixtureGivesBackTheKnownGame) {
    setUpKnownGame();
    auto known = std::make_unique<GameSnapshot>();
    takeSnapshot(*known);
    resetGame();
    ASSERT_EQ(currentGame->width, 4);

    holdClock(true);
    writeBytes("saves/vantilesave06.vtsave", fixtureBytes());
    ASSERT_TRUE(loadSlot(*currentGame, 6)) << currentGame->message;
    EXPECT_STREQ(currentGame->message, "");
    expectGameAsSaved(*known);
    // The counts of the game's own choices are never read from a file.
    EXPECT_EQ(currentGame->presetCount, 4);
    EXPECT_EQ(currentGame->typeCount, 3);
}

TEST_F(SlotFixtureTest, TheFixtureSlotIsSummarisedWithTheKnownSettings) {
    writeBytes("saves/vantilesave09.vtsave", fixtureBytes());
    readSlotSummaries();
    const SlotSummary& s = slotSummaries[8];
    EXPECT_EQ(s.exists, 1);
    EXPECT_EQ(s.corrupted, 0);
    EXPECT_EQ(s.saveTime, kFixtureSaveTime);
    EXPECT_FLOAT_EQ(s.playTime, 41.75f);
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.numMin, -1);
    EXPECT_EQ(s.numCount, 6);
    EXPECT_EQ(s.formatResult, 23);
    EXPECT_EQ(s.puzzleReady, 1);
    EXPECT_EQ(s.neededClues, 7);
    EXPECT_EQ(s.extraClues, 4);
    EXPECT_EQ(s.preset, 0);
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.divisor, 3);
    EXPECT_EQ(s.remainder, 1);
    EXPECT_EQ(s.typeMode, 2);
    const int32_t on[kRepeatRules] = {1, 0, 1, 1};
    const RepeatSetting repeat[kRepeatRules] = {{0, 0, 2}, {0, 0, 1}, {1, 1, 3}, {1, 2, 1}};
    for (int k = 0; k < kRepeatRules; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.ruleOn[k], on[k]);
        EXPECT_EQ(s.repeat[k].kind, repeat[k].kind);
        EXPECT_EQ(s.repeat[k].mode, repeat[k].mode);
        EXPECT_EQ(s.repeat[k].count, repeat[k].count);
    }
    EXPECT_EQ(s.diamondCount, 15);
    EXPECT_EQ(s.cellCount, 23);
}

}  // namespace
