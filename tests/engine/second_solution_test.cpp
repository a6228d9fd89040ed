// The second solution: on questions with many solutions it gives two
// boards that both keep the clues and satisfy the settings (judged by the
// independent checker), starts from the board asked for, and lists exactly
// the cells where the two differ; a question with one solution, or none,
// gives nothing.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/second_solution.h"
#include "engine/settings.h"
#include "engine/workspace.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SecondSolutionTest = EngineTest;

struct QuestionCase {
    const char* name;
    int width, height, numCount, type, preset;
    int clues;  // cells of the format kept as clues
};

const QuestionCase kQuestions[] = {
    {"empty 4x4 odd", 4, 4, 5, 1, 2, 0},   {"4x4 odd, three clues", 4, 4, 5, 1, 2, 3},
    {"3x3 even, two clues", 3, 3, 6, 2, 2, 2}, {"5x4 sum unique, four clues", 5, 4, 6, 2, 1, 4},
    {"2x4 only sums, one clue", 2, 4, 4, 2, 3, 1}, {"3x4 even, four clues", 3, 4, 6, 2, 2, 4},
};

void settle(Game& g, const QuestionCase& c) {
    g.width = c.width;
    g.height = c.height;
    g.numCount = c.numCount;
    g.type = c.type;
    g.preset = c.preset;
}

// A format of case `c`, the engine's clock at `clock` and rand seeded with
// `seed`; the caller checks that one was found.
void drawFormat(Game& g, const QuestionCase& c, double clock, unsigned seed) {
    resetEngine(clock);
    srand(seed);
    settle(g, c);
    generateFormat(g, gameWorkspace());
}

// The format's cells with `clues` of them, drawn at random, kept as clues.
std::vector<Cell> questionFrom(const GameState& g, int clues) {
    std::vector<Cell> cells(g.cells, g.cells + kMaxCells);
    for (Cell& cell : cells) cell.given = 0;
    for (int k = 0; k < clues;) {
        const int c = rand() % g.cellCount;
        if (cells[c].given) continue;
        cells[c].given = 1;
        ++k;
    }
    return cells;
}

void expectTwoBoards(const GameState& g, const std::vector<Cell>& question, const SecondSolution& s,
                     const std::string& label) {
    const int n = g.cellCount;
    ASSERT_EQ(s.cellCount, n) << label;
    const Board first(s.first, s.first + n), second(s.second, s.second + n);
    EXPECT_TRUE(satisfiesSettings(g, first)) << label;
    EXPECT_TRUE(satisfiesSettings(g, second)) << label;
    std::vector<int> differing;
    for (int c = 0; c < n; ++c) {
        if (question[c].given) {
            EXPECT_EQ(first[c], question[c].value) << label << ": clue " << c;
            EXPECT_EQ(second[c], question[c].value) << label << ": clue " << c;
        }
        if (first[c] != second[c]) differing.push_back(c);
    }
    EXPECT_FALSE(differing.empty()) << label;
    EXPECT_EQ(std::vector<int>(s.differing, s.differing + s.differingCount), differing) << label;
}

TEST_F(SecondSolutionTest, QuestionsWithManySolutionsGiveTwoBoardsAndWhereTheyDiffer) {
    for (const QuestionCase& c : kQuestions) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            drawFormat(game, c, 0.13 * seed, seed * 104729u);
            ASSERT_EQ(game.formatResult, game.cellCount) << label;
            const std::vector<Cell> question = questionFrom(game, c.clues);
            const Board format = cellValues(game.cells, game.cellCount);

            // Asked to start from the format, which keeps the clues: the
            // first board is the format itself.
            SecondSolution s;
            ASSERT_EQ(findSecondSolution(game, question.data(), format.data(), s, gameWorkspace()), 1) << label;
            expectTwoBoards(game, question, s, label);
            EXPECT_EQ(Board(s.first, s.first + game.cellCount), format) << label;

            // With no board to start from, any two.
            SecondSolution free;
            ASSERT_EQ(findSecondSolution(game, question.data(), nullptr, free, gameWorkspace()), 1) << label;
            expectTwoBoards(game, question, free, label + " (free)");
        }
    }
}

// Every board of the settings that keeps the clues, by trying every num in
// every diamond: for boards small enough to count them all.
std::vector<Board> everyBoard(const GameState& g, const std::vector<Cell>& question) {
    std::vector<Board> boards;
    Board values(static_cast<size_t>(g.cellCount), 0);
    const int octagonColumns = g.width - 1;
    std::vector<int> digits(static_cast<size_t>(g.diamondCount), 0);
    for (;;) {
        for (int d = 0; d < g.diamondCount; ++d) values[d] = g.numMin + digits[d];
        for (int o = 0; o + g.diamondCount < g.cellCount; ++o) {
            const int r = o / octagonColumns, c = o % octagonColumns;
            values[g.diamondCount + o] = values[r * g.width + c] + values[r * g.width + c + 1] +
                                         values[(r + 1) * g.width + c] + values[(r + 1) * g.width + c + 1];
        }
        bool keeps = true;
        for (int c = 0; c < g.cellCount && keeps; ++c) keeps = !question[c].given || values[c] == question[c].value;
        if (keeps && satisfiesSettings(g, values)) boards.push_back(values);
        int d = 0;
        while (d < g.diamondCount && ++digits[d] == g.numCount) digits[d++] = 0;
        if (d == g.diamondCount) return boards;
    }
}

// The second board is the closest one to the first: no board keeping the
// clues differs from the first in fewer cells.
TEST_F(SecondSolutionTest, TheSecondBoardIsTheClosestToTheFirst) {
    const QuestionCase small[] = {
        {"3x2 odd, no clue", 3, 2, 5, 1, 2, 0},
        {"2x3 even, one clue", 2, 3, 5, 2, 2, 1},
        {"2x4 only sums, one clue", 2, 4, 4, 2, 3, 1},
        {"3x3 odd, two clues", 3, 3, 4, 1, 0, 2},
    };
    for (const QuestionCase& c : small) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            drawFormat(game, c, 0.29 * seed, seed * 7919u);
            ASSERT_EQ(game.formatResult, game.cellCount) << label;
            const std::vector<Cell> question = questionFrom(game, c.clues);
            const Board format = cellValues(game.cells, game.cellCount);
            int closest = game.cellCount + 1;
            for (const Board& other : everyBoard(game, question)) {
                int differing = 0;
                for (int i = 0; i < game.cellCount; ++i) differing += other[i] != format[i];
                if (differing > 0) closest = std::min(closest, differing);
            }
            ASSERT_LE(closest, game.cellCount) << label << ": the question has one board";
            SecondSolution s;
            ASSERT_EQ(findSecondSolution(game, question.data(), format.data(), s, gameWorkspace()), 1) << label;
            expectTwoBoards(game, question, s, label);
            EXPECT_EQ(s.differingCount, closest) << label;
        }
    }
}

TEST_F(SecondSolutionTest, AStartThatBreaksTheCluesIsNotTakenAsTheFirstBoard) {
    srand(5);
    generateFormat(game, gameWorkspace());
    std::vector<Cell> question = questionFrom(game, 2);
    Board start = cellValues(game.cells, game.cellCount);
    for (int c = 0; c < game.cellCount; ++c)
        if (question[c].given) start[c] += 1;  // every clue contradicted
    SecondSolution s;
    ASSERT_EQ(findSecondSolution(game, question.data(), start.data(), s, gameWorkspace()), 1);
    expectTwoBoards(game, question, s, "contradicted start");
}

TEST_F(SecondSolutionTest, OneSolutionOrNoneGivesNothing) {
    const QuestionCase puzzles[] = {{"4x4 odd", 4, 4, 5, 1, 2, 0}, {"3x3 sum unique", 3, 3, 5, 2, 1, 0}};
    for (const QuestionCase& c : puzzles) {
        drawFormat(game, c, 0.3, 23);
        ASSERT_EQ(game.formatResult, game.cellCount) << c.name;
        const Board format = cellValues(game.cells, game.cellCount);
        reducePuzzle(game, gameWorkspace());
        ASSERT_EQ(game.puzzleReady, 1) << c.name;
        // The puzzle's clues admit only the format.
        std::vector<Cell> question(game.cells, game.cells + kMaxCells);
        for (int i = 0; i < game.cellCount; ++i) {
            question[i].given = boardEntry(game, i)->given ? 1 : 0;
            question[i].value = format[i];
        }
        SecondSolution s;
        EXPECT_EQ(findSecondSolution(game, question.data(), format.data(), s, gameWorkspace()), 0) << c.name;
        EXPECT_EQ(s.differingCount, 0) << c.name;

        // A full board is its own only solution, and a board whose clues
        // contradict each other has none.
        for (int i = 0; i < game.cellCount; ++i) question[i].given = 1;
        EXPECT_EQ(findSecondSolution(game, question.data(), nullptr, s, gameWorkspace()), 0) << c.name;
        question[game.diamondCount].value += 1;  // an octagon that is not its sum
        EXPECT_EQ(findSecondSolution(game, question.data(), nullptr, s, gameWorkspace()), 0) << c.name;
        EXPECT_EQ(s.differingCount, 0) << c.name;
    }
}

}  // namespace
