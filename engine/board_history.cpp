// The board history: a ring of whole-board snapshots with a cursor. The
// board at the cursor is the one the player sees; steps before it can be
// undone, steps after it redone until a new change cuts them off. Each board
// also names the puzzle behind it; boards between two "clear" or "solve"
// steps share one, kept in a smaller ring of its own.
#include "engine/board_history.h"

#include <cstring>

#include "engine/game_board.h"
#include "engine/notes.h"

namespace {


int ringIndex(GameBoard& g, int fromOldest) { return (g.history.first + fromOldest) % kRingSize; }
BoardSnapshot& at(GameBoard& g, int fromOldest) { return g.history.ring[ringIndex(g, fromOldest)]; }
PuzzleRecord& puzzleRecord(GameBoard& g, int64_t puzzle) {
    return g.history.puzzles[static_cast<size_t>(puzzle % kHistoryPuzzles)];
}
int64_t puzzleAt(GameBoard& g, int fromOldest) { return g.history.puzzleOf[ringIndex(g, fromOldest)]; }

// Copies one field of the puzzle between the game and its record, towards
// the record when `keep` is set, so the field list is written once.
template <typename T>
void carry(T& inGame, T& inRecord, bool keep) {
    if (keep) std::memcpy(&inRecord, &inGame, sizeof inGame);
    else std::memcpy(&inGame, &inRecord, sizeof inGame);
}

void carryPuzzle(GameBoard& g, PuzzleRecord& r, bool keep) {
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
    carry(g.questionSolved, r.questionSolved, keep);
    carry(g.checkShown, r.checkShown, keep);
    carry(g.startTime, r.startTime, keep);
}

void capturePuzzle(GameBoard& g, PuzzleRecord& r) { carryPuzzle(g, r, true); }
void restorePuzzle(GameBoard& g, PuzzleRecord& r) { carryPuzzle(g, r, false); }

void capture(GameBoard& g, BoardSnapshot& s) {
    s.width = g.width;
    s.height = g.height;
    std::memcpy(s.diamonds, g.diamondEntries, sizeof s.diamonds);
    std::memcpy(s.octagons, g.octagonEntries, sizeof s.octagons);
    std::memcpy(s.pins, g.pinned, sizeof s.pins);
    s.notes = g.boardNotes;
}

void restore(GameBoard& g, const BoardSnapshot& s) {
    std::memcpy(g.diamondEntries, s.diamonds, sizeof s.diamonds);
    std::memcpy(g.octagonEntries, s.octagons, sizeof s.octagons);
    std::memcpy(g.pinned, s.pins, sizeof s.pins);
    g.boardNotes = s.notes;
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

bool sameBoard(GameBoard& g, const BoardSnapshot& s) {
    return sameEntries(s.diamonds, g.diamondEntries, kDiamondEntries) &&
           sameEntries(s.octagons, g.octagonEntries, kOctagonEntries) &&
           std::memcmp(s.pins, g.pinned, sizeof s.pins) == 0 && sameNotes(s.notes, g.boardNotes);
}

bool sameSize(GameBoard& g, const BoardSnapshot& s) {
    return s.width == g.width && s.height == g.height;
}

// The same puzzle: the same size and the same clues in the same places.
bool samePuzzle(GameBoard& g, const BoardSnapshot& s) {
    if (!sameSize(g, s)) return false;
    for (int i = 0; i < kDiamondEntries; ++i) {
        const GridEntry &was = s.diamonds[i], &now = g.diamondEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    for (int i = 0; i < kOctagonEntries; ++i) {
        const GridEntry &was = s.octagons[i], &now = g.octagonEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    return true;
}

// Moves the cursor to another board, and to its puzzle when that is
// another one: the puzzle left behind is written down first, so that
// coming back finds it as it was left.
void moveCursor(GameBoard& g, int target) {
    const int64_t from = puzzleAt(g, g.history.cursor);
    const int64_t to = puzzleAt(g, target);
    if (from != to) capturePuzzle(g, puzzleRecord(g, from));
    g.history.cursor = target;
    restore(g, at(g, target));
    if (from != to) restorePuzzle(g, puzzleRecord(g, to));
}

// The puzzle of a new step after the cursor (whatever could have been
// redone is cut off already, so no board names it). It takes the place of
// the oldest puzzle kept: the boards that belonged to that one give way, as
// the oldest steps do beyond the bound.
int64_t newPuzzle(GameBoard& g) {
    const int64_t puzzle = puzzleAt(g, g.history.cursor) + 1;
    while (g.history.cursor > 0 && puzzleAt(g, 0) <= puzzle - kHistoryPuzzles) {
        g.history.first = (g.history.first + 1) % kRingSize;
        --g.history.count;
        --g.history.cursor;
    }
    return puzzle;
}

}  // namespace

void historyReset(GameBoard& g) {
    g.history.first = 0;
    g.history.count = 1;
    g.history.cursor = 0;
    g.history.typing = nullptr;
    g.history.puzzleStepNext = false;
    g.history.newBoardNext = false;
    g.history.session[0] = ++g.history.currentSession;
    g.history.puzzleOf[0] = 0;
    capture(g, g.history.ring[0]);
}

void historyPuzzleStep(GameBoard& g) {
    historySettle(g);
    if (g.history.count > 0) capturePuzzle(g, puzzleRecord(g, puzzleAt(g, g.history.cursor)));
    g.history.puzzleStepNext = true;
}

void historyNewBoard(GameBoard& g) { g.history.newBoardNext = true; }

void historySettle(GameBoard& g, const void* typingInto) {
    // A typing session is the run of events that end typing into one entry.
    // A puzzle step is never part of one.
    const bool puzzleStep = g.history.puzzleStepNext;
    g.history.puzzleStepNext = false;
    if (typingInto == nullptr || typingInto != g.history.typing || puzzleStep) ++g.history.currentSession;
    g.history.typing = typingInto;
    const bool newBoard = g.history.newBoardNext;
    g.history.newBoardNext = false;
    if (g.history.count == 0 || newBoard || !sameSize(g, at(g, g.history.cursor)) ||
        (!puzzleStep && !samePuzzle(g, at(g, g.history.cursor)))) {
        // Notes belong to the puzzle they were made on.
        clearNotes(g.boardNotes, g);
        historyReset(g);
        return;
    }
    if (sameBoard(g, at(g, g.history.cursor))) return;
    const int last = ringIndex(g, g.history.cursor);
    if (g.history.cursor > 0 && g.history.cursor + 1 == g.history.count &&
        g.history.session[last] == g.history.currentSession) {
        capture(g, at(g, g.history.cursor));  // the same number typed on
        return;
    }
    // A new step cuts off whatever could have been redone.
    g.history.count = g.history.cursor + 1;
    if (g.history.count == kRingSize) {
        g.history.first = (g.history.first + 1) % kRingSize;
        --g.history.count;
        --g.history.cursor;
    }
    // The puzzle left behind was written down before the change.
    const int64_t puzzle = puzzleStep ? newPuzzle(g) : puzzleAt(g, g.history.cursor);
    ++g.history.count;
    ++g.history.cursor;
    capture(g, at(g, g.history.cursor));
    g.history.session[ringIndex(g, g.history.cursor)] = g.history.currentSession;
    g.history.puzzleOf[ringIndex(g, g.history.cursor)] = puzzle;
}

void historyBeginEvent(GameBoard& g) { ++g.history.depth; }

void historyEndEvent(GameBoard& g, const void* typingInto) {
    if (g.history.depth > 0) --g.history.depth;
    if (g.history.depth == 0) historySettle(g, typingInto);
}

bool historyUndo(GameBoard& g) {
    historySettle(g);
    if (g.history.cursor == 0) return false;
    g.history.typing = nullptr;
    moveCursor(g, g.history.cursor - 1);
    return true;
}

bool historyRedo(GameBoard& g) {
    historySettle(g);
    if (g.history.cursor + 1 >= g.history.count) return false;
    g.history.typing = nullptr;
    moveCursor(g, g.history.cursor + 1);
    return true;
}

bool historyBoardChanged(GameBoard& g) { return g.history.count == 0 || !sameBoard(g, at(g, g.history.cursor)); }

int historyUndoCount(GameBoard& g) { return g.history.count == 0 ? 0 : g.history.cursor; }

int historyRedoCount(GameBoard& g) { return g.history.count == 0 ? 0 : g.history.count - 1 - g.history.cursor; }
