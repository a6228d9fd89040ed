// The backtracking search shared by generate, solve and reduce, its visiting
// orders, the shuffled candidate lists, and the format generator.
#include "engine/search.h"

#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/settings.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kShufflePasses = 10;
constexpr int kDefaultOrderMode = 4;

int clampCount(int count, int high) { return count < 0 ? 0 : (count > high ? high : count); }

// One progress frame whenever more than frameInterval has passed.
void progressFrame() {
    if (engineClock() - lastFrameTime > frameInterval) {
        engineRenderFrame();
        lastFrameTime = engineClock();
    }
}

// The shared loop: `step` is +1 for the upward and -1 for the downward walk
// through each cell's candidate list.
int runSearch(GameState& game, Cell* cells, int count, int step) {
    searchBusy = 1;
    stopRequested = 0;
    if (count <= 0) {
        searchBusy = 0;
        return 0;
    }
    if (count > kMaxCells) count = kMaxCells;
    const int32_t* order = game.searchOrder;

    int i = 0;
    while (i >= 0 && i < count) {
        progressFrame();
        if (stopRequested) {
            stopRequested = 0;
            searchBusy = 0;
            return kResultStopped;
        }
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
    searchBusy = 0;
    return i < 0 ? kResultImpossible : i;
}

}  // namespace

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

int searchUp(GameState& game, Cell* cells, int count) { return runSearch(game, cells, count, +1); }

int searchDown(GameState& game, Cell* cells, int count) { return runSearch(game, cells, count, -1); }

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

void generateFormat(GameState& game) {
    game.generating = 1;
    startTime = static_cast<float>(engineClock());
    applySettings(game);
    buildRules(game);
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    shuffleCandidates(game, kShufflePasses);
    game.formatResult = searchUp(game, game.cells, game.cellCount);
    if (game.formatResult == kResultImpossible) setMessage("not possible, try different settings");
    if (game.formatResult == kResultStopped) setMessage("manually stopped, process incomplete");
    showCells(game);
    game.generating = 0;
}
