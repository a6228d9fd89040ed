// The scratch the engine's long jobs work in: one record per job, gathered
// in one EngineWorkspace that every entry point takes as a parameter. The
// capacities are fixed, so nothing is allocated while a search runs (the
// learning solver's clause database aside). One thread: a job and the jobs
// it calls use one workspace in turn, never two at once.
//
// The records are large (the search levels alone are over a megabyte): keep
// them in static storage or allocate them once, never on a thread's stack.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"
#include "engine/hint.h"
#include "engine/propagation.h"
#include "engine/search_control.h"

struct LearningBoard;

// The propagators waiting to run, each at most once.
struct PropagationQueue {
    int32_t items[kMaxRules];
    bool queued[kMaxRules] = {};
    int head = 0, size = 0;
    void push(int p) {
        if (queued[p]) return;
        queued[p] = true;
        items[(head + size) % kMaxRules] = p;
        ++size;
    }
    int pop() {
        const int p = items[head];
        head = (head + 1) % kMaxRules;
        --size;
        queued[p] = false;
        return p;
    }
    void clear() {
        while (size > 0) pop();
        head = 0;
    }
};

// propagate(): empty between calls, so every caller may share it.
struct PropagationWorkspace {
    PropagationQueue queue;
    int32_t running = -1;  // the sum propagator at work
    // The residue layer looks at every diamond; it waits until the cheap
    // propagators have nothing left to do.
    int32_t deferred = -1;
    bool deferredDue = false;
};

// The free-order search (findBoard) and the uniqueness questions.
struct UniquenessWorkspace {
    Domain levels[kMaxCells + 1][kMaxCells];  // domains in force at each depth
    Domain rootDomains[kMaxCells];
    Domain boardFound[kMaxCells];
    Domain formatDomains[kMaxCells];
    int32_t fixedOnBoard[kMaxCells];  // lasting clues the open learning board holds for good
};

// The ordered searches (searchUp, searchDown, the format).
struct SearchWorkspace {
    PruneModel model;
    Domain levels[kMaxCells + 1][kMaxCells];  // domains in force before each placed cell
    // The first board in the walk's order, found without walking.
    Domain lexDomains[kMaxCells];
    Domain lexTrial[kMaxCells];
    Domain witness[kMaxCells];
    Domain earlierWitness[kMaxCells];
    int32_t learnedWitness[kMaxCells];  // the learning solver's board, as value offsets
};

// Reducing a format to a puzzle.
struct ReductionWorkspace {
    PruneModel model;
    int32_t formatValues[kMaxCells];
    // Opened at the first test propagation does not settle in its budget,
    // kept to the end of the reduction.
    LearningBoard* learning = nullptr;
    int32_t lastingClues[kMaxCells];  // per cell: a clue every later test keeps
};

// Two boards of one question.
struct SecondSolutionWorkspace {
    PruneModel model;
    Cell work[kMaxCells];  // the question's clues
    Domain rootDomains[kMaxCells];
    Domain boardFound[kMaxCells];
    Domain preferredDomains[kMaxCells];
    int32_t freeCells[kMaxCells];
    int32_t firstOffsets[kMaxCells];
};

// A chain of the hint: a cell assumed to hold a value, the rules answering
// round by round from the pencil marks. The rounds until one breaks (0 when
// none does within the limit), the rule that broke and the cells it fixed.
struct HintChain {
    int rounds = 0;
    int broken = -1;
    int32_t fixed[kMaxCells];
    int fixedCount = 0;
};

struct HintChainCell {
    int cell;
    int values;   // its pencil marks
    Domain keep;  // the one value that survives
};

// The hint finder: the settings' rules and what one board's steps found.
struct HintWorkspace {
    GameState game;      // the settings' rules and candidates
    PruneModel model;    // every rule as a propagator
    PruneModel single;   // one propagator at a time
    Domain start[kMaxCells];    // the numbers on the board, nothing else
    Domain marks[kMaxCells];    // each rule alone against the board
    Domain settled[kMaxCells];  // every rule together, to the end
    // Per cell, what each propagator alone took from the board's values.
    int32_t takenBy[kMaxCells][kMaxCellRules + 1];
    Domain taken[kMaxCells][kMaxCellRules + 1];
    int32_t takenCount[kMaxCells];
    bool active[kMaxRules];  // rules that narrow the pencil marks further
    Domain trial[kMaxCells];  // each step's trial domains, filled before use
    Domain chainNow[kMaxCells], chainBefore[kMaxCells];
    bool chainQueued[kMaxRules];
    HintChain bestChain;
    HintChainCell chainCells[kMaxCells];
    Domain found[kMaxCells];  // a board found by search where no answer is known
    int32_t answer[kMaxCells];  // the answer a board from playerBoard points to
};

// Live checking of the board the player sees (notes, rule breaks): the
// rules of the board's settings and the board as working cells, made once
// per question.
struct LiveCheckWorkspace {
    const GameState* ruleGame = nullptr;
    Cell boardCells[kMaxCells];
};

// The rating: the board the hints are followed on.
struct RatingWorkspace {
    HintBoard board;
};

struct EngineWorkspace {
    SearchControl control;  // shared with the interface: busy, stop, frame pacing
    PropagationWorkspace propagation;
    UniquenessWorkspace uniqueness;
    SearchWorkspace search;
    ReductionWorkspace reduction;
    SecondSolutionWorkspace secondSolution;
    HintWorkspace hint;
    RatingWorkspace rating;
    LiveCheckWorkspace liveCheck;
};

