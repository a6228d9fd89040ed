// The rules as clauses. Every cell gets one variable per value it can hold
// and a ladder of "at least this value" variables that makes exactly one of
// them true; sums are built from pairs of addends on those ladders, a node
// per partial sum, each pair made once; repeat rules count with sequential
// counters; the remainder layer ties each diamond to one choice per row and
// column, and each line counts the remainders it can hold. The solver
// object keeps its learned clauses for as long as the board is open.
#include "engine/learning.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <cadical.hpp>

namespace {

// Asked by the solver between its steps: draws the progress frame when due
// and ends the solve when the player asked to stop.
struct StopPoll : CaDiCaL::Terminator {
    SearchPasses* passes = nullptr;
    bool stopped = false;
    bool terminate() override {
        // The solver asks only every few of its steps, each far dearer than
        // a pass of the searches: the clock is read at every question.
        if (!stopped && passes && passes->drawFrameAndTakeStop(1)) stopped = true;
        return stopped;
    }
};

// Told of every clause the solver learns, one per dead end: the count of
// conflicts across every question on the board, which is the solver's own
// measure of the work done and the same on every machine.
struct ConflictCount : CaDiCaL::Learner {
    long learned = 0;
    bool learning(int) override {
        ++learned;
        return false;  // counted, not kept
    }
    void learn(int) override {}
};

// A cell or a partial sum: one literal per value offset it can hold.
struct Node {
    Domain values;
    int lit[kDomainBits];
    int ge[kDomainBits + 1];  // ge[i]: the value's rank among `values` is at least i
};

struct PairSum {
    int first, second;
    Node sum;
};

bool has(Domain d, int k) { return k >= 0 && k < kDomainBits && ((d >> k) & 1); }

}  // namespace

struct LearningBoard {
    CaDiCaL::Solver solver;
    StopPoll poll;
    ConflictCount conflicts;
    int cellCount = 0;
    int nextVar = 1;
    int yes = 0;  // a literal that always holds; -yes never does
    Node cells[kMaxCells];
    std::deque<PairSum> pairs;               // shared sums of two cells
    std::vector<int> othersAtLeast;          // [j]: at least j counted cells differ
    bool stopped = false;  // the player stopped while it was being written: it answers nothing
    int classLit[kMaxCells][kMaxDivisor] = {};  // "the diamond's remainder is q"; 0 until asked for
    Node partialSums[3];  // scratch of encodeSum: the sums it builds on the way to a rule's total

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
            g[0] = -yes;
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
    void makeNode(Node& node) {
        int x[kDomainBits];
        int k = 0;
        for (int v = 0; v < kDomainBits; ++v) {
            node.lit[v] = 0;
            if (has(node.values, v)) node.lit[v] = x[k++] = newVar();
        }
        exactlyOne(x, k, node.ge);
    }
    // The literal "cell's offset >= v".
    int atLeast(int cell, int v) { return atLeast(cells[cell], v); }
    int atLeast(const Node& node, int v) {
        if (v <= 0) return yes;
        if (v >= kDomainBits) return -yes;
        return node.ge[bitCount(node.values & ((static_cast<Domain>(1) << v) - 1))];
    }
};

namespace {

// S = A + B on the ladders, the sum's offsets `shift` above the addends'
// sum: addends of at least x and y make a sum of at least x + y, addends
// of at most x and y one of at most x + y. Bounds carry from sum to sum
// this way, which lets the solver reason about a row of sums as a whole;
// exactly one value per node then pins the sum itself, and a pair of
// addends whose sum the node cannot hold is ruled out.
void linkSum(LearningBoard& b, const Node& a, const Node& c, const Node& sum, int shift) {
    for (int x = 0; x < kDomainBits; ++x) {
        if (!has(a.values, x)) continue;
        for (int y = 0; y < kDomainBits; ++y) {
            if (!has(c.values, y)) continue;
            b.add({-b.atLeast(a, x), -b.atLeast(c, y), b.atLeast(sum, x + y + shift)});
            b.add({b.atLeast(a, x + 1), b.atLeast(c, y + 1), -b.atLeast(sum, x + y + 1 + shift)});
        }
    }
}

Domain sumsOf(const Node& a, const Node& c) {
    Domain all = 0;
    for (int x = 0; x < kDomainBits; ++x)
        if (has(a.values, x)) all |= c.values << x;
    return all;
}

// A fresh node for A + B, limited to `allowed`.
void addNodes(LearningBoard& b, const Node& a, const Node& c, Domain allowed, Node& sum) {
    sum.values = sumsOf(a, c) & allowed;
    b.makeNode(sum);
    linkSum(b, a, c, sum, 0);
}

// The sum of two cells, made once and shared by every sum that adds them.
const Node& pairNode(LearningBoard& b, int first, int second) {
    for (const PairSum& pair : b.pairs)
        if (pair.first == first && pair.second == second) return pair.sum;
    b.pairs.push_back(PairSum{first, second, Node{}});
    PairSum& made = b.pairs.back();
    addNodes(b, b.cells[first], b.cells[second], ~static_cast<Domain>(0), made.sum);
    return made.sum;
}

void encodeSum(LearningBoard& b, const Propagator& p) {
    const int n = p.addendCount;
    if (n < 1) return;
    const int target = p.hasTarget ? p.members[n] : -1;
    const bool equalTarget = target >= 0 && p.targetMode == 1;
    Domain allowed = p.allowedSums;
    if (target >= 0) allowed = equalTarget ? shiftBy(b.cells[target].values, -p.targetShift) : ~static_cast<Domain>(0);
    Node* partial = b.partialSums;
    Node& total = partial[2];
    if (n == 1) {
        total = b.cells[p.members[0]];
        for (int s = 0; s < kDomainBits; ++s)
            if (has(total.values, s) && !has(allowed, s)) b.add({-total.lit[s]});
    } else {
        // The last addition: an octagon's two row pairs (each pair made once
        // and shared with the octagon above or below), or the sum of every
        // member but the last, and the last.
        const Node* first = &partial[0];
        const Node* second = &b.cells[p.members[n - 1]];
        if (n == 4) {
            first = &pairNode(b, p.members[0], p.members[1]);
            second = &pairNode(b, p.members[2], p.members[3]);
        } else {
            partial[0] = b.cells[p.members[0]];
            for (int m = 1; m < n - 1; ++m) {
                addNodes(b, partial[0], b.cells[p.members[m]], ~static_cast<Domain>(0), partial[1]);
                partial[0] = partial[1];
            }
        }
        if (equalTarget) {
            // The target is the sum itself: no node in between.
            const Node& t = b.cells[target];
            const Domain made = shiftBy(sumsOf(*first, *second), p.targetShift);
            for (int v = 0; v < kDomainBits; ++v)
                if (has(t.values, v) && !has(made, v)) b.add({-t.lit[v]});
            linkSum(b, *first, *second, t, p.targetShift);
            return;
        }
        addNodes(b, *first, *second, allowed, total);
    }
    if (target < 0) return;
    const Node& t = b.cells[target];
    if (equalTarget) {
        // One addend: its values the target cannot hold are ruled out above
        // and have no target value to tie to.
        for (int s = 0; s < kDomainBits; ++s) {
            if (!has(total.values & allowed, s)) continue;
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

// "The diamond's remainder is q", tied both ways to its values; one of
// the diamond's remainders always holds, so a remainder ruled out by the
// layer's row and column choices makes the other count at once.
int classLiteral(LearningBoard& b, const ResidueLayer& layer, int cell, int q) {
    if (b.classLit[cell][0] == 0) {
        const Node& node = b.cells[cell];
        std::vector<int> some;
        for (int r = 0; r < layer.divisor; ++r) {
            const Domain mine = node.values & layer.byRemainder[r];
            if (!mine) {
                b.classLit[cell][r] = -b.yes;
                continue;
            }
            const int y = b.newVar();
            std::vector<int> either{-y};
            for (Domain d = mine; d; d = clearLowest(d)) {
                const int x = lowestBit(d);
                b.add({-node.lit[x], y});
                either.push_back(node.lit[x]);
            }
            b.add(either);
            b.classLit[cell][r] = y;
            some.push_back(y);
        }
        b.add(some);
    }
    return b.classLit[cell][q];
}

// Where the remainder layer ties every diamond's remainder to its row and
// column, a line of diamonds can hold no more cells of one remainder than
// that remainder has values times the repeat count: the count the layer
// then has to respect. Written as a counter over "this cell's remainder is
// q", so a clash between rows and columns is found by counting instead of
// by trying every way to place the values (which the solver cannot learn
// in any useful time).
void encodeClassCounts(LearningBoard& b, const PruneModel& model, const Propagator& p, bool useGivens) {
    const ResidueLayer& layer = model.residue;
    if (!layer.active) return;
    const bool limited = p.repeatKind == 0 || p.mode == 0 || p.mode == 1;
    if (!limited || p.count < 1) return;
    const int diamonds = layer.width * layer.height;
    for (int m = 0; m < p.memberCount; ++m)
        if (p.members[m] >= diamonds) return;
    Domain held = 0;
    for (int m = 0; m < p.memberCount; ++m) held |= b.cells[p.members[m]].values;
    for (int q = 0; q < layer.divisor; ++q) {
        // Room for remainder q: each of its values, as often as the rule
        // lets it repeat, less what the givens already take.
        int room = 0;
        for (Domain d = held & layer.byRemainder[q]; d; d = clearLowest(d)) {
            const int x = lowestBit(d);
            int taken = 0;
            if (useGivens && p.repeatKind == 0)
                for (int m = 0; m < p.memberCount; ++m)
                    if (model.given[p.members[m]] && has(b.cells[p.members[m]].values, x)) ++taken;
            room += std::max(0, p.count - taken);
        }
        std::vector<int> inClass;
        for (int m = 0; m < p.memberCount; ++m) {
            const int cell = p.members[m];
            if (useGivens && p.repeatKind == 0 && model.given[cell]) continue;
            if (b.cells[cell].values & layer.byRemainder[q]) inClass.push_back(classLiteral(b, layer, cell, q));
        }
        atMost(b, inClass, room);
    }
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
    encodeClassCounts(b, model, p, useGivens);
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
            // Row and column choices decide the remainder before any value.
            if (b.classLit[r * layer.width + c][0] == 0) continue;
            for (int a = 0; a < m; ++a)
                for (int q = 0; q < m; ++q) {
                    const int sum = layer.pattern[r][c] + sa * a + sb * q;
                    const int remainder = ((sum % m) + m) % m;
                    b.add({-rowChoice[r][a], -columnChoice[c][q], classLiteral(b, layer, r * layer.width + c, remainder)});
                }
        }
    }
}

}  // namespace


LearningBoard* openLearning(const PruneModel& model, const Domain* domains, bool useGivens, SearchControl& control) {
    return openLearning(model, domains, useGivens, false, control);
}

LearningBoard* openLearning(const PruneModel& model, const Domain* domains, bool useGivens, bool followPreferences,
                            SearchControl& control) {
    if (model.literalRules > 0) return nullptr;
    LearningBoard* b = new LearningBoard;
    b->solver.set("quiet", 1);
    // Its quick first tries (every value false, or true, in a fixed order)
    // find the same board whatever the preferences; without them the
    // preferred values lead.
    if (followPreferences) b->solver.set("lucky", 0);
    // Most of the questions that reach the solver have a board (a clue the
    // puzzle still needs), found far from the format: the settings tuned
    // for satisfiable problems find it sooner and prove the rest no slower.
    b->solver.configure("sat");
    b->cellCount = model.cellCount;
    b->yes = b->newVar();
    b->add({b->yes});
    for (int c = 0; c < model.cellCount; ++c) {
        b->cells[c].values = domains[c];
        b->makeNode(b->cells[c]);
    }
    // Writing a large board takes longer than a frame: the frames go on,
    // and a stop ends the writing (the board then answers every question
    // with the stop).
    SearchPasses poll(control);
    for (int k = 0; k < model.propCount; ++k) {
        if (poll.drawFrameAndTakeStop(1)) {
            b->stopped = true;
            break;
        }
        const Propagator& p = model.props[k];
        if (p.kind == kPropLine) encodeLine(*b, model, p, useGivens);
        else if (p.kind == kPropSum) encodeSum(*b, p);
        else if (p.kind == kPropResidue) encodeResidue(*b, model);
    }
    b->solver.connect_terminator(&b->poll);
    b->solver.connect_learner(&b->conflicts);
    return b;
}

void closeLearning(LearningBoard* board) {
    if (!board) return;
    board->solver.disconnect_terminator();
    board->solver.disconnect_learner();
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
    if (board->stopped) return kResultStopped;
    board->poll.passes = &passes;
    board->poll.stopped = false;
    const int verdict = board->solver.solve();
    board->poll.passes = nullptr;
    if (verdict == 10) return 1;
    if (verdict == 20) return 0;
    return kResultStopped;
}

int learningSolveWithin(LearningBoard* board, SearchPasses& passes, int conflicts) {
    // No dead end allowed is still a question: the solver may answer it by
    // propagation alone, and otherwise gives up at its first conflict.
    board->solver.limit("conflicts", conflicts < 0 ? -1 : conflicts);
    const int verdict = learningSolve(board, passes);
    if (verdict == kResultStopped && !board->poll.stopped && !board->stopped) return kResultOverBudget;
    return verdict;
}

long learningConflicts(const LearningBoard* board) { return board ? board->conflicts.learned : 0; }

int learningValue(LearningBoard* board, int cell) {
    const Node& node = board->cells[cell];
    for (int v = 0; v < kDomainBits; ++v)
        if (has(node.values, v) && board->solver.val(node.lit[v]) > 0) return v;
    return -1;
}
