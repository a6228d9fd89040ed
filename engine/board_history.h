// Undo and redo of the player's work on the board: every change to the
// entries or the pins between two input events becomes one step, whatever
// made it (typing, value steps, auto sum, drops, "clear", pins). The history
// is a timeline of whole boards in a fixed ring, so its memory is bounded
// and the oldest steps give way to new ones.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"
#include "engine/notes.h"

constexpr int kHistorySteps = 1000;
// "clear" and "solve" steps kept, each with the puzzle it replaced; older
// steps give way to newer ones beyond it.
constexpr int kHistoryPuzzles = 64;

// The records of the history; the game record (game/game.h) holds the one
// History, so it lives and is reset with the board it records.
struct BoardSnapshot {
    int32_t width, height;
    GridEntry diamonds[kDiamondEntries];
    GridEntry octagons[kOctagonEntries];
    int32_t pins[kMaxCells];
    BoardNotes notes;  // the candidate notes are part of the board
};

// What "clear" and "solve" replace besides the entries: the answer and
// the working cells, the removal order that "easy" and "hard" walk, the
// second solution, the results, and the clock of the play.
struct PuzzleRecord {
    Cell cells[kMaxCells];
    Cell alternateCells[kMaxCells];
    int32_t removalOrder[kMaxCells];
    int32_t clueNeeded[kMaxCells];
    int32_t neededClues, extraClues;
    float extraFraction, extraStep;
    int32_t errs, solutionDifference, alternateResult, formatResult, puzzleReady;
    int questionSolved, checkShown;
    float startTime;
};

// kHistorySteps steps need one more board than steps.
constexpr int kRingSize = kHistorySteps + 1;

struct History {
    BoardSnapshot ring[kRingSize];
    int64_t session[kRingSize];  // the typing session that made each board
    int64_t puzzleOf[kRingSize];  // the puzzle behind each board
    // Puzzle p lives in puzzles[p % kHistoryPuzzles]; the puzzles of the
    // boards kept are consecutive numbers, never more than that many. A
    // record is written just before "clear" or "solve" replaces its puzzle,
    // and whenever undo or redo leaves it.
    PuzzleRecord puzzles[kHistoryPuzzles];
    bool puzzleStepNext = false;  // historyPuzzleStep: the next change is one
    bool newBoardNext = false;    // historyNewBoard: the next settle resets
    int64_t currentSession = 0;
    const void* typing = nullptr;  // what the last event left being typed into
    int first = 0;    // ring index of the oldest board kept
    int count = 0;    // boards kept (0: not started)
    int cursor = 0;   // 0 .. count - 1, from the oldest
    int depth = 0;    // open events
};

// Each takes the board whose history it walks (engine/game_board.h).
struct GameBoard;

// Forgets every step: the board as it stands is where undo stops. A new
// board (format, puzzle, random puzzle, a level, a load) starts here.
void historyReset(GameBoard& board);

// Brackets the handling of one input event. Events nest while a search
// draws its frames and pumps the window's events; only the outermost one
// counts. When it ends, a changed board becomes one step; a board whose
// size or clues changed is a new board and starts a fresh history, unless
// the change was announced by historyPuzzleStep.
// `typingInto` names the entry being typed into when the event ends (null
// when none): the keys of one typing session in one cell make one step.
void historyBeginEvent(GameBoard& board);
void historyEndEvent(GameBoard& board, const void* typingInto = nullptr);

// The change the event being handled makes next replaces the puzzle
// behind the board ("clear", "solve", also when stopped): whatever was done
// before becomes a step of its own now, and the change, new clues and all,
// one more step that undo takes back with the puzzle it replaced. Call it
// just before the change.
void historyPuzzleStep(GameBoard& board);

// The event being handled makes a new board (a format): when it ends, the
// history starts afresh from it, whatever its clues.
void historyNewBoard(GameBoard& board);

// Records a change made since the last step now (before an undo inside an
// event, say), as the end of an event would.
void historySettle(GameBoard& board, const void* typingInto = nullptr);

// Put back the board before the last step, or after the step last undone.
// Each returns false (and changes nothing) when there is nothing to take.
bool historyUndo(GameBoard& board);
bool historyRedo(GameBoard& board);

// True when the board differs from the one the history last recorded.
bool historyBoardChanged(GameBoard& board);

int historyUndoCount(GameBoard& board);
int historyRedoCount(GameBoard& board);

// RAII bracket for an event handler that types into nothing.
struct HistoryEvent {
    explicit HistoryEvent(GameBoard& board) : board(board) { historyBeginEvent(board); }
    ~HistoryEvent() { historyEndEvent(board); }
    HistoryEvent(const HistoryEvent&) = delete;
    HistoryEvent& operator=(const HistoryEvent&) = delete;
    GameBoard& board;
};
