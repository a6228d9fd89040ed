// The uniqueness test of a reduction: does any board other than the format
// fit the clues? Answered by a search free to visit the cells in any order,
// since only its yes or no counts.
#pragma once

#include "engine/gamestate.h"
#include "engine/learning.h"
#include "engine/propagation.h"
#include "engine/search.h"

// Looks for any board within `start` (domains already propagated): 1 with
// it in `board` (every domain a single value), 0 when there is none, or
// kResultStopped. `shown`, when not null, follows the branches tried so a
// progress frame can show them. Values in `preferred` (when not null) are
// tried first. Polls `passes` once per branch.
int findBoard(const PruneModel& model, const Domain* start, Domain* board, Cell* shown, SearchPasses& passes,
              const Domain* preferred, EngineWorkspace& ws);

// Looks for a board that fits the givens of `cells`, satisfies every rule
// of `model` and holds in `freedCell` anything but its value in `format`
// (one value per cell), trying the format's values first elsewhere. The
// model's given flags are set from `cells`. Returns 1 with the board in
// `cells`, 0 when there is none (the cells keep only their givens), or
// kResultStopped when the player stopped it, or kResultOverBudget after
// `budget` passes (-1: no limit). Draws progress frames and honours the
// stop request as the searches do.
int findOtherBoard(PruneModel& model, Cell* cells, const int32_t* format, int freedCell, long budget,
                   EngineWorkspace& ws);

// The same question for the learning solver, with the same answers. The
// board is encoded on the first question (`board` null) and kept for the
// next ones, whose clues only ever shrink; the caller closes it.
// Givens marked in `lasting` (when not null) stay given in every later
// question and are fixed on the board for good. With `conflicts` at 0 or
// more the solver gives up after that many conflicts with
// kResultOverBudget (-1: no limit); kResultSolverMissing when the board
// cannot be encoded.
int learnOtherBoard(LearningBoard*& board, const PruneModel& model, Cell* cells, const int32_t* format, int freedCell,
                    const int32_t* lasting, long conflicts, EngineWorkspace& ws);
