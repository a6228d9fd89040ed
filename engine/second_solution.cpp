// Two boards from the learning solver: the first (the preferred one when it
// fits), then any board that differs from it in at least one free cell,
// asked as one question. Without the learning solver (rules it cannot
// encode) the uniqueness search asks cell by cell instead.
#include "engine/second_solution.h"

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

// The learning path; -3 when the rules cannot be encoded.
int learnTwo(int n, int freeCount, const int32_t* preferred, SecondSolution& out) {
    LearningBoard* board = openLearning(model, model.candidates, false);
    if (!board) return kResultOverBudget;
    SearchPasses passes;
    const auto assumeClues = [&] {
        for (int c = 0; c < n; ++c)
            if (work[c].given == 1) learningAssume(board, c, work[c].value - model.base[c], true);
    };
    int found = 0;
    if (preferred) {
        for (int c = 0; c < n; ++c)
            learningAssume(board, c, work[c].given == 1 ? work[c].value - model.base[c] : preferred[c] - model.base[c],
                           true);
        found = learningSolve(board, passes);
    }
    if (found == 0) {
        assumeClues();
        found = learningSolve(board, passes);
    }
    if (found == 1) {
        for (int c = 0; c < n; ++c) {
            firstOffsets[c] = learningValue(board, c);
            out.first[c] = model.base[c] + firstOffsets[c];
        }
        int32_t offsets[kMaxCells];
        for (int k = 0; k < freeCount; ++k) offsets[k] = firstOffsets[freeCells[k]];
        assumeClues();
        learningRequireAnyOther(board, freeCells, freeCount, offsets);
        found = learningSolve(board, passes);
        if (found == 1)
            for (int c = 0; c < n; ++c) out.second[c] = model.base[c] + learningValue(board, c);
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
    if (found == kResultOverBudget) found = searchTwo(n, freeCount, preferred, out);
    searchBusy = keptBusy;

    if (found != 1) return out.result = found == kResultStopped ? kResultStopped : 0;
    for (int c = 0; c < n; ++c)
        if (out.first[c] != out.second[c]) out.differing[out.differingCount++] = c;
    // Never two equal boards, whatever path found them.
    return out.result = out.differingCount > 0 ? 1 : 0;
}
