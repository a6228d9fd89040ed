// What the searches know about a board beyond the one cell they place: the
// values each cell can still take, as a bit set, and the rules turned into
// propagators that take values away which no full board could use. A value
// is removed only when every board holding it breaks a rule, so a search
// that skips removed values finds the same boards in the same order as one
// that tries them all.
#pragma once

#include "engine/gamestate.h"

#include <cstdint>

// Bit v - base of a cell holds when the cell may still take value v. The
// widest span in play is an octagon's 97 sums; four diamonds add to at
// most 4 x 24 above their base. Two machine words rather than a compiler's
// 128-bit integer, so the engine builds for 32-bit targets as well.
struct Domain {
    uint64_t lo, hi;
    Domain() = default;
    constexpr Domain(uint64_t low) : lo(low), hi(0) {}
    constexpr Domain(uint64_t low, uint64_t high) : lo(low), hi(high) {}
    constexpr explicit operator bool() const { return (lo | hi) != 0; }
    Domain& operator&=(Domain o) { lo &= o.lo; hi &= o.hi; return *this; }
    Domain& operator|=(Domain o) { lo |= o.lo; hi |= o.hi; return *this; }
    Domain& operator<<=(int k);
    Domain& operator>>=(int k);
};
constexpr int kDomainBits = 128;

constexpr Domain operator&(Domain a, Domain b) { return Domain(a.lo & b.lo, a.hi & b.hi); }
constexpr Domain operator|(Domain a, Domain b) { return Domain(a.lo | b.lo, a.hi | b.hi); }
constexpr Domain operator~(Domain a) { return Domain(~a.lo, ~a.hi); }
constexpr bool operator==(Domain a, Domain b) { return a.lo == b.lo && a.hi == b.hi; }
constexpr bool operator!=(Domain a, Domain b) { return !(a == b); }
// Subtraction borrows from the high word when the low one runs under.
constexpr Domain operator-(Domain a, Domain b) {
    return Domain(a.lo - b.lo, a.hi - b.hi - (a.lo < b.lo ? 1 : 0));
}
// Shifts by 0 to 127 places; wider shifts leave nothing.
inline Domain operator<<(Domain a, int k) {
    if (k <= 0) return k == 0 ? a : Domain(0);
    if (k >= 128) return Domain(0);
    if (k >= 64) return Domain(0, a.lo << (k - 64));
    return Domain(a.lo << k, (a.hi << k) | (a.lo >> (64 - k)));
}
inline Domain operator>>(Domain a, int k) {
    if (k <= 0) return k == 0 ? a : Domain(0);
    if (k >= 128) return Domain(0);
    if (k >= 64) return Domain(a.hi >> (k - 64), 0);
    return Domain((a.lo >> k) | (a.hi << (64 - k)), a.hi >> k);
}
// Shifts up by k places, down when k is negative.
inline Domain shiftBy(Domain d, int k) { return k >= 0 ? d << k : d >> -k; }
inline Domain& Domain::operator<<=(int k) { return *this = *this << k; }
inline Domain& Domain::operator>>=(int k) { return *this = *this >> k; }

enum PropagatorKind : int32_t {
    kPropLine = 0,   // a repeat rule over a row or column
    kPropSum = 1,    // a predicate on the sum of the first members, against the rest
    kPropNone = 2,   // nothing to propagate (a comparison mode no search checks)
    kPropResidue = 3,  // the remainders of all diamonds together (below)
};

// When every octagon's sum must leave one remainder r by one divisor m,
// the diamonds' remainders follow a fixed pattern: the remainder of the
// diamond (row, col) is pattern[row][col] + (-1)^col a[row] + (-1)^row b[col]
// (mod m), one a per row and one b per column, b[0] = 0. So the first row
// and column decide every other remainder, which no single octagon shows.
constexpr int kMaxDivisor = 32;
struct ResidueLayer {
    int32_t active;
    int32_t divisor;
    int32_t width, height;
    int32_t pattern[kMaxRuleMembers][kMaxRuleMembers];
    Domain byRemainder[kMaxDivisor];  // diamond offsets with each remainder
    int32_t remainderOf[kDomainBits]; // remainder of each diamond offset
};

struct Propagator {
    int32_t kind;
    int32_t memberCount;
    int32_t members[kMaxRuleMembers];
    // Line rules: the rule's own kind (0 tests the placed value, 1 every
    // member), mode and count.
    int32_t repeatKind, mode, count;
    int32_t distinct;  // kind 0 with count 1 over one candidate range
    // Sum rules: the first addendCount members are added up; their offsets
    // above addendBase make the sum's offset. With a target (the next
    // member) the sum is compared with it by targetMode; without one,
    // allowedSums holds the sum offsets that pass.
    int32_t addendCount;
    int32_t hasTarget;
    int32_t targetMode;   // 0 sum <= target, 1 equal, 2 sum >= target
    int32_t targetShift;  // target offset = sum offset + targetShift when equal
    Domain allowedSums;
};

struct PruneModel {
    int32_t cellCount;
    int32_t base[kMaxCells];
    Domain candidates[kMaxCells];  // the allowed entries of each candidate list
    int32_t given[kMaxCells];      // givens are singletons no search changes
    Propagator props[kMaxRules];
    int32_t propCount;
    // Per cell the propagators it belongs to, and the rules no propagator
    // covers, which the fixed-order search tests as the cell is placed.
    int32_t cellProps[kMaxCells][kMaxCellRules];
    int32_t cellPropCount[kMaxCells];
    int32_t cellLiteral[kMaxCells][kMaxCellRules];
    int32_t cellLiteralCount[kMaxCells];
    int32_t literalRules;  // how many rules only the literal test covers
    ResidueLayer residue;
    // How often each propagator ended a branch: a search that picks its
    // cells freely starts where the board has failed most.
    mutable int32_t failures[kMaxRules];
};

// Builds the model of the game's rules over `cells` (their given flags and
// values). `skipAllGiven` drops rules whose members are all given, which no
// search ever tests. Returns false when a value lies beyond what the bit
// sets can hold; the caller then searches without pruning.
bool buildPruneModel(const GameState& game, const Cell* cells, bool skipAllGiven, PruneModel& model);

// Starting domains: each cell's allowed candidates, a given cell its value.
// Returns false when a given value cannot be held.
bool initialDomains(const PruneModel& model, const Cell* cells, Domain* domains);

struct PropagationWorkspace;  // engine/workspace.h

// Takes away every value the propagators rule out, starting from the
// propagators of `cell` (or all of them when cell is -1), until nothing
// changes. Returns false when some cell has no value left. `ws` holds the
// queue of propagators due, empty again on return.
bool propagate(const PruneModel& model, Domain* domains, int cell, PropagationWorkspace& ws);

inline bool isSingleton(Domain d) {
    // One bit in one word and none in the other.
    return d.lo ? (d.hi == 0 && (d.lo & (d.lo - 1)) == 0) : (d.hi != 0 && (d.hi & (d.hi - 1)) == 0);
}
// The set without its lowest bit.
inline Domain clearLowest(Domain d) {
    if (d.lo) d.lo &= d.lo - 1;
    else d.hi &= d.hi - 1;
    return d;
}
int lowestBit(Domain d);
int bitCount(Domain d);
