// The backtracking search shared by generate, solve and reduce, its visiting
// orders, the shuffled candidate lists, and the format generator.
//
// Re-entrancy: a long search calls SearchPasses::drawFrameAndTakeStop, which
// draws a progress frame through the game's hook, and the frame handles the
// window's pending events. So the game's input callbacks run in the middle
// of a search, on the same stack. What keeps that safe: searchBusy is set for
// the whole search (by a SearchBusyScope), and while it is, the callbacks
// only ask it to stop (stopRequested: Escape, "stop", closing the window),
// open or close the help page, hide the numbers, minimise, or move and fit
// the board's view; they never start a second search, change settings or
// touch the board's cells. The search reads stopRequested back at its next
// pass.
// Nothing in the engine holds a pointer into the interface across a frame.
#include "engine/search.h"

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/learning.h"
#include "engine/propagation.h"
#include "engine/rules.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"
#include "engine/workspace.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// A walk that finds its board in order does so long before this; one that
// does not can spend ages in a dead end the free search leaves at once.
long orderedWalkPasses = 2000;
int searchMethod = kMethodHybrid;
long formatConflictBudget = 2000;
// Conflicts the seeded preferences lead a format's first board before the
// solver is left to its own search.
constexpr int kSeededConflicts = 500;

namespace {

constexpr int kShufflePasses = 10;
constexpr int kDefaultOrderMode = 4;

int clampCount(int count, int high) { return count < 0 ? 0 : (count > high ? high : count); }

// The literal search: every candidate placed and tested with the rules of
// its cell. Runs when the board is beyond what the pruning model holds.
int literalSearch(GameState& game, Cell* cells, int count, int step, SearchControl& control) {
    const int32_t* order = game.searchOrder;
    SearchPasses passes(control);
    int i = 0;
    while (i >= 0 && i < count) {
        if (passes.drawFrameAndTakeStop()) return kResultStopped;
        const int d = order[i];
        Cell& cell = cells[d];
        if (cell.given == 1) {
            ++i;
            continue;
        }
        const int listLength = clampCount(cell.candidateCount, kMaxCandidates);
        const Candidate* list = game.candidates[d];
        bool placed = false;
        if (step > 0) {
            for (int j = cell.nextCandidate < 0 ? 0 : cell.nextCandidate; j < listLength; ++j) {
                if (!list[j].allowed) continue;
                cell.value = list[j].value;
                cell.filled = 1;
                cell.nextCandidate = j + 1;
                if (checkCell(cells, d, game.rules, game.cellRules)) {
                    placed = true;
                    break;
                }
            }
        } else {
            int start = cell.nextCandidate > listLength - 1 ? listLength - 1 : cell.nextCandidate;
            for (int j = start; j >= 0; --j) {
                if (!list[j].allowed) continue;
                cell.value = list[j].value;
                cell.filled = 1;
                cell.nextCandidate = j - 1;
                if (checkCell(cells, d, game.rules, game.cellRules)) {
                    placed = true;
                    break;
                }
            }
        }
        if (placed) {
            ++i;
            continue;
        }
        // Exhausted: empty the cell, rewind its cursor and step back past givens.
        cell.filled = 0;
        cell.nextCandidate = step > 0 ? 0 : cell.candidateCount - 1;
        --i;
        while (i >= 0 && cells[order[i]].given == 1) --i;
    }
    return i < 0 ? kResultImpossible : i;
}

// The pruning search needs a board it can model: the order visits every
// cell once, and every free cell is empty with its cursor at the start of
// its walk (as every caller leaves it), so the two searches visit the
// same cells.
bool prunable(const GameState& game, const Cell* cells, int count, int step) {
    if (count != boardCellCount(game)) return false;
    bool seen[kMaxCells] = {};
    for (int i = 0; i < count; ++i) {
        const int d = game.searchOrder[i];
        if (d < 0 || d >= count || seen[d]) return false;
        seen[d] = true;
        const Cell& cell = cells[d];
        if (cell.candidateCount < 0 || cell.candidateCount > kMaxCandidates) return false;
        if (cell.given == 1) continue;
        if (cell.given != 0 || cell.filled != 0) return false;
        if (cell.nextCandidate != (step > 0 ? 0 : cell.candidateCount - 1)) return false;
    }
    return true;
}

// Position of `offset` in the cell's walk, or -1.
int walkIndex(const GameState& game, const PruneModel& model, const Cell& cell, int d, int offset, int step) {
    for (int j = step > 0 ? 0 : cell.candidateCount - 1; step > 0 ? j < cell.candidateCount : j >= 0; j += step) {
        const Candidate& candidate = game.candidates[d][j];
        if (candidate.allowed && candidate.value - model.base[d] == offset) return j;
    }
    return -1;
}

// The first board of the walk found without walking: any board is looked
// for freely; then, cell by cell in visiting order, the board is traded for
// one that holds a value earlier in the cell's walk, until none does, and
// that value stays. The result is the board the walk would reach first.
int firstBoardInOrder(GameState& game, Cell* cells, int count, int step, const Domain* root, SearchPasses& passes,
                      EngineWorkspace& ws) {
    SearchWorkspace& sw = ws.search;
    const PruneModel& model = sw.model;
    const size_t bytes = sizeof(Domain) * static_cast<size_t>(count);
    std::memcpy(sw.lexDomains, root, bytes);
    const int found = findBoard(model, sw.lexDomains, sw.witness, nullptr, passes, nullptr, ws);
    if (found != 1) return found == 0 ? kResultImpossible : kResultStopped;
    for (int i = 0; i < count; ++i) {
        const int d = game.searchOrder[i];
        Cell& cell = cells[d];
        if (cell.given == 1) continue;
        if (passes.drawFrameAndTakeStop()) return kResultStopped;
        for (;;) {
            const int wanted = lowestBit(sw.witness[d]);
            Domain earlier = 0;
            for (int j = step > 0 ? 0 : cell.candidateCount - 1; step > 0 ? j < cell.candidateCount : j >= 0; j += step) {
                const Candidate& candidate = game.candidates[d][j];
                if (!candidate.allowed) continue;
                const int offset = candidate.value - model.base[d];
                if (offset == wanted) break;
                if (offset >= 0 && offset < kDomainBits) earlier |= static_cast<Domain>(1) << offset;
            }
            earlier &= sw.lexDomains[d];
            if (earlier == 0) break;
            std::memcpy(sw.lexTrial, sw.lexDomains, bytes);
            sw.lexTrial[d] = earlier;
            if (!propagate(model, sw.lexTrial, d, ws.propagation)) break;
            const int better = findBoard(model, sw.lexTrial, sw.earlierWitness, nullptr, passes, sw.witness, ws);
            if (better == kResultStopped) return kResultStopped;
            if (better == 0) break;
            std::memcpy(sw.witness, sw.earlierWitness, bytes);
        }
        const int offset = lowestBit(sw.witness[d]);
        cell.value = model.base[d] + offset;
        cell.filled = 1;
        cell.nextCandidate = walkIndex(game, model, cell, d, offset, step) + step;
        sw.lexDomains[d] = sw.witness[d];
        // The witness holds this value and is a board, so nothing here fails.
        propagate(model, sw.lexDomains, d, ws.propagation);
    }
    return count;
}

// The same first board with the learning solver as the oracle: one board
// of the solver's choosing, then cell by cell in visiting order the solver
// is asked for a board with a value earlier in the cell's walk, until it
// finds none; the value stays, fixed for every later question. Values it
// proved hopeless under the fixed prefix stay excluded.
// With `refineConflicts` at 0 or more, the walk towards the first board
// may spend that many conflicts in all; past them the board the solver
// holds is taken as it is. It is a board of the rules all the same, and
// as the solver tries each cell's first value of the shuffled walk first,
// the seed still makes it.
int learnedBoardInOrder(GameState& game, Cell* cells, int count, int step, const Domain* root, SearchPasses& passes,
                        long refineConflicts, SearchWorkspace& sw) {
    const PruneModel& model = sw.model;
    int32_t* order = game.searchOrder;
    // The solver tries each cell's first value in the walk first.
    auto preferFirstValues = [&](LearningBoard* opened) {
        for (int i = 0; i < count; ++i) {
            const int d = order[i];
            const Cell& cell = cells[d];
            if (cell.given == 1) continue;
            for (int j = step > 0 ? 0 : cell.candidateCount - 1; step > 0 ? j < cell.candidateCount : j >= 0; j += step) {
                const Candidate& candidate = game.candidates[d][j];
                const int offset = candidate.value - model.base[d];
                if (!candidate.allowed || offset < 0 || offset >= kDomainBits || !((root[d] >> offset) & 1)) continue;
                learningPrefer(opened, d, offset);
                break;
            }
        }
    };
    // Seeded preferences make the board only where the search may take the
    // solver's own; the exact walk needs no such help.
    LearningBoard* board = openLearning(model, root, true, refineConflicts >= 0, passes.control);
    if (!board) return kResultSolverMissing;
    preferFirstValues(board);
    int result;
    if (refineConflicts < 0) {
        result = learningSolve(board, passes);
    } else {
        // The seeded values lead for a while. Where they lead nowhere (the
        // solver keeps to them at every decision), a fresh solver left to
        // its own choices finds a board; the walk towards the first board
        // below still follows the seed.
        result = learningSolveWithin(board, passes, kSeededConflicts);
        if (result == kResultOverBudget) {
            closeLearning(board);
            board = openLearning(model, root, true, false, passes.control);
            if (!board) return kResultSolverMissing;
            result = learningSolve(board, passes);
        }
    }
    int32_t* witness = sw.learnedWitness;
    auto readWitness = [&] {
        for (int c = 0; c < count; ++c) witness[c] = learningValue(board, c);
    };
    if (result == 1) readWitness();
    const long refineStart = learningConflicts(board);
    bool refining = true;
    for (int i = 0; i < count && result == 1; ++i) {
        const int d = order[i];
        Cell& cell = cells[d];
        if (cell.given == 1) continue;
        if (passes.drawFrameAndTakeStop()) {
            result = kResultStopped;
            break;
        }
        while (refining) {
            Domain earlier = 0;
            for (int j = step > 0 ? 0 : cell.candidateCount - 1; step > 0 ? j < cell.candidateCount : j >= 0; j += step) {
                const Candidate& candidate = game.candidates[d][j];
                if (!candidate.allowed) continue;
                const int offset = candidate.value - model.base[d];
                if (offset == witness[d]) break;
                if (offset >= 0 && offset < kDomainBits) earlier |= static_cast<Domain>(1) << offset;
            }
            earlier &= root[d];
            if (!earlier) break;
            learningRequireOneOf(board, d, earlier);
            int better;
            if (refineConflicts < 0) {
                better = learningSolve(board, passes);
            } else {
                const long left = refineConflicts - (learningConflicts(board) - refineStart);
                better = left > 0 ? learningSolveWithin(board, passes, static_cast<int>(left)) : kResultOverBudget;
            }
            if (better == kResultStopped) {
                result = kResultStopped;
                break;
            }
            if (better == kResultOverBudget) {
                // The witness stays: no more questions, every later cell
                // takes its value from it.
                refining = false;
                break;
            }
            if (better == 0) {
                for (Domain rest = earlier; rest; rest = clearLowest(rest)) learningExclude(board, d, lowestBit(rest));
                break;
            }
            readWitness();
        }
        if (result != 1) break;
        if (refining) learningFix(board, d, witness[d]);
        cell.value = model.base[d] + witness[d];
        cell.filled = 1;
        cell.nextCandidate = walkIndex(game, model, cell, d, witness[d], step) + step;
    }
    closeLearning(board);
    if (result == 1) return count;
    return result == 0 ? kResultImpossible : result;
}

// Where the ordered walk stalls: the learning solver unless the method
// forbids it; then the free propagation search.
int boardInOrder(GameState& game, Cell* cells, int count, int step, const Domain* root, SearchPasses& passes,
                 long refineConflicts, EngineWorkspace& ws) {
    if (searchMethod != kMethodPropagation) {
        const int result = learnedBoardInOrder(game, cells, count, step, root, passes, refineConflicts, ws.search);
        if (result != kResultSolverMissing) return result;
    }
    return firstBoardInOrder(game, cells, count, step, root, passes, ws);
}

// The same walk as the literal search, through the same candidates in the
// same order, but a candidate the propagators have already ruled out is not
// placed, and each placement takes away what it rules out further on.
// Both walks reach the same boards; this one skips the dead ends.
int pruningSearch(GameState& game, Cell* cells, int count, int step, long refineConflicts, bool& modelled,
                  EngineWorkspace& ws) {
    modelled = false;
    if (!prunable(game, cells, count, step)) return 0;
    PruneModel& model = ws.search.model;
    Domain (&searchLevels)[kMaxCells + 1][kMaxCells] = ws.search.levels;
    if (!buildPruneModel(game, cells, true, model)) return 0;
    if (!initialDomains(model, cells, searchLevels[0])) return 0;
    modelled = true;
    const int32_t* order = game.searchOrder;
    const size_t levelBytes = sizeof(Domain) * static_cast<size_t>(count);
    SearchPasses passes(ws.control);
    if (!propagate(model, searchLevels[0], -1, ws.propagation)) {
        // Nothing fits: the literal search ends the same way, every free
        // cell empty and rewound.
        if (passes.drawFrameAndTakeStop()) return kResultStopped;
        return kResultImpossible;
    }
    int level[kMaxCells + 1];  // domains in force before position i
    level[0] = 0;
    for (int i = 0; i < count; ++i) level[i + 1] = level[i] + (cells[order[i]].given == 1 ? 0 : 1);

    int i = 0;
    long walked = 0;
    while (i >= 0 && i < count) {
        if (passes.drawFrameAndTakeStop()) return kResultStopped;
        const bool stalled = ++walked > orderedWalkPasses || searchMethod == kMethodLearning;
        if (stalled && model.literalRules == 0) {
            // Hand over: every free cell empty and rewound, as at the start.
            for (int k = 0; k < count; ++k) {
                Cell& free = cells[order[k]];
                if (free.given == 1) continue;
                free.filled = 0;
                free.nextCandidate = step > 0 ? 0 : free.candidateCount - 1;
            }
            return boardInOrder(game, cells, count, step, searchLevels[0], passes, refineConflicts, ws);
        }
        const int d = order[i];
        Cell& cell = cells[d];
        if (cell.given == 1) {
            ++i;
            continue;
        }
        const Domain* now = searchLevels[level[i]];
        Domain* next = searchLevels[level[i] + 1];
        const int listLength = cell.candidateCount;
        const Candidate* list = game.candidates[d];
        const Domain open = now[d];
        bool placed = false;
        for (int j = cell.nextCandidate; step > 0 ? j < listLength : j >= 0; j += step) {
            if (!list[j].allowed) continue;
            const int offset = list[j].value - model.base[d];
            if (offset < 0 || offset >= kDomainBits || !((open >> offset) & 1)) continue;
            cell.value = list[j].value;
            cell.filled = 1;
            cell.nextCandidate = j + step;
            bool holds = true;
            for (int k = 0; k < model.cellLiteralCount[d] && holds; ++k)
                holds = checkRule(cells, d, game.rules[model.cellLiteral[d][k]]) != 0;
            if (!holds) continue;
            std::memcpy(next, now, levelBytes);
            next[d] = static_cast<Domain>(1) << offset;
            if (propagate(model, next, d, ws.propagation)) {
                placed = true;
                break;
            }
        }
        if (placed) {
            ++i;
            continue;
        }
        cell.filled = 0;
        cell.nextCandidate = step > 0 ? 0 : cell.candidateCount - 1;
        --i;
        while (i >= 0 && cells[order[i]].given == 1) --i;
    }
    return i < 0 ? kResultImpossible : i;
}

// The shared entry: `step` is +1 for the upward and -1 for the downward walk
// through each cell's candidate list; `refineConflicts` as for
// learnedBoardInOrder (-1: the first board in the walk's order, exactly).
int runSearch(GameState& game, Cell* cells, int count, int step, long refineConflicts, EngineWorkspace& ws) {
    const SearchBusyScope busy(ws.control);
    ws.control.stopRequested = 0;
    if (count <= 0) return 0;
    if (count > kMaxCells) count = kMaxCells;
    bool modelled = false;
    int result =
        searchMethod == kMethodLiteral ? 0 : pruningSearch(game, cells, count, step, refineConflicts, modelled, ws);
    if (!modelled) result = literalSearch(game, cells, count, step, ws.control);
    return result;
}

}  // namespace

bool SearchPasses::drawFrameAndTakeStop(int readEvery) {
    if (readEvery < 1) readEvery = 1;
    if (passes++ % readEvery == 0 && engineClock() - control.lastFrameTime > control.frameInterval) {
        engineRenderFrame();
        control.lastFrameTime = engineClock();
    }
    if (!control.stopRequested) return false;
    control.stopRequested = 0;
    return true;
}

void buildSearchOrder(GameState& game, int orderMode) {
    const int width = game.width, height = game.height;
    const int diamonds = game.diamondCount, cells = boardCellCount(game);
    const int octWidth = width - 1;
    auto diamond = [&](int r, int c) { return r * width + c; };
    auto octagon = [&](int r, int c) { return diamonds + r * octWidth + c; };
    int n = 0;
    int32_t* out = game.searchOrder;
    if (orderMode < 0 || orderMode > 5) orderMode = kDefaultOrderMode;

    switch (orderMode) {
        case 0:
            for (int i = 0; i < cells; ++i) out[n++] = i;
            break;
        case 1:
            for (int r = 0; r < height; ++r) {
                for (int c = 0; c < width; ++c) out[n++] = diamond(r, c);
                if (r < height - 1)
                    for (int c = 0; c < octWidth; ++c) out[n++] = octagon(r, c);
            }
            break;
        case 2:
            for (int i = diamonds; i < cells; ++i) out[n++] = i;
            for (int i = 0; i < diamonds; ++i) out[n++] = i;
            break;
        case 3:
            for (int c = 0; c < width; ++c) out[n++] = diamond(0, c);
            for (int r = 1; r < height; ++r) {
                for (int c = 0; c < width; ++c) {
                    out[n++] = diamond(r, c);
                    if (c < width - 1) out[n++] = octagon(r - 1, c);
                }
            }
            break;
        case 4:
        case 5:
            for (int c = 0; c < width; ++c) out[n++] = diamond(0, c);
            for (int r = 1; r < height; ++r) {
                if (orderMode == 5 && r % 2 == 1) {
                    out[n++] = diamond(r, width - 1);
                    for (int c = width - 2; c >= 0; --c) {
                        out[n++] = diamond(r, c);
                        out[n++] = octagon(r - 1, c);
                    }
                } else {
                    out[n++] = diamond(r, 0);
                    for (int c = 1; c < width; ++c) {
                        out[n++] = diamond(r, c);
                        out[n++] = octagon(r - 1, c - 1);
                    }
                }
            }
            break;
    }
}

int searchUp(GameState& game, Cell* cells, int count, EngineWorkspace& ws) {
    return runSearch(game, cells, count, +1, -1, ws);
}

int searchDown(GameState& game, Cell* cells, int count, EngineWorkspace& ws) {
    return runSearch(game, cells, count, -1, -1, ws);
}

void shuffleCandidates(GameState& game, int passes) {
    const int cells = boardCellCount(game);
    for (int pass = 0; pass < passes; ++pass) {
        for (int j = 0; j < cells; ++j) {
            const int n = clampCount(game.cells[j].candidateCount, kMaxCandidates);
            Candidate* list = game.candidates[j];
            for (int k = 0; k < n; ++k) {
                int r = std::rand() % n;
                Candidate swapped = list[k];
                list[k] = list[r];
                list[r] = swapped;
            }
        }
    }
}

void seedFromClock() {
    double now = engineClock();
    double fraction = now - std::floor(now);
    std::srand(static_cast<unsigned>(static_cast<int>(fraction * 32767.0)));
}

void generateFormat(GameBoard& game, EngineWorkspace& ws) {
    game.generating = 1;
    game.startTime = static_cast<float>(engineClock());
    applySettings(game);
    buildRules(game);
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    shuffleCandidates(game, kShufflePasses);
    // A format needs any board of the rules, not the first in order: where
    // the walk stalls, the solver's board is taken past a fixed budget.
    game.formatResult = runSearch(game, game.cells, game.cellCount, +1, formatConflictBudget, ws);
    if (game.formatResult == kResultImpossible) setMessage(game, "not possible, try different settings");
    if (game.formatResult == kResultStopped) setMessage(game, "manually stopped, process incomplete");
    showCells(game);
    game.generating = 0;
}
