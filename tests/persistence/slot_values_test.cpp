// Values a slot or level may hold that the game handles safely: each loads,
// is taken as stored (or held to what the game itself would make), and the
// loaded board then plays (check, solve, format, puzzle, the difficulty
// controls) and saves and loads again. Also the boards a player shrinks, and
// the values read back that feed later results: best times, candidate
// lists, the slider's step and the profile's done flags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "persistence/catalogue.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kSourceDir = VANTILE_SOURCE_DIR;
const char kSlot7[] = "saves/vantilesave07.vtsave";
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A 5 x 4 puzzle with two extra clues shown and a player's entry.
void makePuzzleInProgress() {
    // Sets a 5 x 4 board of 6 nums, then builds a format and reduces it to a puzzle, both of which
    // must succeed before the slot is saved.
    Game& game = *currentGame;
    game.width = 5;
    game.height = 4;
    game.numCount = 6;
    applySettings(game);
    wipeGrids();
    generateFormat(game, gameWorkspace());
    // A finished format reports one result per cell, so anything short of cellCount means the
    // generator stopped early.
    ASSERT_EQ(game.formatResult, game.cellCount);
    reducePuzzle(game, gameWorkspace());
    ASSERT_EQ(game.puzzleReady, 1);
    // Two steps up reveal two more clues than reduction left, so the saved slider fraction and
    // step are not at their starting values.
    stepExtraClues(game, +1);
    stepExtraClues(game, +1);
    // Enters the solution value into the first diamond that is not a given and stops there, so the
    // board holds exactly one player entry.
    for (int i = 0; i < game.diamondCount; ++i) {
        if (currentGame->diamondEntries[i].given) continue;
        currentGame->diamondEntries[i] = GridEntry{game.cells[i].value, 1, 0, 0};
        break;
    }
    // Puts the start 40 s before the test clock, so the saved play time is about 40 seconds.
    currentGame->startTime = static_cast<float>(testClockNow - 40.0);
}

// Each cell record is 20 bytes of five 4-byte fields; by their use here, field 0 is value, 1
// given, 2 filled, 3 candidateCount and 4 nextCandidate. Example: cell 2, field 1 is kCells + 40 +
// 4 = kCells + 44.
int cellOffset(int cell, int field) { return slot_offset::kCells + 20 * cell + 4 * field; }

// What the player does next with a loaded board; every step must run
// without a fault, and the game must still save and load back.
void playOnLoadedBoard() {
    Game& game = *currentGame;
    checkBoard(game);
    stepExtraClues(game, +1);
    setExtraFraction(game, 1.0);
    stepExtraClues(game, -1);
    solveOrShowAnswer(game, gameWorkspace());
    reduceFormat(game, gameWorkspace());
    clearEntries(game);
    releaseGivens(game);
    game.formatResult = 0;   // "retry": the board becomes the player's question
    solveOrShowAnswer(game, gameWorkspace());
    checkBoard(game);
    generateFormat(game, gameWorkspace());
    reduceFormat(game, gameWorkspace());
    // Steps up until stepExtraClues refuses, capped at 300 so a slider that never stops fails the
    // test instead of hanging it; the fraction must then not pass 1 beyond float rounding.
    for (int i = 0; i < 300 && stepExtraClues(game, +1); ++i) {
    }
    EXPECT_LE(game.extraFraction, 1.0f + 1e-5f);
    // Cleared so the check after the load sees only what the save and load wrote.
    currentGame->message[0] = '\0';
    saveSlot(*currentGame, 9);
    loadSlot(*currentGame, 9);
    EXPECT_STREQ(currentGame->message, "");
}

// One edit to a freshly saved slot: edit patches the file's bytes, and expectLoaded checks the
// game right after the load.
struct HarmlessValue {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> edit;
    // What the loaded game holds: the stored value, or what it is held to.
    std::function<void()> expectLoaded;
};

// Lets gtest print a parameter by its name rather than dumping the two std::function members.
void PrintTo(const HarmlessValue& value, std::ostream* out) { *out << value.name; }

// A const view, so the expectations can read the game without changing it.
const GameState& game() { return *currentGame; }

// Every entry starts from the same saved puzzle in progress; the entries before the "Held to"
// comment must load as stored, and those after it are changed by the load.
const HarmlessValue kHarmlessValues[] = {
    {"order mode 6", [](auto& b) { putIntAt(b, slot_offset::kOrderMode, 6); },
     [] { EXPECT_EQ(game().orderMode, 6); }},
    {"diamond weight 10", [](auto& b) { putIntAt(b, 13648, 10); },
     [] { EXPECT_EQ(game().diamondWeight, 10); }},
    {"weights below 1", [](auto& b) { putIntAt(b, 13648, -5); putIntAt(b, 13652, 0); },
     [] { EXPECT_EQ(game().diamondWeight, -5); EXPECT_EQ(game().octagonWeight, 0); }},
    {"divisor 26", [](auto& b) { putIntAt(b, slot_offset::kDivisor, 26); },
     [] { EXPECT_EQ(game().divisor, 26); }},
    {"divisor 0 of a custom type",
     [](auto& b) { putIntAt(b, slot_offset::kDivisor, 0); putIntAt(b, 13804, 0); },
     [] { EXPECT_EQ(game().divisor, 0); }},
    {"remainder 25", [](auto& b) { putIntAt(b, 13816, 25); putIntAt(b, 13804, 0); },
     [] { EXPECT_EQ(game().remainder, 25); }},
    {"numMin 100",
     [](auto& b) {
         // The sums stay consistent with the nums: numMin 100 gives sumMin 4 x 100 = 400, and with
         // 6 nums the largest is 105, so sumMax is 4 x 105 = 420.
         putIntAt(b, slot_offset::kNumMin, 100);
         putIntAt(b, slot_offset::kSumMin, 400);
         putIntAt(b, slot_offset::kSumMax, 4 * (100 + 6) - 4);
     },
     [] { EXPECT_EQ(game().numMin, 100); EXPECT_EQ(game().sumMin, 400); }},
    {"101 nums",
     [](auto& b) {
         // With numMin 1, 101 nums run up to 101, so sumMax is 4 x 101 = 404, written as 4 x (1 +
         // 101) - 4.
         putIntAt(b, slot_offset::kNumCount, 101);
         putIntAt(b, slot_offset::kSumMax, 4 * (1 + 101) - 4);
     },
     [] { EXPECT_EQ(game().cells[0].candidateCount, 101); }},
    {"type 3", [](auto& b) { putIntAt(b, 13804, 3); }, [] { EXPECT_EQ(game().type, 3); }},
    {"preset 4", [](auto& b) { putIntAt(b, slot_offset::kPreset, 4); }, [] { EXPECT_EQ(game().preset, 4); }},
    {"repeat kind that does not match its mode",
     [](auto& b) { putIntAt(b, slot_offset::kRepeat, 1); putIntAt(b, slot_offset::kPreset, 0); },
     [] { EXPECT_EQ(game().repeat[kNumRow].kind, 1); EXPECT_EQ(game().repeat[kNumRow].mode, 0); }},
    {"repeat mode 5 and count 0",
     [](auto& b) {
         putIntAt(b, slot_offset::kPreset, 0);
         putIntAt(b, slot_offset::kRepeat + 4, 5);
         putIntAt(b, slot_offset::kRepeat + 12 + 8, 0);
     },
     [] { EXPECT_EQ(game().repeat[kNumRow].mode, 5); EXPECT_EQ(game().repeat[kNumColumn].count, 0); }},
    {"rule kinds 9 and 0", [](auto& b) { putIntAt(b, 13828, 9); putIntAt(b, 13820, 0); },
     [] { EXPECT_EQ(game().sumRuleKind, 9); EXPECT_EQ(game().typeRuleKind, 0); }},
    {"hidden numbers 2", [](auto& b) { putIntAt(b, slot_offset::kValuesHidden, 2); },
     [] { EXPECT_EQ(currentGame->valuesHidden, 2); }},
    {"stain 2", [](auto& b) { putIntAt(b, slot_offset::kDiamondEntries + 12, 2); },
     [] { EXPECT_EQ(currentGame->diamondEntries[0].stain, 2); }},
    {"entry flags 7", [](auto& b) { putIntAt(b, slot_offset::kOctagonEntries + 4, 7); putIntAt(b, slot_offset::kOctagonEntries + 8, 7); },
     [] { EXPECT_EQ(currentGame->octagonEntries[0].filled, 7); }},
    {"cell flags 3", [](auto& b) { putIntAt(b, cellOffset(2, 1), 3); putIntAt(b, cellOffset(2, 2), 3); },
     [] { EXPECT_EQ(game().cells[2].given, 3); }},
    {"clue flag 5", [](auto& b) { putIntAt(b, slot_offset::kClueNeeded + 4, 5); },
     [] { EXPECT_EQ(game().clueNeeded[1], 5); }},
    {"values of four diamonds of 250000000 and their sum",
     [](auto& b) {
         // 4 x 250000000 = 1000000000, the value put in the first octagon entry and in cell 20, so
         // the sum the name speaks of fits in an int32.
         for (int d : {0, 1, 5, 6}) putIntAt(b, slot_offset::kDiamondEntries + 16 * d, 250000000);
         putIntAt(b, slot_offset::kOctagonEntries, 1000000000);
         putIntAt(b, cellOffset(20, 0), 1000000000);
     },
     [] { EXPECT_EQ(currentGame->octagonEntries[0].value, 1000000000); EXPECT_EQ(game().cells[20].value, 1000000000); }},
    {"values at the ends of an int",
     [](auto& b) {
         // The extremes of int32 are written into entries and a cell; the load must keep them, and
         // later play must survive arithmetic on them.
         putIntAt(b, slot_offset::kDiamondEntries + 16 * 3, INT32_MIN);
         putIntAt(b, slot_offset::kOctagonEntries + 16 * 2, INT32_MAX);
         putIntAt(b, cellOffset(7, 0), INT32_MIN);
     },
     [] { EXPECT_EQ(currentGame->diamondEntries[3].value, INT32_MIN); EXPECT_EQ(game().cells[7].value, INT32_MIN); }},
    {"slider fraction not a number", [](auto& b) { putIntAt(b, 13664, 0x7fc00000); },
     [] { EXPECT_TRUE(std::isnan(game().extraFraction)); }},
    {"slider step 0.5 of another puzzle", [](auto& b) { putFloatAt(b, 13668, 0.5f); },
     [] { EXPECT_FLOAT_EQ(game().extraStep, 1.0f / (game().cellCount - game().neededClues)); }},
    {"slider step 1e30", [](auto& b) { putFloatAt(b, 13668, 1e30f); },
     [] { EXPECT_FLOAT_EQ(game().extraStep, 1.0f / (game().cellCount - game().neededClues)); }},
    {"slider step infinite", [](auto& b) { putFloatAt(b, 13668, kInfinity); },
     [] { EXPECT_FLOAT_EQ(game().extraStep, 1.0f / (game().cellCount - game().neededClues)); }},
    {"trims that leave no sum", [](auto& b) { putIntAt(b, 13716, 300); putIntAt(b, 13720, 404); },
     [] { EXPECT_EQ(game().sumTrimLow, 300); EXPECT_EQ(game().cells[20].candidateCount, 0); }},
    {"candidate cursors at the ends of a list",
     [](auto& b) { putIntAt(b, cellOffset(0, 4), -1); putIntAt(b, cellOffset(1, 4), 101); },
     [] { EXPECT_EQ(game().cells[0].nextCandidate, -1); EXPECT_EQ(game().cells[1].nextCandidate, 101); }},
    // Held to what the game makes of them.
    {"candidate count longer than the settings build",
     [](auto& b) { putIntAt(b, cellOffset(0, 3), 90); putIntAt(b, cellOffset(25, 3), 101); },
     [] { EXPECT_EQ(game().cells[0].candidateCount, 6); EXPECT_EQ(game().cells[25].candidateCount, game().cells[20].candidateCount); }},
    {"negative play time", [](auto& b) { putFloatAt(b, slot_offset::kPlayTime, -50.0f); },
     [] { EXPECT_FLOAT_EQ(currentGame->startTime, static_cast<float>(testClockNow)); }},
};

// Combines the temporary-folder fixture with the table above as its parameter.
class HarmlessValueTest : public TempFolderTest, public ::testing::WithParamInterface<HarmlessValue> {};

// Saves the puzzle, patches one value in the file, reloads into a reset game, checks the result,
// then plays on.
TEST_P(HarmlessValueTest, LoadsAndPlays) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 7);
    auto bytes = readBytes(kSlot7);
    // A slot file is 13848 bytes; checking the size first makes sure the fixed offsets the edits
    // use fall inside the record.
    ASSERT_EQ(bytes.size(), 13848u);
    GetParam().edit(bytes);
    writeBytes(kSlot7, bytes);

    resetGame();
    // Any search started during the load stops after 30 rendered frames.
    boundSearches(30);
    // The clock is frozen during the load, so timer expectations can compare exactly with
    // testClockNow.
    holdClock(true);
    loadSlot(*currentGame, 7);
    ASSERT_STREQ(currentGame->message, "");
    GetParam().expectLoaded();
    readSlotSummaries();
    // Summaries are zero-based, so index 6 is slot 7; the edited slot must not be listed as
    // corrupted or show a negative time.
    EXPECT_EQ(slotSummaries[6].corrupted, 0);
    EXPECT_GE(slotSummaries[6].playTime, 0.0f);
    // The clock is released so that play after the load moves time on.
    holdClock(false);
    playOnLoadedBoard();
}

// Test names must be identifiers, so every character that is not alphanumeric becomes '_'.
// Example: "order mode 6" becomes "order_mode_6".
INSTANTIATE_TEST_SUITE_P(Slots, HarmlessValueTest, ::testing::ValuesIn(kHarmlessValues), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

using SlotValuesTest = TempFolderTest;

// The three ways a new player lost a game: the board made smaller keeps
// the visiting order of the larger one until the next search.
TEST_F(SlotValuesTest, BoardsMadeSmallerSaveAndLoad) {
    struct Shrink {
        const char* name;
        void (*play)();
    };
    const Shrink kShrinks[] = {
        {"format on 4 x 4, then 3 wide and a number typed",
         [] {
             generateFormat(*currentGame, gameWorkspace());
             stepWidth(*currentGame, -1);
             currentGame->diamondEntries[4] = GridEntry{3, 1, 0, 0};
         }},
        {"5 x 5 campaign level, then a row off",
         [] {
             loadCampaignLevel(*currentGame, currentGame->campaignPlay, 1, 0);
             ASSERT_EQ(currentGame->width, 5);
             stepHeight(*currentGame, -1);
         }},
        {"solve, then width - 1",
         [] {
             solveOrShowAnswer(*currentGame, gameWorkspace());
             ASSERT_GT(currentGame->formatResult, 0);
             stepWidth(*currentGame, -1);
         }},
    };
    fillCatalogue();
    // Links the shipped campaign folder into the temporary folder, so loadCampaignLevel finds its
    // levels by relative path.
    fs::create_directory_symlink(kSourceDir + "/campaign", "campaign");
    auto saved = std::make_unique<GameSnapshot>();
    for (const Shrink& shrink : kShrinks) {
        SCOPED_TRACE(shrink.name);
        // Each case starts from a reset game, so one shrink does not carry into the next.
        resetGame();
        shrink.play();
        // Taken before the save, so the loaded game can be compared field by field with what was
        // written.
        takeSnapshot(*saved);
        saveSlot(*currentGame, 4);
        loadSlot(*currentGame, 4);
        EXPECT_STREQ(currentGame->message, "");
        expectGameAsSaved(*saved);
        readSlotSummaries();
        EXPECT_EQ(slotSummaries[3].corrupted, 0);
    }
    // Clears the campaign state that the level case set up, so later tests do not start inside a
    // level.
    campaignPlay() = CampaignPlay{};
}

TEST_F(SlotValuesTest, SearchWalksOnlyTheCandidatesTheSettingsBuild) {
    // A slot of nums 1 to 5 whose cells claim lists of 25.
    Game& g = *currentGame;
    g.width = 3;
    g.height = 3;
    applySettings(g);
    // Cells claim lists of 25 while the settings build only 5 nums, and the slot is saved that
    // way.
    for (int i = 0; i < g.cellCount; ++i) g.cells[i].candidateCount = 25;
    saveSlot(*currentGame, 5);
    // The board before the load had 25 nums: its lists are still there.
    resetGame();
    // The game is switched to 25 nums before the load, so stale lists of 25 sit in memory for the
    // load to overwrite.
    g.numCount = 25;
    applySettings(g);
    loadSlot(*currentGame, 5);
    ASSERT_STREQ(currentGame->message, "");
    // The load holds each diamond cell's count to the 5 that the saved settings build.
    for (int i = 0; i < g.diamondCount; ++i) EXPECT_EQ(g.cells[i].candidateCount, 5) << i;
    // A search from the loaded cells never uses a num outside 1 to 5.
    boundSearches(200);
    buildSearchOrder(g, g.orderMode);
    // searchUp returns cellCount only when it has filled every cell, and 200 frames is the most it
    // may take.
    ASSERT_EQ(searchUp(g, g.cells, g.cellCount, gameWorkspace()), g.cellCount);
    for (int i = 0; i < g.diamondCount; ++i) {
        EXPECT_GE(g.cells[i].value, 1) << i;
        EXPECT_LE(g.cells[i].value, 5) << i;
    }
}

TEST_F(SlotValuesTest, NegativePlayTimeOfALevelNeverBecomesABestTime) {
    fillCatalogue();
    fs::create_directory("campaign");
    // Starts from the shipped tutorial level and writes a copy with a play time of -500 s into the
    // temporary folder.
    auto level = readBytes(kSourceDir + "/campaign/howtoplay.vtcamp");
    putFloatAt(level, slot_offset::kPlayTime, -500.0f);
    writeBytes("campaign/howtoplay.vtcamp", level);
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
    ASSERT_EQ(campaignPlay().levelActive, 1);
    // A negative play time restarts the timer at the current clock, which means a play time of
    // zero.
    EXPECT_FLOAT_EQ(currentGame->startTime, static_cast<float>(testClockNow));
    // Solved 12 s later.
    for (int i = 0; i < currentGame->cellCount; ++i) *boardEntry(*currentGame, i) = GridEntry{currentGame->cells[i].value, 1, 0, 0};
    testClockNow += 12.0;
    recordLevelComplete(*currentGame, currentGame->campaignPlay);
    EXPECT_EQ(profile[0].done, 1);
    // The best time is the 12 s actually played; with the stored -500 kept, the time would have
    // been wrong.
    EXPECT_FLOAT_EQ(profile[0].bestTime, 12.0f);
    campaignPlay() = CampaignPlay{};
    resetProfile();
}

TEST_F(SlotValuesTest, LevelsSkipThePlausibilityTestAndStillSaveAndLoadBack) {
    fillCatalogue();
    fs::create_directory("campaign");
    const auto shipped = readBytes(kSourceDir + "/campaign/howtoplay.vtcamp");
    struct LevelEdit {
        const char* name;
        size_t offset;
        int32_t value;
    };
    const LevelEdit kEdits[] = {
        {"sumMax that does not match its nums", slot_offset::kSumMax, 77},
        {"sumMin that does not match its nums", slot_offset::kSumMin, -9},
        {"play time not a number", slot_offset::kPlayTime, 0x7fc00000},
    };
    auto saved = std::make_unique<GameSnapshot>();
    for (const LevelEdit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        // Each edit starts from a fresh copy of the shipped bytes, so only one value differs per
        // case.
        auto bytes = shipped;
        putIntAt(bytes, edit.offset, edit.value);
        writeBytes("campaign/howtoplay.vtcamp", bytes);
        resetGame();
        // Cleared so a message left by an earlier case cannot hide or fake a failure.
        currentGame->message[0] = '\0';
        loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
        EXPECT_STREQ(currentGame->message, "");
        EXPECT_EQ(campaignPlay().levelActive, 1);
        // The sums are those of the stored nums; the timer starts at 0.
        EXPECT_EQ(currentGame->sumMin, 4 * currentGame->numMin);
        EXPECT_EQ(currentGame->sumMax, 4 * (currentGame->numMin + currentGame->numCount) - 4);
        EXPECT_FLOAT_EQ(currentGame->startTime, static_cast<float>(testClockNow));
        takeSnapshot(*saved);
        saveSlot(*currentGame, 3);
        loadSlot(*currentGame, 3);
        EXPECT_STREQ(currentGame->message, "");
        expectGameAsSaved(*saved);
    }
    campaignPlay() = CampaignPlay{};
}

TEST_F(SlotValuesTest, ProfileDoneFlagsReadAsSolvedOrNot) {
    const struct {
        int32_t stored;
        int32_t read;
    } kFlags[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT32_MIN, 1}};
    // Apart from the flags written below, the profile is all zeros.
    std::vector<uint8_t> bytes(480, 0);
    // Done flags are 8 bytes apart, so flag i sits at byte 8 x i.
    for (size_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i) putIntAt(bytes, 8 * i, kFlags[i].stored);
    fs::create_directory("profile");
    writeBytes("profile/vantilecamp.vtprofile", bytes);
    readProfile(*currentGame);
    // Any nonzero stored flag, negative ones included, reads back as 1.
    for (size_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i) EXPECT_EQ(profile[i].done, kFlags[i].read) << kFlags[i].stored;
    resetProfile();
}

}  // namespace
