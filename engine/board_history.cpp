// The board history: a ring of whole-board snapshots with a cursor. The
// board at the cursor is the one the player sees; steps before it can be
// undone, steps after it redone until a new change cuts them off. Each board
// also names the puzzle behind it; boards between two "clear" or "solve"
// steps share one, kept in a smaller ring of its own.
#include "engine/board_history.h"

#include <cstring>

#include "engine/notes.h"
#include "game/game.h"

namespace {

// The history lives in the game record, beside the board it records.
History& history() { return currentGame->history; }

int ringIndex(int fromOldest) { return (history().first + fromOldest) % kRingSize; }
BoardSnapshot& at(int fromOldest) { return history().ring[ringIndex(fromOldest)]; }
PuzzleRecord& puzzleRecord(int64_t puzzle) {
    return history().puzzles[static_cast<size_t>(puzzle % kHistoryPuzzles)];
}
int64_t puzzleAt(int fromOldest) { return history().puzzleOf[ringIndex(fromOldest)]; }

// Copies one field of the puzzle between the game and its record, towards
// the record when `keep` is set, so the field list is written once.
template <typename T>
void carry(T& inGame, T& inRecord, bool keep) {
    if (keep) std::memcpy(&inRecord, &inGame, sizeof inGame);
    else std::memcpy(&inGame, &inRecord, sizeof inGame);
}

void carryPuzzle(PuzzleRecord& r, bool keep) {
    GameState& g = *currentGame;
    carry(g.cells, r.cells, keep);
    carry(g.alternateCells, r.alternateCells, keep);
    carry(g.removalOrder, r.removalOrder, keep);
    carry(g.clueNeeded, r.clueNeeded, keep);
    carry(g.neededClues, r.neededClues, keep);
    carry(g.extraClues, r.extraClues, keep);
    carry(g.extraFraction, r.extraFraction, keep);
    carry(g.extraStep, r.extraStep, keep);
    carry(g.errs, r.errs, keep);
    carry(g.solutionDifference, r.solutionDifference, keep);
    carry(g.alternateResult, r.alternateResult, keep);
    carry(g.formatResult, r.formatResult, keep);
    carry(g.puzzleReady, r.puzzleReady, keep);
    carry(currentGame->questionSolved, r.questionSolved, keep);
    carry(currentGame->checkShown, r.checkShown, keep);
    carry(currentGame->startTime, r.startTime, keep);
}

void capturePuzzle(PuzzleRecord& r) { carryPuzzle(r, true); }
void restorePuzzle(PuzzleRecord& r) { carryPuzzle(r, false); }

void capture(BoardSnapshot& s) {
    s.width = currentGame->width;
    s.height = currentGame->height;
    std::memcpy(s.diamonds, currentGame->diamondEntries, sizeof s.diamonds);
    std::memcpy(s.octagons, currentGame->octagonEntries, sizeof s.octagons);
    std::memcpy(s.pins, currentGame->pinned, sizeof s.pins);
    s.notes = currentGame->boardNotes;
}

void restore(const BoardSnapshot& s) {
    std::memcpy(currentGame->diamondEntries, s.diamonds, sizeof s.diamonds);
    std::memcpy(currentGame->octagonEntries, s.octagons, sizeof s.octagons);
    std::memcpy(currentGame->pinned, s.pins, sizeof s.pins);
    currentGame->boardNotes = s.notes;
}

bool sameEntries(const GridEntry* a, const GridEntry* b, int count) {
    return std::memcmp(a, b, sizeof(GridEntry) * static_cast<size_t>(count)) == 0;
}

bool noMarks(const BoardNotes& n) {
    for (const auto& cell : n.marks)
        if (cell[0] | cell[1]) return false;
    return true;
}

// Empty notes are the same whatever board they were tied to.
bool sameNotes(const BoardNotes& a, const BoardNotes& b) {
    if (noMarks(a) && noMarks(b)) return true;
    return a.width == b.width && a.height == b.height && a.numMin == b.numMin && a.numCount == b.numCount &&
           std::memcmp(a.marks, b.marks, sizeof a.marks) == 0;
}

bool sameBoard(const BoardSnapshot& s) {
    return sameEntries(s.diamonds, currentGame->diamondEntries, kDiamondEntries) &&
           sameEntries(s.octagons, currentGame->octagonEntries, kOctagonEntries) &&
           std::memcmp(s.pins, currentGame->pinned, sizeof s.pins) == 0 && sameNotes(s.notes, currentGame->boardNotes);
}

bool sameSize(const BoardSnapshot& s) {
    return s.width == currentGame->width && s.height == currentGame->height;
}

// The same puzzle: the same size and the same clues in the same places.
bool samePuzzle(const BoardSnapshot& s) {
    if (!sameSize(s)) return false;
    for (int i = 0; i < kDiamondEntries; ++i) {
        const GridEntry &was = s.diamonds[i], &now = currentGame->diamondEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    for (int i = 0; i < kOctagonEntries; ++i) {
        const GridEntry &was = s.octagons[i], &now = currentGame->octagonEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    return true;
}

// Moves the cursor to another board, and to its puzzle when that is
// another one: the puzzle left behind is written down first, so that
// coming back finds it as it was left.
void moveCursor(int target) {
    const int64_t from = puzzleAt(history().cursor);
    const int64_t to = puzzleAt(target);
    if (from != to) capturePuzzle(puzzleRecord(from));
    history().cursor = target;
    restore(at(target));
    if (from != to) restorePuzzle(puzzleRecord(to));
}

// The puzzle of a new step after the cursor (whatever could have been
// redone is cut off already, so no board names it). It takes the place of
// the oldest puzzle kept: the boards that belonged to that one give way, as
// the oldest steps do beyond the bound.
int64_t newPuzzle() {
    const int64_t puzzle = puzzleAt(history().cursor) + 1;
    while (history().cursor > 0 && puzzleAt(0) <= puzzle - kHistoryPuzzles) {
        history().first = (history().first + 1) % kRingSize;
        --history().count;
        --history().cursor;
    }
    return puzzle;
}

}  // namespace

void historyReset() {
    history().first = 0;
    history().count = 1;
    history().cursor = 0;
    history().typing = nullptr;
    history().puzzleStepNext = false;
    history().newBoardNext = false;
    history().session[0] = ++history().currentSession;
    history().puzzleOf[0] = 0;
    capture(history().ring[0]);
}

void historyPuzzleStep() {
    historySettle();
    if (history().count > 0) capturePuzzle(puzzleRecord(puzzleAt(history().cursor)));
    history().puzzleStepNext = true;
}

void historyNewBoard() { history().newBoardNext = true; }

void historySettle(const void* typingInto) {
    // A typing session is the run of events that end typing into one entry.
    // A puzzle step is never part of one.
    const bool puzzleStep = history().puzzleStepNext;
    history().puzzleStepNext = false;
    if (typingInto == nullptr || typingInto != history().typing || puzzleStep) ++history().currentSession;
    history().typing = typingInto;
    const bool newBoard = history().newBoardNext;
    history().newBoardNext = false;
    if (history().count == 0 || newBoard || !sameSize(at(history().cursor)) ||
        (!puzzleStep && !samePuzzle(at(history().cursor)))) {
        // Notes belong to the puzzle they were made on.
        clearNotes(currentGame->boardNotes, *currentGame);
        historyReset();
        return;
    }
    if (sameBoard(at(history().cursor))) return;
    const int last = ringIndex(history().cursor);
    if (history().cursor > 0 && history().cursor + 1 == history().count &&
        history().session[last] == history().currentSession) {
        capture(at(history().cursor));  // the same number typed on
        return;
    }
    // A new step cuts off whatever could have been redone.
    history().count = history().cursor + 1;
    if (history().count == kRingSize) {
        history().first = (history().first + 1) % kRingSize;
        --history().count;
        --history().cursor;
    }
    // The puzzle left behind was written down before the change.
    const int64_t puzzle = puzzleStep ? newPuzzle() : puzzleAt(history().cursor);
    ++history().count;
    ++history().cursor;
    capture(at(history().cursor));
    history().session[ringIndex(history().cursor)] = history().currentSession;
    history().puzzleOf[ringIndex(history().cursor)] = puzzle;
}

void historyBeginEvent() { ++history().depth; }

void historyEndEvent(const void* typingInto) {
    if (history().depth > 0) --history().depth;
    if (history().depth == 0) historySettle(typingInto);
}

bool historyUndo() {
    historySettle();
    if (history().cursor == 0) return false;
    history().typing = nullptr;
    moveCursor(history().cursor - 1);
    return true;
}

bool historyRedo() {
    historySettle();
    if (history().cursor + 1 >= history().count) return false;
    history().typing = nullptr;
    moveCursor(history().cursor + 1);
    return true;
}

bool historyBoardChanged() { return history().count == 0 || !sameBoard(at(history().cursor)); }

int historyUndoCount() { return history().count == 0 ? 0 : history().cursor; }

int historyRedoCount() { return history().count == 0 ? 0 : history().count - 1 - history().cursor; }
