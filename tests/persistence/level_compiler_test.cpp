// The level compiler refuses every description it cannot vouch for, with a
// message that says why, and accepts a level only when its clues have
// exactly one solution.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/hooks.h"
#include "persistence/slot_record.h"
#include "test_support.h"
#include "tools/levelc/level_compiler.h"

namespace {

// Every case starts from this header and adds only its clue board, so all cases share one 3 by 2
// board with nums 1 to 3.
const char kHeader[] =
    "size 3 x 2\n"
    "num 1 to 3\n"
    "type odd\n"
    "preset 2\n";

struct CompileCase {
    const char* name;
    const char* body;        // appended to kHeader
    // Matched with find, so a few words of the message are enough; an empty string means parsing
    // and compiling must both succeed.
    const char* expected;    // a part of the message; empty = accepted
};

// In the answers each octagon clue is the sum of the four cells around it: 1+3+2+1 = 7 and 3+2+1+3
// = 9, while the wrong answer gives 3+1+2+1 = 7 but 1+2+1+3 = 7 against the clue 9.
const CompileCase kCases[] = {
    {"unique", "clues\n . . .\n  7 9\n . 1 .\n", ""},
    {"unique with its answer", "clues\n . . .\n  7 9\n . 1 .\nanswer\n 1 3 2\n  7 9\n 2 1 3\n", ""},
    {"two solutions", "clues\n . . .\n  7 9\n . . .\n", "more than one solution"},
    {"no solution", "clues\n 1 . .\n  . .\n 1 . .\n", "breaks a rule"},
    {"no solution without a broken rule", "clues\n . . .\n  5 5\n . . .\n", "no solution"},
    {"wrong answer", "clues\n . . .\n  7 9\n . 1 .\nanswer\n 3 1 2\n  7 9\n 2 1 3\n", "the answer says"},
    {"num out of range", "clues\n 4 . .\n  . .\n . . .\n", "breaks a rule"},
    {"short row", "clues\n . .\n  7 9\n . 1 .\n", "the board row needs 3"},
    {"board ends early", "clues\n . . .\n  7 9\n", "ends early"},
    {"blank in the answer", "clues\n . . .\n  7 9\n . 1 .\nanswer\n . 3 2\n  7 9\n 2 1 3\n", "has a blank"},
    {"not a number", "clues\n . x .\n  7 9\n . 1 .\n", "is not a number"},
    {"unknown statement", "colour red\n", "cannot read 'colour'"},
    {"no clue board", "", "needs a size and a clue board"},
};

class LevelCompilerTest : public TempFolderTest, public ::testing::WithParamInterface<CompileCase> {};

// Compiling runs only after a successful parse, and both steps write into the same error buffer,
// so whichever step refuses leaves the message the case looks for.
TEST_P(LevelCompilerTest, AcceptsOnlyLevelsWithOneSolution) {
    const CompileCase& c = GetParam();
    const std::string text = std::string(kHeader) + c.body;
    auto level = std::make_unique<LevelDescription>();
    auto record = std::make_unique<SlotRecord>();
    char error[kDescriptionErrorSize] = "";
    bool ok = parseLevelDescription(text.c_str(), *level, error);
    if (ok) ok = compileLevel(*level, *record, error);
    // For an accepted level the record must pass slotRecordProblem, the clue 1 of the bottom row
    // must land in cells[1] and be marked given in diamondEntries[1], and the blank first diamond
    // must stay unfilled.
    if (c.expected[0] == '\0') {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(slotRecordProblem(*record), nullptr);
        EXPECT_EQ(record->formatResult, record->cellCount);
        EXPECT_EQ(record->cells[1].value, 1);   // n(2,1)
        EXPECT_EQ(record->diamondEntries[1].given, 1);
        EXPECT_EQ(record->diamondEntries[0].filled, 0);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(std::string(error).find(c.expected), std::string::npos) << error;
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore: "unique with its answer" becomes unique_with_its_answer.
INSTANTIATE_TEST_SUITE_P(Descriptions, LevelCompilerTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Each text is parsed alone, without the header, and a refusal must also leave a non-empty
// message.
TEST(LevelDescriptionTest, SettingsOutsideTheGameBoundsAreRefused) {
    const char* const texts[] = {
        "size 13 x 2\n", "size 1 x 4\n", "num 1 to 30\n", "num 5 to 1\n", "type custom 0 = 0\n",
        "type custom 3 = 3\n", "type custom 3 < 0\n", "num-row atmost 13\n", "sumtrim -1 0\n",
    };
    for (const char* text : texts) {
        auto level = std::make_unique<LevelDescription>();
        char error[kDescriptionErrorSize] = "";
        EXPECT_FALSE(parseLevelDescription(text, *level, error)) << text;
        EXPECT_NE(error[0], '\0') << text;
    }
}

TEST(LevelDescriptionTest, SuggestionIsAUniqueLevel) {
    // A suggestion pasted back as a description compiles.
    EngineHooks saved = engineHooks;
    auto level = std::make_unique<LevelDescription>();
    char error[kDescriptionErrorSize] = "";
    const std::string text = std::string(kHeader) + "clues\n . . .\n  7! .\n . . .\n";
    ASSERT_TRUE(parseLevelDescription(text.c_str(), *level, error)) << error;
    // Static, so the 4096-byte buffer is not on the stack; the suggestion holds only the body,
    // since the header is put in front of it again below.
    static char suggestion[4096];
    ASSERT_TRUE(suggestLevel(*level, 5, 1, 1, suggestion, sizeof suggestion, error)) << error;
    const std::string again = std::string(kHeader) + suggestion;
    ASSERT_TRUE(parseLevelDescription(again.c_str(), *level, error)) << error;
    auto record = std::make_unique<SlotRecord>();
    EXPECT_TRUE(compileLevel(*level, *record, error)) << error;
    EXPECT_EQ(record->octagonEntries[0].value, 7);   // kept as a clue
    EXPECT_EQ(record->octagonEntries[0].given, 1);
    // Puts engineHooks back as it was copied at the start, so later tests see it unchanged.
    engineHooks = saved;
}

}  // namespace
