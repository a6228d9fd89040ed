// Live checking from the board alone: the rules of the settings over the
// numbers as they stand, as the question check judges them, without
// touching the game's own rules, cells or stains.
#include "engine/rule_breaks.h"

#include "engine/rules.h"
#include "engine/settings.h"
#include "engine/settings_rules.h"
#include "engine/workspace.h"

namespace {

// Diamonds must lie in numMin to numMin + numCount - 1 (numMin 1, numCount 9 gives 1 to 9);
// octagons must lie between the trimmed sum bounds and their truncated remainder by the divisor
// must compare with the wanted remainder by the type mode.
bool inRange(const GameState& game, int cell, int32_t value) {
    if (cell < game.diamondCount) return value >= game.numMin && value <= game.numMin + game.numCount - 1;
    if (value < game.sumMin + game.sumTrimLow || value > game.sumMax - game.sumTrimHigh) return false;
    return compareByMode(game.typeMode, truncatedRemainder(value, game.divisor), game.remainder) != 0;
}

}  // namespace

int findRuleBreaks(const GameState& game, const NoteBoard& board, int32_t* cells, int capacity, LiveCheckWorkspace& lw) {
    Cell (&breakCells)[kMaxCells] = lw.boardCells;
    const int total = boardCellCount(game);
    const GameState& rules = rulesOfSettings(game);
    // Every slot is cleared, so a rule member with no filled entry reads as a blank.
    for (int c = 0; c < kMaxCells; ++c) breakCells[c] = Cell{0, 0, 0, 0, 0};
    for (int c = 0; c < total; ++c) {
        const bool isDiamond = c < game.diamondCount;
        const int index = isDiamond ? c : c - game.diamondCount;
        // Cells past the note board's arrays are left blank.
        if (index >= (isDiamond ? kDiamondEntries : kOctagonEntries)) continue;
        const GridEntry& e = isDiamond ? board.diamonds[index] : board.octagons[index];
        if (!e.filled) continue;
        breakCells[c] = Cell{e.value, 1, 1, 0, 0};
    }
    int count = 0;
    for (int c = 0; c < total; ++c) {
        if (!breakCells[c].filled) continue;
        // The rules come from rulesOfSettings, so the game's own rule table is never read or
        // rebuilt here.
        const bool broken = !inRange(game, c, breakCells[c].value) ||
                            checkCell(breakCells, c, rules.rules, rules.cellRules) == 0;
        if (!broken) continue;
        // The count keeps growing past capacity, so the caller learns the full number even when
        // the list is cut short.
        if (count < capacity) cells[count] = c;
        ++count;
    }
    return count;
}
