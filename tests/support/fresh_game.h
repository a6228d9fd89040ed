// The one place a test starts from: the game record as the game starts.
#pragma once

#include "game/game.h"

// Points currentGame at the tests' own record (never the app's) and puts
// the whole record back as the game starts: settings and cells, the board
// entries, pins, notes, history, rating memo, the flags and the message
// line; nothing searching, nothing asked to stop. The hooks stay as
// installed.
Game& freshGame();
