// The interface's part of a fresh start: the ui record as the game starts.
#pragma once

#include "tests/support/fresh_game.h"
#include "ui/ui_state.h"

// Puts the interface record back as the game starts.
void freshInterface();
