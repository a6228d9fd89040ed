// Candidate notes and what the rules say about them.
#include "engine/notes.h"

#include <cstring>

#include "engine/rules.h"
#include "engine/settings.h"
#include "engine/settings_rules.h"
#include "engine/workspace.h"


namespace {

int cellsOf(const GameState& game) { return boardCellCount(game); }

bool onBoard(const GameState& game, int cell) { return cell >= 0 && cell < cellsOf(game); }

// The bit of `value` in `cell`, or -1 when the cell cannot hold it.
int noteBit(const GameState& game, int cell, int32_t value) {
    if (!onBoard(game, cell)) return -1;
    int32_t low = 0, high = 0;
    noteRange(game, cell, low, high);
    if (value < low || value > high) return -1;
    // The offset is taken in 64 bits so that value minus low cannot overflow at extreme settings.
    // For example, a diamond with numMin 1 and numCount 9 has range 1..9, so value 5 is bit 4; an
    // octagon on those settings spans 4..36, so 40 gets -1.
    const int64_t bit = static_cast<int64_t>(value) - low;
    return bit < kNoteBits ? static_cast<int>(bit) : -1;
}

// Cells below diamondCount index the diamond array and the rest index the octagon array at cell -
// diamondCount. Null past either array's length lets prepareRules treat such cells as empty.
const GridEntry* entryOf(const GameState& game, const NoteBoard& board, int cell) {
    if (!onBoard(game, cell)) return nullptr;
    if (cell < game.diamondCount) return cell < kDiamondEntries ? &board.diamonds[cell] : nullptr;
    const int j = cell - game.diamondCount;
    return j < kOctagonEntries ? &board.octagons[j] : nullptr;
}

// The rules of the board's settings and the board as working cells, made
// once per question, in the workspace's live check.
void prepareRules(const GameState& game, const NoteBoard& board, LiveCheckWorkspace& lw) {
    Cell (&boardCells)[kMaxCells] = lw.boardCells;
    lw.ruleGame = &rulesOfSettings(game);
    const int cells = cellsOf(game);
    // Every working slot up to kMaxCells is reset, not just this board's cells. Otherwise values
    // left in the workspace by an earlier, larger board would still sit in the working cells.
    for (int c = 0; c < kMaxCells; ++c) boardCells[c] = Cell{0, 0, 0, 0, 0};
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = entryOf(game, board, c);
        if (!e || !e->filled) continue;
        boardCells[c].value = e->value;
        boardCells[c].filled = 1;
        boardCells[c].given = e->given ? 1 : 0;
    }
}

bool inRange(const GameState& game, int cell, int32_t value) {
    // The value bounds here are narrower than noteRange for octagons. Here an octagon must also
    // fall inside the trimmed sum range and pass the remainder test under typeMode, so an octagon
    // note can name values this check refuses.
    if (cell < game.diamondCount) return value >= game.numMin && value <= game.numMin + game.numCount - 1;
    if (value < game.sumMin + game.sumTrimLow || value > game.sumMax - game.sumTrimHigh) return false;
    return compareByMode(game.typeMode, truncatedRemainder(value, game.divisor), game.remainder) != 0;
}

// noteAllowed over the prepared rules and cells; the cell must be empty.
bool allowedPrepared(const GameState& game, int cell, int32_t value, LiveCheckWorkspace& lw) {
    if (!inRange(game, cell, value)) return false;
    Cell (&boardCells)[kMaxCells] = lw.boardCells;
    const GameState* ruleGame = lw.ruleGame;
    // The cell is saved and then restored after the loop. This lets one prepared workspace answer
    // many values and cells in turn, as removeStaleNotes and fillNotes rely on.
    const Cell kept = boardCells[cell];
    bool allowed = true;
    const int32_t* list = ruleGame->cellRules[cell];
    // A zero entry ends the cell's rule list. The loop also stops at the first rule that rules the
    // value out.
    for (int i = 0; i < kMaxCellRules && list[i] != 0 && allowed; ++i) {
        const Rule& rule = ruleGame->rules[list[i]];
        boardCells[cell] = Cell{0, 0, 0, 0, 0};
        const bool heldEmpty = checkRule(boardCells, cell, rule) != 0;
        boardCells[cell] = Cell{value, 0, 1, 0, 0};
        // A rule counts against the value only when it held with the cell empty and breaks with
        // the value placed. A rule already broken by other cells therefore never excludes
        // anything.
        if (heldEmpty && checkRule(boardCells, cell, rule) == 0) allowed = false;
    }
    boardCells[cell] = kept;
    return allowed;
}

}  // namespace

void clearNotes(BoardNotes& notes, const GameState& game) {
    notes.width = game.width;
    notes.height = game.height;
    notes.numMin = game.numMin;
    notes.numCount = game.numCount;
    std::memset(notes.marks, 0, sizeof notes.marks);
}

bool notesFitGame(const BoardNotes& notes, const GameState& game) {
    return notes.width == game.width && notes.height == game.height && notes.numMin == game.numMin &&
           notes.numCount == game.numCount;
}

void adoptNotes(BoardNotes& notes, const GameState& game) {
    if (!notesFitGame(notes, game)) clearNotes(notes, game);
}

void noteRange(const GameState& game, int cell, int32_t& low, int32_t& high) {
    if (cell < game.diamondCount) {
        low = game.numMin;
        high = game.numMin + game.numCount - 1;
    } else {
        low = 4 * game.numMin;
        high = 4 * (game.numMin + game.numCount - 1);
    }
}

bool hasNote(const BoardNotes& notes, const GameState& game, int cell, int32_t value) {
    // Notes made on another board read as absent, but they are left in place; only a writer's
    // adoptNotes empties them.
    if (!notesFitGame(notes, game)) return false;
    const int bit = noteBit(game, cell, value);
    return bit >= 0 && (notes.marks[cell][bit / 64] >> (bit % 64) & 1u) != 0;
}

bool setNote(BoardNotes& notes, const GameState& game, int cell, int32_t value, bool on) {
    const int bit = noteBit(game, cell, value);
    // The range test comes before adoptNotes, so a refused value leaves even a stale record
    // untouched.
    if (bit < 0) return false;
    adoptNotes(notes, game);
    // Offsets 0..63 go in word 0 and 64..127 in word 1. For example, offset 70 is bit 6 of word 1.
    const uint64_t mask = uint64_t{1} << (bit % 64);
    if (on) notes.marks[cell][bit / 64] |= mask;
    else notes.marks[cell][bit / 64] &= ~mask;
    return true;
}

bool toggleNote(BoardNotes& notes, const GameState& game, int cell, int32_t value) {
    return setNote(notes, game, cell, value, !hasNote(notes, game, cell, value));
}

void clearCellNotes(BoardNotes& notes, const GameState& game, int cell) {
    if (!onBoard(game, cell)) return;
    adoptNotes(notes, game);
    notes.marks[cell][0] = notes.marks[cell][1] = 0;
}

int listNotes(const BoardNotes& notes, const GameState& game, int cell, int32_t* values, int capacity) {
    if (!notesFitGame(notes, game) || !onBoard(game, cell)) return 0;
    int32_t low = 0, high = 0;
    noteRange(game, cell, low, high);
    int count = 0;
    // The loop stops at the cell's own high end as well as at kNoteBits. The count keeps rising
    // past `capacity`, so a return above `capacity` shows that the list was cut short.
    for (int bit = 0; bit < kNoteBits && low + bit <= high; ++bit) {
        if ((notes.marks[cell][bit / 64] >> (bit % 64) & 1u) == 0) continue;
        if (count < capacity) values[count] = low + bit;
        ++count;
    }
    return count;
}

int noteCount(const BoardNotes& notes, const GameState& game, int cell) {
    if (!notesFitGame(notes, game) || !onBoard(game, cell)) return 0;
    // A plain popcount is exact because setNote never sets a bit outside the cell's range.
    return __builtin_popcountll(notes.marks[cell][0]) + __builtin_popcountll(notes.marks[cell][1]);
}

bool anyNotes(const BoardNotes& notes, const GameState& game) {
    if (!notesFitGame(notes, game)) return false;
    const int cells = cellsOf(game);
    for (int c = 0; c < cells; ++c)
        if (notes.marks[c][0] | notes.marks[c][1]) return true;
    return false;
}

bool noteAllowed(const GameState& game, const NoteBoard& board, int cell, int32_t value, LiveCheckWorkspace& lw) {
    if (!onBoard(game, cell)) return false;
    prepareRules(game, board, lw);
    // The working copy of the cell is emptied, so a cell that holds a number on the board is still
    // judged as if empty.
    lw.boardCells[cell] = Cell{0, 0, 0, 0, 0};
    return allowedPrepared(game, cell, value, lw);
}

int removeStaleNotes(BoardNotes& notes, const GameState& game, const NoteBoard& board, int placedCell,
                     LiveCheckWorkspace& lw) {
    if (!onBoard(game, placedCell) || !notesFitGame(notes, game)) return 0;
    // The board passed in must already hold the placed number; otherwise nothing changes for its
    // peers.
    prepareRules(game, board, lw);
    const GameState* ruleGame = lw.ruleGame;
    const Cell (&boardCells)[kMaxCells] = lw.boardCells;
    // The cells that share a rule with the placed one.
    bool peer[kMaxCells] = {};
    const int32_t* list = ruleGame->cellRules[placedCell];
    for (int i = 0; i < kMaxCellRules && list[i] != 0; ++i) {
        const Rule& rule = ruleGame->rules[list[i]];
        for (int m = 0; m < rule.memberCount && m < kMaxRuleMembers; ++m)
            if (onBoard(game, rule.members[m])) peer[rule.members[m]] = true;
    }
    int removed = 0;
    int32_t values[kNoteBits];
    const int cells = cellsOf(game);
    for (int c = 0; c < cells; ++c) {
        // Filled cells are skipped because allowedPrepared judges a value only in an empty cell.
        // Peers are the members of every rule listed for the placed cell, which is itself
        // excluded.
        if (!peer[c] || c == placedCell || boardCells[c].filled) continue;
        const int n = listNotes(notes, game, c, values, kNoteBits);
        // `n` can exceed the buffer when capacity cuts the list short, so the loop is bounded by
        // kNoteBits as well.
        for (int k = 0; k < n && k < kNoteBits; ++k) {
            if (allowedPrepared(game, c, values[k], lw)) continue;
            setNote(notes, game, c, values[k], false);
            ++removed;
        }
    }
    return removed;
}

int fillNotes(BoardNotes& notes, const GameState& game, const NoteBoard& board, LiveCheckWorkspace& lw) {
    adoptNotes(notes, game);
    prepareRules(game, board, lw);
    const Cell (&boardCells)[kMaxCells] = lw.boardCells;
    int filled = 0;
    const int diamonds = game.diamondCount < kMaxCells ? game.diamondCount : kMaxCells;
    for (int c = 0; c < diamonds; ++c) {
        if (boardCells[c].filled) continue;
        // Existing notes of each empty diamond are wiped before the allowed values are written.
        // Filled diamonds and every octagon keep whatever notes they had.
        notes.marks[c][0] = notes.marks[c][1] = 0;
        int32_t low = 0, high = 0;
        noteRange(game, c, low, high);
        for (int32_t v = low; v <= high; ++v)
            if (allowedPrepared(game, c, v, lw)) setNote(notes, game, c, v, true);
        // Each empty diamond counts, even one left with no allowed value and therefore no notes.
        ++filled;
    }
    return filled;
}
