// The hint finder: from the clues of real puzzles, hint after hint leads to
// the full board, every step the answer's (the format the puzzle was reduced
// from is its only solution), the last one saying it is solved; it points at
// a wrong or clashing number before anything else, names cells as the
// coordinate read-out does, and on a typed question decides only what the
// rules force. The rating follows the same steps.
#include "engine_test_support.h"

#include "engine/hint.h"
#include "engine/propagation.h"
#include "engine/rating.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"
#include "engine/workspace.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using HintTest = EngineTest;

struct PuzzleCase {
    const char* name;
    int width, height, numMin, numCount, type, preset;
    int divisor = 2, remainder = 1;  // a custom type (type 0)
};

void applyCase(Game& g, const PuzzleCase& c) {
    g.width = c.width;
    g.height = c.height;
    g.numMin = c.numMin;
    g.numCount = c.numCount;
    g.type = c.type;
    g.preset = c.preset;
    if (c.type == 0) {
        g.divisor = c.divisor;
        g.remainder = c.remainder;
        g.typeMode = 1;
    }
}

void makePuzzle(Game& g, const PuzzleCase& c) {
    applyCase(g, c);
    generateFormat(g, gameWorkspace());
    ASSERT_EQ(g.formatResult, g.cellCount) << c.name;
    reducePuzzle(g, gameWorkspace());
    ASSERT_EQ(g.puzzleReady, 1) << c.name;
}

void fill(const GameState& g, int cell, int value) {
    GridEntry* entry = boardEntry(g, cell);
    entry->value = value;
    entry->filled = 1;
}

// Takes hints one after the other as a player would, each written on the
// board; every one must be a step that agrees with the answer, until the
// board is full and the hint says so. Returns the steps taken.
int followHints(const Game& g, const std::string& label) {
    for (int steps = 0; steps <= g.cellCount; ++steps) {
        const Hint h = findHint(g, gameWorkspace());
        if (h.kind == HintKind::kSolved) {
            EXPECT_STREQ(h.text, "hint: the puzzle is solved") << label;
            for (int c = 0; c < g.cellCount; ++c) EXPECT_TRUE(boardEntry(g, c)->filled) << label;
            return steps;
        }
        EXPECT_GE(static_cast<int>(h.kind), static_cast<int>(HintKind::kOnlyValue))
            << label << " after " << steps << " steps: " << h.text;
        if (h.kind < HintKind::kOnlyValue) return steps;
        EXPECT_FALSE(boardEntry(g, h.cell)->filled) << label << ": a hint on a filled cell";
        EXPECT_EQ(h.value, g.cells[h.cell].value) << label << ": " << h.text;
        EXPECT_EQ(std::strncmp(h.text, "hint: ", 6), 0) << h.text;
        EXPECT_LE(std::strlen(h.text), 56u) << "does not fit the message line: " << h.text;
        char name[24];
        cellName(g, h.cell, name);
        EXPECT_NE(std::string(h.text).find(name), std::string::npos) << h.text;
        // A step found by search says so.
        EXPECT_EQ(h.kind == HintKind::kSearch, std::string(h.text).find("trying every value") != std::string::npos)
            << h.text;
        if (h.kind != HintKind::kSearch) {
            EXPECT_GT(h.reasonCount, 0) << label << ": " << h.text;
        }
        fill(g, h.cell, h.value);
    }
    ADD_FAILURE() << label << ": more hints than cells";
    return 0;
}

// Every size from 2 to 12, the three presets and the three types; the
// largest only once each, so the suite stays quick under the sanitizers.
const PuzzleCase kPuzzles[] = {
    {"4x4 default", 4, 4, 1, 5, 1, 2},
    {"2x2 odd", 2, 2, 1, 5, 1, 2},
    {"3x3 sum unique", 3, 3, 1, 5, 2, 1},
    {"2x4 only sums", 2, 4, 1, 4, 2, 3},
    {"5x4 odd", 5, 4, 1, 6, 1, 2},
    {"3x4 even", 3, 4, 1, 6, 2, 2},
    {"4x4 mod 3", 4, 4, 0, 5, 0, 2, 3, 1},
    {"5x5 only sums", 5, 5, 1, 5, 1, 3},
    {"6x6 even", 6, 6, 1, 7, 2, 2},
    {"7x7 even from -3", 7, 7, -3, 8, 2, 2},
    {"8x8 odd", 8, 8, 1, 8, 1, 2},
};

class HintFollowThrough : public EngineTest, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(HintFollowThrough, FromTheCluesHintAfterHintSolvesThePuzzle) {
    const PuzzleCase& c = GetParam();
    const unsigned seeds = c.width * c.height > 64 ? 1 : 3;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        resetEngine(0.1 * seed);
        srand(seed * 7919u);
        makePuzzle(game, c);
        if (HasFatalFailure()) return;
        const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
        int open = 0;
        for (int i = 0; i < game.cellCount; ++i) open += boardEntry(game, i)->filled ? 0 : 1;
        EXPECT_EQ(followHints(game, label), open) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(PuzzleKinds, HintFollowThrough, ::testing::ValuesIn(kPuzzles),
                         [](const ::testing::TestParamInfo<PuzzleCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Puzzles too slow to make in a test (the reduction of a 12 x 12 board takes
// most of a minute): made once by the game's own format and reduction
// (bench/engine/hint_bench keeps them), the answer row by row (diamonds,
// then octagons) and a 1 for each clue.
struct StoredPuzzle {
    const char* name;
    int width, numCount;  // type Odd, "sum not unique"
    const char* answer;
    const char* clues;
};

const StoredPuzzle kStoredPuzzles[] = {
    {"9x9 odd 1..10", 9, 10,
     "3 6 4 7 1 5 10 8 2 9 3 10 8 7 4 2 5 6 1 2 8 5 3 7 6 10 4 4 10 1 3 2 9 5 6 7 8 9 3 4 6 2 1 7 5 6 "
     "8 5 1 10 3 7 4 9 2 5 7 6 8 10 9 1 3 5 1 2 10 9 6 4 3 8 7 4 6 9 5 1 8 2 10 21 23 29 23 17 21 25 "
     "21 15 23 31 23 21 19 23 25 17 21 17 13 21 27 27 27 31 23 11 15 19 17 19 25 31 25 13 21 21 13 19 "
     "25 21 25 19 25 31 29 21 17 13 15 25 33 33 29 17 15 17 13 27 33 21 19 17 23",
     "000010000000000000010000000001000000100000001001010000000100000000000001000001000100001010000000"
     "1000100000100000010000000001000100000100001000000"},
    {"12x12 odd 1..12", 12, 12,
     "3 5 12 2 6 9 4 10 1 8 7 11 7 2 8 1 10 12 6 5 11 3 9 4 9 7 4 10 12 5 8 2 3 6 11 1 12 11 1 4 3 7 5 "
     "8 2 10 6 9 11 3 2 6 8 1 10 4 9 12 5 7 5 4 6 9 2 8 12 3 7 11 1 10 2 6 7 5 1 10 3 11 8 9 4 12 4 1 "
     "9 8 5 11 7 12 6 2 10 3 6 10 3 7 9 4 11 1 12 5 8 2 8 9 11 12 7 3 1 6 10 4 2 5 10 8 5 3 11 2 9 7 4 "
     "1 12 6 1 12 10 11 4 6 2 9 5 7 3 8 17 27 23 19 37 31 25 27 23 27 31 25 21 23 33 39 31 21 21 23 29 "
     "25 39 23 19 29 27 25 23 15 21 33 27 37 17 13 21 19 23 27 23 33 33 27 23 15 23 25 19 31 29 23 39 "
     "29 23 17 23 27 17 21 33 29 29 35 25 27 13 23 29 19 27 31 33 37 25 25 29 21 23 27 29 29 33 31 31 "
     "25 25 23 33 33 33 35 23 19 19 29 31 19 17 35 33 31 33 23 15 23 27 19 19 25 31 35 29 29 23 19 27 "
     "25 17 23 29",
     "000000100000000000000000100101000000000010000000100000000000000000000000000000000100100000000000"
     "000001000000000000000100000101000000000010000101000000000001010000100001001000100000010010000010"
     "0000010001010100000000000000010000000100100001001000000000011000100000000"},
};

TEST_F(HintTest, FromTheCluesOfLargeStoredPuzzlesHintAfterHintSolvesThem) {
    for (const StoredPuzzle& p : kStoredPuzzles) {
        resetEngine();
        game.width = game.height = p.width;
        game.numCount = p.numCount;
        game.type = 1;
        game.preset = 2;
        applySettings(game);
        std::istringstream values(p.answer);
        int open = 0;
        for (int c = 0; c < game.cellCount; ++c) {
            ASSERT_TRUE(values >> game.cells[c].value) << p.name;
            const bool clue = p.clues[c] == '1';
            *boardEntry(game, c) = clue ? GridEntry{game.cells[c].value, 1, 1, 0} : GridEntry{0, 0, 0, 0};
            open += clue ? 0 : 1;
        }
        ASSERT_EQ(std::strlen(p.clues), static_cast<size_t>(game.cellCount)) << p.name;
        game.formatResult = game.cellCount;
        game.puzzleReady = 1;
        EXPECT_EQ(followHints(game, p.name), open) << p.name;
    }
}

// The rating follows the same hints from the clues: as many steps as open
// cells, and its level the hardest step met.
TEST_F(HintTest, TheRatingCountsTheStepsFromTheClues) {
    srand(4242);
    makePuzzle(game, kPuzzles[0]);
    const PuzzleRating rating = ratePuzzle(game, clueBoard(game, gameWorkspace()), gameWorkspace());
    int open = 0, hardest = kUnrated;
    for (int i = 0; i < game.cellCount; ++i) open += boardEntry(game, i)->given ? 0 : 1;
    for (int steps = 0; steps < game.cellCount; ++steps) {
        const Hint h = findHint(game, gameWorkspace());
        if (h.kind == HintKind::kSolved) break;
        hardest = difficultyOf(h.kind) > hardest ? difficultyOf(h.kind) : hardest;
        fill(game, h.cell, h.value);
    }
    EXPECT_EQ(rating.solved, 1);
    EXPECT_EQ(rating.steps, open);
    EXPECT_EQ(rating.level, hardest);
    int sum = 0;
    for (int k = 0; k < kDifficultyLevels; ++k) sum += rating.stepsAt[k];
    EXPECT_EQ(sum, rating.steps);
    char text[64];
    ratingText(rating, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string("rating: ") + difficultyName(rating.level) + ", " +
                                     std::to_string(open) + " steps");
    // Every clue given back makes fewer steps; the full board takes none.
    for (int i = 0; i < game.cellCount; ++i) boardEntry(game, i)->given = 1;
    const PuzzleRating full = ratePuzzle(game, clueBoard(game, gameWorkspace()), gameWorkspace());
    EXPECT_EQ(full.steps, 0);
    EXPECT_EQ(full.level, kUnrated);
    ratingText(full, text, sizeof text);
    EXPECT_STREQ(text, "");
}

TEST_F(HintTest, ScaleNamesAreTheDocumentedOnes) {
    EXPECT_STREQ(difficultyName(kSingleValues), "single values");
    EXPECT_STREQ(difficultyName(kLines), "lines");
    EXPECT_STREQ(difficultyName(kSums), "sums");
    EXPECT_STREQ(difficultyName(kChains), "chains");
    EXPECT_STREQ(difficultyName(kSearch), "search");
    EXPECT_STREQ(difficultyName(99), "unrated");
}

// A hint must follow from the rules and what is on the board, not from an
// answer: on a question the player typed (no format behind it, and many
// solutions), the solver finds no board that keeps every number shown and
// holds anything but the hinted value in the hinted cell.
PruneModel hintModel;

bool onlyValuePossible(Game& g, const Hint& h) {
    Cell cells[kMaxCells];
    int32_t hinted[kMaxCells] = {};
    for (int c = 0; c < g.cellCount; ++c) {
        const GridEntry* e = boardEntry(g, c);
        cells[c] = g.cells[c];
        cells[c].given = e->filled ? 1 : 0;
        cells[c].value = e->filled ? e->value : 0;
        cells[c].filled = cells[c].given;
    }
    hinted[h.cell] = h.value;
    buildRules(g);
    if (!buildPruneModel(g, cells, false, hintModel)) return false;
    return findOtherBoard(hintModel, cells, hinted, h.cell, -1, gameWorkspace()) == 0;
}

TEST_F(HintTest, EveryHintOnATypedQuestionIsTheOnlyValueTheRulesAllow) {
    int total = 0;
    for (const PuzzleCase& c : kPuzzles) {
        if (c.width * c.height > 30) continue;
        for (unsigned seed = 1; seed <= 3; ++seed) {
            resetEngine(0.2 * seed);
            srand(seed * 6151u);
            applyCase(game, c);
            generateFormat(game, gameWorkspace());
            ASSERT_EQ(game.formatResult, game.cellCount) << c.name;
            const Board format = cellValues(game.cells, game.cellCount);
            applySettings(game);  // the format is forgotten: only the typed numbers count
            wipeGrids();
            for (int i = 0; i < game.cellCount; ++i)
                if (rand() % 5 < 2) fill(game, i, format[i]);
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            for (int steps = 0; steps <= game.cellCount; ++steps) {
                const Hint h = findHint(game, gameWorkspace());
                if (h.kind == HintKind::kNone || h.kind == HintKind::kSolved) break;
                ASSERT_GE(h.kind, HintKind::kOnlyValue) << label << ": " << h.text;
                ASSERT_FALSE(boardEntry(game, h.cell)->filled) << label << ": " << h.text;
                EXPECT_TRUE(onlyValuePossible(game, h)) << label << ": " << h.text;
                // The format keeps every number shown, so it holds the value too.
                EXPECT_EQ(h.value, format[h.cell]) << label << ": " << h.text;
                fill(game, h.cell, h.value);
                ++total;
            }
        }
    }
    EXPECT_GE(total, 10);
}

TEST_F(HintTest, AWrongNumberIsPointedOutFirst) {
    srand(17);
    makePuzzle(game, kPuzzles[0]);
    int open = -1;
    for (int i = 0; i < game.diamondCount && open < 0; ++i)
        if (!boardEntry(game, i)->given) open = i;
    ASSERT_GE(open, 0);
    const int answer = game.cells[open].value;
    fill(game, open, answer == game.numMin ? answer + 1 : answer - 1);
    const Hint h = findHint(game, gameWorkspace());
    EXPECT_EQ(h.kind, HintKind::kWrong);
    EXPECT_EQ(h.cell, open);
    char name[24];
    cellName(game, open, name);
    EXPECT_NE(std::string(h.text).find(name), std::string::npos) << h.text;
}

TEST_F(HintTest, WithoutAnAnswerAClashIsPointedOutWithItsRule) {
    game.width = 3;
    game.height = 3;
    applySettings(game);  // no format: a question the player types
    fill(game, 0, 2);
    fill(game, 1, 2);  // the same num twice in the bottom row
    const Hint h = findHint(game, gameWorkspace());
    EXPECT_EQ(h.kind, HintKind::kBroken);
    EXPECT_EQ(h.cell, 0);
    EXPECT_EQ(h.reasonCount, 1);
    EXPECT_EQ(h.reasons[0], 1);
    EXPECT_STREQ(h.text, "hint: 2 in n(1,1) breaks row 1");

    fill(game, 1, 9);  // beyond nums 1 to 5
    EXPECT_STREQ(findHint(game, gameWorkspace()).text, "hint: 9 in n(2,1) is out of range");
}

TEST_F(HintTest, CellsAreNamedAsTheReadOutNamesThem) {
    game.width = 4;
    game.height = 4;
    applySettings(game);
    char name[24];
    cellName(game, 0, name);  // bottom left diamond
    EXPECT_STREQ(name, "n(1,1)");
    cellName(game, 3, name);  // bottom right
    EXPECT_STREQ(name, "n(4,1)");
    cellName(game, 12, name);  // top left
    EXPECT_STREQ(name, "n(1,4)");
    cellName(game, game.diamondCount + 2, name);  // bottom right octagon
    EXPECT_STREQ(name, "s(3,1)");
    cellName(game, game.diamondCount + 3, name);
    EXPECT_STREQ(name, "s(1,2)");
}

TEST_F(HintTest, AnOctagonAndThreeOfItsDiamondsLeaveTheFourth) {
    game.width = 3;
    game.height = 3;
    applySettings(game);
    // The octagon at the bottom left holds diamonds 0, 1, 3 and 4.
    fill(game, 9, 13);
    fill(game, 0, 1);
    fill(game, 1, 3);
    fill(game, 3, 4);
    const Hint h = findHint(game, gameWorkspace());
    EXPECT_EQ(h.kind, HintKind::kSum);
    EXPECT_EQ(h.cell, 4);
    EXPECT_EQ(h.value, 5);
    EXPECT_STREQ(h.text, "hint: s(1,1) leaves only 5 for n(2,2)");
    // Every cell the octagon's rule reads is marked.
    for (int cell : {0, 1, 3, 9}) {
        bool marked = false;
        for (int k = 0; k < h.reasonCount; ++k) marked = marked || h.reasons[k] == cell;
        EXPECT_TRUE(marked) << cell;
    }
}

TEST_F(HintTest, AFullCorrectBoardIsSolved) {
    srand(99);
    makePuzzle(game, kPuzzles[0]);
    for (int c = 0; c < game.cellCount; ++c) fill(game, c, game.cells[c].value);
    const Hint h = findHint(game, gameWorkspace());
    EXPECT_EQ(h.kind, HintKind::kSolved);
    EXPECT_EQ(h.cell, -1);
    EXPECT_STREQ(h.text, "hint: the puzzle is solved");
}

}  // namespace
