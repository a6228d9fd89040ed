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
#include "engine/workspace.h"

namespace {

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
int readSecond(LearningBoard* board, int n, const SecondSolutionWorkspace& sw, SecondSolution& out) {
    const PruneModel& model = sw.model;
    int differing = 0;
    for (int c = 0; c < n; ++c) {
        out.second[c] = model.base[c] + learningValue(board, c);
        differing += out.second[c] != out.first[c];
    }
    return differing;
}

// Asks the solver for the clues of the question (kept in `work`).
void assumeClues(LearningBoard* board, int n, const SecondSolutionWorkspace& sw) {
    for (int c = 0; c < n; ++c)
        if (sw.work[c].given == 1) learningAssume(board, c, sw.work[c].value - sw.model.base[c], true);
}

// From a second board `differing` cells away from the first, closer boards
// while the solver finds them within its budget, halving the gap between
// what was found and what is known impossible: the cells that still differ
// are where the question needs another clue, not the whole board. The count
// stops at kCloserCount: a small counter keeps every question quick, and a
// board that close is what the player needs. A stop keeps the closest board
// found so far.
void closeIn(LearningBoard* board, int n, int freeCount, const int32_t* offsets, int differing,
             SearchPasses& passes, const SecondSolutionWorkspace& sw, SecondSolution& out) {
    learningCountOthers(board, sw.freeCells, freeCount, offsets, kCloserCount);
    int fewest = 1;  // no board differs in fewer cells than this
    for (int step = 0; step < kCloserSteps && fewest < differing; ++step) {
        const int aim = std::min(fewest + (differing - fewest) / 2, kCloserCount - 1);
        if (aim < fewest) return;
        assumeClues(board, n, sw);
        learningRequireAnyOther(board, sw.freeCells, freeCount, offsets);
        learningRequireFewerOthers(board, aim + 1);
        const int closer = learningSolveWithin(board, passes, kCloserConflicts);
        if (closer == kResultStopped) return;
        if (closer == 1) differing = readSecond(board, n, sw, out);
        else fewest = aim + 1;  // none that close, or none found in the budget
    }
}

// The learning path; kResultSolverMissing when the rules cannot be encoded.
int learnTwo(int n, int freeCount, const int32_t* preferred, SecondSolutionWorkspace& sw, SearchControl& control,
             SecondSolution& out) {
    const PruneModel& model = sw.model;
    LearningBoard* board = openLearning(model, model.candidates, false, control);
    if (!board) return kResultSolverMissing;
    SearchPasses passes(control);
    int found = 0;
    if (preferred) {
        for (int c = 0; c < n; ++c) {
            const int32_t value = sw.work[c].given == 1 ? sw.work[c].value : preferred[c];
            learningAssume(board, c, value - model.base[c], true);
        }
        found = learningSolve(board, passes);
    }
    if (found == 0) {
        assumeClues(board, n, sw);
        found = learningSolve(board, passes);
    }
    if (found == 1) {
        for (int c = 0; c < n; ++c) {
            sw.firstOffsets[c] = learningValue(board, c);
            out.first[c] = model.base[c] + sw.firstOffsets[c];
        }
        int32_t offsets[kMaxCells];
        for (int k = 0; k < freeCount; ++k) offsets[k] = sw.firstOffsets[sw.freeCells[k]];
        // The solver keeps to the first board where it can, so the second
        // tends to differ in few cells from the start.
        for (int c = 0; c < n; ++c) learningPrefer(board, c, sw.firstOffsets[c]);
        assumeClues(board, n, sw);
        learningRequireAnyOther(board, sw.freeCells, freeCount, offsets);
        found = learningSolve(board, passes);
        if (found == 1) closeIn(board, n, freeCount, offsets, readSecond(board, n, sw, out), passes, sw, out);
    }
    closeLearning(board);
    return found;
}

// The search path: the first board by a free-order search trying the
// preferred values first (so a preferred board that fits is found as it
// is), then the uniqueness search freed at one cell after the other.
int searchTwo(int n, int freeCount, const int32_t* preferred, EngineWorkspace& ws, SecondSolution& out) {
    SecondSolutionWorkspace& sw = ws.secondSolution;
    PruneModel& model = sw.model;
    SearchPasses passes(ws.control);
    if (!initialDomains(model, sw.work, sw.rootDomains) || !propagate(model, sw.rootDomains, -1, ws.propagation))
        return 0;
    for (int c = 0; c < n; ++c) sw.preferredDomains[c] = preferred ? bitOf(model, c, preferred[c]) : Domain(0);
    const Domain* first = preferred ? sw.preferredDomains : nullptr;
    int found = findBoard(model, sw.rootDomains, sw.boardFound, nullptr, passes, first, ws);
    if (found != 1) return found;
    for (int c = 0; c < n; ++c) out.first[c] = model.base[c] + lowestBit(sw.boardFound[c]);
    found = 0;
    for (int k = 0; k < freeCount && found == 0; ++k) {
        for (int c = 0; c < n; ++c) {
            sw.work[c].value = sw.work[c].given == 1 ? sw.work[c].value : 0;
            sw.work[c].filled = sw.work[c].given == 1 ? 1 : 0;
        }
        found = findOtherBoard(model, sw.work, out.first, sw.freeCells[k], -1, ws);
        if (found == kResultOverBudget) found = 0;
    }
    if (found == 1)
        for (int c = 0; c < n; ++c) out.second[c] = sw.work[c].value;
    return found;
}

}  // namespace

int findSecondSolution(GameState& game, const Cell* cells, const int32_t* preferred, SecondSolution& out,
                       EngineWorkspace& ws) {
    SecondSolutionWorkspace& sw = ws.secondSolution;
    out = SecondSolution{};
    buildRules(game);
    const int n = boardCellCount(game);
    out.cellCount = n;
    int freeCount = 0;
    for (int c = 0; c < n; ++c) {
        sw.work[c] = cells[c];
        sw.work[c].given = cells[c].given == 1 ? 1 : 0;
        sw.work[c].filled = sw.work[c].given;
        if (!sw.work[c].given) sw.freeCells[freeCount++] = c;
    }
    if (n <= 0 || !buildPruneModel(game, sw.work, false, sw.model)) return out.result = 0;

    int found;
    {
        const SearchBusyScope busy(ws.control);
        ws.control.stopRequested = 0;
        found = learnTwo(n, freeCount, preferred, sw, ws.control, out);
        if (found == kResultSolverMissing) found = searchTwo(n, freeCount, preferred, ws, out);
    }

    if (found != 1) return out.result = found == kResultStopped ? kResultStopped : 0;
    for (int c = 0; c < n; ++c)
        if (out.first[c] != out.second[c]) out.differing[out.differingCount++] = c;
    // Never two equal boards, whatever path found them.
    return out.result = out.differingCount > 0 ? 1 : 0;
}
