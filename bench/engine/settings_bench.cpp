// What a player waits for after "format" and "puzzle", over many seeds and
// the settings a player can pick: CPU seconds per run, median and maximum
// per row, the median of the format alone, and how many runs proved "not
// possible". The clock the engine seeds from moves as in the game, so every
// run draws other numbers. A run that passes its CPU limit is stopped as
// Escape would stop it, and a row that passes its own limit skips its
// remaining seeds, so the table always ends.
//
//   settings_bench [seeds] [row-name filter] [method] [passes] [limit]
//   method: hybrid (default), propagation, learning; passes: what a
//   uniqueness test spends in propagation before the solver takes over;
//   limit: CPU seconds before a run is stopped (10), six times that for a
//   row, to see how long the slowest runs really take
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double runLimit = 10.0;  // CPU seconds before a run is stopped
double rowLimit = 60.0;  // CPU seconds before a row skips its other seeds

enum Job { kFormatAndPuzzle, kSolveQuestions };

struct Row {
    const char* name;
    int width, height, numMin, numCount, type, preset;
    int divisor, remainder, typeMode;  // type 0 ("Custom")
    int numRepeatMode, numRepeatCount; // preset 0: both num rules
    int diamondWeight, octagonWeight;
    Job job;
};

// name                             w   h  min  n type pre div rem tm  rm rc  dw ow job
const Row kRows[] = {
    {"8x8 Odd 1..10",               8,  8, 1, 10, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"8x8 Even 1..8",               8,  8, 1,  8, 2, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"8x8 sum % 3 = 0 1..10",       8,  8, 1, 10, 0, 2,  3, 0, 1,  0, 1,  1, 1, kFormatAndPuzzle},
    {"8x8 sum unique Even 1..10",   8,  8, 1, 10, 2, 1,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"10x10 Odd 1..12",            10, 10, 1, 12, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"10x10 Even 1..12",           10, 10, 1, 12, 2, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"10x10 sum % 4 <= 2 1..12",   10, 10, 1, 12, 0, 2,  4, 2, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"10x10 sum unique Even 1..12",10, 10, 1, 12, 2, 1,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 Odd 1..12",            12, 12, 1, 12, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 Odd 1..14",            12, 12, 1, 14, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 Odd 1..15",            12, 12, 1, 15, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 Even 1..14",           12, 12, 1, 14, 2, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 sum % 3 = 0 1..14",    12, 12, 1, 14, 0, 2,  3, 0, 1,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 sum % 4 <= 2 1..14",   12, 12, 1, 14, 0, 2,  4, 2, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 atmost 2 Odd 1..7",    12, 12, 1,  7, 1, 0,  0, 0, 0,  0, 2,  1, 1, kFormatAndPuzzle},
    {"12x12 only sum unique 1..14",12, 12, 1, 14, 2, 3,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"12x12 Even 1..14 oct w 9",   12, 12, 1, 14, 2, 2,  0, 0, 0,  0, 1,  1, 9, kFormatAndPuzzle},
    {"12x12 Even 1..14 dia w 9",   12, 12, 1, 14, 2, 2,  0, 0, 0,  0, 1,  9, 1, kFormatAndPuzzle},
    {"12x9 Even 1..14",            12,  9, 1, 14, 2, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"9x12 Odd 1..13",              9, 12, 1, 13, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
    {"8x8 sum unique 1..10 solve",  8,  8, 1, 10, 1, 1,  0, 0, 0,  0, 1,  1, 1, kSolveQuestions},
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The engine's clock: starts at the run's own value and moves a little at
// every reading, so seeds differ from run to run as the game's do, yet the
// table can be made again.
double clockStart = 0.0;
long clockReadings = 0;
double movingClock() { return clockStart + 0.001 * static_cast<double>(++clockReadings); }

// The player presses "puzzle" a while after "format": the reduction's
// seed comes from a clock value of its own, not from however many readings
// the format's search took, so two builds reduce the same formats in the
// same order and can be compared run by run.
void pressPuzzleLater() {
    clockStart += 100.3819660113;  // another fraction than the format's
    clockReadings = 0;
}

double runStarted = 0.0;
bool overLimit = false;
void limitFrame() {
    if (cpuSeconds() - runStarted > runLimit) {
        stopRequested = 1;
        overLimit = true;
    }
}

void applyRow(GameState& game, const Row& row) {
    static const GameState defaults{};
    game = defaults;
    wipeGrids();
    game.width = row.width;
    game.height = row.height;
    game.numMin = row.numMin;
    game.numCount = row.numCount;
    game.type = row.type;
    game.preset = row.preset;
    if (row.type == 0) {
        game.divisor = row.divisor;
        game.remainder = row.remainder;
        game.typeMode = row.typeMode;
    }
    if (row.preset == 0) {
        for (int k = 0; k < 2; ++k) {
            game.ruleOn[k] = 1;
            game.repeat[k] = RepeatSetting{row.numRepeatMode == 0 ? 0 : 1, row.numRepeatMode, row.numRepeatCount};
        }
        for (int k = 2; k < 4; ++k) game.ruleOn[k] = 0;
    }
    game.diamondWeight = row.diamondWeight;
    game.octagonWeight = row.octagonWeight;
    applySettings(game);
}

// CPU seconds the run spent making the format, to tell a slow format from a
// slow reduction.
double formatSeconds = 0.0;

// Outcome of one run: 'f' finished, 'n' proved "not possible", 's' stopped at the limit.
char formatAndPuzzle(GameState& game) {
    generateFormat(game);
    formatSeconds = cpuSeconds() - runStarted;
    if (game.formatResult == kResultImpossible) return 'n';
    if (game.formatResult != game.cellCount) return 's';
    pressPuzzleLater();
    reducePuzzle(game);
    return overLimit ? 's' : 'f';
}

// The player's questions on a reduced puzzle: the clues less every other
// one (often many solutions) and an empty board, each solved up and down.
char solveQuestions(GameState& game) {
    generateFormat(game);
    formatSeconds = cpuSeconds() - runStarted;
    if (game.formatResult == kResultImpossible) return 'n';
    if (game.formatResult != game.cellCount) return 's';
    pressPuzzleLater();
    reducePuzzle(game);
    std::vector<GridEntry> clues(static_cast<size_t>(game.cellCount));
    for (int i = 0; i < game.cellCount; ++i) clues[i] = *boardEntry(game, i);
    for (int drop = 2; drop <= 3 && !overLimit; ++drop) {
        game.formatResult = 0;
        wipeGrids();
        int seen = 0;
        for (int i = 0; i < game.cellCount; ++i)
            if (clues[i].given && seen++ % drop != 0) *boardEntry(game, i) = GridEntry{clues[i].value, 1, 0, 0};
        solveQuestion(game);
    }
    game.formatResult = 0;
    wipeGrids();
    if (!overLimit) solveQuestion(game);
    return overLimit ? 's' : 'f';
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 20;
    const char* filter = argc > 2 ? argv[2] : "";
    if (argc > 3) {
        if (std::strcmp(argv[3], "propagation") == 0) searchMethod = kMethodPropagation;
        else if (std::strcmp(argv[3], "learning") == 0) searchMethod = kMethodLearning;
    }
    if (argc > 4) reductionPassBudget = std::atol(argv[4]);
    const double limit = argc > 5 ? std::atof(argv[5]) : 0.0;
    if (limit > 0.0) {
        runLimit = limit;
        rowLimit = 6.0 * limit;
    }
    engineHooks = EngineHooks{};
    engineHooks.clock = movingClock;
    engineHooks.renderFrame = limitFrame;
    std::printf("%-30s %5s %9s %9s %9s %8s %8s\n", "settings", "runs", "median s", "max s", "format s", "no board",
                "stopped");
    for (const Row& row : kRows) {
        if (*filter && !std::strstr(row.name, filter)) continue;
        std::vector<double> times, formats;
        int impossible = 0, stopped = 0, skipped = 0;
        const double rowStarted = cpuSeconds();
        for (int s = 0; s < seeds; ++s) {
            if (cpuSeconds() - rowStarted > rowLimit) {
                ++skipped;
                continue;
            }
            GameState& game = *currentGame;
            applyRow(game, row);
            // Clock values spread like a player's presses: the golden ratio
            // walks the fraction the seed comes from over the whole range.
            clockStart = 1000.0 + 0.6180339887 * (s + 1);
            clockReadings = 0;
            lastFrameTime = clockStart;
            overLimit = false;
            runStarted = cpuSeconds();
            const char outcome = row.job == kFormatAndPuzzle ? formatAndPuzzle(game) : solveQuestions(game);
            times.push_back(cpuSeconds() - runStarted);
            formats.push_back(formatSeconds);
            impossible += outcome == 'n';
            stopped += outcome == 's';
        }
        std::sort(times.begin(), times.end());
        std::sort(formats.begin(), formats.end());
        const double median = times.empty() ? 0.0 : times[times.size() / 2];
        const double worst = times.empty() ? 0.0 : times.back();
        // The format column is the median of the format's share alone.
        const double formatMedian = formats.empty() ? 0.0 : formats[formats.size() / 2];
        std::printf("%-30s %5zu %9.3f %9.3f %9.3f %8d %8d%s\n", row.name, times.size(), median, worst, formatMedian,
                    impossible,
                    stopped + skipped, skipped ? " (row limit)" : "");
        std::fflush(stdout);
    }
    return 0;
}
