// The hint finder. It looks only at what the player sees: the numbers on the
// board (clues and entries) and the settings. Each deduction below removes a
// num from a diamond only when no full board could hold it there, so every
// value a hint decides is the answer's whenever the board so far is right;
// that is why wrong numbers are reported first.
#include "engine/hint.h"

#include <cstdio>

#include "engine/rules.h"
#include "engine/settings.h"

namespace {

// What the board shows: a value per cell, or nothing.
struct BoardView {
    int32_t known[kMaxCells];
    int32_t value[kMaxCells];
};

BoardView viewOf(const GameState& game) {
    BoardView v{};
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        v.known[i] = entry && entry->filled ? 1 : 0;
        v.value[i] = entry ? entry->value : 0;
    }
    return v;
}

int numMax(const GameState& game) { return game.numMin + game.numCount - 1; }

bool sumAllowed(const GameState& game, int64_t sum) {
    return sum >= game.sumMin + game.sumTrimLow && sum <= game.sumMax - game.sumTrimHigh &&
           compareByMode(game.typeMode, truncatedRemainder(sum, game.divisor), game.remainder);
}

// The four diamonds of octagon `o` (counted among the octagons).
void diamondsOf(const GameState& game, int o, int (&d)[4]) {
    const int octWidth = game.width - 1;
    const int r = o / octWidth, c = o % octWidth;
    d[0] = r * game.width + c;
    d[1] = r * game.width + c + 1;
    d[2] = (r + 1) * game.width + c;
    d[3] = (r + 1) * game.width + c + 1;
}

// The octagons (as cell numbers) that hold diamond `d`.
int octagonsOf(const GameState& game, int d, int (&cells)[4]) {
    const int r = d / game.width, c = d % game.width;
    int count = 0;
    for (int dr = -1; dr <= 0; ++dr)
        for (int dc = -1; dc <= 0; ++dc) {
            const int orow = r + dr, ocol = c + dc;
            if (orow < 0 || ocol < 0 || orow >= game.height - 1 || ocol >= game.width - 1) continue;
            cells[count++] = game.diamondCount + orow * (game.width - 1) + ocol;
        }
    return count;
}

// A line of diamonds (a row or a column) that may hold each num at most once.
struct Line {
    int members[kMaxRuleMembers];
    int count;
    const char* name;  // "row" or "column"
};

bool numLineDistinct(const GameState& game, int which) {
    return game.ruleOn[which] && game.repeat[which].mode == 0 && game.repeat[which].count == 1;
}

int distinctLines(const GameState& game, Line (&lines)[2 * kMaxSide]) {
    int count = 0;
    if (numLineDistinct(game, kNumRow))
        for (int r = 0; r < game.height; ++r) {
            Line& l = lines[count++];
            l = Line{{}, game.width, "row"};
            for (int c = 0; c < game.width; ++c) l.members[c] = r * game.width + c;
        }
    if (numLineDistinct(game, kNumColumn))
        for (int c = 0; c < game.width; ++c) {
            Line& l = lines[count++];
            l = Line{{}, game.height, "column"};
            for (int r = 0; r < game.height; ++r) l.members[r] = r * game.width + c;
        }
    return count;
}

void addReason(Hint& h, int cell) {
    for (int i = 0; i < h.reasonCount; ++i)
        if (h.reasons[i] == cell) return;
    if (h.reasonCount < kHintReasonCells) h.reasons[h.reasonCount++] = cell;
}

// Whether num `v` in diamond `d` leaves octagon `o` a sum it may have, the
// other unknown diamonds taking any num of the range.
bool octagonAllows(const GameState& game, const BoardView& view, int o, int d, int v) {
    int members[4];
    diamondsOf(game, o - game.diamondCount, members);
    int64_t low = v, high = v;
    for (int m : members) {
        if (m == d) continue;
        if (view.known[m]) {
            low += view.value[m];
            high += view.value[m];
        } else {
            low += game.numMin;
            high += numMax(game);
        }
    }
    if (view.known[o]) return view.value[o] >= low && view.value[o] <= high;
    for (int64_t s = low; s <= high; ++s)
        if (sumAllowed(game, s)) return true;
    return false;
}

// The nums still open to diamond `d`, and for the hint the cells that ruled
// the others out.
int openNums(const GameState& game, const BoardView& view, int d, const Line* lines, int lineCount,
             bool (&open)[kMaxCandidates], Hint* reasons) {
    int count = 0;
    int octagons[4];
    const int octagonCount = octagonsOf(game, d, octagons);
    for (int j = 0; j < game.numCount && j < kMaxCandidates; ++j) {
        const int v = game.numMin + j;
        open[j] = true;
        for (int l = 0; l < lineCount && open[j]; ++l) {
            const Line& line = lines[l];
            bool inLine = false;
            for (int m = 0; m < line.count; ++m) inLine = inLine || line.members[m] == d;
            if (!inLine) continue;
            for (int m = 0; m < line.count; ++m) {
                const int other = line.members[m];
                if (other != d && view.known[other] && view.value[other] == v) {
                    open[j] = false;
                    if (reasons) addReason(*reasons, other);
                    break;
                }
            }
        }
        for (int k = 0; k < octagonCount && open[j]; ++k) {
            if (octagonAllows(game, view, octagons[k], d, v)) continue;
            open[j] = false;
            if (reasons) addReason(*reasons, octagons[k]);
        }
        count += open[j] ? 1 : 0;
    }
    return count;
}

bool wrongNumber(const GameState& game, const BoardView& view, Hint& h) {
    if (game.formatResult <= 0) return false;
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        if (!entry || entry->given || !view.known[i] || view.value[i] == game.cells[i].value) continue;
        h.kind = HintKind::kWrong;
        h.cell = i;
        h.value = view.value[i];
        return true;
    }
    return false;
}

// Without an answer: a number that clashes with the others as they stand.
bool brokenRule(const GameState& game, const BoardView& view, const Line* lines, int lineCount,
                Hint& h) {
    for (int l = 0; l < lineCount; ++l) {
        const Line& line = lines[l];
        for (int a = 0; a < line.count; ++a)
            for (int b = a + 1; b < line.count; ++b) {
                const int x = line.members[a], y = line.members[b];
                if (!view.known[x] || !view.known[y] || view.value[x] != view.value[y]) continue;
                h.kind = HintKind::kBroken;
                h.cell = boardEntry(game, y)->given ? x : y;
                h.value = view.value[h.cell];
                addReason(h, h.cell == x ? y : x);
                return true;
            }
    }
    const int octagons = game.cellCount - game.diamondCount;
    for (int o = 0; o < octagons; ++o) {
        const int cell = game.diamondCount + o;
        int members[4];
        diamondsOf(game, o, members);
        int known = 0;
        int64_t sum = 0;
        for (int m : members) {
            known += view.known[m];
            sum += view.value[m];
        }
        if (known < 4) continue;
        const bool clash = view.known[cell] ? view.value[cell] != sum : !sumAllowed(game, sum);
        if (!clash) continue;
        h.kind = HintKind::kBroken;
        h.cell = cell;
        h.value = view.known[cell] ? view.value[cell] : static_cast<int32_t>(sum);
        for (int m : members) addReason(h, m);
        return true;
    }
    return false;
}

bool octagonStep(const GameState& game, const BoardView& view, Hint& h) {
    const int octagons = game.cellCount - game.diamondCount;
    for (int o = 0; o < octagons; ++o) {
        const int cell = game.diamondCount + o;
        int members[4];
        diamondsOf(game, o, members);
        int known = 0, missing = -1;
        int64_t sum = 0;
        for (int m : members) {
            if (view.known[m]) {
                ++known;
                sum += view.value[m];
            } else {
                missing = m;
            }
        }
        if (known == 4 && !view.known[cell] && sumAllowed(game, sum)) {
            h.kind = HintKind::kSumOfFour;
            h.cell = cell;
            h.value = static_cast<int32_t>(sum);
            for (int m : members) addReason(h, m);
            return true;
        }
        if (known == 3 && view.known[cell]) {
            const int64_t v = view.value[cell] - sum;
            if (v < game.numMin || v > numMax(game)) continue;  // a clash, not a step
            h.kind = HintKind::kLastOfFour;
            h.cell = missing;
            h.value = static_cast<int32_t>(v);
            addReason(h, cell);
            for (int m : members)
                if (m != missing) addReason(h, m);
            return true;
        }
    }
    return false;
}

// The open nums of every diamond the board leaves empty, worked out once.
struct OpenTable {
    bool open[kMaxCells][kMaxCandidates];
    int count[kMaxCells];
};

void fillOpenTable(const GameState& game, const BoardView& view, const Line* lines, int lineCount,
                   OpenTable& table) {
    for (int d = 0; d < game.diamondCount; ++d)
        table.count[d] = view.known[d] ? 0 : openNums(game, view, d, lines, lineCount, table.open[d], nullptr);
}

bool onlyValue(const GameState& game, const BoardView& view, const Line* lines, int lineCount,
               const OpenTable& table, Hint& h) {
    for (int d = 0; d < game.diamondCount; ++d) {
        if (view.known[d] || table.count[d] != 1) continue;
        bool open[kMaxCandidates];
        h.kind = HintKind::kOnlyValue;
        h.cell = d;
        openNums(game, view, d, lines, lineCount, open, &h);
        for (int j = 0; j < game.numCount; ++j)
            if (open[j]) h.value = game.numMin + j;
        return true;
    }
    return false;
}

// A line as long as the range of nums, each at most once, holds every num
// exactly once: a num that only one open cell can take goes there.
bool onlyPlace(const GameState& game, const BoardView& view, const Line* lines, int lineCount,
               const OpenTable& table, Hint& h) {
    for (int l = 0; l < lineCount; ++l) {
        const Line& line = lines[l];
        if (line.count != game.numCount) continue;
        for (int j = 0; j < game.numCount; ++j) {
            const int v = game.numMin + j;
            int place = -1, places = 0;
            bool present = false;
            for (int m = 0; m < line.count; ++m) {
                const int d = line.members[m];
                if (view.known[d]) {
                    present = present || view.value[d] == v;
                    continue;
                }
                if (table.open[d][j]) {
                    place = d;
                    ++places;
                }
            }
            if (present || places != 1) continue;
            h.kind = HintKind::kOnlyPlace;
            h.cell = place;
            h.value = v;
            for (int m = 0; m < line.count; ++m) addReason(h, line.members[m]);
            char cell[24];
            cellName(game, place, cell);
            snprintf(h.text, sizeof h.text, "hint: %d fits only %s in its %s", v, cell, line.name);
            return true;
        }
    }
    return false;
}

void describe(const GameState& game, Hint& h) {
    char cell[24], other[24];
    cellName(game, h.cell, cell);
    switch (h.kind) {
    case HintKind::kWrong:
        snprintf(h.text, sizeof h.text, "hint: %d in %s is wrong", h.value, cell);
        break;
    case HintKind::kBroken:
        snprintf(h.text, sizeof h.text, "hint: %d in %s breaks a rule", h.value, cell);
        break;
    case HintKind::kSumOfFour:
        snprintf(h.text, sizeof h.text, "hint: its four nums add up to %d in %s", h.value, cell);
        break;
    case HintKind::kLastOfFour:
        cellName(game, h.reasons[0], other);
        snprintf(h.text, sizeof h.text, "hint: %s leaves only %d for %s", other, h.value, cell);
        break;
    case HintKind::kOnlyValue:
        snprintf(h.text, sizeof h.text, "hint: only %d fits %s", h.value, cell);
        break;
    case HintKind::kOnlyPlace:  // written where the line is known
        break;
    case HintKind::kNone:
        snprintf(h.text, sizeof h.text, "hint: no single step from here");
        break;
    }
}

}  // namespace

void cellName(const GameState& game, int cell, char (&name)[24]) {
    if (cell < game.diamondCount) {
        const int r = cell / game.width, c = cell % game.width;
        snprintf(name, sizeof name, "n(%d,%d)", game.height - r, c + 1);
    } else {
        const int o = cell - game.diamondCount, octWidth = game.width - 1;
        const int r = o / octWidth, c = o % octWidth;
        snprintf(name, sizeof name, "s(%d,%d)", game.height - 1 - r, c + 1);
    }
}

Hint findHint(const GameState& game) {
    Hint h;
    if (game.width < 2 || game.height < 2 || game.width > kMaxSide || game.height > kMaxSide ||
        game.cellCount > kMaxCells || game.numCount < 1 || game.numCount > kMaxCandidates) {
        describe(game, h);
        return h;
    }
    const BoardView view = viewOf(game);
    Line lines[2 * kMaxSide];
    const int lineCount = distinctLines(game, lines);
    bool found = wrongNumber(game, view, h) ||
                 (game.formatResult <= 0 && brokenRule(game, view, lines, lineCount, h)) ||
                 octagonStep(game, view, h);
    if (!found) {
        static OpenTable table;  // large; one hint at a time
        fillOpenTable(game, view, lines, lineCount, table);
        found = onlyValue(game, view, lines, lineCount, table, h) ||
                onlyPlace(game, view, lines, lineCount, table, h);
    }
    if (!found) h = Hint{};
    describe(game, h);
    return h;
}
