// The texts of the save panel's slot lines, the campaign information panel
// and the level list, as the player reads them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game/game.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "ui/panel_texts.h"

namespace {

// Local time is the machine's; these tests read it in UTC.
class UtcTest : public ::testing::Test {
protected:
    // TZ is saved, including whether it was set at all, because setenv changes it for the whole
    // process; tzset makes the C library read it again.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (hadTz) oldTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz) setenv("TZ", oldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    bool hadTz = false;
    std::string oldTz;
};

struct TimeCase {
    int64_t seconds;
    const char* expected;
};

// The cases cover the epoch, a time before it and the last second that still fits the four-digit
// year.
TEST_F(UtcTest, SaveTimeReadsAsTheTwentyFourCharacterLocalTime) {
    const TimeCase cases[] = {
        {0, "Thu Jan  1 00:00:00 1970"},
        {-86400, "Wed Dec 31 00:00:00 1969"},
        {1781636709, "Tue Jun 16 19:05:09 2026"},
        {253402300799, "Fri Dec 31 23:59:59 9999"},
    };
    for (const TimeCase& c : cases) {
        char text[kSaveTimeTextSize];
        formatSaveTime(c.seconds, text);
        EXPECT_STREQ(text, c.expected) << c.seconds;
    }
}

TEST_F(UtcTest, SaveTimeBeyondTheConversionShowsThePlaceholder) {
    // Years past 9999 do not fit the form; the largest values do not convert.
    for (int64_t seconds : {int64_t{253402300800}, int64_t{INT64_MAX}, int64_t{INT64_MIN}, int64_t{-67768040609740800}}) {
        char text[kSaveTimeTextSize];
        formatSaveTime(seconds, text);
        EXPECT_STREQ(text, kUnknownSaveTime) << seconds;
    }
}

// A baseline saved slot that each test changes a few fields of; with numMin -2 and numCount 5 the
// numbers run to -2 + 5 - 1 = 2, and 11 needed plus 3 extra clues give 14 of the 32 cells.
SlotSummary savedSummary() {
    SlotSummary s{};
    s.exists = 1;
    s.saveTime = 0;
    s.width = 5;
    s.height = 4;
    s.numMin = -2;
    s.numCount = 5;
    s.formatResult = 39;
    s.puzzleReady = 1;
    s.neededClues = 11;
    s.extraClues = 3;
    s.preset = 3;
    s.type = 2;
    s.divisor = 2;
    s.remainder = 0;
    s.typeMode = 1;
    s.ruleOn[0] = 0;
    s.ruleOn[1] = 0;
    s.ruleOn[2] = 1;
    s.ruleOn[3] = 1;
    s.repeat[2] = {0, 0, 1};
    s.repeat[3] = {1, 2, 12};
    s.diamondCount = 20;
    s.cellCount = 32;
    return s;
}

TEST_F(UtcTest, SavedSlotLineShowsEachColumn) {
    SlotLine line;
    formatSlotLine(7, savedSummary(), line);
    EXPECT_EQ(line.state, SlotState::kSaved);
    // The slot number is printed with a trailing dot.
    EXPECT_STREQ(line.number, "7.");
    EXPECT_STREQ(line.time, "Thu Jan  1 00:00:00 1970");
    EXPECT_STREQ(line.size, "5 x 4");
    EXPECT_STREQ(line.nums, "-2 to 2");
    EXPECT_STREQ(line.typeName, "Even");
    EXPECT_STREQ(line.remainder, "0");
    // The comparison glyph follows typeMode: typeMode 1 here, typeMode 0 in the custom-type test
    // gives a different glyph.
    EXPECT_EQ(line.comparison[0], 32);
    EXPECT_STREQ(line.divisor, "2");
    EXPECT_STREQ(line.presetName, "only sum unique");
    EXPECT_EQ(line.rules[0].on, 0);
    EXPECT_EQ(line.rules[1].on, 0);
    EXPECT_EQ(line.rules[2].on, 1);
    EXPECT_EQ(line.rules[2].glyph[0], 100);
    EXPECT_STREQ(line.rules[2].count, "1");
    EXPECT_EQ(line.rules[3].glyph[0], 116);
    EXPECT_STREQ(line.rules[3].count, "12");
    EXPECT_STREQ(line.clues, "14/32");
}

struct ClueCase {
    int32_t formatResult, puzzleReady;
    const char* expected;
};

TEST(SlotLine, ClueColumnSaysWhatTheSlotHolds) {
    const ClueCase cases[] = {
        {39, 1, "14/32"},   // a puzzle: its clues out of all cells
        {39, 0, "-/32"},    // a format without a puzzle
        {-1, 0, "-/32"},    // a failed format is still a result
        {0, 0, "-/-"},      // nothing generated
        {0, 1, "-/-"},
    };
    for (const ClueCase& c : cases) {
        SlotSummary s = savedSummary();
        s.formatResult = c.formatResult;
        s.puzzleReady = c.puzzleReady;
        SlotLine line;
        formatSlotLine(1, s, line);
        EXPECT_STREQ(line.clues, c.expected) << c.formatResult << " " << c.puzzleReady;
    }
}

TEST(SlotLine, CustomTypeAndPresetAndOddNames) {
    SlotSummary s = savedSummary();
    s.type = 0;
    s.preset = 0;
    s.typeMode = 0;
    SlotLine line;
    formatSlotLine(1, s, line);
    EXPECT_STREQ(line.typeName, "*");
    EXPECT_STREQ(line.presetName, "custom");
    EXPECT_EQ(line.comparison[0], 100);
    s.type = 1;
    s.preset = 1;
    formatSlotLine(1, s, line);
    EXPECT_STREQ(line.typeName, "Odd");
    EXPECT_STREQ(line.presetName, "sum unique");
}

TEST(SlotLine, EmptyAndCorruptedSlotsShowNoSettings) {
    // An empty slot keeps its number but blanks the settings columns.
    SlotLine line;
    SlotSummary empty = savedSummary();
    empty.exists = 0;
    formatSlotLine(15, empty, line);
    EXPECT_EQ(line.state, SlotState::kEmpty);
    EXPECT_STREQ(line.number, "15.");
    EXPECT_STREQ(line.size, "");

    // A corrupted file keeps the default settings in its summary; its line
    // must not pass them off as a 4 x 4 game saved in 1970.
    SlotSummary corrupted = savedSummary();
    corrupted.corrupted = 1;
    corrupted.width = corrupted.height = 4;
    formatSlotLine(2, corrupted, line);
    EXPECT_EQ(line.state, SlotState::kCorrupted);
    EXPECT_STREQ(line.time, "");
    EXPECT_STREQ(line.size, "");
    EXPECT_STREQ(line.clues, "");
}

// 2147483647 + 2147483647 = 4294967294 clues and a top number of 2147483647 + 2147483647 - 1 =
// 4294967293 show the sums are printed wider than 32 bits; the out-of-range typeMode, preset, type
// and repeat mode fall back to glyph 0, "custom" and "*".
TEST(SlotLine, ExtremeStoredCountsPrintWithoutOverflow) {
    SlotSummary s = savedSummary();
    s.neededClues = INT32_MAX;
    s.extraClues = INT32_MAX;
    s.numMin = INT32_MAX;
    s.numCount = INT32_MAX;
    s.typeMode = 7;
    s.preset = -3;
    s.type = 9;
    s.repeat[2].mode = -1;
    SlotLine line;
    formatSlotLine(1, s, line);
    EXPECT_STREQ(line.clues, "4294967294/32");
    EXPECT_STREQ(line.nums, "2147483647 to 4294967293");
    EXPECT_EQ(line.comparison[0], 0);   // no glyph for an unknown comparison
    EXPECT_EQ(line.rules[2].glyph[0], 0);
    EXPECT_STREQ(line.presetName, "custom");
    EXPECT_STREQ(line.typeName, "*");
}

TEST(SettingsSummary, GameAndPreviewReadTheSameSettings) {
    SlotRecord record = defaultSlotRecord();
    record.width = 6;
    record.height = 3;
    record.numMin = -2;
    record.numCount = 5;
    // The sum line trims the ends: -8 + 1 = -7 and 8 - 2 = 6.
    record.sumMin = -8;
    record.sumMax = 8;
    record.sumTrimLow = 1;
    record.sumTrimHigh = 2;
    record.divisor = 3;
    record.typeMode = 2;
    record.remainder = 1;
    record.type = 0;
    record.ruleOn[0] = 1;
    record.ruleOn[1] = 0;
    record.ruleOn[2] = 0;
    record.ruleOn[3] = 1;
    record.repeat[0] = {1, 1, 2};
    record.repeat[3] = {1, 2, 1};

    char lines[kSummaryLines][kPanelTextSize];
    formatSettingsSummary(settingsOfRecord(record), 1, lines);
    EXPECT_STREQ(lines[0], "size :  6  x  3");
    EXPECT_STREQ(lines[1], "num:  -2  to  2");
    EXPECT_STREQ(lines[2], "sum:  -7  to  6");
    // Divisor 3 and remainder 1 with typeMode 2, which reads as ">="; the record's type 0 is named
    // "Custom".
    EXPECT_STREQ(lines[3], "sum % 3  >=  1,      Custom");
    EXPECT_STREQ(lines[4], "num-row:  equal  2");
    // Rules that are off leave their rows empty; the rows after keep their place.
    EXPECT_STREQ(lines[5], "");
    EXPECT_STREQ(lines[6], "");
    EXPECT_STREQ(lines[7], "sum-column:  atleast  1");

    // The game being played shows a custom type without a name.
    GameState game;
    SlotExtras extras;
    unpackSlot(game, theBoardEntries(*currentGame), extras, record);
    char fromGame[kSummaryLines][kPanelTextSize];
    formatSettingsSummary(settingsOfGame(game), 0, fromGame);
    EXPECT_STREQ(fromGame[3], "sum % 3  >=  1,      ");
    for (int i = 0; i < kSummaryLines; ++i) {
        if (i == 3) continue;
        EXPECT_STREQ(fromGame[i], lines[i]) << i;
    }
}

TEST(SettingsSummary, NamedTypes) {
    GameState game;
    // With typeMode 0 the untouched GameState reads as "sum % 2 <= 1"; named types print the same
    // with either second argument.
    game.type = 1;
    game.typeMode = 0;
    char lines[kSummaryLines][kPanelTextSize];
    formatSettingsSummary(settingsOfGame(game), 0, lines);
    EXPECT_STREQ(lines[3], "sum % 2  <=  1,      Odd");
    game.type = 2;
    formatSettingsSummary(settingsOfGame(game), 1, lines);
    EXPECT_STREQ(lines[3], "sum % 2  <=  1,      Even");
}

struct CheckCase {
    int32_t errs;
    const char* text;
    int32_t glyph;
};

TEST(CheckResult, CountWordAndGlyph) {
    // -1 gives no text, 0 and above a count with "err" or "errs"; -1 and 0 share a glyph.
    const CheckCase cases[] = {
        {-1, "", 45}, {0, "no err!", 45}, {1, "1 err!", 46}, {2, "2 errs!", 47}, {265, "265 errs!", 47},
    };
    for (const CheckCase& c : cases) {
        // Filled with other text first, so the empty result for -1 shows the buffer was
        // overwritten.
        char text[kPanelTextSize] = "stale";
        formatCheckResult(c.errs, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.errs;
        EXPECT_EQ(checkResultGlyph(c.errs), c.glyph) << c.errs;
    }
}

TEST(CursorReadout, ColumnAndRowCountFromOne) {
    char text[kPanelTextSize];
    // Index 6 on a width of 4 is column 6 % 4 + 1 = 3 and row 6 / 4 + 1 = 2; index 8 on a width of
    // 3 is column 3, row 3; the first argument picks the letter, 0 for n and 1 for s.
    formatCursorReadout(0, 0, 4, text, sizeof text);
    EXPECT_STREQ(text, "cursor at:  n(1,1)");
    formatCursorReadout(0, 6, 4, text, sizeof text);
    EXPECT_STREQ(text, "cursor at:  n(3,2)");
    formatCursorReadout(1, 8, 3, text, sizeof text);
    EXPECT_STREQ(text, "cursor at:  s(3,3)");
}

TEST(BestTime, TwoDecimalsAndTheWord) {
    char text[kPanelTextSize];
    formatBestTime(42.5f, text, sizeof text);
    EXPECT_STREQ(text, "42.50   seconds");
    // Rounded to two decimals, 3599.996 carries over to 3600.00.
    formatBestTime(3599.996f, text, sizeof text);
    EXPECT_STREQ(text, "3600.00   seconds");
}

}  // namespace
