// The puzzle: clues are taken away from a format in a weighted random
// order for as long as the rest still has exactly one solution.
#include "engine/reduction.h"

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/propagation.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"
#include "engine/workspace.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int buildRemovalOrder(const RemovalGroup* groups, int groupCount, int total, int32_t* out) {
    constexpr int kMaxGroups = 8;
    if (groupCount > kMaxGroups) groupCount = kMaxGroups;
    // Weights below 1 (only from a file) would leave a group that can never
    // be drawn and the order could not be completed.
    int weight[kMaxGroups];
    int available = 0;
    for (int g = 0; g < groupCount; ++g) {
        int lo = groups[g].lo, hi = groups[g].hi;
        bool usable = lo >= 0 && hi <= kMaxCells && hi > lo;
        available += usable ? hi - lo : 0;
        weight[g] = groups[g].weight < 1 ? 1 : groups[g].weight;
    }
    if (total > available) total = available;
    if (total <= 0) return 0;

    int cumulative[kMaxGroups];
    int sum = 0;
    for (int g = 0; g < groupCount; ++g) {
        sum += weight[g];
        cumulative[g] = sum;
    }
    bool written[kMaxCells] = {};
    int count = 0;
    while (count < total) {
        int b = std::rand() % sum;
        int g = 0;
        while (g < groupCount && b >= cumulative[g]) ++g;
        if (g == groupCount) g = 0;
        int lo = groups[g].lo, hi = groups[g].hi;
        if (lo < 0 || hi > kMaxCells || hi <= lo) continue;
        int x = lo + std::rand() % (hi - lo);
        if (written[x]) continue;
        written[x] = true;
        out[count++] = x;
    }
    return count;
}

void buildRemovalOrder(GameState& game) {
    const int cells = boardCellCount(game);
    const RemovalGroup groups[2] = {
        {0, game.diamondCount, game.diamondWeight},
        {game.diamondCount, cells, game.octagonWeight},
    };
    buildRemovalOrder(groups, 2, cells, game.removalOrder);
}

void prepareReductionCopies(GameState& game) {
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) {
        const int count = game.cells[i].candidateCount;
        game.reduceCellsUp[i] = Cell{0, 0, 0, count, 0};
        game.reduceCellsDown[i] = Cell{0, 0, 0, count, count - 1};
    }
}

long reductionPassBudget = 200;
long reductionConflictBudget = 50;
long reductionTotalConflicts = -1;

namespace {

// The format is a board every rule passes, every value one of its cell's
// candidates, and the propagators cover every rule. Then the format is the
// only board of all its clues, and each removal keeps it the only board of
// the clues left: a test need only ask whether some board holds another
// value in the cell just freed.
bool formatIsSound(GameState& game, ReductionWorkspace& rw) {
    PruneModel& model = rw.model;
    const int cells = boardCellCount(game);
    Cell* full = game.reduceCellsUp;
    for (int i = 0; i < cells; ++i) {
        full[i] = Cell{game.cells[i].value, 0, 1, game.cells[i].candidateCount, 0};
        rw.formatValues[i] = game.cells[i].value;
    }
    if (!buildPruneModel(game, full, false, model) || model.literalRules > 0) return false;
    for (int i = 0; i < cells; ++i) {
        const int64_t offset = static_cast<int64_t>(game.cells[i].value) - model.base[i];
        if (offset < 0 || offset >= kDomainBits || !((model.candidates[i] >> offset) & 1)) return false;
        if (!checkCell(full, i, game.rules, game.cellRules)) return false;
    }
    return true;
}

// Both copies hold every clue not yet removed, except the one under test.
void placeClues(GameState& game, int k) {
    const int cells = boardCellCount(game);
    prepareReductionCopies(game);
    for (int p = 0; p < cells; ++p) {
        if (!game.clueNeeded[p] || p == k) continue;
        const int c = game.removalOrder[p];
        for (Cell* copy : {&game.reduceCellsUp[c], &game.reduceCellsDown[c]}) {
            copy->value = game.cells[c].value;
            copy->given = 1;
            copy->filled = 1;
        }
    }
}

// The searches' verdict: the first and the last board in the search order
// differ, or there is none. Returns 1 needed, 0 removable, or stopped.
int clueNeededBySearches(GameState& game, EngineWorkspace& ws) {
    const int cells = boardCellCount(game);
    const int up = searchUp(game, game.reduceCellsUp, game.cellCount, ws);
    const int down = up == kResultStopped ? up : searchDown(game, game.reduceCellsDown, game.cellCount, ws);
    if (up == kResultStopped || down == kResultStopped) return kResultStopped;
    // A board whose format breaks its own rules (a damaged file) keeps
    // every clue the searches cannot confirm.
    int differ = up <= 0 || down <= 0 ? 1 : 0;
    for (int i = 0; i < cells && !differ; ++i)
        if (game.reduceCellsUp[i].value != game.reduceCellsDown[i].value) differ = 1;
    return differ;
}

// The solver's conflicts the next question may spend: its own share, held
// to what is left of the reduction's whole budget (-1: no limit).
long conflictsForNextQuestion(const ReductionWorkspace& rw) {
    const long used = learningConflicts(rw.learning);
    long allowed = reductionConflictBudget;
    if (reductionTotalConflicts >= 0) {
        const long left = reductionTotalConflicts > used ? reductionTotalConflicts - used : 0;
        allowed = allowed < 0 || left < allowed ? left : allowed;
    }
    return allowed;
}

// The same verdict for a sound format: needed exactly when another board
// holds a different value in the freed cell. A question neither the
// propagation search nor the solver settles within its budget is left open
// and keeps its clue, so the puzzle keeps exactly one solution. Both copies
// end on a board of the clues, the format in the upward one.
int clueNeededByOtherBoard(GameState& game, int cell, EngineWorkspace& ws) {
    ReductionWorkspace& rw = ws.reduction;
    const int cells = boardCellCount(game);
    const bool learn = searchMethod != kMethodPropagation;
    int found = kResultOverBudget;
    if (searchMethod != kMethodLearning || !learn)
        found = findOtherBoard(rw.model, game.reduceCellsDown, rw.formatValues, cell,
                               learn ? reductionPassBudget : -1, ws);
    if (found == kResultOverBudget)
        found = learnOtherBoard(rw.learning, rw.model, game.reduceCellsDown, rw.formatValues, cell, rw.lastingClues,
                                conflictsForNextQuestion(rw), ws);
    // Without the solver the propagation search answers alone, exactly: no
    // other budget stands in for the solver's.
    if (found == kResultSolverMissing)
        found = findOtherBoard(rw.model, game.reduceCellsDown, rw.formatValues, cell, -1, ws);
    if (found == kResultStopped) return kResultStopped;
    if (found == kResultOverBudget) found = 1;  // undecided: the clue stays
    for (int i = 0; i < cells; ++i) {
        game.reduceCellsUp[i].value = game.cells[i].value;
        game.reduceCellsUp[i].filled = 1;
        if (!found) {
            game.reduceCellsDown[i].value = game.cells[i].value;
            game.reduceCellsDown[i].filled = 1;
        }
    }
    return found;
}

}  // namespace

void reducePuzzle(GameBoard& game, EngineWorkspace& ws) {
    ReductionWorkspace& rw = ws.reduction;
    game.reducing = 1;
    game.puzzleReady = 0;
    game.neededClues = 0;
    // The order of the last generation is the one wanted, but a loaded slot
    // or level brings a board the order was not built for; the same
    // settings give the same order, so building it again costs nothing else.
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    buildRemovalOrder(game);
    const int cells = boardCellCount(game);
    for (int p = 0; p < cells; ++p) game.clueNeeded[p] = 1;
    const bool sound = searchMethod != kMethodLiteral && formatIsSound(game, rw);

    // Clues already examined and kept, and pinned ones, stay to the end.
    for (int c = 0; c < cells; ++c) rw.lastingClues[c] = game.pinned[c] ? 1 : 0;
    bool stopped = false;
    for (int k = cells - 1; k >= 0 && !stopped; --k) {
        game.reductionProgress = cells - k;
        if (game.pinned[game.removalOrder[k]]) continue;
        placeClues(game, k);
        const int needed =
            sound ? clueNeededByOtherBoard(game, game.removalOrder[k], ws) : clueNeededBySearches(game, ws);
        if (needed == kResultStopped) {
            stopped = true;
            break;
        }
        game.clueNeeded[k] = needed;
        rw.lastingClues[game.removalOrder[k]] = needed;
    }
    closeLearning(rw.learning);
    rw.learning = nullptr;
    if (stopped) setMessage(game, "puzzle reduction, stopped at %d/%d", game.reductionProgress, game.cellCount);

    int needed = 0;
    for (int p = 0; p < cells; ++p) needed += game.clueNeeded[p];
    game.neededClues = needed;
    game.puzzleReady = 1;
    game.extraClues = 0;
    game.extraFraction = 0.0f;
    // With every clue needed (all pinned) nothing can be added back; a zero
    // step keeps the slider at 0 instead of dividing by zero.
    const int removable = game.cellCount - game.neededClues;
    game.extraStep = removable > 0 ? static_cast<float>(1.0 / removable) : 0.0f;
    showPuzzle(game);
    game.startTime = static_cast<float>(engineClock());
    game.reducing = 0;
}

int showPuzzle(GameBoard& game) {
    if (!game.puzzleReady) {
        std::printf("\ncreate question first.");
        std::fflush(stdout);
        return 0;
    }
    game.errs = -1;
    wipeGrids(game);
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) game.cells[i].given = 0;

    const int removable = game.cellCount - game.neededClues;
    if (game.extraClues > removable) game.extraClues = removable;
    if (game.extraClues < 0) game.extraClues = 0;
    game.extraFraction = static_cast<float>(game.extraClues) * game.extraStep;

    int shownExtra = 0;
    for (int p = 0; p < cells; ++p) {
        if (!game.clueNeeded[p]) {
            if (shownExtra >= game.extraClues) continue;
            ++shownExtra;
        }
        const int c = game.removalOrder[p];
        if (c < 0 || c >= cells) continue;
        game.cells[c].given = 1;
        if (GridEntry* entry = boardEntry(game, c))
            *entry = GridEntry{game.cells[c].value, game.cells[c].filled, 1, 0};
    }
    return shownExtra;
}

int reduceFormat(GameBoard& game, EngineWorkspace& ws) {
    if (game.formatResult <= 0) {
        setMessage(game, "create format first!");
        return 0;
    }
    reducePuzzle(game, ws);
    return 1;
}

int stepExtraClues(GameBoard& game, int delta) {
    if (!game.puzzleReady) {
        setMessage(game, "create puzzle first!");
        return 0;
    }
    if (delta < 0) {
        if (game.extraClues <= 0) return 0;
        game.extraClues -= 1;
    } else {
        if (game.neededClues + game.extraClues >= game.cellCount) return 0;
        game.extraClues += 1;
    }
    showPuzzle(game);
    return 1;
}

int setExtraFraction(GameBoard& game, double fraction) {
    if (!game.puzzleReady) {
        setMessage(game, "create puzzle first!");
        return 0;
    }
    // Left of the slider (or no pointer at all) shows no extra clue.
    if (!(fraction > 0.0)) fraction = 0.0;
    game.extraFraction = static_cast<float>(fraction);
    float clues = game.extraStep > 0.0f ? game.extraFraction / game.extraStep : 0.0f;
    // The right end and beyond mean every removable clue: 1 / step rounds
    // to just below the clue count for many boards. The count is held to
    // the board before it becomes an int; showPuzzle then holds it to the
    // removable clues.
    if (fraction >= 1.0 || !(clues < static_cast<float>(kMaxCells))) clues = static_cast<float>(kMaxCells);
    game.extraClues = static_cast<int>(clues);
    showPuzzle(game);
    return 1;
}
