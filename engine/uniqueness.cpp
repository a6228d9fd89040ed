// A depth-first search over the cells with the fewest values left: each
// branch fixes one cell and propagates, and a cell with one value left
// needs no branch at all.
#include "engine/uniqueness.h"

#include "engine/search.h"
#include "engine/workspace.h"

#include <cstring>

namespace {

struct Branch {
    int cell;
    Domain untried;
};

// The open cell with the fewest values for the failures its rules have
// seen; diamonds first on a tie, since their values fix the octagons' sums.
int branchCell(const PruneModel& model, const Domain* domains) {
    int best = -1;
    int64_t bestSize = 0, bestWeight = 1;
    for (int c = 0; c < model.cellCount; ++c) {
        if (isSingleton(domains[c])) continue;
        const int64_t size = bitCount(domains[c]);
        int64_t weight = 0;
        for (int k = 0; k < model.cellPropCount[c]; ++k) weight += model.failures[model.cellProps[c][k]];
        if (weight < 1) weight = 1;
        if (best < 0 || size * bestWeight < bestSize * weight) {
            best = c;
            bestSize = size;
            bestWeight = weight;
        }
    }
    return best;
}

}  // namespace

int findBoard(const PruneModel& model, const Domain* start, Domain* board, Cell* shown, SearchPasses& passes,
              const Domain* preferred, EngineWorkspace& ws) {
    Domain (&levels)[kMaxCells + 1][kMaxCells] = ws.uniqueness.levels;
    const int n = model.cellCount;
    const size_t levelBytes = sizeof(Domain) * static_cast<size_t>(n);
    Branch stack[kMaxCells + 1];
    int depth = 0;
    std::memcpy(levels[0], start, levelBytes);
    stack[0].cell = branchCell(model, levels[0]);
    stack[0].untried = stack[0].cell >= 0 ? levels[0][stack[0].cell] : 0;
    int result = 0;
    for (;;) {
        if (passes.drawFrameAndTakeStop()) {
            result = kResultStopped;
            break;
        }
        if (passes.overBudget()) {
            result = kResultOverBudget;
            break;
        }
        Branch& branch = stack[depth];
        if (branch.cell < 0) {
            // Every cell has one value left: a board.
            std::memcpy(board, levels[depth], levelBytes);
            result = 1;
            break;
        }
        if (branch.untried == 0) {
            if (shown && !model.given[branch.cell]) shown[branch.cell].filled = 0;
            if (depth == 0) break;
            --depth;
            continue;
        }
        const Domain first = preferred ? branch.untried & preferred[branch.cell] : 0;
        const int offset = lowestBit(first ? first : branch.untried);
        branch.untried &= ~(static_cast<Domain>(1) << offset);
        Domain* next = levels[depth + 1];
        std::memcpy(next, levels[depth], levelBytes);
        next[branch.cell] = static_cast<Domain>(1) << offset;
        if (shown) {
            // The board on show follows the branch being tried.
            shown[branch.cell].value = model.base[branch.cell] + offset;
            shown[branch.cell].filled = 1;
        }
        if (!propagate(model, next, branch.cell, ws.propagation)) continue;
        ++depth;
        stack[depth].cell = branchCell(model, next);
        stack[depth].untried = stack[depth].cell >= 0 ? next[stack[depth].cell] : 0;
    }
    if (shown && result != 1) {
        for (int c = 0; c < n; ++c)
            if (!model.given[c]) shown[c].filled = 0;
    }
    return result;
}

int findOtherBoard(PruneModel& model, Cell* cells, const int32_t* format, int freedCell, long budget,
                   EngineWorkspace& ws) {
    UniquenessWorkspace& u = ws.uniqueness;
    const int excludedValue = format[freedCell];
    const SearchBusyScope busy(ws.control);
    ws.control.stopRequested = 0;
    const int n = model.cellCount;
    for (int c = 0; c < n; ++c) model.given[c] = cells[c].given == 1;
    SearchPasses passes(ws.control);
    passes.budget = budget;
    // One pass at least, as every search makes: a test settled by the
    // clues alone still draws its frame and hears the stop.
    if (passes.drawFrameAndTakeStop()) return kResultStopped;
    bool ok = initialDomains(model, cells, u.rootDomains);
    if (ok && freedCell >= 0 && freedCell < n) {
        const int64_t offset = static_cast<int64_t>(excludedValue) - model.base[freedCell];
        if (offset >= 0 && offset < kDomainBits) u.rootDomains[freedCell] &= ~(static_cast<Domain>(1) << offset);
        ok = u.rootDomains[freedCell] != 0;
    }
    ok = ok && propagate(model, u.rootDomains, -1, ws.propagation);
    // Another board mostly agrees with the format: a swap of a few values
    // somewhere around the freed cell. Trying the format's values first
    // finds such a board long before a blind search would.
    for (int c = 0; c < n; ++c) {
        const int64_t offset = static_cast<int64_t>(format[c]) - model.base[c];
        u.formatDomains[c] = offset >= 0 && offset < kDomainBits ? static_cast<Domain>(1) << offset : 0;
    }
    const int result = ok ? findBoard(model, u.rootDomains, u.boardFound, cells, passes, u.formatDomains, ws) : 0;
    if (result == 1) {
        for (int c = 0; c < n; ++c) {
            cells[c].value = model.base[c] + lowestBit(u.boardFound[c]);
            cells[c].filled = 1;
        }
    } else if (result == 0 || result == kResultOverBudget) {
        for (int c = 0; c < n; ++c)
            if (!cells[c].given) cells[c].filled = 0;
    }
    return result;
}

int learnOtherBoard(LearningBoard*& board, const PruneModel& model, Cell* cells, const int32_t* format, int freedCell,
                    const int32_t* lasting, long conflicts, EngineWorkspace& ws) {
    int32_t* fixedOnBoard = ws.uniqueness.fixedOnBoard;
    const SearchBusyScope busy(ws.control);
    ws.control.stopRequested = 0;
    const int n = model.cellCount;
    SearchPasses passes(ws.control);
    if (passes.drawFrameAndTakeStop()) return kResultStopped;
    if (!board) {
        board = openLearning(model, model.candidates, false, ws.control);
        if (!board) return kResultSolverMissing;
        // Another board mostly agrees with the format, as above.
        for (int c = 0; c < n; ++c) learningPrefer(board, c, format[c] - model.base[c]);
        for (int c = 0; c < n; ++c) fixedOnBoard[c] = 0;
    }
    for (int c = 0; c < n; ++c) {
        if (cells[c].given != 1 || fixedOnBoard[c]) continue;
        // A clue every later question keeps becomes part of the board, which
        // the solver can then simplify for good.
        if (lasting && lasting[c]) {
            learningFix(board, c, cells[c].value - model.base[c]);
            fixedOnBoard[c] = 1;
        } else {
            learningAssume(board, c, cells[c].value - model.base[c], true);
        }
    }
    learningAssume(board, freedCell, format[freedCell] - model.base[freedCell], false);
    const int result = conflicts < 0 ? learningSolve(board, passes)
                                     : learningSolveWithin(board, passes, static_cast<int>(conflicts));
    for (int c = 0; c < n; ++c) {
        if (cells[c].given == 1) continue;
        cells[c].filled = result == 1 ? 1 : 0;
        if (result == 1) cells[c].value = model.base[c] + learningValue(board, c);
    }
    return result;
}
