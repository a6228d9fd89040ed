// The rules of a game's settings, built on a copy of the game so the
// game's own rules (which a reduction reuses) stay as they are. The copy
// is built again only when a setting the rules read has changed, so asking
// after every keystroke costs next to nothing.
#pragma once

#include "engine/gamestate.h"

// A game whose `rules` and `cellRules` are those of `game`'s settings. Valid
// until the next call.
const GameState& rulesOfSettings(const GameState& game);
