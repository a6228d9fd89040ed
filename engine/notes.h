// Candidate notes: the values a player jots into an empty cell while
// working a puzzle out. One record for the whole board, free functions on
// it. A cell's notes are a bit set over the cell's own range (a diamond's
// nums, an octagon's sums), so every value the cell could ever hold can be
// noted, whatever its number of digits or its sign.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

struct LiveCheckWorkspace;  // engine/workspace.h

// Widest range a cell has: an octagon's sums span 4 x 24 above their base.
constexpr int kNoteBits = 128;

struct BoardNotes {
    // The board the notes were made on; notes of another size or range
    // mean nothing on this one and read as none.
    int32_t width = 0, height = 0, numMin = 0, numCount = 0;
    // Per cell (diamonds first, then octagons, as the engine numbers
    // them): bit v - base of word (v - base) / 64 is set when v is noted.
    uint64_t marks[kMaxCells][2] = {};
};

// Empties every cell's notes and ties the record to `game`'s board.
void clearNotes(BoardNotes& notes, const GameState& game);
// True when the notes were made on a board of `game`'s size and ranges.
bool notesFitGame(const BoardNotes& notes, const GameState& game);
// Ties the record to `game`, emptying it first when it belonged to another
// board. Every writer calls this before it writes.
void adoptNotes(BoardNotes& notes, const GameState& game);

// The lowest and highest value `cell` can hold by the settings (a
// diamond's nums, an octagon's sums before type and trims), which are the
// values a note can name.
void noteRange(const GameState& game, int cell, int32_t& low, int32_t& high);

bool hasNote(const BoardNotes& notes, const GameState& game, int cell, int32_t value);
// Adds or removes one note. Returns false, changing nothing, when `value`
// lies outside the cell's range.
bool setNote(BoardNotes& notes, const GameState& game, int cell, int32_t value, bool on);
bool toggleNote(BoardNotes& notes, const GameState& game, int cell, int32_t value);
// Removes every note of one cell.
void clearCellNotes(BoardNotes& notes, const GameState& game, int cell);
// The noted values of `cell`, ascending; returns how many (at most
// `capacity` are written).
int listNotes(const BoardNotes& notes, const GameState& game, int cell, int32_t* values, int capacity);
int noteCount(const BoardNotes& notes, const GameState& game, int cell);
// True when some cell holds a note.
bool anyNotes(const BoardNotes& notes, const GameState& game);

// The board the player sees: `diamonds` and `octagons` are the entry arrays
// (kDiamondEntries and kOctagonEntries long).
struct NoteBoard {
    const GridEntry* diamonds;
    const GridEntry* octagons;
};

// True when `value` may stand in the empty `cell` by the rules and the
// numbers on the board: it lies in the cell's range and passes its type,
// and no rule of the cell that holds with the cell empty breaks with the
// value in it (a repeat in its row or column, a sum its four filled
// diamonds do not make). A rule already broken elsewhere is not the
// value's fault and rules nothing out.
bool noteAllowed(const GameState& game, const NoteBoard& board, int cell, int32_t value, LiveCheckWorkspace& lw);

// After a number was placed in `placedCell`: takes from the notes of every
// empty cell sharing a rule with it the values that can no longer stand.
// Returns how many notes went.
int removeStaleNotes(BoardNotes& notes, const GameState& game, const NoteBoard& board, int placedCell,
                     LiveCheckWorkspace& lw);

// Gives every empty diamond exactly the values the rules still allow.
// Returns how many diamonds were filled with notes.
int fillNotes(BoardNotes& notes, const GameState& game, const NoteBoard& board, LiveCheckWorkspace& lw);
