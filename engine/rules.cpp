// The rules of the current board (built from the settings), the test of
// one cell against its rules, and the player's check.
#include "engine/rules.h"

#include "engine/game_board.h"
#include "engine/settings.h"

#include <cstring>

namespace {

// Appends a rule in the first empty slot from 1. The table has room for
// every rule of a 12 x 12 board, so a full table means the settings are
// beyond the board's capacity and the rule is dropped.
void addRule(GameState& game, int kind, int param1, int param2, int param3, const int* members,
             int memberCount) {
    // A rule with no members or too many for the slot is dropped without a trace.
    if (memberCount <= 0 || memberCount > kMaxRuleMembers) return;
    // Slot 0 is never filled because each cell's rule list ends at the value 0; a slot is free
    // while its memberCount is 0, which is why buildRules clears the table first.
    for (int slot = 1; slot < kMaxRules; ++slot) {
        Rule& rule = game.rules[slot];
        if (rule.memberCount != 0) continue;
        rule = Rule{};
        rule.headerLength = 7;
        rule.memberCount = memberCount;
        rule.kind = kind;
        rule.param1 = param1;
        rule.param2 = param2;
        rule.param3 = param3;
        for (int m = 0; m < memberCount; ++m) rule.members[m] = members[m];
        return;
    }
}

// The repeat setting supplies the rule kind, its mode as param1 and its count as param2.
void addRepeatRule(GameState& game, int which, const int* members, int memberCount) {
    const RepeatSetting& setting = game.repeat[which];
    addRule(game, setting.kind, setting.mode, setting.count, 0, members, memberCount);
}

bool isFilled(const Cell& cell) { return cell.filled != 0; }

// Kind 1: every filled member is judged with its own value; blanks count as
// possible future repeats.
bool repeatCountHolds(const Cell* cells, const Rule& rule) {
    // Blanks are counted once for the whole line, so each filled member's test assumes every blank
    // could still take its value.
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
        // Mode 0 allows at most param2 copies, mode 2 needs param2 copies still reachable, and
        // mode 1 needs both; for example param2 2 in mode 1 fails a value seen once when no blank
        // is left.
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

// Kind 2: the two halves must still be able to hold the same values
// equally often.
bool halvesBalance(const Cell* cells, const Rule& rule) {
    constexpr int kTracked = 50;
    int values[kTracked];
    int balance[kTracked];
    int distinct = 0;
    // The first half is members 0 to half - 1; with an odd count the middle member belongs to the
    // second half (5 members: 0 and 1 against 2, 3 and 4).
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
        // A negative balance means a value appears more often in the first half, so blanks of the
        // second half must make up the deficit, and a surplus must be matched by blanks of the
        // first half: first half {3, 3} against {3, blank} gives deficit 1, covered by the one
        // blank.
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

// Kind 0 judges only the cell under test, counting the members equal to it, itself included when
// it is a member; kinds 3 and 4 pass until every member is filled.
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
            return same <= rule.param2;
        }
        case 1:
            return repeatCountHolds(cells, rule);
        case 2:
            return halvesBalance(cells, rule);
        case 3: {
            if (!allFilled(cells, rule)) return true;
            // 64-bit: a player may type up to nine digits into every cell.
            int64_t sum = 0;
            for (int m = 0; m < rule.memberCount; ++m) sum += cells[rule.members[m]].value;
            // The sum's remainder by param3 is compared with param2 by mode param1; buildRules
            // gives the type rule the divisor, remainder and type mode in those places.
            return compareByMode(rule.param1, truncatedRemainder(sum, rule.param3), rule.param2) != 0;
        }
        case 4: {
            if (!allFilled(cells, rule)) return true;
            // The first param3 members are added and compared with the sum of the rest; the sum
            // rule passes 4 with five members, so diamonds 1, 2, 3 and 4 make 10, which in mode 1
            // the octagon must equal.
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

bool hasAllowedCandidate(const GameState& game, int cell) {
    const Cell& c = game.cells[cell];
    // The cell's value counts only when it matches a candidate still allowed, within at most
    // kMaxCandidates entries.
    int count = c.candidateCount < kMaxCandidates ? c.candidateCount : kMaxCandidates;
    for (int j = 0; j < count; ++j) {
        const Candidate& candidate = game.candidates[cell][j];
        if (candidate.allowed && candidate.value == c.value) return true;
    }
    return false;
}

}  // namespace

int64_t truncatedRemainder(int64_t sum, int divisor) {
    if (divisor == 0) return sum;
    // Any remainder by -1 is 0, and taking it directly would overflow for the lowest int64 value.
    if (divisor == -1) return 0;
    return sum % divisor;
}

int compareByMode(int mode, int64_t left, int64_t right) {
    switch (mode) {
        case 0: return left <= right;
        case 1: return left == right;
        case 2: return left >= right;
        default: return 1;
    }
}

void buildRules(GameState& game) {
    // addRule takes the first slot with no members, so rules left from an earlier board would
    // otherwise stay in force.
    for (int slot = 0; slot < kMaxRules; ++slot) game.rules[slot] = Rule{};
    std::memset(game.cellRules, 0, sizeof game.cellRules);

    const int width = game.width, height = game.height;
    const int diamonds = game.diamondCount;
    // Octagons form a (width - 1) by (height - 1) grid numbered row by row after the diamonds;
    // with width 5, octagon (r, c) is diamonds + 4r + c.
    const int octWidth = width - 1, octHeight = height - 1;
    int members[kMaxRuleMembers];

    if (game.ruleOn[kNumRow]) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) members[c] = r * width + c;
            addRepeatRule(game, kNumRow, members, width);
        }
    }
    if (game.ruleOn[kNumColumn]) {
        for (int c = 0; c < width; ++c) {
            for (int r = 0; r < height; ++r) members[r] = r * width + c;
            addRepeatRule(game, kNumColumn, members, height);
        }
    }
    if (game.ruleOn[kSumRow]) {
        for (int r = 0; r < octHeight; ++r) {
            for (int c = 0; c < octWidth; ++c) members[c] = diamonds + r * octWidth + c;
            addRepeatRule(game, kSumRow, members, octWidth);
        }
    }
    if (game.ruleOn[kSumColumn]) {
        for (int c = 0; c < octWidth; ++c) {
            for (int r = 0; r < octHeight; ++r) members[r] = diamonds + r * octWidth + c;
            addRepeatRule(game, kSumColumn, members, octHeight);
        }
    }
    // Pass 0 adds every type rule and pass 1 every sum rule, so type rules get the lower numbers
    // and come first in each cell's list.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < octHeight; ++r) {
            for (int c = 0; c < octWidth; ++c) {
                // The four diamonds at the corners of octagon (r, c); with width 5, octagon (1, 2)
                // has diamonds 7, 8, 12 and 13.
                members[0] = r * width + c;
                members[1] = r * width + c + 1;
                members[2] = (r + 1) * width + c;
                members[3] = (r + 1) * width + c + 1;
                members[4] = diamonds + r * octWidth + c;
                // The type rule takes only the first four members, so it judges the diamonds' sum
                // and leaves the octagon out.
                if (pass == 0) addRule(game, game.typeRuleKind, game.typeMode, game.remainder, game.divisor, members, 4);
                else addRule(game, game.sumRuleKind, game.sumRuleMode, 0, 4, members, 5);
            }
        }
    }

    // Each cell lists its rules in increasing order, ended by 0.
    for (int number = 1; number < kMaxRules && game.rules[number].memberCount != 0; ++number) {
        const Rule& rule = game.rules[number];
        for (int m = 0; m < rule.memberCount; ++m) {
            int32_t* list = game.cellRules[rule.members[m]];
            int used = 0;
            while (used < kMaxCellRules - 1 && list[used] != 0) ++used;
            if (used < kMaxCellRules - 1) list[used] = number;
        }
    }
}

int checkRule(const Cell* cells, int cell, const Rule& rule) { return ruleHolds(cells, cell, rule) ? 1 : 0; }

int checkCell(const Cell* cells, int cell, const Rule* rules,
              const int32_t (*cellRules)[kMaxCellRules]) {
    const int32_t* list = cellRules[cell];
    for (int i = 0; i < kMaxCellRules && list[i] != 0; ++i) {
        if (!ruleHolds(cells, cell, rules[list[i]])) return 0;
    }
    return 1;
}

int checkBoard(GameBoard& game) {
    int cellTotal = boardCellCount(game);
    // A positive formatResult means a format is on the board, so entries are compared with its
    // values.
    if (game.formatResult > 0) {
        // Answer mode: compare with the format or the found solution.
        int wrong = 0;
        for (int i = 0; i < cellTotal; ++i) {
            GridEntry* entry = boardEntry(game, i);
            if (!entry || !entry->filled || entry->value == game.cells[i].value) continue;
            entry->stain = 1;
            ++wrong;
        }
        game.errs = wrong;
    } else {
        // Question mode: the board's values become givens and are judged
        // against the ranges and the rules.
        applySettings(game);
        // Cells are counted again because applySettings can change the board's size.
        loadEntriesAsGivens(game);
        cellTotal = boardCellCount(game);
        int bad[kMaxCells] = {};
        for (int i = 0; i < cellTotal; ++i) {
            // A given whose value is no allowed candidate of its cell is out of range or of the
            // wrong kind.
            if (game.cells[i].given && !hasAllowedCandidate(game, i)) bad[i] = 1;
        }
        // The rules are built after the givens are loaded, so they are judged with the board as
        // the player entered it.
        buildRules(game);
        for (int i = 0; i < cellTotal; ++i) {
            if (game.cells[i].given && !checkCell(game.cells, i, game.rules, game.cellRules)) bad[i] = 1;
        }
        int count = 0;
        for (int i = 0; i < cellTotal; ++i) {
            count += bad[i];
            // Every entry's stain is rewritten, so marks from an earlier check are cleared where a
            // cell is now sound.
            if (GridEntry* entry = boardEntry(game, i)) entry->stain = bad[i];
        }
        game.errs = count;
    }

    // The return value counts filled entries in either mode, not errors; the error count goes to
    // errs.
    int filled = 0;
    for (int i = 0; i < cellTotal; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        if (entry && entry->filled) ++filled;
    }
    game.checkShown = 1;
    return filled;
}
