// Cost of the candidate notes and of live checking on the largest board
// with the widest num range (12 x 12, nums 10 to 34), against a floor: the
// plainest loop doing the same job with the game's own rules and no copy.
// CPU time of the whole process.
#include "engine/gamestate.h"
#include "engine/notes.h"
#include "engine/rule_breaks.h"
#include "engine/rules.h"
#include "engine/settings.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

namespace {

const NoteBoard kBoard{currentGame->diamondEntries, currentGame->octagonEntries};

// Every second diamond holds a num, no row or column repeating one; the
// octagons are empty.
Game& halfFilledBoard() {
    static const GameState defaults{};
    Game& game = *currentGame;
    static_cast<GameState&>(game) = defaults;
    game.width = game.height = 12;
    game.numMin = 10;
    game.numCount = 25;
    applySettings(game);
    buildRules(game);
    wipeGrids();
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            if ((r + c) % 2 == 0) currentGame->diamondEntries[r * 12 + c] = GridEntry{10 + (r * 5 + c) % 25, 1, 0, 0};
    clearNotes(currentGame->boardNotes, game);
    return game;
}

// The board as working cells, as a plain check would see it.
void boardCells(const GameState& game, Cell* cells) {
    for (int c = 0; c < game.cellCount; ++c) {
        const GridEntry* e = boardEntry(game, c);
        cells[c] = Cell{e->value, 0, e->filled, 0, 0};
    }
}

void BM_FillNotes(benchmark::State& state) {
    Game& game = halfFilledBoard();
    for (auto _ : state) benchmark::DoNotOptimize(fillNotes(currentGame->boardNotes, game, kBoard, gameWorkspace().liveCheck));
}
BENCHMARK(BM_FillNotes)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Floor: each value of each empty diamond tried once with checkCell.
void BM_FillFloor(benchmark::State& state) {
    Game& game = halfFilledBoard();
    static Cell cells[kMaxCells];
    for (auto _ : state) {
        boardCells(game, cells);
        int allowed = 0;
        for (int c = 0; c < game.diamondCount; ++c) {
            if (cells[c].filled) continue;
            for (int v = 10; v < 35; ++v) {
                cells[c] = Cell{v, 0, 1, 0, 0};
                allowed += checkCell(cells, c, game.rules, game.cellRules);
            }
            cells[c] = Cell{0, 0, 0, 0, 0};
        }
        benchmark::DoNotOptimize(allowed);
    }
}
BENCHMARK(BM_FillFloor)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A number placed with every empty cell of the board holding all 25 notes.
void BM_RemoveStaleNotes(benchmark::State& state) {
    Game& game = halfFilledBoard();
    for (auto _ : state) {
        state.PauseTiming();
        fillNotes(currentGame->boardNotes, game, kBoard, gameWorkspace().liveCheck);
        currentGame->diamondEntries[1] = GridEntry{11, 1, 0, 0};
        state.ResumeTiming();
        benchmark::DoNotOptimize(removeStaleNotes(currentGame->boardNotes, game, kBoard, 1, gameWorkspace().liveCheck));
        state.PauseTiming();
        currentGame->diamondEntries[1] = GridEntry{};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveStaleNotes)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_FindRuleBreaks(benchmark::State& state) {
    Game& game = halfFilledBoard();
    int32_t cells[kMaxCells];
    for (auto _ : state) benchmark::DoNotOptimize(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck));
}
BENCHMARK(BM_FindRuleBreaks)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Floor: checkCell over every filled cell with the game's own rules.
void BM_RuleBreaksFloor(benchmark::State& state) {
    Game& game = halfFilledBoard();
    static Cell cells[kMaxCells];
    for (auto _ : state) {
        boardCells(game, cells);
        int broken = 0;
        for (int c = 0; c < game.cellCount; ++c)
            if (cells[c].filled) broken += 1 - checkCell(cells, c, game.rules, game.cellRules);
        benchmark::DoNotOptimize(broken);
    }
}
BENCHMARK(BM_RuleBreaksFloor)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
