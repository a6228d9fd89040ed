// Save slots: a saved game comes back as it was; a damaged, missing or
// unreadable file is refused with its message and leaves the game alone; a
// failed save never costs the previous save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using SlotFileTest = TempFolderTest;

// A 5 x 4 puzzle with a few extra clues, a player's entry and a stain.
void makePuzzleInProgress() {
    // Builds a real puzzle rather than filling arrays by hand, so the saved format, removal order
    // and clue flags are ones the engine can check and play after a reload.
    Game& game = *currentGame;
    game.width = 5;
    game.height = 4;
    game.numCount = 6;
    applySettings(game);
    wipeGrids();
    generateFormat(game, gameWorkspace());
    // The format must cover every cell; otherwise reducePuzzle and showPuzzle below would work on
    // a partial board.
    ASSERT_EQ(game.formatResult, game.cellCount);
    reducePuzzle(game, gameWorkspace());
    ASSERT_EQ(game.puzzleReady, 1);
    // Two extra clues, so extraClues holds a value other than zero and a load that dropped it
    // would show.
    game.extraClues = 2;
    showPuzzle(game);
    for (int i = 0; i < game.diamondCount; ++i) {
        if (currentGame->diamondEntries[i].given) continue;
        // Board indexes below diamondCount are diamond entries; the value picked always differs
        // from the solution at that cell (2 if it is 1, else 1), so exactly one wrong entry
        // exists. Its fields are value, filled, given and stain.
        currentGame->diamondEntries[i] = GridEntry{game.cells[i].value == 1 ? 2 : 1, 1, 0, 1};   // a wrong, stained entry
        break;
    }
    currentGame->valuesHidden = 1;
    currentGame->advancedOptions = 1;
    currentGame->pinned[3] = 1;
    // Puts the start 40 s before the test clock, so the saved play time is 40, the figure the
    // summary check expects.
    currentGame->startTime = static_cast<float>(testClockNow - 40.0);
}

// slotFileName writes into a caller-owned buffer of kFileNameSize characters.
std::string slotPath(int slot) {
    char name[kFileNameSize];
    slotFileName(slot, name);
    return name;
}

TEST_F(SlotFileTest, FileNamesCountFromOneInTwoDigits) {
    EXPECT_EQ(slotPath(1), "saves/vantilesave01.vtsave");
    EXPECT_EQ(slotPath(15), "saves/vantilesave15.vtsave");
}

TEST_F(SlotFileTest, SaveChangeEverythingLoadRestoresTheGame) {
    makePuzzleInProgress();
    // The snapshot is heap-allocated, like every GameSnapshot in these tests, and taken before
    // saving so it holds exactly what the file should bring back.
    auto saved = std::make_unique<GameSnapshot>();
    takeSnapshot(*saved);
    saveSlot(*currentGame, 4);
    ASSERT_STREQ(currentGame->message, "");

    // Another board, other settings, other flags, new pinned marks.
    Game& game = *currentGame;
    game.width = 3;
    game.height = 7;
    game.numMin = -3;
    game.preset = 1;
    game.type = 2;
    applySettings(game);
    wipeGrids();
    generateFormat(game, gameWorkspace());
    currentGame->valuesHidden = 0;
    currentGame->advancedOptions = 0;
    // pinned[3] was already set when saving; after the load every pinned mark is expected to be 0,
    // so a load clears the marks rather than restoring them.
    currentGame->pinned[3] = 1;
    currentGame->pinned[200] = 1;
    // Moving the clock to 5000 checks that the load rebuilds startTime from the stored play time:
    // 5000 - startTime must again come to 40.
    testClockNow = 5000.0;
    currentGame->message[0] = '\0';

    loadSlot(*currentGame, 4);
    EXPECT_STREQ(currentGame->message, "");
    // A successful load counts exactly one rebuild; the refused loads below expect none.
    EXPECT_EQ(rebuildCount, 1);
    const GameState& was = saved->game;
    EXPECT_EQ(game.width, 5);
    EXPECT_EQ(game.height, 4);
    EXPECT_EQ(game.numMin, was.numMin);
    EXPECT_EQ(game.preset, was.preset);
    EXPECT_EQ(game.type, was.type);
    EXPECT_EQ(game.cellCount, was.cellCount);
    EXPECT_EQ(game.formatResult, was.formatResult);
    EXPECT_EQ(game.puzzleReady, 1);
    EXPECT_EQ(game.neededClues, was.neededClues);
    EXPECT_EQ(game.extraClues, 2);
    EXPECT_EQ(game.extraStep, was.extraStep);
    for (int i = 0; i < game.cellCount; ++i) {
        EXPECT_EQ(game.cells[i].value, was.cells[i].value) << i;
        EXPECT_EQ(game.cells[i].given, was.cells[i].given) << i;
        EXPECT_EQ(game.removalOrder[i], was.removalOrder[i]) << i;
        EXPECT_EQ(game.clueNeeded[i], was.clueNeeded[i]) << i;
        EXPECT_EQ(game.searchOrder[i], was.searchOrder[i]) << i;
    }
    // Compared as raw bytes, so every field of every entry, including the stain, must come back.
    EXPECT_EQ(std::memcmp(currentGame->diamondEntries, saved->diamonds, sizeof currentGame->diamondEntries), 0);
    EXPECT_EQ(std::memcmp(currentGame->octagonEntries, saved->octagons, sizeof currentGame->octagonEntries), 0);
    EXPECT_EQ(currentGame->valuesHidden, 1);
    EXPECT_EQ(currentGame->advancedOptions, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(testClockNow) - currentGame->startTime, 40.0f);   // the timer goes on
    for (int i = 0; i < kMaxCells; ++i) EXPECT_EQ(currentGame->pinned[i], 0) << i;

    // The restored puzzle still plays: the check compares with the format
    // and finds the one wrong entry.
    checkBoard(game);
    // errs counts the one wrong entry placed by makePuzzleInProgress; the given and extra clues
    // add none.
    EXPECT_EQ(game.errs, 1);
}

TEST_F(SlotFileTest, SaveWithoutFormatLoadsWithoutFormat) {
    // Saved on a fresh game with no format, so the record's formatResult is 0.
    currentGame->diamondEntries[0] = GridEntry{3, 1, 0, 0};
    saveSlot(*currentGame, 2);
    // A format generated after the save must be undone by the load, showing formatResult is taken
    // from the file.
    generateFormat(*currentGame, gameWorkspace());
    loadSlot(*currentGame, 2);
    EXPECT_EQ(currentGame->formatResult, 0);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 3);
}

TEST_F(SlotFileTest, MissingFolderIsCreatedOnFirstSave) {
    ASSERT_FALSE(fs::exists("saves"));
    saveSlot(*currentGame, 9);
    EXPECT_STREQ(currentGame->message, "");
    // 13848 bytes is the full record size: the last word, reservedTail, sits at 13844.
    EXPECT_EQ(fs::file_size("saves/vantilesave09.vtsave"), 13848u);
    // Only the slot: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("saves"), fs::directory_iterator{}), 1);
}

TEST_F(SlotFileTest, SaveIsRefusedWhenTheFolderCannotBeMade) {
    // A plain file named "saves" makes it impossible to create the folder; the file's three bytes
    // must survive the failed save.
    writeBytes("saves", {1, 2, 3});   // a file where the folder should be
    saveSlot(*currentGame, 1);
    EXPECT_STREQ(currentGame->message, "error: saving file");
    EXPECT_EQ(readBytes("saves").size(), 3u);
}

TEST_F(SlotFileTest, FailedSaveKeepsThePreviousSave) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 2);
    const auto before = readBytes(slotPath(2));
    // The first save must be whole so the byte comparison after the failed save means something.
    ASSERT_EQ(before.size(), 13848u);

    // The disk is full: the new file cannot be written beside the old one.
    resetGame();
    {
        // The limit object lives only in this block, so it is gone before the checks and the
        // reload below.
        FileSizeLimit full(100);
        saveSlot(*currentGame, 2);
    }
    EXPECT_STREQ(currentGame->message, "error: saving file");
    EXPECT_EQ(readBytes(slotPath(2)), before);
    // The half-written file is gone again.
    int files = 0;
    // Counts every entry in the folder other than the slot itself; a temporary file left behind
    // would make this non-zero.
    for (const auto& entry : fs::directory_iterator("saves")) files += entry.path() != slotPath(2) ? 1 : 0;
    EXPECT_EQ(files, 0);

    currentGame->message[0] = '\0';
    loadSlot(*currentGame, 2);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->width, 5);
}

TEST_F(SlotFileTest, SaveOverAFolderIsReported) {
    // A directory sits at the slot's own path, so the save cannot replace it.
    fs::create_directories(slotPath(5));
    saveSlot(*currentGame, 5);
    EXPECT_STREQ(currentGame->message, "error: saving file");
    EXPECT_TRUE(fs::is_directory(slotPath(5)));
    // Nothing but the folder in the way is left in "saves".
    EXPECT_EQ(std::distance(fs::directory_iterator("saves"), fs::directory_iterator{}), 1);
}

TEST_F(SlotFileTest, UnreadableSlotsReportLoadingError) {
    makePuzzleInProgress();
    auto before = std::make_unique<GameSnapshot>();
    takeSnapshot(*before);
    // Slot 6 was never written; the refused load must leave every field of the game as
    // snapshotted.
    loadSlot(*currentGame, 6);   // no file
    EXPECT_STREQ(currentGame->message, "error: loading file");
    EXPECT_TRUE(matchesSnapshot(*before));

    currentGame->message[0] = '\0';
    fs::create_directories(slotPath(6));   // a folder opens but cannot be read
    loadSlot(*currentGame, 6);
    EXPECT_STREQ(currentGame->message, "error: loading file");
    EXPECT_TRUE(matchesSnapshot(*before));
    // Neither refused load triggers a rebuild.
    EXPECT_EQ(rebuildCount, 0);
}

// Each case edits a good file; every one must be refused with the game left
// exactly as it was.
struct DamagedFile {
    // Serves both as the printed parameter and, cleaned, as the test's name.
    const char* name;
    // Edits a good file's bytes in place before they are written back.
    std::function<void(std::vector<uint8_t>&)> damage;
};

// googletest finds this PrintTo by argument-dependent lookup and prints the case by its name
// instead of dumping the std::function.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

void putSize(std::vector<uint8_t>& b, int width, int height) {
    putIntAt(b, slot_offset::kWidth, width);
    putIntAt(b, slot_offset::kHeight, height);
    // Wrapped to 32 bits as a hand-edited file would hold them.
    const int64_t diamonds = int64_t{width} * height;
    const int64_t cells = diamonds + (int64_t{width} - 1) * (height - 1);
    putIntAt(b, slot_offset::kDiamondCount, static_cast<int32_t>(static_cast<uint32_t>(diamonds)));
    putIntAt(b, slot_offset::kCellCount, static_cast<int32_t>(static_cast<uint32_t>(cells)));
}

void putNums(std::vector<uint8_t>& b, int numMin, int numCount) {
    putIntAt(b, slot_offset::kNumMin, numMin);
    putIntAt(b, slot_offset::kNumCount, numCount);
    // Sums follow the rule sumMin = 4 * numMin, sumMax = 4 * (numMin + numCount) - 4 (numMin -2,
    // numCount 4 gives -8 and 4). They are worked out in unsigned arithmetic so a large numMin
    // wraps without signed overflow.
    putIntAt(b, slot_offset::kSumMin, static_cast<int32_t>(4u * static_cast<uint32_t>(numMin)));
    putIntAt(b, slot_offset::kSumMax,
             static_cast<int32_t>(4u * static_cast<uint32_t>(numMin + numCount) - 4u));
}

// Each case breaks one check while the rest of the file stays as saved; the bare offsets are
// fields from kScalars in slot_record_test: 13716 sumTrimLow, 13720 sumTrimHigh, 24 valuesHidden,
// 13648 diamondWeight, 13656 neededClues, 13660 extraClues. Cells are 20 bytes (value, given,
// filled, candidateCount, nextCandidate), so +12 is a cell's candidateCount and +16 its
// nextCandidate; kRepeat + 8 is the first repeat rule's count; searchOrder slot 265 lies past the
// 32 cells of the 5 x 4 board, so a negative there is refused too.
const DamagedFile kDamagedFiles[] = {
    {"sumMax edited", [](auto& b) { putIntAt(b, slot_offset::kSumMax, intAt(b, slot_offset::kSumMax) + 1); }},
    {"sumMin edited", [](auto& b) { putIntAt(b, slot_offset::kSumMin, 0); }},
    {"diamondCount disagrees", [](auto& b) { putIntAt(b, slot_offset::kDiamondCount, 21); }},
    {"cellCount disagrees", [](auto& b) { putIntAt(b, slot_offset::kCellCount, 266); }},
    {"board of 13 x 13", [](auto& b) { putSize(b, 13, 13); }},
    {"board of 1 x 12", [](auto& b) { putSize(b, 1, 12); }},
    {"negative size", [](auto& b) { putSize(b, -3, -3); }},
    {"sizes that overflow", [](auto& b) { putSize(b, 65536, 65536); }},
    {"no nums", [](auto& b) { putNums(b, 1, 0); }},
    {"too many nums", [](auto& b) { putNums(b, 1, 200); }},
    {"numMin that overflows", [](auto& b) { putNums(b, 0x40000000, 5); }},
    {"negative trim", [](auto& b) { putIntAt(b, 13716, -50); }},
    {"trim past any sum range", [](auto& b) { putIntAt(b, 13720, 405); }},
    {"numMin far past the nums with sums to match", [](auto& b) { putNums(b, 2000000, 5); }},
    {"divisor at the bottom of an int", [](auto& b) { putIntAt(b, slot_offset::kDivisor, INT32_MIN); }},
    {"hidden flag at the top of an int", [](auto& b) { putIntAt(b, 24, INT32_MAX); }},
    {"weight past the limit", [](auto& b) { putIntAt(b, 13648, 1000001); }},
    {"repeat count past the limit", [](auto& b) { putIntAt(b, slot_offset::kRepeat + 8, -2000000); }},
    {"searchOrder past the board", [](auto& b) { putIntAt(b, slot_offset::kSearchOrder + 4 * 5, intAt(b, slot_offset::kCellCount)); }},
    {"searchOrder negative", [](auto& b) { putIntAt(b, slot_offset::kSearchOrder + 4 * 265, -1); }},
    {"removalOrder past the board", [](auto& b) { putIntAt(b, slot_offset::kRemovalOrder, 4000); }},
    {"searchOrder past the board in its last place",
     [](auto& b) {
         // The board's cellCount is one past the last valid cell index, put in the board's own
         // last order place.
         const int32_t cells = intAt(b, slot_offset::kCellCount);
         putIntAt(b, slot_offset::kSearchOrder + 4 * (cells - 1), cells);
     }},
    {"candidate count negative", [](auto& b) { putIntAt(b, slot_offset::kCells + 20 * 30 + 12, -1); }},
    {"candidate count beyond 101", [](auto& b) { putIntAt(b, slot_offset::kCells + 12, 102); }},
    {"candidate cursor beyond the list", [](auto& b) { putIntAt(b, slot_offset::kCells + 20 * 4 + 16, 5000); }},
    {"clue counts beyond the board", [](auto& b) { putIntAt(b, 13656, 1000); }},
    // Each count alone fits the board; together they would list as "6/5".
    {"clue counts adding up past the board",
     [](auto& b) {
         const int32_t cells = intAt(b, slot_offset::kCellCount);
         // On the 5 x 4 board of 32 cells, 31 needed plus 2 extra makes 33, one past the board.
         putIntAt(b, 13656, cells - 1);
         putIntAt(b, 13660, 2);
     }},
    {"play time not a number", [](auto& b) { putIntAt(b, slot_offset::kPlayTime, 0x7fc00000); }},
    {"zeroed", [](auto& b) { std::fill(b.begin(), b.end(), 0); }},
    {"truncated inside the settings", [](auto& b) { b.resize(slot_offset::kHeight); }},
    // The default 4 x 4 settings of the missing tail cannot hold the orders
    // of the 5 x 4 board that was read.
    {"truncated inside the orders", [](auto& b) { b.resize(slot_offset::kSearchOrder + 4 * 20); }},
    {"random bytes",
     [](auto& b) {
         // A fixed seed makes the random file the same on every run.
         std::srand(11);
         for (auto& byte : b) byte = static_cast<uint8_t>(std::rand() & 0xff);
     }},
};

class DamagedSlotTest : public TempFolderTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSlotTest, IsRefusedAndTheGameStaysAsItWas) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 7);
    auto bytes = readBytes(slotPath(7));
    // The file must be whole before damage, so each case checks only its own edit.
    ASSERT_EQ(bytes.size(), 13848u);
    GetParam().damage(bytes);
    writeBytes(slotPath(7), bytes);

    auto before = std::make_unique<GameSnapshot>();
    takeSnapshot(*before);
    currentGame->message[0] = '\0';
    loadSlot(*currentGame, 7);
    // Every damaged case gives this message, unlike the "loading" error of a missing or unreadable
    // file.
    EXPECT_STREQ(currentGame->message, "error: file maybe corrupted");
    EXPECT_TRUE(matchesSnapshot(*before));
    EXPECT_EQ(rebuildCount, 0);

    // The save panel lists the slot, with nothing out of the ordinary in it.
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[6].exists, 1);
    EXPECT_EQ(slotSummaries[6].corrupted, 1);
    // Slot 7 sits at index 6; a corrupted slot is summarised with the fresh 4 x 4 values (width 4,
    // 16 + 9 = 25 cells), not with the damaged file's numbers.
    EXPECT_EQ(slotSummaries[6].width, 4);
    EXPECT_EQ(slotSummaries[6].cellCount, 25);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSlotTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) {
                             // Test names must be letters, digits and underscores, so every other
                             // character of the case name becomes '_'.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The game writes a slot whole, so a shorter file was cut off: even one that
// lacks only the reserved last word, or holds only the header (which would
// load as a fresh 4 x 4 board), is refused and listed as corrupted.
TEST_F(SlotFileTest, ShortSlotFileIsRefusedAndListedAsCorrupted) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 8);
    const auto whole = readBytes(slotPath(8));
    // Three lengths: up to the last word's offset (only reservedTail missing), 28 (the header
    // alone, before the first cell), and 0 (an empty file).
    for (size_t length : {size_t{slot_offset::kReservedTail}, size_t{28}, size_t{0}}) {
        SCOPED_TRACE(length);
        auto bytes = whole;
        bytes.resize(length);
        writeBytes(slotPath(8), bytes);
        auto before = std::make_unique<GameSnapshot>();
        takeSnapshot(*before);
        currentGame->message[0] = '\0';
        loadSlot(*currentGame, 8);
        EXPECT_STREQ(currentGame->message, "error: file maybe corrupted");
        EXPECT_TRUE(matchesSnapshot(*before));
        readSlotSummaries();
        // Even an empty file counts as an existing slot, but a corrupted one.
        EXPECT_EQ(slotSummaries[7].exists, 1);
        EXPECT_EQ(slotSummaries[7].corrupted, 1);
    }
    // Writing the whole bytes back must load again, so the refusals came from the length alone.
    writeBytes(slotPath(8), whole);
    currentGame->message[0] = '\0';
    loadSlot(*currentGame, 8);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->width, 5);
}

TEST_F(SlotFileTest, BytesAfterTheRecordAreNotRead) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 8);
    auto bytes = readBytes(slotPath(8));
    // 100 bytes past the record; the load and the summary must read only the record's own bytes.
    bytes.insert(bytes.end(), 100, 0xff);
    writeBytes(slotPath(8), bytes);
    resetGame();
    loadSlot(*currentGame, 8);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->width, 5);
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[7].corrupted, 0);
    EXPECT_EQ(slotSummaries[7].width, 5);
}

TEST_F(SlotFileTest, PlausibilityTestAcceptsEveryBoardSize) {
    // Steps of 5 give widths and heights 2, 7 and 12, so both ends of the size range are saved and
    // loaded.
    for (int width = 2; width <= 12; width += 5) {
        for (int height = 2; height <= 12; height += 5) {
            resetGame();
            currentGame->width = width;
            currentGame->height = height;
            applySettings(*currentGame);
            // Order mode 4, the same mode the layout test expects in a fresh record.
            buildSearchOrder(*currentGame, 4);
            saveSlot(*currentGame, 10);
            loadSlot(*currentGame, 10);
            EXPECT_STREQ(currentGame->message, "") << width << " x " << height;
            // For 7 x 2 that is 14 diamonds plus 6 = 20 cells.
            EXPECT_EQ(currentGame->cellCount, width * height + (width - 1) * (height - 1));
        }
    }
}

TEST_F(SlotFileTest, LargeTypedNumbersStillLoad) {
    // A player may type up to nine characters into a cell: nine digits, or a
    // sign and eight.
    currentGame->diamondEntries[0] = GridEntry{-99999999, 1, 0, 0};
    // Nine digits, the widest positive a cell takes; -99999999 is the widest negative.
    currentGame->diamondEntries[1] = GridEntry{999999999, 1, 0, 0};
    currentGame->octagonEntries[0] = GridEntry{999999999, 1, 0, 1};
    saveSlot(*currentGame, 12);
    resetGame();
    loadSlot(*currentGame, 12);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->diamondEntries[0].value, -99999999);
    EXPECT_EQ(currentGame->diamondEntries[1].value, 999999999);
    EXPECT_EQ(currentGame->octagonEntries[0].value, 999999999);
}

TEST_F(SlotFileTest, LeftoversOfALargerBoardDoNotSpoilTheSave) {
    // A search order built for 12 x 12 leaves entries past a later 4 x 4
    // board; the save must still load.
    Game& game = *currentGame;
    game.width = 12;
    game.height = 12;
    applySettings(game);
    // The 12 x 12 order fills 265 slots; rebuilding it for 4 x 4 rewrites only the first 25, so
    // the rest keep values up to 264.
    buildSearchOrder(game, 4);
    game.width = 4;
    game.height = 4;
    applySettings(game);
    buildSearchOrder(game, 4);
    saveSlot(*currentGame, 11);
    loadSlot(*currentGame, 11);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(SlotFileTest, DeleteAndSummaries) {
    makePuzzleInProgress();
    saveSlot(*currentGame, 3);
    readSlotSummaries();
    // Slot 3 is index 2; every other slot must be reported absent.
    for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(slotSummaries[i].exists, i == 2 ? 1 : 0) << i;
    const SlotSummary& s = slotSummaries[2];
    EXPECT_EQ(s.corrupted, 0);
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 4);
    EXPECT_EQ(s.cellCount, currentGame->cellCount);
    EXPECT_EQ(s.puzzleReady, 1);
    EXPECT_EQ(s.neededClues, currentGame->neededClues);
    EXPECT_EQ(s.extraClues, 2);
    // The 40 s set by makePuzzleInProgress.
    EXPECT_FLOAT_EQ(s.playTime, 40.0f);
    EXPECT_GT(s.saveTime, 0);

    deleteSlot(3);
    // Slot 12 was never written; deleting it sets no message.
    deleteSlot(12);   // empty: nothing happens
    EXPECT_FALSE(fs::exists(slotPath(3)));
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[2].exists, 0);
    EXPECT_STREQ(currentGame->message, "");
}

// Each call is outside 1 to 15; none may create the folder or set a message.
TEST_F(SlotFileTest, SlotNumbersOutsideOneToFifteenDoNothing) {
    saveSlot(*currentGame, 0);
    saveSlot(*currentGame, 16);
    loadSlot(*currentGame, -1);
    deleteSlot(99);
    EXPECT_FALSE(fs::exists("saves"));
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(SlotFileTest, TypingIsCommittedAndSelectionClearedAroundSaveAndLoad) {
    // Static so the capture-less lambdas below can count into them; reset each run because statics
    // keep their values.
    static int commits = 0, clears = 0;
    commits = clears = 0;
    persistenceHooks.commitTyping = [] { ++commits; };
    persistenceHooks.clearSelection = [] { ++clears; };
    // A save commits pending typing but leaves the selection; a load both commits and clears it.
    saveSlot(*currentGame, 1);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(clears, 0);
    loadSlot(*currentGame, 1);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(clears, 1);
}

}  // namespace
