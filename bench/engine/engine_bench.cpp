// Speed of the engine's long jobs with fixed seeds: format generation,
// solving and reduction. The clock stands still, so no progress frame is
// ever due and every run draws the same random numbers.
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/second_solution.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFixedClock = 0.4321;  // seed 14158 for every job
double clockValue = kFixedClock;
double fixedClock() { return clockValue; }

struct BoardSettings {
    int width, height, numCount, type;
};

// Settings that have a format. Even sums allow a checkerboard of odd and
// even nums, so larger boards stay quick; Odd sums on a 6 x 6 board and up
// with few nums have no format at all.
constexpr BoardSettings kDefault4x4{4, 4, 5, 1};
constexpr BoardSettings kBoard6x6{6, 6, 7, 2};
constexpr BoardSettings kBoard8x8{8, 8, 8, 2};
constexpr BoardSettings kBoard10x10{10, 10, 12, 2};
constexpr BoardSettings kBoard12x12{12, 12, 14, 2};

Game& freshGame(const BoardSettings& s, double clock = kFixedClock) {
    static const GameState defaults{};
    clockValue = clock;
    Game& game = *currentGame;
    static_cast<GameState&>(game) = defaults;
    game.width = s.width;
    game.height = s.height;
    game.numCount = s.numCount;
    game.type = s.type;
    engineHooks = EngineHooks{};
    engineHooks.clock = fixedClock;
    lastFrameTime() = clock;
    wipeGrids();
    applySettings(game);
    return game;
}

void generate(benchmark::State& state, BoardSettings settings) {
    Game& game = freshGame(settings);
    for (auto _ : state) {
        generateFormat(game, gameWorkspace());
        if (game.formatResult != game.cellCount) state.SkipWithError("no format");
        benchmark::DoNotOptimize(game.cells[0].value);
    }
}
BENCHMARK_CAPTURE(generate, 4x4_default, kDefault4x4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(generate, 6x6_even_1to7, kBoard6x6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(generate, 8x8_even_1to8, kBoard8x8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(generate, 12x12_even_1to14, kBoard12x12)->Unit(benchmark::kMicrosecond);

void solveEmptyBoard(benchmark::State& state) {
    Game& game = freshGame(kDefault4x4);
    for (auto _ : state) {
        wipeGrids();
        solveQuestion(game, gameWorkspace());
        if (game.formatResult != game.cellCount) state.SkipWithError("no solution");
    }
}
BENCHMARK(solveEmptyBoard)->Unit(benchmark::kMicrosecond);

void solveReducedPuzzle(benchmark::State& state) {
    Game& game = freshGame(kDefault4x4);
    generateFormat(game, gameWorkspace());
    reducePuzzle(game, gameWorkspace());
    std::vector<GridEntry> clues(game.cellCount);
    for (int i = 0; i < game.cellCount; ++i) {
        clues[i] = *boardEntry(game, i);
        clues[i].given = 0;
    }
    for (auto _ : state) {
        wipeGrids();
        for (int i = 0; i < game.cellCount; ++i)
            if (clues[i].filled) *boardEntry(game, i) = clues[i];
        solveQuestion(game, gameWorkspace());
        if (game.solutionDifference != 0) state.SkipWithError("not unique");
    }
}
BENCHMARK(solveReducedPuzzle)->Unit(benchmark::kMicrosecond);

void reduce(benchmark::State& state, BoardSettings settings) {
    Game& game = freshGame(settings);
    generateFormat(game, gameWorkspace());
    if (game.formatResult != game.cellCount) {
        state.SkipWithError("no format");
        return;
    }
    for (auto _ : state) {
        reducePuzzle(game, gameWorkspace());
        benchmark::DoNotOptimize(game.neededClues);
    }
    state.counters["clues"] = game.neededClues;
}
BENCHMARK_CAPTURE(reduce, 4x4_default, kDefault4x4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reduce, 6x6_even_1to7, kBoard6x6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reduce, 8x8_even_1to8, kBoard8x8)->Unit(benchmark::kMillisecond);

// What a player waits for after "format" and "puzzle": one generation and
// one reduction, for three clock values (seeds 3276, 16383 and 29490).
void formatAndPuzzle(benchmark::State& state, BoardSettings settings) {
    const double clock = state.range(0) / 10.0;
    for (auto _ : state) {
        Game& game = freshGame(settings, clock);
        generateFormat(game, gameWorkspace());
        if (game.formatResult != game.cellCount) {
            state.SkipWithError("no format");
            break;
        }
        reducePuzzle(game, gameWorkspace());
        state.counters["clues"] = game.neededClues;
    }
}
BENCHMARK_CAPTURE(formatAndPuzzle, 4x4_default, kDefault4x4)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatAndPuzzle, 6x6_even_1to7, kBoard6x6)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatAndPuzzle, 8x8_even_1to8, kBoard8x8)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatAndPuzzle, 10x10_even_1to12, kBoard10x10)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(formatAndPuzzle, 12x12_even_1to14, kBoard12x12)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

// The player's uniqueness test on a reduced 12 x 12 puzzle typed back in:
// solve finds the first board and the last, and they agree.
void solveReduced12x12(benchmark::State& state) {
    Game& game = freshGame(kBoard12x12, state.range(0) / 10.0);
    generateFormat(game, gameWorkspace());
    reducePuzzle(game, gameWorkspace());
    std::vector<GridEntry> clues(game.cellCount);
    for (int i = 0; i < game.cellCount; ++i) {
        clues[i] = *boardEntry(game, i);
        clues[i].given = 0;
    }
    for (auto _ : state) {
        wipeGrids();
        for (int i = 0; i < game.cellCount; ++i)
            if (clues[i].filled) *boardEntry(game, i) = clues[i];
        solveQuestion(game, gameWorkspace());
        if (game.solutionDifference != 0) state.SkipWithError("not unique");
    }
}
BENCHMARK(solveReduced12x12)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

// The second solution (F2) on a 12 x 12 board: the puzzle's clues less the
// last one (other boards differ from the format in a few cells), and one
// clue in ten of the format's cells (boards differ almost everywhere).
// range(0): 0 from a puzzle less its last clue, 1 from one clue in ten
// cells; range(1): the seed, as the game's clock would give it.
void secondSolution12x12(benchmark::State& state) {
    Game& game = freshGame(kBoard12x12, 0.5 + 0.6180339887 * static_cast<double>(state.range(1)));
    generateFormat(game, gameWorkspace());
    const bool fromPuzzle = state.range(0) == 0;
    if (fromPuzzle) reducePuzzle(game, gameWorkspace());
    std::vector<int32_t> format(game.cellCount);
    std::vector<Cell> question(game.cells, game.cells + kMaxCells);
    int lastClue = -1;
    for (int i = 0; i < game.cellCount; ++i) {
        format[i] = game.cells[i].value;
        question[i].value = format[i];
        question[i].given = fromPuzzle ? boardEntry(game, i)->given : (i % 10 == 0 ? 1 : 0);
        if (question[i].given) lastClue = i;
    }
    if (fromPuzzle && lastClue >= 0) question[lastClue].given = 0;
    static SecondSolution found;
    for (auto _ : state) {
        const int result = findSecondSolution(game, question.data(), format.data(), found, gameWorkspace());
        if (result != 1 && !fromPuzzle) state.SkipWithError("no second board");
        benchmark::DoNotOptimize(found.differingCount);
    }
    state.counters["differing"] = found.differingCount;
}
BENCHMARK(secondSolution12x12)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 19, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
