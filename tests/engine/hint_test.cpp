// The hint finder: on real puzzles every step it gives is the answer's (the
// format the puzzle was reduced from, which is its only solution), it points
// at a wrong number before anything else, and it names what it decides.
#include "engine_test_support.h"

#include "engine/hint.h"
#include "engine/propagation.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/uniqueness.h"
#include "engine/search.h"
#include "engine/settings.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using HintTest = EngineTest;

struct PuzzleCase {
    const char* name;
    int width, height, numCount, type, preset;
};

void applyCase(GameState& g, const PuzzleCase& c) {
    g.width = c.width;
    g.height = c.height;
    g.numCount = c.numCount;
    g.type = c.type;
    g.preset = c.preset;
}

void makePuzzle(GameState& g, const PuzzleCase& c) {
    applyCase(g, c);
    generateFormat(g);
    ASSERT_EQ(g.formatResult, g.cellCount) << c.name;
    reducePuzzle(g);
    ASSERT_EQ(g.puzzleReady, 1) << c.name;
}

void fill(const GameState& g, int cell, int value) {
    GridEntry* entry = boardEntry(g, cell);
    entry->value = value;
    entry->filled = 1;
}

// Takes hints one after the other as a player would, each written on the
// board; every one must agree with the answer. Returns how many it gave.
int followHints(const GameState& g, const std::string& label) {
    int steps = 0;
    for (;;) {
        const Hint h = findHint(g);
        if (h.kind == HintKind::kNone) {
            EXPECT_STREQ(h.text, "hint: no single step from here");
            return steps;
        }
        EXPECT_NE(h.kind, HintKind::kWrong) << label;
        EXPECT_NE(h.kind, HintKind::kBroken) << label;
        if (h.kind == HintKind::kWrong || h.kind == HintKind::kBroken) return steps;
        EXPECT_FALSE(boardEntry(g, h.cell)->filled) << label << ": a hint on a filled cell";
        EXPECT_EQ(h.value, g.cells[h.cell].value) << label << ": " << h.text;
        EXPECT_GT(h.reasonCount, 0) << label << ": " << h.text;
        EXPECT_EQ(std::strncmp(h.text, "hint: ", 6), 0) << h.text;
        fill(g, h.cell, h.value);
        ++steps;
        if (steps > g.cellCount) {
            ADD_FAILURE() << label << ": more hints than cells";
            return steps;
        }
    }
}

const PuzzleCase kPuzzles[] = {
    {"3x3 odd", 3, 3, 5, 1, 2},        {"4x4 odd", 4, 4, 5, 1, 2},
    {"3x3 sum unique", 3, 3, 5, 2, 1}, {"2x4 only sums", 2, 4, 4, 2, 3},
    {"4x3 odd", 4, 3, 5, 1, 2}, {"3x4 even", 3, 4, 6, 2, 2},
};

TEST_F(HintTest, EveryHintOnRandomPuzzlesIsTheAnswers) {
    int total = 0;
    for (const PuzzleCase& c : kPuzzles) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            resetEngine(0.1 * seed);
            srand(seed * 7919u);
            makePuzzle(game, c);
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            total += followHints(game, label);
        }
    }
    // Minimal puzzles leave few single steps; some must still be found.
    EXPECT_GE(total, 10);
}

// A hint must follow from the rules and what is on the board, not from an
// answer: on a question the player typed (no format behind it, and many
// solutions), the solver finds no board that keeps every number shown and
// holds anything but the hinted value in the hinted cell.
PruneModel hintModel;

bool onlyValuePossible(GameState& g, const Hint& h) {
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
    return findOtherBoard(hintModel, cells, hinted, h.cell, -1) == 0;
}

TEST_F(HintTest, EveryHintOnATypedQuestionIsTheOnlyValueTheRulesAllow) {
    int total = 0;
    for (const PuzzleCase& c : kPuzzles) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            resetEngine(0.2 * seed);
            srand(seed * 6151u);
            applyCase(game, c);
            generateFormat(game);
            ASSERT_EQ(game.formatResult, game.cellCount) << c.name;
            const Board format = cellValues(game.cells, game.cellCount);
            applySettings(game);  // the format is forgotten: only the typed numbers count
            wipeGrids();
            for (int i = 0; i < game.cellCount; ++i)
                if (rand() % 5 < 2) fill(game, i, format[i]);
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            for (int steps = 0; steps <= game.cellCount; ++steps) {
                const Hint h = findHint(game);
                if (h.kind == HintKind::kNone) break;
                ASSERT_NE(h.kind, HintKind::kWrong) << label;
                ASSERT_NE(h.kind, HintKind::kBroken) << label << ": " << h.text;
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
    const Hint h = findHint(game);
    EXPECT_EQ(h.kind, HintKind::kWrong);
    EXPECT_EQ(h.cell, open);
    char name[24];
    cellName(game, open, name);
    EXPECT_NE(std::string(h.text).find(name), std::string::npos) << h.text;
}

TEST_F(HintTest, WithoutAnAnswerAClashIsPointedOut) {
    game.width = 3;
    game.height = 3;
    applySettings(game);  // no format: a question the player types
    fill(game, 0, 2);
    fill(game, 1, 2);     // the same num twice in the bottom row
    const Hint h = findHint(game);
    EXPECT_EQ(h.kind, HintKind::kBroken);
    EXPECT_EQ(h.cell, 1);
    EXPECT_EQ(h.reasonCount, 1);
    EXPECT_EQ(h.reasons[0], 0);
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
    const Hint h = findHint(game);
    EXPECT_EQ(h.kind, HintKind::kLastOfFour);
    EXPECT_EQ(h.cell, 4);
    EXPECT_EQ(h.value, 5);
    EXPECT_STREQ(h.text, "hint: s(2,1) leaves only 5 for n(2,2)");
}

}  // namespace
