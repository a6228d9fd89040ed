/*
 * Gives the engine tests a standing clock and a full reset, plus a puzzle model that works apart
 * from the engine. resetEngine rebuilds the game through freshGame, clears every hook and installs
 * standingClock, which returns testClock, so a test moves time by writing testClock. A board here
 * is the w*h diamonds in row-major order, followed by one octagon per 2x2 square of diamonds, each
 * octagon holding the sum of its four diamonds. enumerateSolutions places diamonds with early
 * pruning and hands each complete board to satisfiesSettings for the final verdict.
 */
#include "engine_test_support.h"

#include "engine/settings.h"
#include "tests/support/fresh_game.h"

#include <cstring>
#include <map>

// Starts at the same value as resetEngine's default argument.
double testClock = 0.25;

namespace {
double standingClock() { return testClock; }
}  // namespace

void resetEngine(double clockValue) {
    freshGame();
    testClock = clockValue;
    // Hooks are cleared before the clock is installed, so no hook set by an earlier test survives
    // the reset.
    engineHooks = EngineHooks{};
    engineHooks.clock = standingClock;
}

namespace {

// Mode 0 allows no value more than count times, mode 1 needs every value that appears to appear
// exactly count times, and mode 2 needs at least count; any other mode accepts the line. For
// {2,2,3} with count 2, mode 0 holds, mode 1 fails because 3 appears once, and mode 2 fails for
// the same reason.
bool lineHolds(const std::vector<int>& line, int mode, int count) {
    std::map<int, int> seen;
    for (int v : line) seen[v] += 1;
    for (const auto& entry : seen) {
        if (mode == 0 && entry.second > count) return false;
        if (mode == 1 && entry.second != count) return false;
        if (mode == 2 && entry.second < count) return false;
    }
    return true;
}

bool typeHolds(const GameState& g, int sum) {
    // With divisor 4 a sum of -5 gives q = -1, so remainder -1 under mode 0 (q <= -1) holds;
    // settings with negative numbers depend on this. Any typeMode other than 0 or 1 is judged as
    // "at least".
    int q = sum % g.divisor;  // truncating, sign of the sum
    switch (g.typeMode) {
        case 0: return q <= g.remainder;
        case 1: return q == g.remainder;
        default: return q >= g.remainder;
    }
}

// Four diamonds sum to between 4*numMin and 4 times the largest value, and the trims narrow that
// range. For numMin 1 and numCount 5 the range is 4..20; with trims 3 and 4 it becomes 7..16.
bool octagonHolds(const GameState& g, int sum) {
    return sum >= 4 * g.numMin + g.sumTrimLow &&
           sum <= 4 * (g.numMin + g.numCount - 1) - g.sumTrimHigh && typeHolds(g, sum);
}

}  // namespace

bool satisfiesSettings(const GameState& g, const Board& v) {
    const int w = g.width, h = g.height, dc = w * h;
    // For a 3x3 board the board must hold 9 diamonds and 4 octagons, 13 entries in all.
    if (static_cast<int>(v.size()) != dc + (w - 1) * (h - 1)) return false;
    for (int i = 0; i < dc; ++i)
        if (v[i] < g.numMin || v[i] > g.numMin + g.numCount - 1) return false;
    for (int r = 0; r + 1 < h; ++r) {
        for (int c = 0; c + 1 < w; ++c) {
            // The octagon at dc + r*(w-1) + c belongs to the square whose top-left diamond is at
            // (r, c), and its value must equal the recomputed sum.
            int o = v[dc + r * (w - 1) + c];
            int sum = v[r * w + c] + v[r * w + c + 1] + v[(r + 1) * w + c] + v[(r + 1) * w + c + 1];
            if (o != sum || !octagonHolds(g, o)) return false;
        }
    }
    // cellAt maps (line, position) to a board index, and a rule that is off always passes. The
    // column lambdas name their arguments (c, r), so `a` runs over columns there.
    auto check = [&](int rule, int lines, int length, auto cellAt) {
        if (!g.ruleOn[rule]) return true;
        for (int a = 0; a < lines; ++a) {
            std::vector<int> line;
            for (int b = 0; b < length; ++b) line.push_back(v[cellAt(a, b)]);
            if (!lineHolds(line, g.repeat[rule].mode, g.repeat[rule].count)) return false;
        }
        return true;
    };
    return check(kNumRow, h, w, [&](int r, int c) { return r * w + c; }) &&
           check(kNumColumn, w, h, [&](int c, int r) { return r * w + c; }) &&
           check(kSumRow, h - 1, w - 1, [&](int r, int c) { return dc + r * (w - 1) + c; }) &&
           check(kSumColumn, w - 1, h - 1, [&](int c, int r) { return dc + r * (w - 1) + c; });
}

Clues noClues(const GameState& g) {
    // Every isClue entry is zero, so the enumeration treats every cell as free.
    int n = g.width * g.height + (g.width - 1) * (g.height - 1);
    return Clues{std::vector<int>(n, 0), Board(n, 0)};
}

std::vector<Board> enumerateSolutions(const GameState& g, const Clues& clues, size_t limit) {
    const int w = g.width, h = g.height, dc = w * h;
    const int n = dc + (w - 1) * (h - 1);
    std::vector<Board> found;
    Board v(n, 0);
    // Diamonds row by row; each completed octagon is checked at once.
    auto place = [&](auto&& self, int d) -> void {
        // Checking the limit on entry stops the whole recursion once enough boards are found; a
        // limit of 0 yields no boards.
        if (found.size() >= limit) return;
        // All diamonds are placed. Each octagon was already filled at the step that completed its
        // square, so the board is complete and gets the full check, including the rules that are
        // not pruned early.
        if (d == dc) {
            if (satisfiesSettings(g, v)) found.push_back(v);
            return;
        }
        const int r = d / w, c = d % w;
        for (int x = g.numMin; x < g.numMin + g.numCount; ++x) {
            if (clues.isClue[d] && clues.value[d] != x) continue;
            v[d] = x;
            // An "atmost" line can only get worse: prune it early.
            if (g.ruleOn[kNumRow] && g.repeat[kNumRow].mode == 0) {
                int same = 0;
                for (int k = 0; k <= c; ++k) same += v[r * w + k] == x ? 1 : 0;
                if (same > g.repeat[kNumRow].count) continue;
            }
            if (g.ruleOn[kNumColumn] && g.repeat[kNumColumn].mode == 0) {
                int same = 0;
                for (int k = 0; k <= r; ++k) same += v[k * w + c] == x ? 1 : 0;
                if (same > g.repeat[kNumColumn].count) continue;
            }
            // Placing diamond d completes the square whose bottom-right corner it is. For w = 3
            // and d = 4 (row 1, column 1), o = 9 + 0 = 9, the sum of v[4], v[3], v[1] and v[0].
            if (r > 0 && c > 0) {
                int o = dc + (r - 1) * (w - 1) + (c - 1);
                v[o] = v[d] + v[d - 1] + v[d - w] + v[d - w - 1];
                if (!octagonHolds(g, v[o])) continue;
                // An octagon clue can only be tested once its sum exists, that is, at this step.
                if (clues.isClue[o] && clues.value[o] != v[o]) continue;
            }
            self(self, d + 1);
        }
    };
    place(place, 0);
    return found;
}

// Copies only the value field, whether or not a cell is filled.
Board cellValues(const Cell* cells, int count) {
    Board b(count);
    for (int i = 0; i < count; ++i) b[i] = cells[i].value;
    return b;
}
