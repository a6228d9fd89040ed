// The finish of a board in free play, in the message line.
#pragma once

struct Game;
struct UiState;

// Called after every input event (the outermost, when events nest): when
// the player's own move (`playerMove`) finished `game`'s board, its message
// line says so with the time taken, once per finish. Other events (a shown
// answer, a load, undo) only note whether the board stands finished. In
// the campaign (`ui.campaignMode`) a board never counts as finished here.
void noteFinish(Game& game, const UiState& ui, bool playerMove);
