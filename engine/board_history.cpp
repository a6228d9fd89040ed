// The board history: a ring of whole-board snapshots with a cursor. The
// board at the cursor is the one the player sees; steps before it can be
// undone, steps after it redone until a new change cuts them off.
#include "engine/board_history.h"

#include <cstring>

#include "engine/notes.h"

namespace {

struct BoardSnapshot {
    int32_t width, height;
    GridEntry diamonds[kDiamondEntries];
    GridEntry octagons[kOctagonEntries];
    int32_t pins[kMaxCells];
    BoardNotes notes;  // the candidate notes are part of the board
};

// kHistorySteps steps need one more board than steps.
constexpr int kRingSize = kHistorySteps + 1;

struct History {
    BoardSnapshot ring[kRingSize];
    int64_t session[kRingSize];  // the typing session that made each board
    int64_t currentSession = 0;
    const void* typing = nullptr;  // what the last event left being typed into
    int first = 0;    // ring index of the oldest board kept
    int count = 0;    // boards kept (0: not started)
    int cursor = 0;   // 0 .. count - 1, from the oldest
    int depth = 0;    // open events
};

History history;

BoardSnapshot& at(int fromOldest) { return history.ring[(history.first + fromOldest) % kRingSize]; }

void capture(BoardSnapshot& s) {
    s.width = currentGame->width;
    s.height = currentGame->height;
    std::memcpy(s.diamonds, diamondEntries, sizeof s.diamonds);
    std::memcpy(s.octagons, octagonEntries, sizeof s.octagons);
    std::memcpy(s.pins, pinned, sizeof s.pins);
    s.notes = boardNotes;
}

void restore(const BoardSnapshot& s) {
    std::memcpy(diamondEntries, s.diamonds, sizeof s.diamonds);
    std::memcpy(octagonEntries, s.octagons, sizeof s.octagons);
    std::memcpy(pinned, s.pins, sizeof s.pins);
    boardNotes = s.notes;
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
    return sameEntries(s.diamonds, diamondEntries, kDiamondEntries) &&
           sameEntries(s.octagons, octagonEntries, kOctagonEntries) &&
           std::memcmp(s.pins, pinned, sizeof s.pins) == 0 && sameNotes(s.notes, boardNotes);
}

// The same puzzle: the same size and the same clues in the same places.
bool samePuzzle(const BoardSnapshot& s) {
    if (s.width != currentGame->width || s.height != currentGame->height) return false;
    for (int i = 0; i < kDiamondEntries; ++i) {
        const GridEntry &was = s.diamonds[i], &now = diamondEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    for (int i = 0; i < kOctagonEntries; ++i) {
        const GridEntry &was = s.octagons[i], &now = octagonEntries[i];
        if (was.given != now.given || (now.given && was.value != now.value)) return false;
    }
    return true;
}

}  // namespace

void historyReset() {
    history.first = 0;
    history.count = 1;
    history.cursor = 0;
    history.typing = nullptr;
    history.session[0] = ++history.currentSession;
    capture(history.ring[0]);
}

void historySettle(const void* typingInto) {
    // A typing session is the run of events that end typing into one entry.
    if (typingInto == nullptr || typingInto != history.typing) ++history.currentSession;
    history.typing = typingInto;
    if (history.count == 0 || !samePuzzle(at(history.cursor))) {
        // Notes belong to the puzzle they were made on.
        clearNotes(boardNotes, *currentGame);
        historyReset();
        return;
    }
    if (sameBoard(at(history.cursor))) return;
    const int last = (history.first + history.cursor) % kRingSize;
    if (history.cursor > 0 && history.cursor + 1 == history.count &&
        history.session[last] == history.currentSession) {
        capture(at(history.cursor));  // the same number typed on
        return;
    }
    // A new step cuts off whatever could have been redone.
    history.count = history.cursor + 1;
    if (history.count == kRingSize) {
        history.first = (history.first + 1) % kRingSize;
        --history.count;
        --history.cursor;
    }
    ++history.count;
    ++history.cursor;
    capture(at(history.cursor));
    history.session[(history.first + history.cursor) % kRingSize] = history.currentSession;
}

void historyBeginEvent() { ++history.depth; }

void historyEndEvent(const void* typingInto) {
    if (history.depth > 0) --history.depth;
    if (history.depth == 0) historySettle(typingInto);
}

bool historyUndo() {
    historySettle();
    if (history.cursor == 0) return false;
    history.typing = nullptr;
    --history.cursor;
    restore(at(history.cursor));
    return true;
}

bool historyRedo() {
    historySettle();
    if (history.cursor + 1 >= history.count) return false;
    history.typing = nullptr;
    ++history.cursor;
    restore(at(history.cursor));
    return true;
}

bool historyBoardChanged() { return history.count == 0 || !sameBoard(at(history.cursor)); }

int historyUndoCount() { return history.count == 0 ? 0 : history.cursor; }

int historyRedoCount() { return history.count == 0 ? 0 : history.count - 1 - history.cursor; }
