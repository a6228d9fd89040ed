// Propagators for the rules of a board. Each removes only values that no
// completed board can hold, judged as the placing search judges a finished
// board: a repeat rule of kind 0 looks at the values of cells the search
// places, kind 1 at every member, and sum rules at the finished sum.
#include "engine/propagation.h"

#include "engine/rules.h"
#include "engine/workspace.h"

#include <cstdint>

namespace {

Domain bit(int k) { return static_cast<Domain>(1) << k; }

// Bits lo to hi (clipped to the domain).
Domain bitRange(int lo, int hi) {
    if (lo < 0) lo = 0;
    if (hi > kDomainBits - 1) hi = kDomainBits - 1;
    if (lo > hi) return 0;
    Domain upTo = hi == kDomainBits - 1 ? ~static_cast<Domain>(0) : bit(hi + 1) - 1;
    return upTo & ~(bit(lo) - 1);
}

int highestBit(Domain d) {
    if (d.hi) return 127 - __builtin_clzll(d.hi);
    return 63 - __builtin_clzll(d.lo);
}

// The sums of one value from each set: a shift of `a` for every bit of `b`.
Domain addSets(Domain a, Domain b) {
    if (a == 0 || b == 0) return 0;
    if (isSingleton(b)) return a << lowestBit(b);
    if (isSingleton(a)) return b << lowestBit(a);
    if (a.hi == 0 && b.hi == 0) {
        // Two diamonds' sums stay within one machine word.
        const uint64_t low = a.lo;
        uint64_t rest = b.lo;
        if (63 - __builtin_clzll(low) + 63 - __builtin_clzll(rest) < 64) {
            uint64_t sum = 0;
            while (rest) {
                sum |= low << __builtin_ctzll(rest);
                rest &= rest - 1;
            }
            return sum;
        }
    }
    Domain sum = 0;
    while (b) {
        const int k = lowestBit(b);
        b = clearLowest(b);
        sum |= a << k;
    }
    return sum;
}

int highestOffset(Domain d) { return d ? highestBit(d) : 0; }

// A propagator for a sum rule (kinds 3 and 4) whose addends' offsets add up
// within the bit set. Returns false when the rule has to be tested
// literally instead.
bool sumPropagator(const PruneModel& model, const Rule& rule, Propagator& p) {
    int addends = rule.memberCount;
    p.hasTarget = 0;
    if (rule.kind == 4) {
        addends = rule.param3 < rule.memberCount ? rule.param3 : rule.memberCount;
        if (addends < 0) addends = 0;
        if (rule.memberCount - addends > 1) return false;
        p.hasTarget = rule.memberCount - addends;
    }
    if (addends < 1) return false;
    int64_t addendBase = 0;
    int span = 0;
    for (int m = 0; m < addends; ++m) {
        addendBase += model.base[rule.members[m]];
        span += highestOffset(model.candidates[rule.members[m]]);
    }
    if (span >= kDomainBits) return false;
    p.addendCount = addends;
    p.targetMode = rule.param1;
    p.targetShift = 0;
    p.allowedSums = 0;
    if (p.hasTarget) {
        if (rule.param1 < 0 || rule.param1 > 2) return false;
        const int64_t shift = addendBase - model.base[rule.members[addends]];
        if (shift > 4 * kDomainBits || shift < -4 * kDomainBits) return false;
        p.targetShift = static_cast<int32_t>(shift);
        return true;
    }
    for (int s = 0; s <= span; ++s) {
        const int64_t sum = addendBase + s;
        const bool holds = rule.kind == 3
                               ? compareByMode(rule.param1, truncatedRemainder(sum, rule.param3), rule.param2) != 0
                               : compareByMode(rule.param1, sum, 0) != 0;
        if (holds) p.allowedSums |= bit(s);
    }
    return true;
}

// Narrows a cell's domain; false when nothing is left.
bool narrow(const PruneModel& model, Domain* domains, int cell, Domain keep, PropagationWorkspace& ws) {
    const Domain now = domains[cell] & keep;
    if (now == domains[cell]) return true;
    domains[cell] = now;
    if (now == 0) return false;
    for (int k = 0; k < model.cellPropCount[cell]; ++k) {
        const int p = model.cellProps[cell][k];
        if (p == ws.running) continue;
        if (p == ws.deferred) ws.deferredDue = true;
        else ws.queue.push(p);
    }
    return true;
}

// For every addend, the sums the other addends can make together. Four
// addends (an octagon's diamonds) go in pairs, which takes fewer additions
// than running sums from both ends.
Domain addendSums(const Propagator& p, const Domain* domains, Domain* others) {
    const int n = p.addendCount;
    if (n == 4) {
        const Domain d0 = domains[p.members[0]], d1 = domains[p.members[1]];
        const Domain d2 = domains[p.members[2]], d3 = domains[p.members[3]];
        const Domain low = addSets(d0, d1), high = addSets(d2, d3);
        others[0] = addSets(d1, high);
        others[1] = addSets(d0, high);
        others[2] = addSets(low, d3);
        others[3] = addSets(low, d2);
        return addSets(low, high);
    }
    Domain prefix[kMaxRuleMembers + 1];
    Domain suffix[kMaxRuleMembers + 1];
    prefix[0] = 1;
    for (int m = 0; m < n; ++m) prefix[m + 1] = addSets(prefix[m], domains[p.members[m]]);
    suffix[n] = 1;
    for (int m = n - 1; m >= 0; --m) suffix[m] = addSets(suffix[m + 1], domains[p.members[m]]);
    for (int m = 0; m < n; ++m) others[m] = addSets(prefix[m], suffix[m + 1]);
    return prefix[n];
}

bool propagateSum(const PruneModel& model, const Propagator& p, Domain* domains, PropagationWorkspace& ws) {
    const int n = p.addendCount;
    Domain others[kMaxRuleMembers];
    const Domain sums = addendSums(p, domains, others);
    Domain feasible = p.allowedSums;
    if (p.hasTarget) {
        const Domain t = domains[p.members[n]];
        switch (p.targetMode) {
            case 0: feasible = bitRange(0, highestBit(t) - p.targetShift); break;  // sum <= target
            case 1: feasible = shiftBy(t, -p.targetShift); break;
            default: feasible = bitRange(lowestBit(t) - p.targetShift, kDomainBits - 1); break;  // sum >= target
        }
    }
    feasible &= sums;
    if (feasible == 0) return false;
    if (p.hasTarget) {
        Domain keep;
        switch (p.targetMode) {
            case 0: keep = bitRange(lowestBit(sums) + p.targetShift, kDomainBits - 1); break;
            case 1: keep = shiftBy(feasible, p.targetShift); break;
            default: keep = bitRange(0, highestBit(sums) + p.targetShift); break;
        }
        if (!narrow(model, domains, p.members[n], keep, ws)) return false;
    }
    // Narrowing one addend does not take the support of another: every sum
    // kept is made of values that are all kept.
    for (int m = 0; m < n; ++m) {
        const int cell = p.members[m];
        Domain d = domains[cell];
        if (isSingleton(d)) continue;  // supported: every feasible sum holds it
        Domain keep = 0;
        while (d) {
            const int x = lowestBit(d);
            d = clearLowest(d);
            if ((others[m] << x) & feasible) keep |= bit(x);
        }
        if (!narrow(model, domains, cell, keep, ws)) return false;
    }
    return true;
}

// The values fixed in a line (singleton cells, givens among them), how
// often each occurs, and the cells still open.
struct LineCount {
    int values[kMaxRuleMembers];
    int counts[kMaxRuleMembers];
    int distinct = 0;
    int open = 0;
};

LineCount countLine(const PruneModel& model, const Propagator& p, const Domain* domains) {
    LineCount line;
    for (int m = 0; m < p.memberCount; ++m) {
        const int cell = p.members[m];
        const Domain d = domains[cell];
        if (!isSingleton(d)) {
            ++line.open;
            continue;
        }
        const int value = model.base[cell] + lowestBit(d);
        int slot = 0;
        while (slot < line.distinct && line.values[slot] != value) ++slot;
        if (slot == line.distinct) {
            line.values[line.distinct] = value;
            line.counts[line.distinct++] = 0;
        }
        ++line.counts[slot];
    }
    return line;
}

// The common line: no value twice among the cells the search places, all
// cells on one candidate range, so a value is one bit for every cell.
bool propagateDistinct(const PruneModel& model, const Propagator& p, Domain* domains, PropagationWorkspace& ws) {
    for (;;) {
        Domain searched = 0, givens = 0;
        int openCells[kMaxRuleMembers];
        int open = 0;
        for (int m = 0; m < p.memberCount; ++m) {
            const int cell = p.members[m];
            const Domain d = domains[cell];
            if (!isSingleton(d)) {
                openCells[open++] = cell;
                continue;
            }
            if (model.given[cell]) {
                givens |= d;
            } else {
                if (searched & d) return false;
                searched |= d;
            }
        }
        // A searched cell may not repeat any value; givens repeating each
        // other alone are never tested.
        if (searched & givens) return false;
        const Domain placed = searched | givens;
        if (open == 0) return true;
        bool fixedMore = false;
        Domain openUnion = 0;
        for (int k = 0; k < open; ++k) {
            const int cell = openCells[k];
            if (domains[cell] & placed) {
                if (!narrow(model, domains, cell, ~placed, ws)) return false;
                fixedMore = fixedMore || isSingleton(domains[cell]);
            }
            openUnion |= domains[cell];
        }
        if (fixedMore) continue;
        const int values = bitCount(openUnion);
        if (values < open) return false;
        if (values > open) return true;
        // As many values as open cells: each value must go somewhere, and
        // a value only one cell can take goes there.
        Domain before[kMaxRuleMembers + 1];
        before[0] = 0;
        for (int k = 0; k < open; ++k) before[k + 1] = before[k] | domains[openCells[k]];
        Domain after = 0;
        for (int k = open - 1; k >= 0; --k) {
            const int cell = openCells[k];
            const Domain d = domains[cell];
            const Domain only = d & ~(before[k] | after);
            after |= d;
            if (only == 0) continue;
            if (!isSingleton(only)) return false;
            if (!narrow(model, domains, cell, only, ws)) return false;
            fixedMore = true;
        }
        if (!fixedMore) return true;
    }
}

// Kind 0 tests the value of each cell the search places against the rest
// of the line; kind 1 tests every value in the line, givens included.
bool propagateLine(const PruneModel& model, const Propagator& p, Domain* domains, PropagationWorkspace& ws) {
    if (p.distinct) return propagateDistinct(model, p, domains, ws);
    const int k = p.count;
    const bool testsAll = p.repeatKind == 1;
    const bool atMost = !testsAll || p.mode == 0 || p.mode == 1;
    const bool atLeast = testsAll && (p.mode == 1 || p.mode == 2);
    LineCount line = countLine(model, p, domains);
    // Values already too frequent fail; values at the limit leave the rest.
    if (atMost) {
        for (int m = 0; m < p.memberCount; ++m) {
            const int cell = p.members[m];
            const Domain d = domains[cell];
            if (!isSingleton(d)) continue;
            if (!testsAll && model.given[cell]) continue;
            const int value = model.base[cell] + lowestBit(d);
            for (int s = 0; s < line.distinct; ++s)
                if (line.values[s] == value && line.counts[s] > k) return false;
        }
        if (line.open > 0) {
            for (int s = 0; s < line.distinct; ++s) {
                if (line.counts[s] < k) continue;
                for (int m = 0; m < p.memberCount; ++m) {
                    const int cell = p.members[m];
                    if (isSingleton(domains[cell])) continue;
                    const int offset = line.values[s] - model.base[cell];
                    if (offset < 0 || offset >= kDomainBits) continue;
                    if (!narrow(model, domains, cell, ~bit(offset), ws)) return false;
                }
            }
            // A cell the removals fixed is counted again when this line
            // runs next; the tests below need the counts as they are now.
            line = countLine(model, p, domains);
        }
    }
    Domain openUnion = 0;
    bool sameBase = true;
    for (int m = 0; m < p.memberCount; ++m) {
        const int cell = p.members[m];
        if (isSingleton(domains[cell])) continue;
        openUnion |= domains[cell];
        sameBase = sameBase && model.base[cell] == model.base[p.members[0]];
    }
    if (atMost && line.open > 0 && sameBase) {
        // Each open cell needs a value still below its limit: k places per
        // value, less those already taken.
        int64_t places = static_cast<int64_t>(k) * bitCount(openUnion);
        for (int s = 0; s < line.distinct; ++s) {
            const int offset = line.values[s] - model.base[p.members[0]];
            if (offset >= 0 && offset < kDomainBits && (openUnion & bit(offset))) places -= line.counts[s];
        }
        if (places < line.open) return false;
    }
    if (atLeast) {
        int64_t missing = 0;
        for (int s = 0; s < line.distinct; ++s) {
            if (line.counts[s] >= k) continue;
            missing += k - line.counts[s];
            int able = 0;
            for (int m = 0; m < p.memberCount; ++m) {
                const int cell = p.members[m];
                const Domain d = domains[cell];
                if (isSingleton(d)) continue;
                const int offset = line.values[s] - model.base[cell];
                if (offset >= 0 && offset < kDomainBits && (d & bit(offset))) ++able;
            }
            if (line.counts[s] + able < k) return false;
        }
        if (missing > line.open) return false;
    }
    return true;
}

// Sets of remainders mod m as bit masks.
// Adds k (0 <= k < m) to every remainder of the set.
uint32_t rotate(uint32_t set, int k, int m) {
    if (k == 0) return set;
    const uint32_t all = m >= 32 ? ~0u : (1u << m) - 1;
    return ((set << k) | (set >> (m - k))) & all;
}

uint32_t negate(uint32_t set, int m) {
    if (m == 2) return set;  // -1 = 1 (mod 2)
    uint32_t out = 0;
    while (set) {
        const int x = __builtin_ctz(set);
        set &= set - 1;
        out |= 1u << (x == 0 ? 0 : m - x);
    }
    return out;
}

uint32_t addRemainders(uint32_t a, uint32_t b, int m) {
    uint32_t out = 0;
    while (b) {
        const int x = __builtin_ctz(b);
        b &= b - 1;
        out |= rotate(a, x, m);
    }
    return out;
}

// The a of every row and the b of every column that some value of each
// diamond still allows, then every diamond narrowed to the remainders its
// row's and column's choices leave.
bool propagateResidue(const PruneModel& model, Domain* domains, PropagationWorkspace& ws) {
    const ResidueLayer& layer = model.residue;
    const int m = layer.divisor, w = layer.width, h = layer.height;
    const uint32_t all = m >= 32 ? ~0u : (1u << m) - 1;
    uint32_t held[kMaxRuleMembers][kMaxRuleMembers];
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            Domain d = domains[r * w + c];
            uint32_t set = 0;
            while (d) {
                const int x = lowestBit(d);
                d = clearLowest(d);
                set |= 1u << layer.remainderOf[x];
            }
            held[r][c] = set;
        }
    }
    uint32_t rowChoice[kMaxRuleMembers], columnChoice[kMaxRuleMembers];
    for (int r = 0; r < h; ++r) rowChoice[r] = all;
    for (int c = 0; c < w; ++c) columnChoice[c] = c == 0 ? 1u : all;
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                // remainder = pattern + sa * a + sb * b with the signs below.
                const int sa = c % 2 == 0 ? 1 : -1, sb = r % 2 == 0 ? 1 : -1;
                const uint32_t shifted = rotate(held[r][c], layer.pattern[r][c] == 0 ? 0 : m - layer.pattern[r][c], m);
                const uint32_t bTerm = sb > 0 ? columnChoice[c] : negate(columnChoice[c], m);
                uint32_t forA = addRemainders(shifted, negate(bTerm, m), m);
                if (sa < 0) forA = negate(forA, m);
                const uint32_t aTerm = sa > 0 ? rowChoice[r] : negate(rowChoice[r], m);
                uint32_t forB = addRemainders(shifted, negate(aTerm, m), m);
                if (sb < 0) forB = negate(forB, m);
                const uint32_t newRow = rowChoice[r] & forA, newColumn = columnChoice[c] & forB;
                if (newRow == 0 || newColumn == 0) return false;
                if (newRow != rowChoice[r] || newColumn != columnChoice[c]) changed = true;
                rowChoice[r] = newRow;
                columnChoice[c] = newColumn;
            }
        }
    }
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const uint32_t aTerm = c % 2 == 0 ? rowChoice[r] : negate(rowChoice[r], m);
            const uint32_t bTerm = r % 2 == 0 ? columnChoice[c] : negate(columnChoice[c], m);
            uint32_t keep = held[r][c] & rotate(addRemainders(aTerm, bTerm, m), layer.pattern[r][c], m);
            if (keep == held[r][c]) continue;
            Domain allowed = 0;
            while (keep) {
                allowed |= layer.byRemainder[__builtin_ctz(keep)];
                keep &= keep - 1;
            }
            if (!narrow(model, domains, r * w + c, allowed, ws)) return false;
        }
    }
    return true;
}

bool runPropagator(const PruneModel& model, const Propagator& p, Domain* domains, PropagationWorkspace& ws) {
    switch (p.kind) {
        case kPropLine: return propagateLine(model, p, domains, ws);
        case kPropSum: return propagateSum(model, p, domains, ws);
        case kPropResidue: return propagateResidue(model, domains, ws);
        default: return true;
    }
}

// The residue layer applies when every octagon carries a type rule "sum %
// m = r" for one m and r over its four diamonds, each rule either searched
// or, when all four diamonds are given, already kept by them, and the
// diamonds share one candidate range.
void buildResidueLayer(const GameState& game, const Cell* cells, PruneModel& model) {
    ResidueLayer& layer = model.residue;
    layer.active = 0;
    const int w = game.width, h = game.height;
    if (w < 2 || h < 2 || w > kMaxRuleMembers || h > kMaxRuleMembers) return;
    if (game.diamondCount != w * h || model.cellCount != w * h + (w - 1) * (h - 1)) return;
    int divisor = 0, remainder = 0;
    bool seen[kMaxRuleMembers][kMaxRuleMembers] = {};
    int blocks = 0;
    for (int number = 1; number < kMaxRules && game.rules[number].memberCount != 0; ++number) {
        const Rule& rule = game.rules[number];
        if (rule.kind != 3) continue;
        if (rule.memberCount != 4 || rule.param1 != 1 || rule.param3 < 2 || rule.param3 > kMaxDivisor) return;
        if (divisor == 0) {
            divisor = rule.param3;
            remainder = rule.param2;
        }
        if (rule.param3 != divisor || rule.param2 != remainder) return;
        const int first = rule.members[0];
        const int r = first / w, c = first % w;
        if (first < 0 || r >= h - 1 || c >= w - 1) return;
        if (rule.members[1] != first + 1 || rule.members[2] != first + w || rule.members[3] != first + w + 1) return;
        if (seen[r][c]) return;
        seen[r][c] = true;
        ++blocks;
        bool allGiven = true;
        int64_t sum = 0;
        for (int k = 0; k < 4; ++k) {
            allGiven = allGiven && cells[rule.members[k]].given == 1;
            sum += cells[rule.members[k]].value;
        }
        if (allGiven && truncatedRemainder(sum, divisor) != remainder) return;
    }
    if (blocks != (w - 1) * (h - 1)) return;
    const int m = divisor;
    for (int c = 1; c < w * h; ++c)
        if (model.base[c] != model.base[0] || model.candidates[c] != model.candidates[0]) return;
    for (int k = 0; k < m; ++k) layer.byRemainder[k] = 0;
    for (int x = 0; x < kDomainBits; ++x) {
        const int64_t value = static_cast<int64_t>(model.base[0]) + x;
        const int q = static_cast<int>(((value % m) + m) % m);
        layer.remainderOf[x] = q;
        layer.byRemainder[q] |= bit(x);
    }
    // A pattern that meets every block: zero along the first row and
    // column, each further diamond completing its block to the remainder.
    const int e = ((remainder % m) + m) % m;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (r == 0 || c == 0) {
                layer.pattern[r][c] = 0;
                continue;
            }
            const int v = e - layer.pattern[r - 1][c - 1] - layer.pattern[r - 1][c] - layer.pattern[r][c - 1];
            layer.pattern[r][c] = ((v % m) + m) % m;
        }
    }
    layer.divisor = m;
    layer.width = w;
    layer.height = h;
    layer.active = 1;
}

// A type rule over the diamonds of a sum rule adds nothing when every
// value the octagon can hold already passes it: the sum rule makes the
// diamonds add up to one of those values.
bool impliedBySumRule(const GameState& game, const Cell* cells, const Rule& type) {
    const int n = type.memberCount;
    for (int number = 1; number < kMaxRules && game.rules[number].memberCount != 0; ++number) {
        const Rule& sum = game.rules[number];
        if (sum.kind != 4 || sum.param1 != 1 || sum.param3 != n || sum.memberCount != n + 1) continue;
        bool same = true;
        for (int m = 0; m < n && same; ++m) same = sum.members[m] == type.members[m];
        if (!same) continue;
        const int target = sum.members[n];
        auto passes = [&](int64_t value) {
            return compareByMode(type.param1, truncatedRemainder(value, type.param3), type.param2) != 0;
        };
        if (cells[target].given == 1) return passes(cells[target].value);
        const int count = cells[target].candidateCount < kMaxCandidates ? cells[target].candidateCount : kMaxCandidates;
        for (int j = 0; j < count; ++j)
            if (game.candidates[target][j].allowed && !passes(game.candidates[target][j].value)) return false;
        return true;
    }
    return false;
}

}  // namespace

int lowestBit(Domain d) {
    if (d.lo) return __builtin_ctzll(d.lo);
    return 64 + __builtin_ctzll(d.hi);
}

int bitCount(Domain d) { return __builtin_popcountll(d.lo) + __builtin_popcountll(d.hi); }

bool buildPruneModel(const GameState& game, const Cell* cells, bool skipAllGiven, PruneModel& model) {
    const int n = game.cellCount < 0 ? 0 : (game.cellCount > kMaxCells ? kMaxCells : game.cellCount);
    model.cellCount = n;
    model.propCount = 0;
    model.literalRules = 0;
    for (int c = 0; c < n; ++c) {
        const int count = cells[c].candidateCount < 0 ? 0
                          : (cells[c].candidateCount > kMaxCandidates ? kMaxCandidates : cells[c].candidateCount);
        int64_t low = 0;
        bool any = false;
        for (int j = 0; j < count; ++j) {
            if (!game.candidates[c][j].allowed) continue;
            const int v = game.candidates[c][j].value;
            if (!any || v < low) low = v;
            any = true;
        }
        model.base[c] = static_cast<int32_t>(low);
        Domain d = 0;
        for (int j = 0; j < count; ++j) {
            if (!game.candidates[c][j].allowed) continue;
            const int64_t offset = game.candidates[c][j].value - low;
            if (offset >= kDomainBits) return false;
            d |= bit(static_cast<int>(offset));
        }
        model.candidates[c] = d;
        model.given[c] = cells[c].given == 1;
        model.cellPropCount[c] = 0;
        model.cellLiteralCount[c] = 0;
    }
    for (int number = 1; number < kMaxRules && game.rules[number].memberCount != 0; ++number) {
        const Rule& rule = game.rules[number];
        bool inside = true, anyFree = false;
        for (int m = 0; m < rule.memberCount; ++m) {
            const int cell = rule.members[m];
            inside = inside && cell >= 0 && cell < n;
            if (inside) anyFree = anyFree || !model.given[cell];
        }
        if (!inside) return false;
        if (skipAllGiven && !anyFree) continue;
        Propagator& p = model.props[model.propCount];
        p = Propagator{};
        p.memberCount = rule.memberCount;
        for (int m = 0; m < rule.memberCount; ++m) p.members[m] = rule.members[m];
        bool covered = true;
        switch (rule.kind) {
            case 0:
            case 1:
                p.kind = kPropLine;
                p.repeatKind = rule.kind;
                p.mode = rule.param1;
                p.count = rule.param2;
                // A limit below 1 or a mode kind 1 ignores: tested literally.
                covered = rule.param2 >= 1 && (rule.kind == 0 || (rule.param1 >= 0 && rule.param1 <= 2));
                p.distinct = rule.kind == 0 && rule.param2 == 1;
                for (int m = 1; m < rule.memberCount; ++m)
                    p.distinct = p.distinct && model.base[rule.members[m]] == model.base[rule.members[0]];
                break;
            case 3:
                if (impliedBySumRule(game, cells, rule)) continue;
                p.kind = kPropSum;
                covered = sumPropagator(model, rule, p);
                break;
            case 4:
                p.kind = kPropSum;
                covered = sumPropagator(model, rule, p);
                break;
            default:
                covered = false;
                break;
        }
        if (!covered) {
            ++model.literalRules;
            for (int m = 0; m < rule.memberCount; ++m) {
                const int cell = rule.members[m];
                if (model.cellLiteralCount[cell] < kMaxCellRules) model.cellLiteral[cell][model.cellLiteralCount[cell]++] = number;
            }
            continue;
        }
        for (int m = 0; m < rule.memberCount; ++m) {
            const int cell = rule.members[m];
            if (model.cellPropCount[cell] < kMaxCellRules) model.cellProps[cell][model.cellPropCount[cell]++] = model.propCount;
        }
        ++model.propCount;
    }
    buildResidueLayer(game, cells, model);
    for (int p = 0; p < kMaxRules; ++p) model.failures[p] = 1;
    if (model.residue.active && model.propCount < kMaxRules) {
        Propagator& p = model.props[model.propCount];
        p = Propagator{};
        p.kind = kPropResidue;
        for (int c = 0; c < game.diamondCount; ++c)
            if (model.cellPropCount[c] < kMaxCellRules) model.cellProps[c][model.cellPropCount[c]++] = model.propCount;
        ++model.propCount;
    }
    return true;
}

bool initialDomains(const PruneModel& model, const Cell* cells, Domain* domains) {
    for (int c = 0; c < model.cellCount; ++c) {
        if (!model.given[c]) {
            domains[c] = model.candidates[c];
            continue;
        }
        const int64_t offset = static_cast<int64_t>(cells[c].value) - model.base[c];
        if (offset < 0 || offset >= kDomainBits) return false;
        domains[c] = bit(static_cast<int>(offset));
    }
    return true;
}

bool propagate(const PruneModel& model, Domain* domains, int cell, PropagationWorkspace& ws) {
    ws.deferred = model.residue.active ? model.propCount - 1 : -1;
    ws.deferredDue = false;
    if (cell < 0) {
        for (int p = 0; p < model.propCount; ++p) {
            if (p == ws.deferred) ws.deferredDue = true;
            else ws.queue.push(p);
        }
    } else {
        for (int k = 0; k < model.cellPropCount[cell]; ++k) {
            const int p = model.cellProps[cell][k];
            if (p == ws.deferred) ws.deferredDue = true;
            else ws.queue.push(p);
        }
    }
    for (;;) {
        int p;
        if (ws.queue.size > 0) {
            p = ws.queue.pop();
        } else if (ws.deferredDue) {
            p = ws.deferred;
            ws.deferredDue = false;
        } else {
            break;
        }
        // A sum propagator and the residue layer leave every value they
        // keep supported, so their own narrowings need no second run; a
        // line may fix a cell and go on.
        ws.running = model.props[p].kind == kPropSum || model.props[p].kind == kPropResidue ? p : -1;
        if (!runPropagator(model, model.props[p], domains, ws)) {
            ++model.failures[p];
            ws.running = -1;
            ws.deferredDue = false;
            ws.queue.clear();
            return false;
        }
    }
    ws.running = -1;
    return true;
}
