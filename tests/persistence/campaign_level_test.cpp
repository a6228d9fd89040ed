// The sixteen campaign levels as shipped: each file rebuilds byte for byte
// from its description, loads showing only its clues, has exactly one
// solution, and its settings and answer bear out its title and hints. Also
// the catalogue itself, and damaged or missing level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/catalogue.h"
#include "test_support.h"
#include "tools/levelc/level_compiler.h"

namespace fs = std::filesystem;

namespace {

// Shipped level files and their text descriptions are read from the source tree, not the build
// folder.
const std::string kSourceDir = VANTILE_SOURCE_DIR;

// ---- catalogue --------------------------------------------------------------

TEST(CatalogueTest, TabsHoldFifteenOneAndNoLevels) {
    fillCatalogue();
    int perTab[kCampaignTabs] = {};
    for (int tab = 0; tab < kCampaignTabs; ++tab) {
        // Once an empty place is seen in a tab, any later existing entry counts as a gap; levels
        // must be packed from position 0.
        bool gap = false;
        for (int i = 0; i < kLevelsPerTab; ++i) {
            const LevelEntry* entry = catalogueEntry(tab, i);
            if (entry->exists) {
                EXPECT_FALSE(gap) << "tab " << tab << " has a gap before " << i;
                ++perTab[tab];
            } else {
                gap = true;
            }
        }
    }
    EXPECT_EQ(perTab[0], 15);
    EXPECT_EQ(perTab[1], 1);
    EXPECT_EQ(perTab[2], 0);
    EXPECT_EQ(perTab[3], 0);
    EXPECT_STREQ(campaignTabNames[0], "tutorial");
    EXPECT_STREQ(campaignTabNames[1], "campaign");
    EXPECT_STREQ(campaignTabNames[2], "***");
    EXPECT_STREQ(campaignTabNames[3], "***");
    // Out-of-range places give nullptr: a negative tab here, and position 15 of tab 0, right after
    // its fifteen levels.
    EXPECT_EQ(catalogueEntry(-1, 0), nullptr);
    EXPECT_EQ(catalogueEntry(0, 15), nullptr);
}

TEST(CatalogueTest, EntriesCarryTheirNumbersTitlesAndHints) {
    fillCatalogue();
    EXPECT_STREQ(catalogueEntry(0, 4)->fileKey, "vantiletheme");
    EXPECT_STREQ(catalogueEntry(0, 4)->title, "Vantile theme");
    EXPECT_EQ(catalogueEntry(0, 4)->number, 5);
    EXPECT_STREQ(catalogueEntry(1, 0)->title, "Tavrel's Bridge of Spies");
    EXPECT_EQ(catalogueEntry(1, 0)->number, 16);
    const LevelEntry* sums = catalogueEntry(0, 10);
    // Empty hint lines are stored as "", so a level can leave lines between its hints blank, as at
    // indexes 3 and 5 here.
    EXPECT_STREQ(sums->hints[0], "1) Note: 13 - 9 = 4.");
    EXPECT_STREQ(sums->hints[3], "");
    EXPECT_STREQ(sums->hints[5], "");
    EXPECT_STREQ(sums->hints[6], "hover cursor over game-grid to read coordinates below");
    EXPECT_STREQ(catalogueEntry(0, 1)->hints[0], "1) [sum % 2 = 0],  [Even]  means");
    EXPECT_STREQ(catalogueEntry(0, 4)->hints[6], "4) Note: center column numbers are used twice.");
    char name[kFileNameSize];
    ASSERT_TRUE(levelFileName(0, 4, name));
    EXPECT_STREQ(name, "campaign/vantiletheme.vtcamp");
    // Tab 2 holds no levels, so there is no file name to build and the call reports false.
    EXPECT_FALSE(levelFileName(2, 0, name));
    std::set<std::string> keys;
    for (const LevelEntry& entry : levelCatalogue)
        if (entry.exists) keys.insert(entry.fileKey);
    // Sixteen distinct keys across all tabs means no two levels share a file.
    EXPECT_EQ(keys.size(), 16u);
}

// ---- what each level's hints promise ------------------------------------------

struct LoadedLevel {
    // Both references must outlive the LoadedLevel; it is built as a temporary and handed straight
    // to a hint check.
    const GameState& game;
    const SlotRecord& record;
    // 1-based, column first, row 1 at the bottom, as the hints write them.
    int n(int column, int row) const { return record.cells[(row - 1) * game.width + column - 1].value; }
    // Octagons follow the diamonds in the cell list, in rows width - 1 wide. With width 3, s(1, 2)
    // is cell diamondCount + 2.
    int s(int column, int row) const {
        return record.cells[game.diamondCount + (row - 1) * (game.width - 1) + column - 1].value;
    }
    // The candidate sums the solver holds for the first octagon (cell diamondCount), sorted so
    // they compare with a plain vector.
    std::vector<int> octagonCandidates() const {
        std::vector<int> sums;
        for (int j = 0; j < game.cells[game.diamondCount].candidateCount; ++j)
            sums.push_back(game.candidates[game.diamondCount][j].value);
        std::sort(sums.begin(), sums.end());
        return sums;
    }
    // True only when the rule is switched on and its repeat mode and count both match.
    bool numRule(int rule, int mode, int count) const {
        return game.ruleOn[rule] == 1 && game.repeat[rule].mode == mode && game.repeat[rule].count == count;
    }
    // Reads the stored record, not the board, so it is true only when the level's file gives every
    // octagon as a clue.
    bool everyOctagonClue() const {
        for (int i = game.diamondCount; i < game.cellCount; ++i)
            if (!record.cells[i].given) return false;
        return true;
    }
};

// Inclusive of `to`; range(4, 8) is {4, 5, 6, 7, 8}. A step that overshoots `to` stops before it.
std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int x = from; x <= to; x += step) v.push_back(x);
    return v;
}

// Keyed by fileKey. Every shipped level must have an entry, or the parameterised test fails at its
// lookup.
const std::map<std::string, std::function<void(const LoadedLevel&)>> kHintChecks = {
    {"howtoplay",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.numMin, 1);
         EXPECT_EQ(l.game.numCount, 2);
         // With numMin 1 and numCount 2 the test expects the octagon sums 4 to 8, one for each
         // total of four corners that are each 1 or 2.
         EXPECT_EQ(l.octagonCandidates(), range(4, 8));
     }},
    {"autosubtract",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.type, 2);
         EXPECT_EQ(l.game.divisor, 2);
         EXPECT_EQ(l.game.remainder, 0);
         EXPECT_TRUE(l.everyOctagonClue());
     }},
    {"smallodd",
     [](const LoadedLevel& l) {
         EXPECT_TRUE(l.numRule(kNumRow, 0, 1) && l.numRule(kNumColumn, 0, 1));
         EXPECT_EQ(l.game.type, 1);
     }},
    {"smalleven",
     [](const LoadedLevel& l) {
         EXPECT_TRUE(l.numRule(kNumRow, 0, 1) && l.numRule(kNumColumn, 0, 1));
         EXPECT_EQ(l.game.type, 2);
     }},
    {"vantiletheme",
     [](const LoadedLevel& l) {
         ASSERT_EQ(l.game.width, 3);   // a centre column shared by both octagons
         ASSERT_EQ(l.game.height, 2);
         EXPECT_EQ(l.game.type, 1);
         std::multiset<int> nums;
         for (int i = 0; i < 6; ++i) nums.insert(l.record.cells[i].value);
         // Width 3 by height 2 gives six diamonds, cells 0 to 5, and each of 1, 2 and 3 must
         // appear twice among them.
         EXPECT_EQ(nums, (std::multiset<int>{1, 1, 2, 2, 3, 3}));
         // The two 2s must sit on opposite corners, on either diagonal.
         EXPECT_TRUE((l.n(1, 1) == 2 && l.n(3, 2) == 2) || (l.n(3, 1) == 2 && l.n(1, 2) == 2));
     }},
    {"draganddrop",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.octagonCandidates(), std::vector<int>{10});
         std::set<int> clueNums;
         for (int i = 0; i < l.game.diamondCount; ++i)
             if (l.record.cells[i].given) clueNums.insert(l.record.cells[i].value);
         EXPECT_EQ(clueNums, (std::set<int>{1, 2, 3, 4}));   // every num can be dragged
     }},
    {"negative",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.numMin, -2);
         EXPECT_EQ(l.game.numCount, 5);
         // With numMin -2 and numCount 5, 0 is the only octagon sum this level leaves open.
         EXPECT_EQ(l.octagonCandidates(), std::vector<int>{0});
     }},
    {"onlysumunique",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.preset, 3);
         EXPECT_TRUE(l.numRule(kSumRow, 0, 1) && l.numRule(kSumColumn, 0, 1));
         EXPECT_EQ(l.game.ruleOn[kNumRow] + l.game.ruleOn[kNumColumn], 0);
         EXPECT_EQ(l.octagonCandidates(), (std::vector<int>{4, 6, 8}));
     }},
    {"multipleof3",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.divisor, 3);
         EXPECT_EQ(l.game.remainder, 0);
         EXPECT_EQ(l.game.typeMode, 1);
         EXPECT_EQ(l.octagonCandidates(), (std::vector<int>{6, 9, 12}));
         EXPECT_EQ(l.game.preset, 3);
     }},
    {"multipleof1",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.game.divisor, 1);
         EXPECT_EQ(l.game.remainder, 0);
         EXPECT_EQ(l.octagonCandidates(), range(4, 8));
     }},
    {"sumsgiven",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.s(1, 2) - l.s(1, 1), 4);
         // These values bear out the hint read in CatalogueTest, "13 - 9 = 4", taking the upper
         // octagon first.
         EXPECT_EQ(l.s(1, 2), 13);
         EXPECT_EQ(l.s(1, 1), 9);
         EXPECT_EQ(l.n(1, 3), 4);
         EXPECT_EQ(l.n(2, 3), 3);
         EXPECT_EQ(l.n(1, 1), 1);
         EXPECT_EQ(l.n(2, 1), 2);
         EXPECT_TRUE(l.everyOctagonClue());
     }},
    {"adjacentsums",
     [](const LoadedLevel& l) {
         // The top row's pair exceeds the bottom row's pair by 2, as does the left column's pair
         // of octagon sums.
         EXPECT_EQ((l.n(1, 3) + l.n(2, 3)) - (l.n(1, 1) + l.n(2, 1)), 2);
         EXPECT_EQ(l.n(1, 3) - l.n(2, 1), 2);
         EXPECT_EQ(l.s(1, 2) - l.s(1, 1), 2);
     }},
    {"collaboration",
     [](const LoadedLevel& l) {
         EXPECT_TRUE(l.numRule(kNumRow, 0, 2) && l.numRule(kNumColumn, 0, 2));
         EXPECT_EQ(l.s(2, 2), 5);
         EXPECT_EQ(l.n(3, 3) + l.n(2, 3) + l.n(3, 2), 3);   // 5 = 1 + 1 + 1 + 2
         EXPECT_EQ(l.n(2, 2), 2);
     }},
    {"twoormore",
     [](const LoadedLevel& l) {
         EXPECT_TRUE(l.numRule(kNumRow, 2, 2) && l.numRule(kNumColumn, 2, 2));
     }},
    {"uniquesolution",
     [](const LoadedLevel& l) { EXPECT_GT(l.game.cellCount, 0); }},
    {"bridgeofspies",
     [](const LoadedLevel& l) {
         EXPECT_EQ(l.s(2, 2), 5);
         EXPECT_EQ(l.n(3, 3), 1);
         EXPECT_EQ(l.n(2, 3), 1);
         EXPECT_EQ(l.n(3, 2), 1);
     }},
};

// ---- every level as shipped ---------------------------------------------------

class ShippedLevelTest : public TempFolderTest, public ::testing::WithParamInterface<int> {
protected:
    // Links the source campaign folder into the temporary working folder, so relative
    // "campaign/..." paths reach the shipped files.
    void SetUp() override {
        TempFolderTest::SetUp();
        fillCatalogue();
        fs::create_directory_symlink(kSourceDir + "/campaign", "campaign");
    }
    // Completing a level writes the profile and the campaign state, so both are reset before the
    // next level runs.
    void TearDown() override {
        campaignPlay() = CampaignPlay{};
        resetProfile();
        TempFolderTest::TearDown();
    }
};

TEST_P(ShippedLevelTest, RebuildsLoadsAndHasOneSolution) {
    // The parameter is a flat catalogue index; dividing and taking the remainder by kLevelsPerTab
    // gives the tab and the position. The same flat index is used for profile[] below.
    const int tab = GetParam() / kLevelsPerTab, position = GetParam() % kLevelsPerTab;
    const LevelEntry& entry = *catalogueEntry(tab, position);
    const std::string key = entry.fileKey;
    SCOPED_TRACE(key);

    // The file is exactly what its description compiles to.
    const auto shipped = readBytes("campaign/" + key + ".vtcamp");
    // Every shipped file is a full-length record, unlike the short files LevelFileTest shows a
    // load accepts.
    ASSERT_EQ(shipped.size(), 13848u);
    // A 64 KiB buffer kept off the stack; readTextFile is handed its size as the limit.
    static char text[64 * 1024];
    ASSERT_TRUE(readTextFile((kSourceDir + "/campaign/src/" + key + ".txt").c_str(), text, sizeof text));
    auto level = std::make_unique<LevelDescription>();
    char error[kDescriptionErrorSize] = "";
    ASSERT_TRUE(parseLevelDescription(text, *level, error)) << error;
    auto compiled = std::make_unique<SlotRecord>();
    ASSERT_TRUE(compileLevel(*level, *compiled, error)) << error;
    std::vector<uint8_t> rebuilt(kSlotRecordSize);
    // encodeSlotRecord takes a fixed-size array reference, so the vector's storage is viewed as
    // one.
    encodeSlotRecord(*compiled, *reinterpret_cast<uint8_t(*)[kSlotRecordSize]>(rebuilt.data()));
    EXPECT_TRUE(rebuilt == shipped) << "campaign/" << key << ".vtcamp differs from its description";

    // Starts from the default record, so any field the decode does not set keeps its default
    // before the validity check.
    auto record = std::make_unique<SlotRecord>(defaultSlotRecord());
    decodeSlotRecord(shipped.data(), shipped.size(), *record);
    ASSERT_EQ(slotRecordProblem(*record), nullptr);

    // Loaded for play: only the clues are on the board.
    resetGame();
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, tab, position);
    const GameState& game = *currentGame;
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(campaignPlay().levelActive, 1);
    EXPECT_EQ(campaignPlay().playedTab, tab);
    EXPECT_EQ(campaignPlay().playedLevel, position);
    ASSERT_EQ(game.cellCount, record->cellCount);
    EXPECT_EQ(game.formatResult, game.cellCount);
    int clues = 0;
    for (int i = 0; i < game.cellCount; ++i) {
        // Cells below diamondCount live in diamondEntries; the rest are octagons, offset by
        // diamondCount.
        const GridEntry& e = i < game.diamondCount ? currentGame->diamondEntries[i] : currentGame->octagonEntries[i - game.diamondCount];
        // After a load a cell is filled exactly when it is a clue, so none of the stored answer
        // shows.
        EXPECT_EQ(e.filled, record->cells[i].given) << i;
        EXPECT_EQ(e.given, record->cells[i].given) << i;
        if (e.given) {
            EXPECT_EQ(e.value, record->cells[i].value) << i;
            ++clues;
        }
    }
    // At least one clue and at least one open cell, so each level has something to solve.
    EXPECT_GT(clues, 0);
    EXPECT_LT(clues, game.cellCount);
    // Entries past the board's own cells must stay empty in both arrays.
    for (int i = game.diamondCount; i < kDiamondEntries; ++i) EXPECT_EQ(currentGame->diamondEntries[i].filled, 0);
    for (int i = game.cellCount - game.diamondCount; i < kOctagonEntries; ++i) EXPECT_EQ(currentGame->octagonEntries[i].filled, 0);

    // The hints hold for this level.
    auto hints = kHintChecks.find(key);
    ASSERT_NE(hints, kHintChecks.end()) << "no hint check for " << key;
    hints->second(LoadedLevel{game, *record});

    // Solving the stored answer records the level.
    showCells(*currentGame);
    // The test clock is set 33 seconds after the level's start before completion is recorded.
    testClockNow = currentGame->startTime + 33.0;
    recordLevelComplete(*currentGame, currentGame->campaignPlay);
    EXPECT_EQ(profile[GetParam()].done, 1);

    // The clues alone have exactly one solution, the stored answer.
    resetGame();
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, tab, position);
    // Cleared so the checks below read what the solver sets, not what the load left.
    currentGame->formatResult = 0;
    solveQuestion(*currentGame, gameWorkspace());
    EXPECT_EQ(game.formatResult, game.cellCount);
    // alternateResult matching cellCount with solutionDifference 0 is what this test reads as no
    // second solution differing from the first.
    EXPECT_EQ(game.alternateResult, game.cellCount);
    EXPECT_EQ(game.solutionDifference, 0);
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(game.cells[i].value, record->cells[i].value) << i;
}

// Runs when the suite is registered, before any SetUp, so it fills the catalogue itself.
std::vector<int> catalogueLevels() {
    fillCatalogue();
    std::vector<int> indices;
    for (int i = 0; i < kCatalogueSize; ++i)
        if (levelCatalogue[i].exists) indices.push_back(i);
    return indices;
}

// Each instance is named by its level's fileKey; the catalogue is filled again because the name
// generator may run outside any test.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevelTest, ::testing::ValuesIn(catalogueLevels()),
                         [](const auto& info) {
                             fillCatalogue();
                             return std::string(levelCatalogue[info.param].fileKey);
                         });

// ---- damaged and missing level files ------------------------------------------

class LevelFileTest : public TempFolderTest {
protected:
    // An empty campaign folder in the working folder, so each test writes only the level files it
    // needs; `shipped` holds the real howtoplay file.
    void SetUp() override {
        TempFolderTest::SetUp();
        fillCatalogue();
        fs::create_directory("campaign");
        shipped = readBytes(kSourceDir + "/campaign/howtoplay.vtcamp");
        levelPreview() = defaultSlotRecord();
    }
    void TearDown() override {
        campaignPlay() = CampaignPlay{};
        levelPreview() = defaultSlotRecord();
        TempFolderTest::TearDown();
    }
    std::vector<uint8_t> shipped;
};

TEST_F(LevelFileTest, MissingLevelLeavesTheGameInSilence) {
    // playedTab is set to 1 here and must still be 1 after both failed loads.
    campaignPlay() = CampaignPlay{0, 1, 0, 0};
    auto before = std::make_unique<GameSnapshot>();
    takeSnapshot(*before);
    // The campaign folder is empty here, so this level's file is missing.
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 2, 0);   // an empty place
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_TRUE(matchesSnapshot(*before));
    EXPECT_EQ(campaignPlay().levelActive, 0);
    EXPECT_EQ(campaignPlay().playedTab, 1);
    readLevelPreview(currentGame->levelPreview, 0, 0);
    // The preview keeps the default record set in SetUp, whose width is 4.
    EXPECT_EQ(levelPreview().width, 4);
}

TEST_F(LevelFileTest, DamagedLevelIsRefusedAndTheGameStays) {
    const std::vector<std::pair<size_t, int32_t>> edits = {
        {slot_offset::kWidth, 40},         // beyond 12 x 12
        {slot_offset::kCellCount, 9999},   // counts that disagree
        {slot_offset::kSearchOrder, 500},  // outside the board
        {slot_offset::kCells + 12, 5000},  // candidate count beyond 101
    };
    for (const auto& edit : edits) {
        auto bytes = shipped;
        // Overwrites one 32-bit field in a copy of the good file; each edit is tried alone.
        putIntAt(bytes, edit.first, edit.second);
        writeBytes("campaign/howtoplay.vtcamp", bytes);
        auto before = std::make_unique<GameSnapshot>();
        takeSnapshot(*before);
        currentGame->message[0] = '\0';
        loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
        EXPECT_STREQ(currentGame->message, "error: file maybe corrupted") << edit.first;
        EXPECT_TRUE(matchesSnapshot(*before)) << edit.first;
        EXPECT_EQ(campaignPlay().levelActive, 0);
        readLevelPreview(currentGame->levelPreview, 0, 0);
        EXPECT_EQ(levelPreview().width, 4) << edit.first;   // the preview keeps what it held
    }
    // None of the refused loads may bump rebuildCount.
    EXPECT_EQ(rebuildCount, 0);
}

TEST_F(LevelFileTest, BytesAfterTheRecordAreNotRead) {
    auto bytes = shipped;
    // 64 extra bytes after a whole record change nothing: the level loads as if they were absent.
    bytes.insert(bytes.end(), 64, 0xee);
    writeBytes("campaign/howtoplay.vtcamp", bytes);
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(campaignPlay().levelActive, 1);
    EXPECT_EQ(currentGame->width, 3);
    readLevelPreview(currentGame->levelPreview, 0, 0);
    EXPECT_EQ(levelPreview().width, 3);
}

// Level files are ours and may be written short: the missing tail keeps the
// record's defaults, unlike a save slot.
TEST_F(LevelFileTest, ShortLevelKeepsTheDefaultsOfItsTail) {
    auto bytes = shipped;
    // Cut at the reserved tail's offset, so only the tail is missing from the file.
    bytes.resize(slot_offset::kReservedTail);
    writeBytes("campaign/howtoplay.vtcamp", bytes);
    currentGame->message[0] = '\0';
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(campaignPlay().levelActive, 1);
    EXPECT_EQ(currentGame->width, 3);
}

TEST_F(LevelFileTest, PreviewReadsAGoodLevel) {
    writeBytes("campaign/howtoplay.vtcamp", shipped);
    readLevelPreview(currentGame->levelPreview, 0, 0);
    EXPECT_EQ(levelPreview().width, 3);
    EXPECT_EQ(levelPreview().height, 3);
    EXPECT_EQ(levelPreview().diamondEntries[0].given, 1);
    // The game's own board keeps the default width 4 while the preview reads 3.
    EXPECT_EQ(currentGame->width, 4);   // the preview does not touch the game
}

}  // namespace
