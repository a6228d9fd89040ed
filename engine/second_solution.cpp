// Two boards from the learning solver: the first (the preferred one when it
// fits), then a board that differs from it in at least one free cell, made
// closer to the first step by step while the solver's budget lasts. Without
// the learning solver (rules it cannot encode) the uniqueness search asks
// cell by cell instead.
#include "engine/second_solution.h"

#include <algorithm>

#include "engine/learning.h"
#include "engine/propagation.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"

namespace {

PruneModel model;
Cell work[kMaxCells];
Domain rootDomains[kMaxCells];
Domain boardFound[kMaxCells];
Domain preferredDomains[kMaxCells];
int32_t freeCells[kMaxCells];
int32_t firstOffsets[kMaxCells];

Domain bitOf(const PruneModel& m, int cell, int64_t value) {
    const int64_t offset = value - m.base[cell];
    return offset >= 0 && offset < kDomainBits ? static_cast<Domain>(1) << static_cast<int>(offset) : Domain(0);
}

// How hard the solver looks for a second board closer to the first: steps
// of the halving, and dead ends per step.
constexpr int kCloserSteps = 16;
constexpr int kCloserCount = 32;
constexpr int kCloserConflicts = 5000;

// Reads the solver's board as the second one; returns how many cells differ
// from the first.
int readSecond(LearningBoard* board, int n, SecondSolution& out) {
    int differing = 0;
    for (int c = 0; c < n; ++c) {
        out.second[c] = model.base[c] + learningValue(board, c);
        differing += out.second[c] != out.first[c];
    }
    return differing;
}

// Asks the solver for the clues of the question (kept in `work`).
void assumeClues(LearningBoard* board, int n) {
    for (int c = 0; c < n; ++c)
        if (work[c].given == 1) learningAssume(board, c, work[c].value - model.base[c], true);
}

// From a second board `differing` cells away from the first, closer boards
// while the solver finds them within its budget, halving the gap between
// what was found and what is known impossible: the cells that still differ
// are where the question needs another clue, not the whole board. The count
// stops at kCloserCount: a small counter keeps every question quick, and a
// board that close is what the player needs. A stop keeps the closest board
// found so far.
void closeIn(LearningBoard* board, int n, int freeCount, const int32_t* offsets, int differing,
             SearchPasses& passes, SecondSolution& out) {
    learningCountOthers(board, freeCells, freeCount, offsets, kCloserCount);
    int fewest = 1;  // no board differs in fewer cells than this
    for (int step = 0; step < kCloserSteps && fewest < differing; ++step) {
        const int aim = std::min(fewest + (differing - fewest) / 2, kCloserCount - 1);
        if (aim < fewest) return;
        assumeClues(board, n);
        learningRequireAnyOther(board, freeCells, freeCount, offsets);
        learningRequireFewerOthers(board, aim + 1);
        const int closer = learningSolveWithin(board, passes, kCloserConflicts);
        if (closer == kResultStopped) return;
        if (closer == 1) differing = readSecond(board, n, out);
        else fewest = aim + 1;  // none that close, or none found in the budget
    }
}

// The learning path; kResultSolverMissing when the rules cannot be encoded.
int learnTwo(int n, int freeCount, const int32_t* preferred, SecondSolution& out) {
    LearningBoard* board = openLearning(model, model.candidates, false);
    if (!board) return kResultSolverMissing;
    SearchPasses passes;
    int found = 0;
    if (preferred) {
        for (int c = 0; c < n; ++c)
            learningAssume(board, c, work[c].given == 1 ? work[c].value - model.base[c] : preferred[c] - model.base[c],
                           true);
        found = learningSolve(board, passes);
    }
    if (found == 0) {
        assumeClues(board, n);
        found = learningSolve(board, passes);
    }
    if (found == 1) {
        for (int c = 0; c < n; ++c) {
            firstOffsets[c] = learningValue(board, c);
            out.first[c] = model.base[c] + firstOffsets[c];
        }
        int32_t offsets[kMaxCells];
        for (int k = 0; k < freeCount; ++k) offsets[k] = firstOffsets[freeCells[k]];
        // The solver keeps to the first board where it can, so the second
        // tends to differ in few cells from the start.
        for (int c = 0; c < n; ++c) learningPrefer(board, c, firstOffsets[c]);
        assumeClues(board, n);
        learningRequireAnyOther(board, freeCells, freeCount, offsets);
        found = learningSolve(board, passes);
        if (found == 1) closeIn(board, n, freeCount, offsets, readSecond(board, n, out), passes, out);
    }
    closeLearning(board);
    return found;
}

// The search path: the first board by a free-order search trying the
// preferred values first (so a preferred board that fits is found as it
// is), then the uniqueness search freed at one cell after the other.
int searchTwo(int n, int freeCount, const int32_t* preferred, SecondSolution& out) {
    SearchPasses passes;
    if (!initialDomains(model, work, rootDomains) || !propagate(model, rootDomains, -1)) return 0;
    for (int c = 0; c < n; ++c) preferredDomains[c] = preferred ? bitOf(model, c, preferred[c]) : Domain(0);
    int found = findBoard(model, rootDomains, boardFound, nullptr, passes, preferred ? preferredDomains : nullptr);
    if (found != 1) return found;
    for (int c = 0; c < n; ++c) out.first[c] = model.base[c] + lowestBit(boardFound[c]);
    found = 0;
    for (int k = 0; k < freeCount && found == 0; ++k) {
        for (int c = 0; c < n; ++c) {
            work[c].value = work[c].given == 1 ? work[c].value : 0;
            work[c].filled = work[c].given == 1 ? 1 : 0;
        }
        found = findOtherBoard(model, work, out.first, freeCells[k], -1);
        searchBusy = 1;  // the search clears it as it ends; this job goes on
        if (found == kResultOverBudget) found = 0;
    }
    if (found == 1)
        for (int c = 0; c < n; ++c) out.second[c] = work[c].value;
    return found;
}

}  // namespace

int findSecondSolution(GameState& game, const Cell* cells, const int32_t* preferred, SecondSolution& out) {
    out = SecondSolution{};
    buildRules(game);
    const int n = boardCellCount(game);
    out.cellCount = n;
    int freeCount = 0;
    for (int c = 0; c < n; ++c) {
        work[c] = cells[c];
        work[c].given = cells[c].given == 1 ? 1 : 0;
        work[c].filled = work[c].given;
        if (!work[c].given) freeCells[freeCount++] = c;
    }
    if (n <= 0 || !buildPruneModel(game, work, false, model)) return out.result = 0;

    const int keptBusy = searchBusy;
    searchBusy = 1;
    stopRequested = 0;
    int found = learnTwo(n, freeCount, preferred, out);
    if (found == kResultSolverMissing) found = searchTwo(n, freeCount, preferred, out);
    searchBusy = keptBusy;

    if (found != 1) return out.result = found == kResultStopped ? kResultStopped : 0;
    for (int c = 0; c < n; ++c)
        if (out.first[c] != out.second[c]) out.differing[out.differingCount++] = c;
    // Never two equal boards, whatever path found them.
    return out.result = out.differingCount > 0 ? 1 : 0;
}
