// The rules as clauses. Every cell gets one variable per value it can hold
// and a ladder of "at least this value" variables that makes exactly one of
// them true; sums are built from pairs of addends with a variable per
// partial sum; repeat rules count with sequential counters; the remainder
// layer ties each diamond to one choice per row and column. The solver
// object keeps its learned clauses for as long as the board is open.
#include "engine/learning.h"

#include <vector>

#include <cadical.hpp>

namespace {

// Asked by the solver between its steps: draws the progress frame when due
// and ends the solve when the player asked to stop.
struct StopPoll : CaDiCaL::Terminator {
    SearchPasses* passes = nullptr;
    bool stopped = false;
    bool terminate() override {
        if (!stopped && passes && passes->drawFrameAndTakeStop()) stopped = true;
        return stopped;
    }
};

// A cell or a partial sum: one literal per value offset it can hold.
struct Node {
    Domain values;
    int lit[kDomainBits];
};

bool has(Domain d, int k) { return k >= 0 && k < kDomainBits && ((d >> k) & 1); }

}  // namespace

struct LearningBoard {
    CaDiCaL::Solver solver;
    StopPoll poll;
    int cellCount = 0;
    int nextVar = 1;
    int yes = 0;  // a literal that always holds; -yes never does
    Node cells[kMaxCells];
    int ladder[kMaxCells][kDomainBits + 1];  // ladder[c][i]: rank of the value >= i
    std::vector<int> othersAtLeast;          // [j]: at least j counted cells differ

    int newVar() { return nextVar++; }
    void add(std::initializer_list<int> lits) {
        for (int l : lits) solver.add(l);
        solver.add(0);
    }
    void add(const std::vector<int>& lits) {
        for (int l : lits) solver.add(l);
        solver.add(0);
    }
    // Exactly one of x[0..k-1]: g[i] says the chosen rank is at least i.
    void exactlyOne(const int* x, int k, int* g) {
        if (k == 0) {
            solver.add(0);  // nothing to choose from: no board
            return;
        }
        g[0] = yes;
        for (int i = 1; i < k; ++i) g[i] = newVar();
        g[k] = -yes;
        for (int i = 0; i < k; ++i) {
            add({-x[i], g[i]});
            add({-x[i], -g[i + 1]});
            add({-g[i], g[i + 1], x[i]});
            if (i + 1 < k) add({-g[i + 1], g[i]});
        }
        for (int i = 0; i < k; ++i) solver.add(x[i]);
        solver.add(0);
    }
    // Fresh literals for every value of `node`, exactly one true.
    void makeNode(Node& node, int* g) {
        int x[kDomainBits];
        int k = 0;
        for (int v = 0; v < kDomainBits; ++v) {
            node.lit[v] = 0;
            if (has(node.values, v)) node.lit[v] = x[k++] = newVar();
        }
        exactlyOne(x, k, g);
    }
    // The literal "cell's offset >= v".
    int atLeast(int cell, int v) {
        const Domain values = cells[cell].values;
        if (v <= 0) return yes;
        if (v >= kDomainBits) return -yes;
        return ladder[cell][bitCount(values & ((static_cast<Domain>(1) << v) - 1))];
    }
};

namespace {

// S = A + B, limited to `allowed`: each pair of values implies its sum, and
// a sum rules out every value of one side the other cannot complete.
void addNodes(LearningBoard& b, const Node& a, const Node& c, Domain allowed, Node& sum) {
    Domain all = 0;
    for (int x = 0; x < kDomainBits; ++x)
        if (has(a.values, x)) all |= c.values << x;
    sum.values = all & allowed;
    int ladder[kDomainBits + 1];
    b.makeNode(sum, ladder);
    for (int x = 0; x < kDomainBits; ++x) {
        if (!has(a.values, x)) continue;
        for (int y = 0; y < kDomainBits; ++y) {
            if (!has(c.values, y)) continue;
            if (has(sum.values, x + y)) b.add({-a.lit[x], -c.lit[y], sum.lit[x + y]});
            else b.add({-a.lit[x], -c.lit[y]});
        }
    }
    for (int s = 0; s < kDomainBits; ++s) {
        if (!has(sum.values, s)) continue;
        for (int x = 0; x < kDomainBits; ++x)
            if (has(a.values, x) && !has(c.values, s - x)) b.add({-sum.lit[s], -a.lit[x]});
        for (int y = 0; y < kDomainBits; ++y)
            if (has(c.values, y) && !has(a.values, s - y)) b.add({-sum.lit[s], -c.lit[y]});
    }
}

void encodeSum(LearningBoard& b, const Propagator& p) {
    const int n = p.addendCount;
    if (n < 1) return;
    Domain allowed = p.allowedSums;
    const int target = p.hasTarget ? p.members[n] : -1;
    if (p.hasTarget) {
        allowed = ~static_cast<Domain>(0);
        if (p.targetMode == 1) {
            allowed = 0;
            for (int t = 0; t < kDomainBits; ++t)
                if (has(b.cells[target].values, t) && has(~static_cast<Domain>(0), t - p.targetShift))
                    allowed |= static_cast<Domain>(1) << (t - p.targetShift);
        }
    }
    static Node partial[3];
    Node& total = partial[2];
    if (n == 1) {
        total = b.cells[p.members[0]];
        for (int s = 0; s < kDomainBits; ++s)
            if (has(total.values, s) && !has(allowed, s)) b.add({-total.lit[s]});
    } else if (n == 4) {
        // An octagon's diamonds in pairs, as the propagator adds them.
        addNodes(b, b.cells[p.members[0]], b.cells[p.members[1]], ~static_cast<Domain>(0), partial[0]);
        addNodes(b, b.cells[p.members[2]], b.cells[p.members[3]], ~static_cast<Domain>(0), partial[1]);
        addNodes(b, partial[0], partial[1], allowed, total);
    } else {
        partial[0] = b.cells[p.members[0]];
        for (int m = 1; m < n; ++m) {
            addNodes(b, partial[0], b.cells[p.members[m]], m == n - 1 ? allowed : ~static_cast<Domain>(0), partial[1]);
            partial[0] = partial[1];
        }
        total = partial[0];
    }
    if (target < 0) return;
    const Node& t = b.cells[target];
    if (p.targetMode == 1) {
        for (int s = 0; s < kDomainBits; ++s) {
            if (!has(total.values, s)) continue;
            const int v = s + p.targetShift;
            b.add({-total.lit[s], t.lit[v]});
            b.add({-t.lit[v], total.lit[s]});
        }
        for (int v = 0; v < kDomainBits; ++v)
            if (has(t.values, v) && !has(total.values, v - p.targetShift)) b.add({-t.lit[v]});
        return;
    }
    for (int s = 0; s < kDomainBits; ++s) {
        if (!has(total.values, s)) continue;
        const int v = s + p.targetShift;
        if (p.targetMode == 0) b.add({-total.lit[s], b.atLeast(target, v)});  // sum <= target
        else b.add({-total.lit[s], -b.atLeast(target, v + 1)});             // sum >= target
    }
}

// c[j] (j = 1 .. upto) holds when at least j of `lits` do.
std::vector<int> counter(LearningBoard& b, const std::vector<int>& lits, int upto) {
    std::vector<int> prev(upto + 1, -b.yes), now(upto + 1, -b.yes);
    prev[0] = b.yes;
    for (size_t i = 0; i < lits.size(); ++i) {
        const int x = lits[i];
        now[0] = b.yes;
        for (int j = 1; j <= upto; ++j) {
            if (static_cast<size_t>(j) > i + 1) {
                now[j] = -b.yes;
                continue;
            }
            const int v = b.newVar();
            b.add({-prev[j], v});
            b.add({-prev[j - 1], -x, v});
            b.add({-v, prev[j], prev[j - 1]});
            b.add({-v, prev[j], x});
            now[j] = v;
        }
        prev.swap(now);
    }
    return prev;
}

void atMost(LearningBoard& b, const std::vector<int>& lits, int k) {
    if (static_cast<int>(lits.size()) <= k) return;
    if (k <= 0) {
        for (int x : lits) b.add({-x});
        return;
    }
    if (k == 1 && lits.size() <= 12) {
        for (size_t i = 0; i < lits.size(); ++i)
            for (size_t j = i + 1; j < lits.size(); ++j) b.add({-lits[i], -lits[j]});
        return;
    }
    const std::vector<int> c = counter(b, lits, k + 1);
    b.add({-c[k + 1]});
}

// Any of `lits` true means at least k of them are.
void atLeastIfAny(LearningBoard& b, const std::vector<int>& lits, int k) {
    if (k <= 1) return;
    if (static_cast<int>(lits.size()) < k) {
        for (int x : lits) b.add({-x});
        return;
    }
    const std::vector<int> c = counter(b, lits, k);
    for (int x : lits) b.add({-x, c[k]});
}

void encodeLine(LearningBoard& b, const PruneModel& model, const Propagator& p, bool useGivens) {
    const int k = p.count;
    int low = 0, high = -1;
    for (int m = 0; m < p.memberCount; ++m) {
        const int base = model.base[p.members[m]];
        if (m == 0 || base < low) low = base;
        if (m == 0 || base + kDomainBits - 1 > high) high = base + kDomainBits - 1;
    }
    // A line where every value must appear once: each value goes somewhere.
    bool permutation = p.repeatKind == 0 && k == 1 && p.distinct;
    Domain together = 0;
    for (int m = 0; m < p.memberCount && permutation; ++m) {
        permutation = !(useGivens && model.given[p.members[m]]);
        together |= b.cells[p.members[m]].values;
    }
    permutation = permutation && bitCount(together) == p.memberCount;
    for (int value = low; value <= high; ++value) {
        std::vector<int> searched, every;
        int givens = 0;
        for (int m = 0; m < p.memberCount; ++m) {
            const int cell = p.members[m];
            const int offset = value - model.base[cell];
            if (!has(b.cells[cell].values, offset)) continue;
            const int x = b.cells[cell].lit[offset];
            every.push_back(x);
            if (useGivens && model.given[cell]) ++givens;
            else searched.push_back(x);
        }
        if (every.empty()) continue;
        if (p.repeatKind == 0) {
            // Each placed cell counts every holder of its value, givens too.
            atMost(b, searched, k - givens);
        } else {
            if (p.mode == 0 || p.mode == 1) atMost(b, every, k);
            if (p.mode == 1 || p.mode == 2) atLeastIfAny(b, every, k);
        }
        if (permutation) b.add(every);
    }
}

// rem(diamond r, c) = pattern + (-1)^c a[r] + (-1)^r b[c] (mod m), with one
// a per row and one b per column, b[0] = 0.
void encodeResidue(LearningBoard& b, const PruneModel& model) {
    const ResidueLayer& layer = model.residue;
    const int m = layer.divisor;
    int rowChoice[kMaxRuleMembers][kMaxDivisor], columnChoice[kMaxRuleMembers][kMaxDivisor];
    int ladder[kMaxDivisor + 1];
    for (int r = 0; r < layer.height; ++r) {
        for (int q = 0; q < m; ++q) rowChoice[r][q] = b.newVar();
        b.exactlyOne(rowChoice[r], m, ladder);
    }
    for (int c = 0; c < layer.width; ++c) {
        for (int q = 0; q < m; ++q) columnChoice[c][q] = b.newVar();
        b.exactlyOne(columnChoice[c], m, ladder);
    }
    b.add({columnChoice[0][0]});
    for (int r = 0; r < layer.height; ++r) {
        for (int c = 0; c < layer.width; ++c) {
            const Node& cell = b.cells[r * layer.width + c];
            const int sa = c % 2 == 0 ? 1 : -1, sb = r % 2 == 0 ? 1 : -1;
            for (int x = 0; x < kDomainBits; ++x) {
                if (!has(cell.values, x)) continue;
                for (int a = 0; a < m; ++a) {
                    const int rest = (layer.remainderOf[x] - layer.pattern[r][c] - sa * a) * sb;
                    const int want = ((rest % m) + m) % m;
                    b.add({-cell.lit[x], -rowChoice[r][a], columnChoice[c][want]});
                }
            }
        }
    }
}

}  // namespace


LearningBoard* openLearning(const PruneModel& model, const Domain* domains, bool useGivens) {
    if (model.literalRules > 0) return nullptr;
    LearningBoard* b = new LearningBoard;
    b->solver.set("quiet", 1);
    // Most of the questions that reach the solver have a board (a clue the
    // puzzle still needs), found far from the format: the settings tuned
    // for satisfiable problems find it sooner and prove the rest no slower.
    b->solver.configure("sat");
    b->cellCount = model.cellCount;
    b->yes = b->newVar();
    b->add({b->yes});
    for (int c = 0; c < model.cellCount; ++c) {
        b->cells[c].values = domains[c];
        b->makeNode(b->cells[c], b->ladder[c]);
    }
    for (int k = 0; k < model.propCount; ++k) {
        const Propagator& p = model.props[k];
        if (p.kind == kPropLine) encodeLine(*b, model, p, useGivens);
        else if (p.kind == kPropSum) encodeSum(*b, p);
        else if (p.kind == kPropResidue) encodeResidue(*b, model);
    }
    b->solver.connect_terminator(&b->poll);
    return b;
}

void closeLearning(LearningBoard* board) {
    if (!board) return;
    board->solver.disconnect_terminator();
    delete board;
}

namespace {

int literal(LearningBoard* board, int cell, int offset) {
    if (cell < 0 || cell >= board->cellCount || !has(board->cells[cell].values, offset)) return -board->yes;
    return board->cells[cell].lit[offset];
}

}  // namespace

void learningFix(LearningBoard* board, int cell, int offset) { board->add({literal(board, cell, offset)}); }

void learningExclude(LearningBoard* board, int cell, int offset) { board->add({-literal(board, cell, offset)}); }

void learningAssume(LearningBoard* board, int cell, int offset, bool holds) {
    const int lit = literal(board, cell, offset);
    board->solver.assume(holds ? lit : -lit);
}

void learningRequireOneOf(LearningBoard* board, int cell, Domain offsets) {
    bool any = false;
    for (int v = 0; v < kDomainBits; ++v) {
        if (!has(offsets, v) || !has(board->cells[cell].values, v)) continue;
        board->solver.constrain(board->cells[cell].lit[v]);
        any = true;
    }
    if (!any) board->solver.constrain(-board->yes);
    board->solver.constrain(0);
}

void learningRequireAnyOther(LearningBoard* board, const int32_t* cells, int count, const int32_t* offsets) {
    // A value the cell cannot hold reads as -yes: the cell differs for sure.
    for (int k = 0; k < count; ++k) board->solver.constrain(-literal(board, cells[k], offsets[k]));
    if (count <= 0) board->solver.constrain(-board->yes);
    board->solver.constrain(0);
}

void learningCountOthers(LearningBoard* board, const int32_t* cells, int count, const int32_t* offsets, int upto) {
    std::vector<int> differs(static_cast<size_t>(count > 0 ? count : 0));
    for (int k = 0; k < count; ++k) differs[static_cast<size_t>(k)] = -literal(board, cells[k], offsets[k]);
    board->othersAtLeast = counter(*board, differs, upto > 0 ? upto : 0);
}

void learningRequireFewerOthers(LearningBoard* board, int k) {
    if (k >= 1 && k < static_cast<int>(board->othersAtLeast.size())) board->solver.assume(-board->othersAtLeast[static_cast<size_t>(k)]);
}

void learningPrefer(LearningBoard* board, int cell, int offset) {
    for (int v = 0; v < kDomainBits; ++v)
        if (has(board->cells[cell].values, v)) board->solver.phase(v == offset ? board->cells[cell].lit[v] : -board->cells[cell].lit[v]);
}

int learningSolve(LearningBoard* board, SearchPasses& passes) {
    board->poll.passes = &passes;
    board->poll.stopped = false;
    const int verdict = board->solver.solve();
    board->poll.passes = nullptr;
    if (verdict == 10) return 1;
    if (verdict == 20) return 0;
    return kResultStopped;
}

int learningSolveWithin(LearningBoard* board, SearchPasses& passes, int conflicts) {
    board->solver.limit("conflicts", conflicts);
    const int verdict = learningSolve(board, passes);
    if (verdict == kResultStopped && !board->poll.stopped) return kResultOverBudget;
    return verdict;
}

int learningValue(LearningBoard* board, int cell) {
    const Node& node = board->cells[cell];
    for (int v = 0; v < kDomainBits; ++v)
        if (has(node.values, v) && board->solver.val(node.lit[v]) > 0) return v;
    return -1;
}
