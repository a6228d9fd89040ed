// Undo and redo of the player's work on the board: every change to the
// entries or the pins between two input events becomes one step, whatever
// made it (typing, value steps, auto sum, drops, "clear", pins). The history
// is a timeline of whole boards in a fixed ring, so its memory is bounded
// and the oldest steps give way to new ones.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

constexpr int kHistorySteps = 1000;
// "clear" and "solve" steps kept, each with the puzzle it replaced; older
// steps give way to newer ones beyond it.
constexpr int kHistoryPuzzles = 64;

// Forgets every step: the board as it stands is where undo stops. A new
// board (format, puzzle, random puzzle, a level, a load) starts here.
void historyReset();

// Brackets the handling of one input event. Events nest while a search
// draws its frames and pumps the window's events; only the outermost one
// counts. When it ends, a changed board becomes one step; a board whose
// size or clues changed is a new board and starts a fresh history, unless
// the change was announced by historyPuzzleStep.
// `typingInto` names the entry being typed into when the event ends (null
// when none): the keys of one typing session in one cell make one step.
void historyBeginEvent();
void historyEndEvent(const void* typingInto = nullptr);

// The change the event being handled makes next replaces the puzzle
// behind the board ("clear", "solve", also when stopped): whatever was done
// before becomes a step of its own now, and the change, new clues and all,
// one more step that undo takes back with the puzzle it replaced. Call it
// just before the change.
void historyPuzzleStep();

// The event being handled makes a new board (a format): when it ends, the
// history starts afresh from it, whatever its clues.
void historyNewBoard();

// Records a change made since the last step now (before an undo inside an
// event, say), as the end of an event would.
void historySettle(const void* typingInto = nullptr);

// Put back the board before the last step, or after the step last undone.
// Each returns false (and changes nothing) when there is nothing to take.
bool historyUndo();
bool historyRedo();

// True when the board differs from the one the history last recorded.
bool historyBoardChanged();

int historyUndoCount();
int historyRedoCount();

// RAII bracket for an event handler that types into nothing.
struct HistoryEvent {
    HistoryEvent() { historyBeginEvent(); }
    ~HistoryEvent() { historyEndEvent(); }
    HistoryEvent(const HistoryEvent&) = delete;
    HistoryEvent& operator=(const HistoryEvent&) = delete;
};
