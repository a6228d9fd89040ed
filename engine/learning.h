// The learning path: the rules of a board written once as clauses for the
// incremental SAT solver CaDiCaL, which keeps what each dead end taught it
// from one question to the next. The searches turn to it where propagation
// alone stalls; it answers the same question as their own search (is there
// a board with these values?) and so leads to the same boards.
#pragma once

#include "engine/gamestate.h"
#include "engine/propagation.h"
#include "engine/search.h"

// One encoded board; opaque outside learning.cpp.
struct LearningBoard;

// Encodes the rules of `model` with every cell limited to `domains`. With
// `useGivens` the model's given cells count as the placing search counts
// them (givens repeating each other are never tested); without, every cell
// is judged alike, as a format's cells are. Returns null when the model has
// rules only the literal test covers, or when the solver is missing.
// Writing the board draws progress frames; a stop meanwhile leaves a board
// that answers every question with kResultStopped.
LearningBoard* openLearning(const PruneModel& model, const Domain* domains, bool useGivens, SearchControl& control);
// With `followPreferences` the first board found follows the values of
// learningPrefer wherever it can, so preferences drawn from a seed make it.
LearningBoard* openLearning(const PruneModel& model, const Domain* domains, bool useGivens, bool followPreferences,
                            SearchControl& control);
void closeLearning(LearningBoard* board);

// Value offsets (above the model's base of the cell). Fixing and excluding
// last for every later question; assuming and requiring only for the next.
void learningFix(LearningBoard* board, int cell, int offset);
void learningExclude(LearningBoard* board, int cell, int offset);
void learningAssume(LearningBoard* board, int cell, int offset, bool holds);
// The next question also asks that the cell hold one of `offsets`.
void learningRequireOneOf(LearningBoard* board, int cell, Domain offsets);
// The next question also asks that at least one of `cells` hold another
// value than its offset in `offsets` (none listed: no board can).
void learningRequireAnyOther(LearningBoard* board, const int32_t* cells, int count, const int32_t* offsets);
// Counts the cells of `cells` that hold another value than their offset in
// `offsets`, up to `upto`; afterwards learningRequireFewerOthers(board, k)
// asks the next question for fewer than k such cells (1 <= k <= upto).
void learningCountOthers(LearningBoard* board, const int32_t* cells, int count, const int32_t* offsets, int upto);
void learningRequireFewerOthers(LearningBoard* board, int k);
// The value the solver tries first in the cell.
void learningPrefer(LearningBoard* board, int cell, int offset);

// 1 when a board exists (read it with learningValue), 0 when none does, or
// kResultStopped. Draws progress frames and hears the stop through `passes`
// while the solver works.
int learningSolve(LearningBoard* board, SearchPasses& passes);
// As learningSolve, but gives up with kResultOverBudget after `conflicts`
// dead ends (a negative count: no limit): for questions whose answer only
// improves on one already known, or may stay open.
int learningSolveWithin(LearningBoard* board, SearchPasses& passes, int conflicts);
int learningValue(LearningBoard* board, int cell);
// Dead ends (conflicts) the solver has met on the board since it was
// opened, over every question: the work a budget is counted in.
long learningConflicts(const LearningBoard* board);
