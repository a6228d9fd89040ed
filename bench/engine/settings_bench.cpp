// What a player waits for after "format" and "puzzle", over many seeds and
// the settings a player can pick: CPU seconds per run, median and maximum
// per row, the median of the format alone, how many runs proved "not
// possible", the longest stretch of CPU time without a progress frame (how
// late a stop can land), and, on request, the clues the reduction's budget
// left beyond the exact reduction's, a solve without any budget confirming
// every puzzle unique, and the same seed run twice. The first row is the
// floor: the default 4 x 4 board, the plainest format and puzzle.
//
//   settings_bench [seeds] [row-name filter] [method] [passes] [limit] [name=value ...]
//   method: hybrid (default), propagation, learning; passes: what a
//   uniqueness test spends in propagation before the solver takes over;
//   limit: CPU seconds before a run is stopped (10), six times that for a
//   row, to see how long the slowest runs really take. Options:
//   first=N      the first seed (0): rows measured on seeds no one tuned for
//   conflicts=N  the solver's budget per uniqueness question (-1: none)
//   total=N      the solver's budget for a whole reduction (-1: none)
//   format=N     conflicts towards the first board before the solver's
//                board is taken (-1: always the first)
//   exact=S      also reduce each format exactly (no budget, S CPU seconds
//                at most) and report the extra clues in percent of the cells
//   unique=1     confirm every puzzle unique with a solve without budget
//   repeat=N     run the first N seeds of a row twice and compare puzzles
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/second_solution.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <memory>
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
    {"floor: 4x4 default",          4,  4, 1,  5, 1, 2,  0, 0, 0,  0, 1,  1, 1, kFormatAndPuzzle},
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

// The engine's clock. The first two readings of a job (the play timer and
// the seed) take fixed values, so a seed and the same puzzle come from it
// on every run; after them the clock follows the CPU time the job has
// spent, so frames come as often as the game's would, and a long gap
// between two of them is a path that does not look at the stop.
double clockStart = 0.0;
long clockReadings = 0;
double jobStarted = 0.0;
double movingClock() {
    ++clockReadings;
    if (clockReadings <= 2) return clockStart + 0.001 * static_cast<double>(clockReadings);
    return clockStart + 0.002 + (cpuSeconds() - jobStarted);
}

void startJob(double clockValue) {
    clockStart = clockValue;
    clockReadings = 0;
    jobStarted = cpuSeconds();
    lastFrameTime() = clockStart;
}

// The player presses "puzzle" a while after "format": the reduction's
// seed comes from a clock value of its own, not from however long the
// format's search took, so two builds reduce the same formats in the same
// order and can be compared run by run.
double puzzleClock(double formatClock) { return formatClock + 100.3819660113; }

double runStarted = 0.0;
double jobLimit = 0.0;
bool overLimit = false;
double lastFrameCpu = 0.0;
double longestGap = 0.0;  // CPU seconds between two frames, or from a stop to the job's end
bool measuringGaps = false;
void limitFrame() {
    const double now = cpuSeconds();
    if (measuringGaps && now - lastFrameCpu > longestGap) longestGap = now - lastFrameCpu;
    lastFrameCpu = now;
    if (now - runStarted > jobLimit) {
        stopRequested() = 1;
        overLimit = true;
    }
}

void applyRow(Game& game, const Row& row) {
    static const GameState defaults{};
    static_cast<GameState&>(game) = defaults;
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

struct Budgets {
    long conflicts, total, format;
};

void setBudgets(const Budgets& b) {
    reductionConflictBudget = b.conflicts;
    reductionTotalConflicts = b.total;
    formatConflictBudget = b.format;
}

struct Outcome {
    char kind = 'f';  // 'f' finished, 'n' proved "not possible", 's' stopped at the limit
    double seconds = 0.0, formatSeconds = 0.0;
    int clues = 0;
    std::vector<int> puzzle;  // the format's values where a clue stays, -1 elsewhere
    int unique = -1;          // 1 confirmed unique, 0 not, -1 not checked
};
bool checkUnique = false;
bool formatSoundAndPuzzleUnique(Game& game, const Outcome& out);

// Format and puzzle for one seed, as the player's two presses. The game
// is left holding the format and the puzzle.
Outcome formatAndPuzzle(Game& game, const Row& row, double clockValue, double limit) {
    Outcome out;
    applyRow(game, row);
    jobLimit = limit;
    overLimit = false;
    runStarted = cpuSeconds();
    lastFrameCpu = runStarted;
    measuringGaps = true;
    startJob(clockValue);
    generateFormat(game, gameWorkspace());
    out.formatSeconds = cpuSeconds() - runStarted;
    if (game.formatResult == kResultImpossible) out.kind = 'n';
    else if (game.formatResult != game.cellCount) out.kind = 's';
    if (out.kind == 'f') {
        startJob(puzzleClock(clockValue));
        reducePuzzle(game, gameWorkspace());
        if (overLimit) out.kind = 's';
    }
    // A stop lands at the job's end: the time from the last frame to there
    // is how late it came.
    const double now = cpuSeconds();
    if (now - lastFrameCpu > longestGap) longestGap = now - lastFrameCpu;
    measuringGaps = false;
    out.seconds = now - runStarted;
    if (out.kind != 'f') return out;
    out.puzzle.assign(static_cast<size_t>(game.cellCount), -1);
    for (int p = 0; p < game.cellCount; ++p) {
        if (!game.clueNeeded[p]) continue;
        const int c = game.removalOrder[p];
        out.puzzle[static_cast<size_t>(c)] = game.cells[c].value;
        ++out.clues;
    }
    return out;
}

// The format satisfies every rule, and its clues have no other board: a
// solve with no budget finds none.
bool formatSoundAndPuzzleUnique(Game& game, const Outcome& out) {
    buildRules(game);
    static Cell board[kMaxCells];
    for (int i = 0; i < game.cellCount; ++i) board[i] = Cell{game.cells[i].value, 0, 1, 0, 0};
    for (int i = 0; i < game.cellCount; ++i)
        if (!checkCell(board, i, game.rules, game.cellRules)) return false;
    static int32_t format[kMaxCells];
    for (int i = 0; i < game.cellCount; ++i) {
        const int clue = out.puzzle[static_cast<size_t>(i)];
        board[i] = Cell{clue >= 0 ? clue : 0, clue >= 0 ? 1 : 0, clue >= 0 ? 1 : 0, game.cells[i].candidateCount, 0};
        format[i] = game.cells[i].value;
    }
    static SecondSolution second;
    jobLimit = 1e9;
    return findSecondSolution(game, board, format, second, gameWorkspace()) == 0;
}

// The player's questions on a reduced puzzle: the clues less every other
// one (often many solutions) and an empty board, each solved up and down.
char solveQuestions(Game& game, const Row& row, double clockValue, double limit, Outcome& out) {
    out = formatAndPuzzle(game, row, clockValue, limit);
    if (out.kind != 'f') return out.kind;
    // Checked before the questions take the board over, and neither counted
    // in the run's time nor lifting its limit.
    if (checkUnique) {
        const double keptLimit = jobLimit, checkStarted = cpuSeconds();
        out.unique = formatSoundAndPuzzleUnique(game, out) ? 1 : 0;
        jobLimit = keptLimit;
        runStarted += cpuSeconds() - checkStarted;
    }
    std::vector<GridEntry> clues(static_cast<size_t>(game.cellCount));
    for (int i = 0; i < game.cellCount; ++i) clues[i] = *boardEntry(game, i);
    measuringGaps = true;
    for (int drop = 2; drop <= 3 && !overLimit; ++drop) {
        game.formatResult = 0;
        wipeGrids();
        int seen = 0;
        for (int i = 0; i < game.cellCount; ++i)
            if (clues[i].given && seen++ % drop != 0) *boardEntry(game, i) = GridEntry{clues[i].value, 1, 0, 0};
        startJob(clockValue + 7.0 * drop);
        solveQuestion(game, gameWorkspace());
    }
    game.formatResult = 0;
    wipeGrids();
    startJob(clockValue + 50.0);
    if (!overLimit) solveQuestion(game, gameWorkspace());
    measuringGaps = false;
    out.seconds = cpuSeconds() - runStarted;
    return overLimit ? 's' : 'f';
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double maxOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    int positional = 0;
    int seeds = 20, firstSeed = 0, repeat = 0;
    const char* filter = "";
    double exactLimit = 0.0;
    bool unique = false;
    Budgets budgets{reductionConflictBudget, reductionTotalConflicts, formatConflictBudget};
    for (int a = 1; a < argc; ++a) {
        const char* arg = argv[a];
        const char* eq = std::strchr(arg, '=');
        if (eq) {
            const std::string name(arg, static_cast<size_t>(eq - arg));
            const char* value = eq + 1;
            if (name == "first") firstSeed = std::atoi(value);
            else if (name == "conflicts") budgets.conflicts = std::atol(value);
            else if (name == "total") budgets.total = std::atol(value);
            else if (name == "format") budgets.format = std::atol(value);
            else if (name == "exact") exactLimit = std::atof(value);
            else if (name == "unique") checkUnique = unique = std::atoi(value) != 0;
            else if (name == "repeat") repeat = std::atoi(value);
            else std::fprintf(stderr, "unknown option %s\n", arg);
            continue;
        }
        switch (positional++) {
            case 0: seeds = std::atoi(arg); break;
            case 1: filter = arg; break;
            case 2:
                if (std::strcmp(arg, "propagation") == 0) searchMethod = kMethodPropagation;
                else if (std::strcmp(arg, "learning") == 0) searchMethod = kMethodLearning;
                break;
            case 3: reductionPassBudget = std::atol(arg); break;
            case 4:
                if (std::atof(arg) > 0.0) {
                    runLimit = std::atof(arg);
                    rowLimit = 6.0 * runLimit;
                }
                break;
            default: break;
        }
    }
    engineHooks = EngineHooks{};
    engineHooks.clock = movingClock;
    engineHooks.renderFrame = limitFrame;
    std::printf("seeds %d to %d; budget per question %ld, per reduction %ld, format %ld conflicts; passes %ld\n",
                firstSeed, firstSeed + seeds - 1, budgets.conflicts, budgets.total, budgets.format, reductionPassBudget);
    std::printf("%-30s %4s %8s %8s %6s %8s %3s %4s %6s %11s %11s %6s %5s\n", "settings", "runs", "median s", "max s",
                "floor", "format s", "no", "stop", "gap s", "extra % med", "extra % max", "unique", "same");
    double floorMedian = 0.0;
    for (const Row& row : kRows) {
        const bool isFloor = &row == &kRows[0];
        if (!isFloor && *filter && !std::strstr(row.name, filter)) continue;
        std::vector<double> times, formats, extra;
        int impossible = 0, stopped = 0, skipped = 0, checked = 0, uniqueOk = 0, repeated = 0,
            same = 0;
        longestGap = 0.0;
        const double rowStarted = cpuSeconds();
        for (int s = firstSeed; s < firstSeed + seeds; ++s) {
            if (cpuSeconds() - rowStarted > rowLimit) {
                ++skipped;
                continue;
            }
            Game& game = *currentGame;
            // Clock values spread like a player's presses: the golden ratio
            // walks the fraction the seed comes from over the whole range.
            const double clockValue = 1000.0 + 0.6180339887 * (s + 1);
            setBudgets(budgets);
            Outcome out;
            const char kind = row.job == kFormatAndPuzzle ? (out = formatAndPuzzle(game, row, clockValue, runLimit)).kind
                                                          : solveQuestions(game, row, clockValue, runLimit, out);
            times.push_back(out.seconds);
            formats.push_back(out.formatSeconds);
            impossible += kind == 'n';
            stopped += kind == 's';
            if (out.kind != 'f') continue;
            if (unique) {
                ++checked;
                if (out.unique < 0) out.unique = formatSoundAndPuzzleUnique(game, out) ? 1 : 0;
                uniqueOk += out.unique;
            }
            if (s - firstSeed < repeat) {
                const double gap = longestGap;
                const Outcome again = formatAndPuzzle(game, row, clockValue, runLimit);
                longestGap = gap;
                ++repeated;
                same += again.kind == 'f' && again.puzzle == out.puzzle ? 1 : 0;
            }
            if (exactLimit > 0.0) {
                const double gap = longestGap;
                setBudgets(Budgets{-1, -1, budgets.format});
                const Outcome exact = formatAndPuzzle(game, row, clockValue, exactLimit);
                longestGap = gap;
                setBudgets(budgets);
                if (exact.kind != 'f') continue;  // counted only where the exact one finishes
                extra.push_back(100.0 * (out.clues - exact.clues) / static_cast<double>(game.cellCount));
            }
        }
        const double median = medianOf(times);
        if (isFloor) floorMedian = median;
        char extraMedian[32] = "-", extraMax[32] = "-", uniqueText[32] = "-", sameText[32] = "-";
        if (exactLimit > 0.0) {
            std::snprintf(extraMedian, sizeof extraMedian, "%.2f", medianOf(extra));
            std::snprintf(extraMax, sizeof extraMax, "%.2f (%d)", maxOf(extra), static_cast<int>(extra.size()));
        }
        if (unique) std::snprintf(uniqueText, sizeof uniqueText, "%d/%d", uniqueOk, checked);
        if (repeat > 0) std::snprintf(sameText, sizeof sameText, "%d/%d", same, repeated);
        std::printf("%-30s %4zu %8.3f %8.3f %6.0f %8.3f %3d %4d %6.3f %11s %11s %6s %5s%s\n", row.name, times.size(),
                    median, maxOf(times), floorMedian > 0.0 ? median / floorMedian : 0.0, medianOf(formats), impossible,
                    stopped + skipped, longestGap, extraMedian, extraMax, uniqueText, sameText,
                    skipped ? " (row limit)" : "");
        std::fflush(stdout);
    }
    return 0;
}
