// The hint finder. It reasons with the engine's propagators, the same model
// of the rules the searches prune with, so every value it takes away is one
// no full board can hold there: each value a hint decides is the answer's
// whenever the numbers so far are right. That is why wrong numbers are
// reported first.
//
// The steps, simplest first, and what they look at:
// 1. each rule alone against the numbers on the board ("pencil marks" B);
//    a cell left with one value is a single value, or a sum step when an
//    octagon's rule took part;
// 2. each rule alone against the pencil marks: a line that needs a value
//    only one of its cells can take, an octagon that settles a diamond;
// 3. chains: assume a value, let the rules answer round by round from the
//    pencil marks, and see one break; the cell whose other values all break
//    within the fewest rounds is decided;
// 4. past a small number of rounds, or with no chain at all, the value is
//    found by trying: the search proves no board holds another one.
#include "engine/hint.h"

#include <cstdio>
#include <cstring>

#include "engine/game_board.h"
#include "engine/propagation.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/uniqueness.h"
#include "engine/workspace.h"

namespace {

constexpr int kChainRoundLimit = 8;     // rounds a chain may take before it counts as a search
constexpr int kChainCellsMeasured = 10;  // cells whose chains are measured, fewest values first
constexpr int kSearchCellsTried = 8;    // cells the search may try to prove
constexpr long kSearchBudget = 200000;  // passes per proof
// A hint is one line of the status block: its texts stay within this many
// letters (names of rules are listed up to kNamesRoom).
constexpr int kTextRoom = 56;
constexpr int kNamesRoom = 26;

Domain bit(int k) { return static_cast<Domain>(1) << k; }

int valueOf(int cell, Domain d, const HintWorkspace& ctx) { return ctx.model.base[cell] + lowestBit(d); }

bool isLine(const Propagator& p) { return p.kind == kPropLine; }

void addReason(Hint& h, int cell) {
    if (cell < 0 || cell == h.cell) return;
    for (int i = 0; i < h.reasonCount; ++i)
        if (h.reasons[i] == cell) return;
    if (h.reasonCount < kHintReasonCells) h.reasons[h.reasonCount++] = cell;
}

// ---- names ---------------------------------------------------------------

// A line of cells: "row 2", "column 3", or the same of sums.
void lineName(const GameState& g, const int32_t* members, int count, char* out, size_t size) {
    const bool octagons = count > 0 && members[0] >= g.diamondCount;
    const int first = octagons ? members[0] - g.diamondCount : members[0];
    const int width = octagons ? g.width - 1 : g.width;
    const bool row = count < 2 || members[1] - members[0] == 1;
    const int number = width > 0 ? (row ? first / width : first % width) + 1 : 1;
    snprintf(out, size, "%s%s %d", octagons ? "sum " : "", row ? "row" : "column", number);
}

// The octagon whose four diamonds start at `first` (the bottom left one).
int octagonOfBlock(const GameState& g, int first) {
    const int r = first / g.width, c = first % g.width;
    return g.diamondCount + r * (g.width - 1) + c;
}

void propagatorName(const Propagator& p, char* out, size_t size, const HintWorkspace& ctx) {
    const GameState& g = ctx.game;
    char cell[24];
    switch (p.kind) {
    case kPropLine: lineName(g, p.members, p.memberCount, out, size); return;
    case kPropSum:
        if (p.hasTarget) {
            cellName(g, p.members[p.addendCount], cell);
            snprintf(out, size, "%s", cell);
        } else {
            cellName(g, octagonOfBlock(g, p.members[0]), cell);
            snprintf(out, size, "%s's type", cell);
        }
        return;
    default: snprintf(out, size, "every sum's type"); return;
    }
}

void ruleName(const Rule& rule, char* out, size_t size, const HintWorkspace& ctx) {
    const GameState& g = ctx.game;
    char cell[24];
    if (rule.kind == 4 && rule.memberCount > rule.param3 && rule.param3 >= 0) {
        cellName(g, rule.members[rule.param3], cell);
        snprintf(out, size, "%s", cell);
    } else if (rule.kind == 3 && rule.memberCount > 0) {
        cellName(g, octagonOfBlock(g, rule.members[0]), cell);
        snprintf(out, size, "%s's type", cell);
    } else {
        lineName(g, rule.members, rule.memberCount, out, size);
    }
}

// "4", "4 or 5", "4, 5 or 6".
void valueList(int cell, Domain values, char* out, size_t size, const HintWorkspace& ctx) {
    const int count = bitCount(values);
    int written = 0, k = 0;
    out[0] = '\0';
    while (values && written < static_cast<int>(size)) {
        const int v = valueOf(cell, values, ctx);
        values = clearLowest(values);
        ++k;
        const char* joint = k == 1 ? "" : k == count ? " or " : ", ";
        written += snprintf(out + written, size - written, "%s%d", joint, v);
    }
}

// ---- the model -------------------------------------------------------------

// Builds the rules of `source`'s settings and the model over them.
bool prepare(const GameState& source, HintWorkspace& ctx) {
    ctx.game = source;
    buildRules(ctx.game);
    Cell cells[kMaxCells];
    const int n = boardCellCount(ctx.game);
    for (int c = 0; c < n; ++c) cells[c] = Cell{0, 0, 0, ctx.game.cells[c].candidateCount, 0};
    if (!buildPruneModel(ctx.game, cells, false, ctx.model)) return false;
    PruneModel& s = ctx.single;
    s.cellCount = ctx.model.cellCount;
    s.propCount = 0;
    s.literalRules = 0;
    for (int c = 0; c < n; ++c) {
        s.base[c] = ctx.model.base[c];
        s.candidates[c] = ctx.model.candidates[c];
        s.cellPropCount[c] = 0;
        s.cellLiteralCount[c] = 0;
    }
    s.residue = ctx.model.residue;
    s.residue.active = 0;
    return true;
}

void setBoard(const HintBoard& board, HintWorkspace& ctx) {
    const int n = ctx.model.cellCount;
    for (int c = 0; c < n; ++c) {
        ctx.model.given[c] = board.filled[c] ? 1 : 0;
        ctx.single.given[c] = ctx.model.given[c];
    }
}

// Runs propagator p alone on `domains`; false when it leaves a cell empty.
bool runAlone(int p, Domain* domains, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    const Propagator& prop = ctx.model.props[p];
    PruneModel& s = ctx.single;
    s.props[0] = prop;
    s.propCount = 1;
    if (prop.kind == kPropResidue) {
        s.residue.active = 1;
        const bool ok = propagate(s, domains, -1, ws.propagation);
        s.residue.active = 0;
        return ok;
    }
    for (int m = 0; m < prop.memberCount; ++m) {
        s.cellProps[prop.members[m]][0] = 0;
        s.cellPropCount[prop.members[m]] = 1;
    }
    const bool ok = propagate(s, domains, -1, ws.propagation);
    for (int m = 0; m < prop.memberCount; ++m) s.cellPropCount[prop.members[m]] = 0;
    return ok;
}

// The cells a propagator reads: its members, or every diamond.
int propagatorCells(int p, int32_t* cells, const HintWorkspace& ctx) {
    const Propagator& prop = ctx.model.props[p];
    if (prop.kind == kPropResidue) {
        for (int c = 0; c < ctx.game.diamondCount; ++c) cells[c] = c;
        return ctx.game.diamondCount;
    }
    for (int m = 0; m < prop.memberCount; ++m) cells[m] = prop.members[m];
    return prop.memberCount;
}

// Marks the cells propagator p reads: all of them, or the filled ones.
void addPropagatorReasons(Hint& h, int p, bool filledOnly, const HintWorkspace& ctx) {
    int32_t cells[kMaxCells];
    const int count = propagatorCells(p, cells, ctx);
    for (int k = 0; k < count; ++k)
        if (!filledOnly || ctx.model.given[cells[k]]) addReason(h, cells[k]);
}

// ---- checks on the numbers ---------------------------------------------------

bool wrongNumber(const HintBoard& board, Hint& h, const HintWorkspace& ctx) {
    if (!board.answer) return false;
    for (int c = 0; c < ctx.model.cellCount; ++c) {
        if (board.given[c] || !board.filled[c] || board.value[c] == board.answer[c]) continue;
        char cell[24];
        cellName(ctx.game, c, cell);
        h.kind = HintKind::kWrong;
        h.cell = c;
        h.value = board.value[c];
        snprintf(h.text, sizeof h.text, "hint: %d in %s is wrong", h.value, cell);
        return true;
    }
    return false;
}

bool inRange(int cell, int value, const HintWorkspace& ctx) {
    const int64_t offset = static_cast<int64_t>(value) - ctx.model.base[cell];
    return offset >= 0 && offset < kDomainBits && (ctx.model.candidates[cell] & bit(static_cast<int>(offset)));
}

// A number the player wrote that breaks a rule as the game's check tests it.
bool brokenRule(const HintBoard& board, Hint& h, const HintWorkspace& ctx) {
    const int n = ctx.model.cellCount;
    Cell cells[kMaxCells];
    for (int c = 0; c < n; ++c) cells[c] = Cell{board.value[c], board.given[c], board.filled[c], 0, 0};
    char cell[24], rule[64];
    for (int c = 0; c < n; ++c) {
        if (!board.filled[c] || board.given[c]) continue;
        cellName(ctx.game, c, cell);
        h.cell = c;
        h.value = board.value[c];
        if (!inRange(c, board.value[c], ctx)) {
            h.kind = HintKind::kBroken;
            snprintf(h.text, sizeof h.text, "hint: %d in %s is out of range", h.value, cell);
            return true;
        }
        for (int k = 0; k < kMaxCellRules && ctx.game.cellRules[c][k] != 0; ++k) {
            const Rule& r = ctx.game.rules[ctx.game.cellRules[c][k]];
            if (checkRule(cells, c, r)) continue;
            h.kind = HintKind::kBroken;
            for (int m = 0; m < r.memberCount; ++m)
                if (board.filled[r.members[m]]) addReason(h, r.members[m]);
            ruleName(r, rule, sizeof rule, ctx);
            snprintf(h.text, sizeof h.text, "hint: %d in %s breaks %s", h.value, cell, rule);
            return true;
        }
    }
    h = Hint{};
    return false;
}

// ---- steps by one rule -----------------------------------------------------

// Pencil marks: every propagator alone against the board's numbers, what
// each took noted per cell. False when one rule alone leaves a cell empty.
bool pencilMarks(int& failed, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    const int n = ctx.model.cellCount;
    Domain* trial = ctx.trial;
    std::memcpy(trial, ctx.start, sizeof(Domain) * n);
    std::memcpy(ctx.marks, ctx.start, sizeof(Domain) * n);
    for (int c = 0; c < n; ++c) ctx.takenCount[c] = 0;
    int32_t cells[kMaxCells];
    for (int p = 0; p < ctx.model.propCount; ++p) {
        const int count = propagatorCells(p, cells, ctx);
        const bool ok = runAlone(p, trial, ws);
        for (int k = 0; k < count; ++k) {
            const int c = cells[k];
            const Domain gone = ctx.start[c] & ~trial[c];
            if (gone && ctx.takenCount[c] < kMaxCellRules + 1) {
                ctx.takenBy[c][ctx.takenCount[c]] = p;
                ctx.taken[c][ctx.takenCount[c]++] = gone;
            }
            ctx.marks[c] &= trial[c];
            trial[c] = ctx.start[c];
        }
        if (!ok) {
            failed = p;
            return false;
        }
    }
    for (int c = 0; c < n; ++c)
        if (!ctx.marks[c]) return false;
    return true;
}

// The cells behind the pencil marks of `cell` that rule out `values`.
void addMarkReasons(Hint& h, int cell, Domain values, const HintWorkspace& ctx) {
    for (int k = 0; k < ctx.takenCount[cell]; ++k) {
        if (!(ctx.taken[cell][k] & values)) continue;
        const int p = ctx.takenBy[cell][k];
        addPropagatorReasons(h, p, ctx.model.props[p].kind != kPropSum, ctx);
    }
}

// A cell the pencil marks leave one value.
bool singleValue(Hint& h, const HintWorkspace& ctx) {
    const int n = ctx.model.cellCount;
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < n; ++c) {
            if (ctx.model.given[c] || !isSingleton(ctx.marks[c])) continue;
            bool linesOnly = true;
            for (int k = 0; k < ctx.takenCount[c]; ++k) linesOnly = linesOnly && isLine(ctx.model.props[ctx.takenBy[c][k]]);
            if (pass == 0 && !linesOnly) continue;  // lines first: the simplest step
            h.kind = linesOnly ? HintKind::kOnlyValue : HintKind::kSum;
            h.cell = c;
            h.value = valueOf(c, ctx.marks[c], ctx);
            // One rule may settle it alone; then it is the one named.
            const Domain ruledOut = ctx.start[c] & ~ctx.marks[c];
            int alone = -1;
            for (int k = 0; k < ctx.takenCount[c] && alone < 0; ++k)
                if ((ctx.taken[c][k] & ruledOut) == ruledOut) alone = k;
            const int first = alone >= 0 ? alone : 0;
            const int last = alone >= 0 ? alone + 1 : ctx.takenCount[c];
            if (alone >= 0) h.kind = isLine(ctx.model.props[ctx.takenBy[c][alone]]) ? HintKind::kOnlyValue : HintKind::kSum;
            char cell[24], names[160] = "", one[64];
            cellName(ctx.game, c, cell);
            int written = 0;
            for (int k = first; k < last && k < first + 4; ++k) {
                const Propagator& p = ctx.model.props[ctx.takenBy[c][k]];
                addPropagatorReasons(h, ctx.takenBy[c][k], p.kind != kPropSum, ctx);
                propagatorName(p, one, sizeof one, ctx);
                const char* joint = k == first ? "" : (k + 1 == last || k == first + 3) ? " and " : ", ";
                written += snprintf(names + written, sizeof names - written, "%s%s", joint, one);
            }
            if (ctx.takenCount[c] == 0) snprintf(names, sizeof names, "its range");
            if (written > kNamesRoom) snprintf(names, sizeof names, "%d rules", last - first);
            const Propagator* only = alone >= 0 ? &ctx.model.props[ctx.takenBy[c][alone]] : nullptr;
            if (only && only->kind == kPropSum && only->hasTarget && c != only->members[only->addendCount])
                snprintf(h.text, sizeof h.text, "hint: %s leaves only %d for %s", names, h.value, cell);
            else if (only && only->kind == kPropSum && only->hasTarget)
                snprintf(h.text, sizeof h.text, "hint: the nums around %s leave only %d for it", cell, h.value);
            else
                snprintf(h.text, sizeof h.text, "hint: only %d fits %s by %s", h.value, cell, names);
            return true;
        }
    }
    return false;
}

// Each rule alone against the pencil marks: lines first, then sums. Notes
// the rules that narrow anything, where chains start.
bool oneRuleOnMarks(Hint& h, int& failed, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    const int n = ctx.model.cellCount;
    Domain* trial = ctx.trial;
    std::memcpy(trial, ctx.marks, sizeof(Domain) * n);
    int32_t cells[kMaxCells];
    bool found = false;
    for (int p = 0; p < ctx.model.propCount; ++p) ctx.active[p] = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (int p = 0; p < ctx.model.propCount; ++p) {
            const Propagator& prop = ctx.model.props[p];
            if ((pass == 0) != isLine(prop)) continue;
            const int count = propagatorCells(p, cells, ctx);
            const bool ok = runAlone(p, trial, ws);
            int decided = -1;
            for (int k = 0; k < count; ++k) {
                const int c = cells[k];
                if (trial[c] != ctx.marks[c]) ctx.active[p] = true;
                if (decided < 0 && !ctx.model.given[c] && isSingleton(trial[c]) && !isSingleton(ctx.marks[c]) && ok)
                    decided = c;
            }
            Domain decidedValue = decided >= 0 ? trial[decided] : Domain(0);
            for (int k = 0; k < count; ++k) trial[cells[k]] = ctx.marks[cells[k]];
            if (!ok) {
                failed = p;
                return false;
            }
            if (decided < 0 || found) continue;
            found = true;
            h.cell = decided;
            h.value = valueOf(decided, decidedValue, ctx);
            char cell[24], rule[64];
            cellName(ctx.game, decided, cell);
            propagatorName(prop, rule, sizeof rule, ctx);
            for (int k = 0; k < count; ++k) {
                const int c = cells[k];
                if (c < 0 || c >= n) continue;
                addReason(h, c);
                if (ctx.model.given[c]) continue;
                addMarkReasons(h, c, c == decided ? ctx.marks[c] & ~decidedValue : decidedValue, ctx);
            }
            if (isLine(prop)) {
                h.kind = HintKind::kOnlyPlace;
                snprintf(h.text, sizeof h.text, "hint: %d fits only %s in %s", h.value, cell, rule);
            } else {
                h.kind = HintKind::kSum;
                if (prop.kind == kPropSum && prop.hasTarget && decided == prop.members[prop.addendCount])
                    snprintf(h.text, sizeof h.text, "hint: the nums around %s leave only %d for it", cell, h.value);
                else
                    snprintf(h.text, sizeof h.text, "hint: %s leaves only %d for %s", rule, h.value, cell);
            }
        }
    }
    return true;
}

// ---- chains ------------------------------------------------------------------

// A chain: `cell` assumed to hold the value, the rules answering round by
// round from the pencil marks (see HintChain).
HintChain followChain(int cell, int offset, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    HintChain chain;
    const int n = ctx.model.cellCount;
    Domain* now = ctx.chainNow;
    Domain* before = ctx.chainBefore;
    std::memcpy(now, ctx.marks, sizeof(Domain) * n);
    now[cell] = bit(offset);
    bool* queued = ctx.chainQueued;
    int32_t due[kMaxRules], next[kMaxRules];
    int dueCount = 0;
    for (int p = 0; p < ctx.model.propCount; ++p) {
        queued[p] = ctx.active[p];
        if (queued[p]) due[dueCount++] = p;
    }
    for (int k = 0; k < ctx.model.cellPropCount[cell]; ++k) {
        const int p = ctx.model.cellProps[cell][k];
        if (!queued[p]) {
            queued[p] = true;
            due[dueCount++] = p;
        }
    }
    // The residue layer is queued through the diamonds' lists.
    for (int round = 1; round <= kChainRoundLimit && dueCount > 0; ++round) {
        std::memcpy(before, now, sizeof(Domain) * n);
        for (int i = 0; i < dueCount; ++i) queued[due[i]] = false;
        for (int i = 0; i < dueCount; ++i) {
            if (!runAlone(due[i], now, ws)) {
                chain.rounds = round;
                chain.broken = due[i];
                return chain;
            }
        }
        int nextCount = 0;
        for (int c = 0; c < n; ++c) {
            if (now[c] == before[c]) continue;
            if (isSingleton(now[c]) && chain.fixedCount < n) chain.fixed[chain.fixedCount++] = c;
            for (int k = 0; k < ctx.model.cellPropCount[c]; ++k) {
                const int p = ctx.model.cellProps[c][k];
                if (!queued[p]) {
                    queued[p] = true;
                    next[nextCount++] = p;
                }
            }
        }
        std::memcpy(due, next, sizeof(int32_t) * nextCount);
        dueCount = nextCount;
    }
    for (int i = 0; i < dueCount; ++i) queued[due[i]] = false;
    return chain;
}

// The values of `cell` that the full propagation refutes from the settled
// board; what is left survives.
Domain survivors(int cell, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    Domain* trial = ctx.trial;
    Domain left = 0, d = ctx.settled[cell];
    if (isSingleton(d)) return d;
    const int n = ctx.model.cellCount;
    while (d) {
        const int x = lowestBit(d);
        d = clearLowest(d);
        std::memcpy(trial, ctx.settled, sizeof(Domain) * n);
        trial[cell] = bit(x);
        if (propagate(ctx.model, trial, cell, ws.propagation)) {
            left |= bit(x);
            if (bitCount(left) > 1) return left;
        }
    }
    return left;
}

// Cells whose every value but one breaks: fewest pencil marks first.
int chainCandidates(HintChainCell* out, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    int count = 0;
    for (int c = 0; c < ctx.model.cellCount; ++c) {
        if (ctx.model.given[c] || isSingleton(ctx.marks[c])) continue;
        const Domain keep = survivors(c, ws);
        if (!isSingleton(keep)) continue;
        HintChainCell k{c, bitCount(ctx.marks[c]), keep};
        int i = count++;
        while (i > 0 && out[i - 1].values > k.values) {
            out[i] = out[i - 1];
            --i;
        }
        out[i] = k;
    }
    return count;
}

bool chainStep(const HintChainCell* candidates, int count, Hint& h, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    int best = -1, bestRounds = kChainRoundLimit + 1;
    HintChain& bestChain = ctx.bestChain;
    Domain bestRefuted = 0, bestKeep = 0;
    for (int i = 0; i < count && i < kChainCellsMeasured; ++i) {
        const int c = candidates[i].cell;
        const Domain keep = candidates[i].keep;
        const Domain refuted = ctx.marks[c] & ~keep;
        int rounds = 0;
        HintChain longest;
        bool within = true;
        for (Domain d = refuted; d && within; d = clearLowest(d)) {
            const HintChain chain = followChain(c, lowestBit(d), ws);
            within = chain.rounds > 0;
            if (within && chain.rounds >= rounds) {
                rounds = chain.rounds;
                longest = chain;
            }
        }
        if (!within || rounds >= bestRounds) continue;
        best = c;
        bestRounds = rounds;
        bestChain = longest;
        bestRefuted = refuted;
        bestKeep = keep;
        if (rounds <= 1) break;
    }
    if (best < 0) return false;
    h.kind = HintKind::kChain;
    h.cell = best;
    h.value = valueOf(best, bestKeep, ctx);
    h.depth = bestRounds;
    const Propagator& broke = ctx.model.props[bestChain.broken];
    for (int k = 0; k < bestChain.fixedCount; ++k) addReason(h, bestChain.fixed[k]);
    addPropagatorReasons(h, bestChain.broken, broke.kind == kPropResidue, ctx);
    char cell[24], values[64], rule[64], via[24] = "";
    cellName(ctx.game, best, cell);
    valueList(best, bestRefuted, values, sizeof values, ctx);
    propagatorName(broke, rule, sizeof rule, ctx);
    // Name a cell the chain fixed on its way, one of the broken rule's when
    // it can.
    int step = -1;
    for (int k = 0; k < bestChain.fixedCount; ++k) {
        const int c = bestChain.fixed[k];
        if (c == best || ctx.model.given[c]) continue;
        if (step < 0) step = c;
        for (int m = 0; m < broke.memberCount; ++m)
            if (broke.members[m] == c) step = c;
    }
    // The longest form that fits: the values and the cell the chain went
    // through, then without that cell, then the values left unnamed.
    if (bitCount(bestRefuted) > 3) snprintf(values, sizeof values, "not %d", h.value);
    if (step >= 0 && bestRounds > 1) {
        cellName(ctx.game, step, via);
        snprintf(h.text, sizeof h.text, "hint: if %s were %s, %s breaks at %s; so %d", cell, values, rule, via,
                 h.value);
    }
    if (via[0] == '\0' || std::strlen(h.text) > kTextRoom)
        snprintf(h.text, sizeof h.text, "hint: if %s were %s, %s breaks; so %d", cell, values, rule, h.value);
    if (std::strlen(h.text) > kTextRoom)
        snprintf(h.text, sizeof h.text, "hint: if %s were not %d, %s breaks", cell, h.value, rule);
    return true;
}

// ---- search --------------------------------------------------------------------

void searchText(Hint& h, const HintWorkspace& ctx) {
    char cell[24];
    cellName(ctx.game, h.cell, cell);
    snprintf(h.text, sizeof h.text, "hint: only %d fits %s; found by trying every value", h.value, cell);
}

bool searchStep(const HintBoard& board, const HintChainCell* candidates, int count, Hint& h,
                EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    h.kind = HintKind::kSearch;
    if (count > 0) {  // propagation refutes the rest, only in too many rounds
        h.cell = candidates[0].cell;
        h.value = valueOf(h.cell, candidates[0].keep, ctx);
        searchText(h, ctx);
        return true;
    }
    const int n = ctx.model.cellCount;
    int32_t solution[kMaxCells];
    if (board.answer) {
        for (int c = 0; c < n; ++c) solution[c] = board.answer[c];
    } else {
        SearchPasses passes(ws.control);
        passes.budget = kSearchBudget;
        int result;
        {
            const SearchBusyScope busy(ws.control);
            result = findBoard(ctx.model, ctx.settled, ctx.found, nullptr, passes, nullptr, ws);
        }
        if (result != 1) return false;
        for (int c = 0; c < n; ++c) solution[c] = valueOf(c, ctx.found[c], ctx);
    }
    // The open cells with the fewest values left are the quickest to prove.
    int order[kMaxCells], open = 0;
    for (int c = 0; c < n; ++c) {
        if (ctx.model.given[c]) continue;
        int i = open++;
        while (i > 0 && bitCount(ctx.settled[order[i - 1]]) > bitCount(ctx.settled[c])) {
            order[i] = order[i - 1];
            --i;
        }
        order[i] = c;
    }
    // A puzzle the game made or a level holds has one solution only, so the
    // answer's value is the one value that fits: no search need prove it again,
    // and a proof cut short by its budget can never leave the player without a step.
    const bool onlyAnswer = !(board.questionSolved && ctx.game.solutionDifference != 0);
    if (board.answer && onlyAnswer && open > 0) {
        h.cell = order[0];
        h.value = solution[order[0]];
        searchText(h, ctx);
        return true;
    }
    Cell cells[kMaxCells];
    for (int i = 0; i < open && i < kSearchCellsTried; ++i) {
        for (int c = 0; c < n; ++c)
            cells[c] = Cell{board.filled[c] ? board.value[c] : 0, board.filled[c], board.filled[c],
                            ctx.game.cells[c].candidateCount, 0};
        const int result = findOtherBoard(ctx.model, cells, solution, order[i], kSearchBudget, ws);
        setBoard(board, ctx);
        if (result == kResultStopped) return false;
        if (result != 0) continue;
        h.cell = order[i];
        h.value = solution[order[i]];
        searchText(h, ctx);
        return true;
    }
    return false;
}

void noBoard(Hint& h, int failed, const HintWorkspace& ctx) {
    h = Hint{};
    h.kind = HintKind::kNoBoard;
    if (failed >= 0) {
        const Propagator& p = ctx.model.props[failed];
        addPropagatorReasons(h, failed, p.kind == kPropResidue, ctx);
        char rule[64];
        propagatorName(p, rule, sizeof rule, ctx);
        snprintf(h.text, sizeof h.text, "hint: no board fits the numbers: see %s", rule);
    } else {
        snprintf(h.text, sizeof h.text, "hint: no board fits the numbers shown");
    }
}

bool validSettings(const GameState& game) {
    return game.width >= 2 && game.height >= 2 && game.width <= kMaxSide && game.height <= kMaxSide &&
           game.cellCount <= kMaxCells && game.numCount >= 1 && game.numCount <= kMaxCandidates;
}

}  // namespace

void cellName(const GameState& game, int cell, char (&name)[24]) {
    // Boards have at most 12 a side; the bound only keeps the text short.
    const auto small = [](int v) { return v < 0 ? 0 : v > 999 ? 999 : v; };
    if (cell < game.diamondCount) {
        const int width = game.width > 0 ? game.width : 1;
        snprintf(name, sizeof name, "n(%d,%d)", small(cell % width + 1), small(cell / width + 1));
    } else {
        const int width = game.width > 1 ? game.width - 1 : 1;
        const int o = cell - game.diamondCount;
        snprintf(name, sizeof name, "s(%d,%d)", small(o % width + 1), small(o / width + 1));
    }
}

HintBoard playerBoard(const GameBoard& game, EngineWorkspace& ws) {
    HintBoard board{};
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        board.filled[i] = entry && entry->filled ? 1 : 0;
        board.value[i] = board.filled[i] ? entry->value : 0;
        board.given[i] = board.filled[i] && entry->given ? 1 : 0;
    }
    int32_t* answer = ws.hint.answer;
    board.answer = nullptr;
    if (game.formatResult > 0) {
        for (int i = 0; i < cells; ++i) answer[i] = game.cells[i].value;
        board.answer = answer;
    }
    board.questionSolved = game.questionSolved;
    return board;
}

Hint findHint(const GameBoard& game, EngineWorkspace& ws) { return findHintOn(game, playerBoard(game, ws), ws); }

bool prepareHints(const GameState& game, EngineWorkspace& ws) { return validSettings(game) && prepare(game, ws.hint); }

Hint nextHint(const HintBoard& board, EngineWorkspace& ws) {
    HintWorkspace& ctx = ws.hint;
    Hint h;
    setBoard(board, ctx);
    if (wrongNumber(board, h, ctx) || brokenRule(board, h, ctx)) return h;
    const int n = ctx.model.cellCount;
    bool full = true;
    for (int c = 0; c < n; ++c) {
        full = full && board.filled[c];
        ctx.start[c] = board.filled[c] ? bit(board.value[c] - ctx.model.base[c]) : ctx.model.candidates[c];
    }
    if (full) {
        h.kind = HintKind::kSolved;
        snprintf(h.text, sizeof h.text, "hint: the puzzle is solved");
        return h;
    }
    int failed = -1;
    if (!pencilMarks(failed, ws)) {
        noBoard(h, failed, ctx);
        return h;
    }
    if (singleValue(h, ctx)) return h;
    if (!oneRuleOnMarks(h, failed, ws)) {
        noBoard(h, failed, ctx);
        return h;
    }
    if (h.kind != HintKind::kNone) return h;
    std::memcpy(ctx.settled, ctx.marks, sizeof(Domain) * n);
    if (!propagate(ctx.model, ctx.settled, -1, ws.propagation)) {
        noBoard(h, -1, ctx);
        return h;
    }
    HintChainCell* candidates = ctx.chainCells;
    const int count = chainCandidates(candidates, ws);
    if (chainStep(candidates, count, h, ws)) return h;
    if (searchStep(board, candidates, count, h, ws)) return h;
    h = Hint{};
    snprintf(h.text, sizeof h.text, "hint: no single step from here");
    return h;
}

Hint findHintOn(const GameState& game, const HintBoard& board, EngineWorkspace& ws) {
    if (!prepareHints(game, ws)) {
        Hint h;
        snprintf(h.text, sizeof h.text, "hint: no single step from here");
        return h;
    }
    return nextHint(board, ws);
}
