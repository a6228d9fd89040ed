// What the hint costs a player: CPU per F1 and per whole follow-through
// (hint after hint from the clues to the full board, as findHint runs for
// each key press), and the rating (the same follow-through with the rules
// prepared once), over many seeds; medians and maxima. The floor is the
// plainest thing that also finds every value from the clues: one solve by
// the search, from the same clues, in the same run.
//
//   hint_bench [seeds] [width] [numCount] [type] [preset] [cache file]
//
// Making 12 x 12 puzzles takes the reduction most of a minute each, so the
// puzzles are kept in the cache file (made on the first run, one line per
// puzzle: settings, answer, clue flags) and read back by later runs.
#include "engine/gamestate.h"
#include "engine/hint.h"
#include "engine/hooks.h"
#include "engine/propagation.h"
#include "engine/rating.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double clockValue = 0.0;
long clockReadings = 0;
double movingClock() { return clockValue + 0.001 * static_cast<double>(++clockReadings); }

struct Settings {
    int width, numCount, type, preset;
};

struct Puzzle {
    std::vector<int> answer, given;
};

void applyTo(Game& game, const Settings& s) {
    static const GameState defaults{};
    static_cast<GameState&>(game) = defaults;
    wipeGrids();
    game.width = game.height = s.width;
    game.numCount = s.numCount;
    game.type = s.type;
    game.preset = s.preset;
    applySettings(game);
}

bool makePuzzle(const Settings& s, int seed, Puzzle& p) {
    Game& game = *currentGame;
    applyTo(game, s);
    clockValue = 0.6180339887 * seed;
    clockReadings = 0;
    generateFormat(game, gameWorkspace());
    if (game.formatResult != game.cellCount) return false;
    clockValue += 100.3819660113;
    reducePuzzle(game, gameWorkspace());
    if (!game.puzzleReady) return false;
    for (int c = 0; c < game.cellCount; ++c) {
        p.answer.push_back(game.cells[c].value);
        p.given.push_back(boardEntry(game, c)->given);
    }
    return true;
}

// Puts a puzzle on the board as "puzzle" leaves it.
void showPuzzle(const Settings& s, const Puzzle& p) {
    Game& game = *currentGame;
    applyTo(game, s);
    buildRules(game);
    game.formatResult = game.cellCount;
    game.puzzleReady = 1;
    for (int c = 0; c < game.cellCount; ++c) {
        game.cells[c].value = p.answer[c];
        *boardEntry(game, c) = p.given[c] ? GridEntry{p.answer[c], 1, 1, 0} : GridEntry{0, 0, 0, 0};
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double maximum(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

PruneModel floorModel;
Domain floorStart[kMaxCells], floorBoard[kMaxCells];

// The floor: one search for the board from the clues.
double solveSeconds() {
    Game& game = *currentGame;
    Cell cells[kMaxCells];
    for (int c = 0; c < game.cellCount; ++c) {
        const GridEntry* e = boardEntry(game, c);
        cells[c] = Cell{e->given ? e->value : 0, e->given, e->given, game.cells[c].candidateCount, 0};
    }
    const double started = cpuSeconds();
    buildRules(game);
    buildPruneModel(game, cells, false, floorModel);
    initialDomains(floorModel, cells, floorStart);
    propagate(floorModel, floorStart, -1, gameWorkspace().propagation);
    SearchPasses passes(gameWorkspace().control);
    findBoard(floorModel, floorStart, floorBoard, nullptr, passes, nullptr, gameWorkspace());
    return cpuSeconds() - started;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 10;
    Settings s{12, 12, 1, 2};
    if (argc > 2) s.width = std::atoi(argv[2]);
    if (argc > 3) s.numCount = std::atoi(argv[3]);
    if (argc > 4) s.type = std::atoi(argv[4]);
    if (argc > 5) s.preset = std::atoi(argv[5]);
    char defaultCache[128];
    std::snprintf(defaultCache, sizeof defaultCache, "hint_bench_%dx%d_%d_%d_%d.txt", s.width, s.width, s.numCount,
                  s.type, s.preset);
    const char* cache = argc > 6 ? argv[6] : defaultCache;
    engineHooks = EngineHooks{};
    engineHooks.clock = movingClock;

    std::vector<Puzzle> puzzles;
    if (FILE* in = std::fopen(cache, "r")) {
        int cells = 0;
        while (std::fscanf(in, "%d", &cells) == 1 && cells > 0 && cells <= kMaxCells) {
            Puzzle p;
            p.answer.resize(cells);
            p.given.resize(cells);
            bool whole = true;  // a cache cut short ends where it breaks off
            for (int& v : p.answer) whole = whole && std::fscanf(in, "%d", &v) == 1;
            for (int& v : p.given) whole = whole && std::fscanf(in, "%d", &v) == 1;
            if (!whole) break;
            puzzles.push_back(p);
        }
        std::fclose(in);
    }
    for (int seed = static_cast<int>(puzzles.size()) + 1; static_cast<int>(puzzles.size()) < seeds; ++seed) {
        Puzzle p;
        if (!makePuzzle(s, seed, p)) continue;
        puzzles.push_back(p);
        if (FILE* out = std::fopen(cache, "a")) {
            std::fprintf(out, "%zu", p.answer.size());
            for (int v : p.answer) std::fprintf(out, " %d", v);
            for (int v : p.given) std::fprintf(out, " %d", v);
            std::fprintf(out, "\n");
            std::fclose(out);
        }
        std::fprintf(stderr, "made puzzle %zu\n", puzzles.size());
    }
    if (static_cast<int>(puzzles.size()) > seeds) puzzles.resize(seeds);

    std::vector<double> perHint, followThrough, rating, floors, ratios;
    int kinds[kDifficultyLevels] = {};
    int unfinished = 0;
    for (const Puzzle& p : puzzles) {
        showPuzzle(s, p);
        Game& game = *currentGame;
        floors.push_back(solveSeconds());

        double started = cpuSeconds();
        const PuzzleRating r = ratePuzzle(game, clueBoard(game, gameWorkspace()), gameWorkspace());
        rating.push_back(cpuSeconds() - started);
        ++kinds[r.level];

        const double whole = cpuSeconds();
        bool solved = false;
        for (int step = 0; step <= game.cellCount; ++step) {
            started = cpuSeconds();
            const Hint h = findHint(game, gameWorkspace());
            perHint.push_back(cpuSeconds() - started);
            if (h.kind == HintKind::kSolved) {
                solved = true;
                break;
            }
            if (h.cell < 0) break;
            *boardEntry(game, h.cell) = GridEntry{h.value, 1, 0, 0};
        }
        followThrough.push_back(cpuSeconds() - whole);
        ratios.push_back(followThrough.back() / (floors.back() > 0 ? floors.back() : 1e-9));
        if (!solved) ++unfinished;
    }
    std::printf("%dx%d nums %d type %d preset %d: %zu puzzles, %d not solved by hints\n", s.width, s.width,
                s.numCount, s.type, s.preset, puzzles.size(), unfinished);
    std::printf("%-26s %12s %12s\n", "CPU seconds", "median", "max");
    std::printf("%-26s %12.6f %12.6f\n", "one hint (F1)", median(perHint), maximum(perHint));
    std::printf("%-26s %12.6f %12.6f\n", "whole follow-through", median(followThrough), maximum(followThrough));
    std::printf("%-26s %12.6f %12.6f\n", "rating", median(rating), maximum(rating));
    std::printf("%-26s %12.6f %12.6f\n", "floor: one solve", median(floors), maximum(floors));
    std::printf("%-26s %12.1f %12.1f\n", "follow-through / floor", median(ratios), maximum(ratios));
    std::printf("ratings:");
    for (int k = 0; k < kDifficultyLevels; ++k) std::printf(" %s %d;", difficultyName(k), kinds[k]);
    std::printf("\n");
    return 0;
}
