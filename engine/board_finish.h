// Whether the player has finished the board in front of them.
#pragma once

#include "engine/gamestate.h"

// True when every cell of the board is filled and the board agrees with the
// answer of the puzzle; with no puzzle (the player's own question) when it
// keeps every range and rule of the settings instead. A board the game
// filled itself (a format, a shown answer) has no puzzle to finish: false.
// Reads the entries the player sees, `diamonds` and `octagons`, and changes
// nothing.
bool boardFinished(const GameState& game, const GridEntry* diamonds, const GridEntry* octagons);

// "solved in 3:42", "solved in 1:02:03": `seconds` of play, cut to whole
// seconds, written into `out`.
void finishText(double seconds, char* out, int size);
