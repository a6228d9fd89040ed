// The finish of a board in free play, in the message line.
#pragma once

// Called after every input event (the outermost, when events nest): when
// the player's own move (`playerMove`) finished the board, the message line
// says so with the time taken, once per finish. Other events (a shown
// answer, a load, undo) only note whether the board stands finished.
void noteFinish(bool playerMove);
