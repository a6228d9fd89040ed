// Propagators for the rules of a board. Each removes only values that no
// completed board can hold, judged as the placing search judges a finished
// board: a repeat rule of kind 0 looks at the values of cells the search
// places, kind 1 at every member, and sum rules at the finished sum.
#include "engine/propagation.h"

#include "engine/rules.h"

#include <cstdint>

namespace {

constexpr int kQueueSize = kMaxRules;

Domain bit(int k) { return static_cast<Domain>(1) << k; }

Domain shiftBy(Domain d, int k) {
    if (k >= kDomainBits || k <= -kDomainBits) return 0;
    return k >= 0 ? d << k : d >> -k;
}

// Bits lo to hi (clipped to the domain).
Domain bitRange(int lo, int hi) {
    if (lo < 0) lo = 0;
    if (hi > kDomainBits - 1) hi = kDomainBits - 1;
    if (lo > hi) return 0;
    Domain upTo = hi == kDomainBits - 1 ? ~static_cast<Domain>(0) : bit(hi + 1) - 1;
    return upTo & ~(bit(lo) - 1);
}

int highestBit(Domain d) {
    const uint64_t high = static_cast<uint64_t>(d >> 64);
    if (high) return 127 - __builtin_clzll(high);
    return 63 - __builtin_clzll(static_cast<uint64_t>(d));
}

// The sums of one value from each set: a shift of `a` for every bit of `b`.
Domain addSets(Domain a, Domain b) {
    Domain sum = 0;
    while (b) {
        const int k = lowestBit(b);
        b &= b - 1;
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

struct Queue {
    int32_t items[kQueueSize];
    bool queued[kMaxRules];
    int head = 0, size = 0;
    void push(int p) {
        if (queued[p]) return;
        queued[p] = true;
        items[(head + size) % kQueueSize] = p;
        ++size;
    }
    int pop() {
        const int p = items[head];
        head = (head + 1) % kQueueSize;
        --size;
        queued[p] = false;
        return p;
    }
    void clear() {
        while (size > 0) pop();
        head = 0;
    }
};

Queue queue;
int running = -1;  // the sum propagator at work

// Narrows a cell's domain; false when nothing is left.
bool narrow(const PruneModel& model, Domain* domains, int cell, Domain keep) {
    const Domain now = domains[cell] & keep;
    if (now == domains[cell]) return true;
    domains[cell] = now;
    if (now == 0) return false;
    for (int k = 0; k < model.cellPropCount[cell]; ++k)
        if (model.cellProps[cell][k] != running) queue.push(model.cellProps[cell][k]);
    return true;
}

bool propagateSum(const PruneModel& model, const Propagator& p, Domain* domains) {
    const int n = p.addendCount;
    Domain prefix[kMaxRuleMembers + 1];
    Domain suffix[kMaxRuleMembers + 1];
    prefix[0] = 1;
    for (int m = 0; m < n; ++m) prefix[m + 1] = addSets(prefix[m], domains[p.members[m]]);
    const Domain sums = prefix[n];
    Domain feasible = p.allowedSums;
    if (p.hasTarget) {
        const int target = p.members[n];
        const Domain t = domains[target];
        switch (p.targetMode) {
            case 0:  // sum <= target
                feasible = bitRange(0, highestBit(t) - p.targetShift);
                break;
            case 1:
                feasible = shiftBy(t, -p.targetShift);
                break;
            default:  // sum >= target
                feasible = bitRange(lowestBit(t) - p.targetShift, kDomainBits - 1);
                break;
        }
    }
    feasible &= sums;
    if (feasible == 0) return false;
    if (p.hasTarget) {
        const int target = p.members[n];
        Domain keep;
        switch (p.targetMode) {
            case 0: keep = bitRange(lowestBit(sums) + p.targetShift, kDomainBits - 1); break;
            case 1: keep = shiftBy(feasible, p.targetShift); break;
            default: keep = bitRange(0, highestBit(sums) + p.targetShift); break;
        }
        if (!narrow(model, domains, target, keep)) return false;
    }
    suffix[n] = 1;
    for (int m = n - 1; m >= 0; --m) suffix[m] = addSets(suffix[m + 1], domains[p.members[m]]);
    for (int m = 0; m < n; ++m) {
        const int cell = p.members[m];
        Domain d = domains[cell];
        if (isSingleton(d) && n > 1) continue;  // supported: the sums came through it
        const Domain others = addSets(prefix[m], suffix[m + 1]);
        Domain keep = 0;
        while (d) {
            const int x = lowestBit(d);
            d &= d - 1;
            if ((others << x) & feasible) keep |= bit(x);
        }
        if (!narrow(model, domains, cell, keep)) return false;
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

// Kind 0 tests the value of each cell the search places against the rest
// of the line; kind 1 tests every value in the line, givens included.
bool propagateLine(const PruneModel& model, const Propagator& p, Domain* domains) {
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
                    if (!narrow(model, domains, cell, ~bit(offset))) return false;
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

bool runPropagator(const PruneModel& model, const Propagator& p, Domain* domains) {
    switch (p.kind) {
        case kPropLine: return propagateLine(model, p, domains);
        case kPropSum: return propagateSum(model, p, domains);
        default: return true;
    }
}

}  // namespace

int lowestBit(Domain d) {
    const uint64_t low = static_cast<uint64_t>(d);
    if (low) return __builtin_ctzll(low);
    return 64 + __builtin_ctzll(static_cast<uint64_t>(d >> 64));
}

int bitCount(Domain d) {
    return __builtin_popcountll(static_cast<uint64_t>(d)) + __builtin_popcountll(static_cast<uint64_t>(d >> 64));
}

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
                break;
            case 3:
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

bool propagate(const PruneModel& model, Domain* domains, int cell) {
    if (cell < 0) {
        for (int p = 0; p < model.propCount; ++p) queue.push(p);
    } else {
        for (int k = 0; k < model.cellPropCount[cell]; ++k) queue.push(model.cellProps[cell][k]);
    }
    while (queue.size > 0) {
        const int p = queue.pop();
        // A sum propagator leaves every value it keeps supported, so its own
        // narrowings need no second run; a line may fix a cell and go on.
        running = model.props[p].kind == kPropSum ? p : -1;
        if (!runPropagator(model, model.props[p], domains)) {
            running = -1;
            queue.clear();
            return false;
        }
    }
    running = -1;
    return true;
}
