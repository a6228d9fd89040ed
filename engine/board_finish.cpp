// The finish of a board: full, and right by the answer or by the rules.
#include "engine/board_finish.h"

#include <cmath>
#include <cstdio>

#include "engine/rules.h"

namespace {

const GridEntry& entryOf(const GameState& game, const GridEntry* diamonds, const GridEntry* octagons,
                         int cell) {
    return cell < game.diamondCount ? diamonds[cell] : octagons[cell - game.diamondCount];
}

// The ranges the settings give a num and a sum, and the type rule.
bool inRange(const GameState& game, int cell, int64_t value) {
    if (cell < game.diamondCount)
        return value >= game.numMin && value <= static_cast<int64_t>(game.numMin) + game.numCount - 1;
    if (value < static_cast<int64_t>(game.sumMin) + game.sumTrimLow ||
        value > static_cast<int64_t>(game.sumMax) - game.sumTrimHigh)
        return false;
    return compareByMode(game.typeMode, truncatedRemainder(value, game.divisor), game.remainder) != 0;
}

// The rules of the settings, built beside the game so that nothing of it
// changes; large, so kept for the next call.
GameState ruleScratch;

bool keepsEveryRule(const GameState& game, const GridEntry* diamonds, const GridEntry* octagons) {
    ruleScratch = game;
    GameState& s = ruleScratch;
    for (int i = 0; i < s.cellCount; ++i) {
        const GridEntry& e = entryOf(game, diamonds, octagons, i);
        if (!inRange(game, i, e.value)) return false;
        s.cells[i].value = e.value;
        s.cells[i].filled = 1;
        s.cells[i].given = 1;
    }
    buildRules(s);
    for (int i = 0; i < s.cellCount; ++i)
        if (!checkCell(s.cells, i, s.rules, s.cellRules)) return false;
    return true;
}

}  // namespace

bool boardFinished(const GameState& game, const GridEntry* diamonds, const GridEntry* octagons) {
    if (game.cellCount <= 0 || game.cellCount > kMaxCells || game.diamondCount > kDiamondEntries ||
        game.cellCount - game.diamondCount > kOctagonEntries)
        return false;
    for (int i = 0; i < game.cellCount; ++i)
        if (!entryOf(game, diamonds, octagons, i).filled) return false;
    if (game.puzzleReady) {
        for (int i = 0; i < game.cellCount; ++i)
            if (entryOf(game, diamonds, octagons, i).value != game.cells[i].value) return false;
        return true;
    }
    if (game.formatResult > 0) return false;
    return keepsEveryRule(game, diamonds, octagons);
}

void finishText(double seconds, char* out, int size) {
    if (size <= 0) return;
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    const long long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    if (hours > 0)
        std::snprintf(out, static_cast<size_t>(size), "solved in %lld:%02lld:%02lld", hours, minutes, rest);
    else
        std::snprintf(out, static_cast<size_t>(size), "solved in %lld:%02lld", minutes, rest);
}
