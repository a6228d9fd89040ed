// Live checking: which numbers on the board break a rule as they stand,
// judged from the board alone (no answer needed), so the player sees a
// slip the moment it is typed.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"
#include "engine/notes.h"

struct LiveCheckWorkspace;  // engine/workspace.h

// The cells (engine numbering) whose number breaks a rule: outside its
// range or of the wrong type or remainder, a repeat where the line allows
// none, an octagon whose four filled diamonds do not add up to it (the
// octagon and its diamonds). Clues count like any number. Returns how many
// (at most `capacity` are written), in cell order; the workspace holds
// the scratch.
int findRuleBreaks(const GameState& game, const NoteBoard& board, int32_t* cells, int capacity, LiveCheckWorkspace& lw);
