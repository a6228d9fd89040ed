// The literal backtracking search, unchanged, with the three long jobs
// built on it. Only the tests compile this file.
#include "reference_search.h"

#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "game/game.h"

#include <initializer_list>

namespace {

bool isFilled(const Cell& cell) { return cell.filled != 0; }

// Checks one repeat rule over all of its members. For each filled value it counts that value's
// occurrences (same) and the empty members. Mode 0 allows at most param2 copies. Mode 1 needs
// exactly param2, so it fails on too many now or too few even if every empty cell took the value.
// Mode 2 needs at least param2. For example, with param2 = 2, a row of 2, 2, 2 and one empty cell
// fails modes 0 and 1.
bool repeatCountHolds(const Cell* cells, const Rule& rule) {
    int empty = 0;
    for (int m = 0; m < rule.memberCount; ++m) empty += isFilled(cells[rule.members[m]]) ? 0 : 1;
    for (int m = 0; m < rule.memberCount; ++m) {
        const Cell& member = cells[rule.members[m]];
        if (!isFilled(member)) continue;
        int same = 0;
        for (int n = 0; n < rule.memberCount; ++n) {
            const Cell& other = cells[rule.members[n]];
            if (isFilled(other) && other.value == member.value) ++same;
        }
        switch (rule.param1) {
            case 0:
                if (same > rule.param2) return false;
                break;
            case 1:
                if (same > rule.param2 || same + empty < rule.param2) return false;
                break;
            case 2:
                if (same + empty < rule.param2) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

// Checks that the first half of the members can still hold the same values as the second half,
// with the middle member going to the second half when the count is odd. Each value scores -1 in
// the first half and +1 in the second. Values the first half has more of need empty cells in the
// second half, and the reverse needs empty cells in the first. For example, {1,2} against
// {1,empty} leaves 2 at -1, so the deficit 1 is covered by one empty cell in the second half.
bool halvesBalance(const Cell* cells, const Rule& rule) {
    constexpr int kTracked = 50;
    int values[kTracked];
    int balance[kTracked];
    int distinct = 0;
    int half = rule.memberCount / 2;
    int emptyFirst = 0, emptySecond = 0;
    for (int m = 0; m < rule.memberCount; ++m) {
        const Cell& member = cells[rule.members[m]];
        bool second = m >= half;
        if (!isFilled(member)) {
            (second ? emptySecond : emptyFirst) += 1;
            continue;
        }
        int slot = 0;
        while (slot < distinct && values[slot] != member.value) ++slot;
        if (slot == distinct) {
            if (distinct == kTracked) continue;
            values[distinct] = member.value;
            balance[distinct] = 0;
            ++distinct;
        }
        balance[slot] += second ? 1 : -1;
    }
    int deficit = 0, surplus = 0;
    for (int v = 0; v < distinct; ++v) {
        if (balance[v] < 0) deficit -= balance[v];
        else surplus += balance[v];
    }
    return deficit <= emptySecond && surplus <= emptyFirst;
}

bool allFilled(const Cell* cells, const Rule& rule) {
    for (int m = 0; m < rule.memberCount; ++m)
        if (!isFilled(cells[rule.members[m]])) return false;
    return true;
}

// Kind 0 judges only the tested cell against the members, so givens are never compared with each
// other. Kinds 3 and 4 pass until every member is filled. Unknown kinds always pass.
bool ruleHolds(const Cell* cells, int cell, const Rule& rule) {
    switch (rule.kind) {
        case 0: {
            const Cell& tested = cells[cell];
            if (!isFilled(tested)) return true;
            int same = 0;
            for (int m = 0; m < rule.memberCount; ++m) {
                const Cell& member = cells[rule.members[m]];
                if (isFilled(member) && member.value == tested.value) ++same;
            }
            // The count includes the tested cell itself when it is a member, so param2 is the
            // total number of copies allowed.
            return same <= rule.param2;
        }
        case 1:
            return repeatCountHolds(cells, rule);
        case 2:
            return halvesBalance(cells, rule);
        case 3: {
            if (!allFilled(cells, rule)) return true;
            int64_t sum = 0;
            for (int m = 0; m < rule.memberCount; ++m) sum += cells[rule.members[m]].value;
            return compareByMode(rule.param1, truncatedRemainder(sum, rule.param3), rule.param2) != 0;
        }
        case 4: {
            if (!allFilled(cells, rule)) return true;
            // The first param3 members, capped at the member count, are summed and compared with
            // the sum of the rest.
            int addends = rule.param3 < rule.memberCount ? rule.param3 : rule.memberCount;
            int64_t addendSum = 0, rest = 0;
            for (int m = 0; m < rule.memberCount; ++m)
                (m < addends ? addendSum : rest) += cells[rule.members[m]].value;
            return compareByMode(rule.param1, addendSum, rest) != 0;
        }
        default:
            return true;
    }
}

// Clamps count into the range 0..high, so a negative stored count gives an empty candidate list.
int clampCount(int count, int high) { return count < 0 ? 0 : (count > high ? high : count); }

// Renders a progress frame at most once per frame interval of the engine clock.
void progressFrame() {
    if (engineClock() - lastFrameTime() > frameInterval()) {
        engineRenderFrame();
        lastFrameTime() = engineClock();
    }
}

// Iterative backtracking over game.searchOrder. A step of +1 tries each cell's allowed candidates
// upward from nextCandidate, and -1 tries them downward. nextCandidate records where to resume
// when the search backs into the cell. The function returns count when every cell is placed,
// kResultImpossible when backtracking passes the first cell, and kResultStopped on a stop request.
int runSearch(Game& game, Cell* cells, int count, int step) {
    searchBusy() = 1;
    stopRequested() = 0;
    // An empty board returns 0 at once and clears the busy flag.
    if (count <= 0) {
        searchBusy() = 0;
        return 0;
    }
    if (count > kMaxCells) count = kMaxCells;
    const int32_t* order = game.searchOrder;

    int i = 0;
    while (i >= 0 && i < count) {
        progressFrame();
        if (stopRequested()) {
            stopRequested() = 0;
            searchBusy() = 0;
            return kResultStopped;
        }
        const int d = order[i];
        Cell& cell = cells[d];
        // Givens are never changed. The forward walk skips them here, and the backward walk skips
        // them below.
        if (cell.given == 1) {
            ++i;
            continue;
        }
        const int listLength = clampCount(cell.candidateCount, kMaxCandidates);
        const Candidate* list = game.candidates[d];
        bool placed = false;
        if (step > 0) {
            // A negative resume point is treated as 0.
            for (int j = cell.nextCandidate < 0 ? 0 : cell.nextCandidate; j < listLength; ++j) {
                if (!list[j].allowed) continue;
                cell.value = list[j].value;
                cell.filled = 1;
                // Storing j + 1 makes a later return to this cell try the next candidate rather
                // than repeat this one.
                cell.nextCandidate = j + 1;
                if (referenceCheckCell(cells, d, game.rules, game.cellRules)) {
                    placed = true;
                    break;
                }
            }
        } else {
            // The resume point is clamped to the last listed candidate.
            int start = cell.nextCandidate > listLength - 1 ? listLength - 1 : cell.nextCandidate;
            for (int j = start; j >= 0; --j) {
                if (!list[j].allowed) continue;
                cell.value = list[j].value;
                cell.filled = 1;
                cell.nextCandidate = j - 1;
                if (referenceCheckCell(cells, d, game.rules, game.cellRules)) {
                    placed = true;
                    break;
                }
            }
        }
        if (placed) {
            ++i;
            continue;
        }
        // A cell with no fitting candidate is emptied and its resume point reset, so a fresh visit
        // after an earlier cell changes starts from the first candidate again (or the last, when
        // searching down).
        cell.filled = 0;
        cell.nextCandidate = step > 0 ? 0 : cell.candidateCount - 1;
        --i;
        while (i >= 0 && cells[order[i]].given == 1) --i;
    }
    searchBusy() = 0;
    // Success leaves i at count, so formatResult equals the number of cells searched.
    return i < 0 ? kResultImpossible : i;
}

void releaseCellGivens(Game& game) {
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) game.cells[i].given = 0;
}

}  // namespace

// cellRules[cell] holds rule indices ending at the first 0 or after kMaxCellRules entries, so rule
// 0 is never reached through this list. The function returns 1 only if every listed rule holds.
int referenceCheckCell(const Cell* cells, int cell, const Rule* rules,
                       const int32_t (*cellRules)[kMaxCellRules]) {
    const int32_t* list = cellRules[cell];
    for (int i = 0; i < kMaxCellRules && list[i] != 0; ++i) {
        if (!ruleHolds(cells, cell, rules[list[i]])) return 0;
    }
    return 1;
}

int referenceSearchUp(Game& game, Cell* cells, int count) { return runSearch(game, cells, count, +1); }

int referenceSearchDown(Game& game, Cell* cells, int count) { return runSearch(game, cells, count, -1); }

void referenceGenerateFormat(Game& game) {
    game.generating = 1;
    currentGame->startTime = static_cast<float>(engineClock());
    applySettings(game);
    buildRules(game);
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    // The candidate lists are shuffled after seeding from the clock, so each clock gives a
    // different format.
    shuffleCandidates(game, 10);
    game.formatResult = referenceSearchUp(game, game.cells, game.cellCount);
    if (game.formatResult == kResultImpossible) setMessage("not possible, try different settings");
    if (game.formatResult == kResultStopped) setMessage("manually stopped, process incomplete");
    showCells(game);
    game.generating = 0;
}

// Solves the player's board twice: an upward search from the shuffled candidates and a downward
// search on a copy starting from each cell's last candidate. Both walk the same order, so they
// reach the first and the last solution. Equal results mean the solution is unique.
void referenceSolveQuestion(Game& game) {
    game.generating = 1;
    game.solvingQuestion = 1;
    currentGame->startTime = static_cast<float>(engineClock());
    applySettings(game);
    checkBoard(game);
    // A board that breaks its rules is not searched, and its givens are released.
    if (game.errs > 0) {
        releaseCellGivens(game);
        game.generating = 0;
        game.solvingQuestion = 0;
        return;
    }
    buildRules(game);
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    shuffleCandidates(game, 10);
    for (int i = 0; i < kMaxCells; ++i) {
        game.alternateCells[i] = game.cells[i];
        game.alternateCells[i].nextCandidate = game.cells[i].candidateCount - 1;
    }
    game.formatResult = referenceSearchUp(game, game.cells, game.cellCount);
    if (game.formatResult == kResultImpossible) setMessage("not possible, try different settings");
    if (game.formatResult == kResultStopped) setMessage("manually stopped, process incomplete");
    if (game.formatResult == kResultImpossible) releaseCellGivens(game);
    if (game.formatResult > 0) {
        game.findingAlternate = 1;
        game.alternateResult = referenceSearchDown(game, game.alternateCells, game.cellCount);
        if (game.alternateResult == kResultStopped) setMessage("couldn't check for alternate solution");
        if (game.alternateResult > 0) {
            int differing = 0;
            const int cells = boardCellCount(game);
            for (int i = 0; i < cells; ++i)
                if (game.cells[i].value != game.alternateCells[i].value) ++differing;
            game.solutionDifference = differing;
        } else {
            // When the downward search fails or stops, its result code is stored in place of a
            // cell count.
            game.solutionDifference = game.alternateResult;
        }
        game.findingAlternate = 0;
    }
    showCells(game);
    game.generating = 0;
    game.solvingQuestion = 0;
    currentGame->questionSolved = 1;
}

// Visits removal positions from last to first. For each unpinned position it lets that clue go
// while keeping every clue still marked needed, then runs the up and down searches on fresh
// copies. If both complete and agree, the solution is still unique and the clue is dropped for
// good. Otherwise the clue stays, which also covers a copy with no solution at all.
void referenceReducePuzzle(Game& game) {
    game.reducing = 1;
    game.puzzleReady = 0;
    game.neededClues = 0;
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    buildRemovalOrder(game);
    const int cells = boardCellCount(game);
    // Every clue starts as needed. Dropped clues stay dropped for the later tests, so the final
    // set is minimal for this removal order.
    for (int p = 0; p < cells; ++p) game.clueNeeded[p] = 1;

    bool stopped = false;
    for (int k = cells - 1; k >= 0 && !stopped; --k) {
        game.reductionProgress = cells - k;
        // Pinned cells are skipped and keep clueNeeded at 1.
        if (currentGame->pinned[game.removalOrder[k]]) continue;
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
        const int up = referenceSearchUp(game, game.reduceCellsUp, game.cellCount);
        // If the upward search was stopped, the downward one is skipped and the stop is passed on.
        const int down = up == kResultStopped ? up : referenceSearchDown(game, game.reduceCellsDown, game.cellCount);
        if (up == kResultStopped || down == kResultStopped) {
            stopped = true;
            break;
        }
        int differ = up <= 0 || down <= 0 ? 1 : 0;
        for (int i = 0; i < cells && !differ; ++i)
            if (game.reduceCellsUp[i].value != game.reduceCellsDown[i].value) differ = 1;
        game.clueNeeded[k] = differ;
    }
    // A stop still keeps the clues decided so far, and the rest stay needed.
    if (stopped) setMessage("puzzle reduction, stopped at %d/%d", game.reductionProgress, game.cellCount);

    int needed = 0;
    for (int p = 0; p < cells; ++p) needed += game.clueNeeded[p];
    game.neededClues = needed;
    game.puzzleReady = 1;
    game.extraClues = 0;
    game.extraFraction = 0.0f;
    const int removable = game.cellCount - game.neededClues;
    // The step gives one slider unit per removable clue, or 0 when nothing is removable, so
    // showPuzzle never divides by zero.
    game.extraStep = removable > 0 ? static_cast<float>(1.0 / removable) : 0.0f;
    showPuzzle(game);
    currentGame->startTime = static_cast<float>(engineClock());
    game.reducing = 0;
}
