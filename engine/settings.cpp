// Settings normalisation (type and preset), the derived sizes, the fresh
// candidate lists, and the copies between working cells and board entries.
#include "engine/settings.h"

#include "engine/game_board.h"
#include "engine/rules.h"

#include <cstring>

namespace {

// Repeat settings of the three presets: ruleOn per preset, all four rules
// {atmost, count 1}.
struct PresetRow {
    int32_t ruleOn[kRepeatRules];
};
constexpr PresetRow kPresets[] = {
    {{0, 0, 0, 0}},  // 0 custom: never applied
    {{1, 1, 1, 1}},  // 1 "sum unique"
    {{1, 1, 0, 0}},  // 2 "sum not unique"
    {{0, 0, 1, 1}},  // 3 "only sum unique"
};
static_assert(sizeof kPresets / sizeof kPresets[0] == 4, "one row per preset");

int clampInt(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

bool isUniqueRule(const GameState& game, int rule) {
    return game.repeat[rule].kind == 0 && game.repeat[rule].count == 1;
}

bool ruleOnIs(const GameState& game, int a, int b, int c, int d) {
    return game.ruleOn[0] == a && game.ruleOn[1] == b && game.ruleOn[2] == c &&
           game.ruleOn[3] == d;
}

// Clears one board entry array range.
void zeroEntries(GridEntry* entries, int count) {
    std::memset(entries, 0, sizeof(GridEntry) * static_cast<size_t>(count));
}

int boardDiamonds(const GameState& game) {
    return clampInt(game.diamondCount, 0, kDiamondEntries);
}

int boardOctagons(const GameState& game) {
    return clampInt(game.cellCount - game.diamondCount, 0, kOctagonEntries);
}

int boardCells(const GameState& game) { return boardCellCount(game); }

void showFrom(GameBoard& game, const Cell* cells) {
    int count = boardCells(game);
    const BoardEntries entries = theBoardEntries(game);
    for (int i = 0; i < count; ++i) {
        GridEntry* entry = boardEntry(game, entries, i);
        if (!entry) continue;
        entry->value = cells[i].value;
        entry->filled = cells[i].filled;
        entry->given = cells[i].given;
        entry->stain = 0;
    }
}

}  // namespace

int boardCellCount(const GameState& game) { return clampInt(game.cellCount, 0, kMaxCells); }

BoardEntries theBoardEntries(GameBoard& board) { return BoardEntries{board.diamondEntries, board.octagonEntries}; }

GridEntry* boardEntry(const GameState& game, const BoardEntries& entries, int cell) {
    if (cell < 0) return nullptr;
    if (cell < boardDiamonds(game)) return &entries.diamonds[cell];
    int octagon = cell - game.diamondCount;
    if (octagon >= 0 && octagon < boardOctagons(game)) return &entries.octagons[octagon];
    return nullptr;
}

GridEntry* boardEntry(GameBoard& board, int cell) { return boardEntry(board, theBoardEntries(board), cell); }

const GridEntry* boardEntry(const GameBoard& board, int cell) {
    return boardEntry(const_cast<GameBoard&>(board), cell);
}

void applySettings(GameBoard& game) {
    // 1. Type normalisation: a custom rule that is plainly odd or even is
    // named so, and a named type fixes its rule.
    if (game.divisor == 2 && game.typeRuleKind == 3 && game.typeMode == 1 && game.type == 0) {
        if (game.remainder == 0) game.type = 2;
        else if (game.remainder == 1) game.type = 1;
    }
    if (game.type == 2 || game.type == 1) {
        game.divisor = 2;
        game.remainder = game.type == 2 ? 0 : 1;
        game.typeRuleKind = 3;
        game.typeMode = 1;
    }

    // 2. Repeat kinds follow their modes.
    for (int k = 0; k < kRepeatRules; ++k) game.repeat[k].kind = game.repeat[k].mode != 0 ? 1 : 0;

    // 3. A preset overwrites the repeat rules.
    if (game.preset >= 1 && game.preset <= 3) {
        for (int k = 0; k < kRepeatRules; ++k) {
            game.ruleOn[k] = kPresets[game.preset].ruleOn[k];
            game.repeat[k] = RepeatSetting{0, 0, 1};
        }
    }

    // 4. Custom rules that equal a preset are shown as that preset.
    if (ruleOnIs(game, 0, 0, 1, 1) && isUniqueRule(game, kSumRow) && isUniqueRule(game, kSumColumn)) {
        game.preset = 3;
    } else if (ruleOnIs(game, 1, 1, 0, 0) && isUniqueRule(game, kNumRow) &&
               isUniqueRule(game, kNumColumn)) {
        game.preset = 2;
    } else if (ruleOnIs(game, 1, 1, 1, 1) && isUniqueRule(game, 0) && isUniqueRule(game, 1) &&
               isUniqueRule(game, 2) && isUniqueRule(game, 3)) {
        game.preset = 1;
    }

    // 5. Results of the old board are gone.
    game.questionSolved = 0;
    game.checkShown = 0;
    game.alternateResult = 0;
    game.formatResult = 0;
    game.puzzleReady = 0;
    game.errs = -1;
    game.extraFraction = 0.0f;
    game.extraClues = 0;
    game.neededClues = 0;
    int oldCount = boardCells(game);
    for (int i = 0; i < oldCount; ++i) {
        game.clueNeeded[i] = 0;
        game.pinned[i] = 0;
        game.removalOrder[i] = 0;
    }

    // Settings read from a file may be anything; hold those that size the
    // arrays (or could overflow the sums) to what the board can carry.
    game.width = clampInt(game.width, 1, kMaxSide);
    game.height = clampInt(game.height, 1, kMaxSide);
    game.numCount = clampInt(game.numCount, 0, kMaxCandidates);
    game.numMin = clampInt(game.numMin, -1000000, 1000000);
    game.sumTrimLow = clampInt(game.sumTrimLow, 0, 4 * kMaxCandidates);
    game.sumTrimHigh = clampInt(game.sumTrimHigh, 0, 4 * kMaxCandidates);

    // 6. Derived values.
    game.sumMin = 4 * game.numMin;
    game.sumMax = 4 * (game.numMin + game.numCount) - 4;
    game.diamondCount = game.width * game.height;
    game.cellCount = game.diamondCount + (game.width - 1) * (game.height - 1);

    // 7. Diamonds: every num of the range, ascending.
    for (int d = 0; d < game.diamondCount; ++d) {
        game.cells[d] = Cell{0, 0, 0, game.numCount, 0};
        for (int j = 0; j < game.numCount; ++j) game.candidates[d][j] = Candidate{game.numMin + j, 1};
    }

    // 8. Octagons: every sum of the trimmed range that passes the type rule.
    Candidate sums[kMaxCandidates];
    int sumCount = 0;
    for (int s = game.sumMin + game.sumTrimLow; s <= game.sumMax - game.sumTrimHigh; ++s) {
        if (!compareByMode(game.typeMode, truncatedRemainder(s, game.divisor), game.remainder)) continue;
        if (sumCount == kMaxCandidates) break;
        sums[sumCount++] = Candidate{s, 1};
    }
    for (int o = game.diamondCount; o < game.cellCount; ++o) {
        game.cells[o] = Cell{0, 0, 0, sumCount, 0};
        for (int j = 0; j < sumCount; ++j) game.candidates[o][j] = sums[j];
    }
}

void wipeGrids(GameBoard& board) {
    zeroEntries(board.diamondEntries, kDiamondEntries);
    zeroEntries(board.octagonEntries, kOctagonEntries);
}

void clearEntries(GameBoard& game) {
    int count = boardCells(game);
    const BoardEntries entries = theBoardEntries(game);
    for (int i = 0; i < count; ++i) {
        GridEntry* entry = boardEntry(game, entries, i);
        if (!entry || entry->given) continue;
        entry->value = 0;
        entry->filled = 0;
        entry->stain = 0;
    }
}

void releaseGivens(GameBoard& game) {
    int count = boardCells(game);
    const BoardEntries entries = theBoardEntries(game);
    for (int i = 0; i < count; ++i) {
        if (GridEntry* entry = boardEntry(game, entries, i)) entry->given = 0;
    }
}

void eraseStained(GameBoard& game) {
    int count = boardCells(game);
    const BoardEntries entries = theBoardEntries(game);
    for (int i = 0; i < count; ++i) {
        GridEntry* entry = boardEntry(game, entries, i);
        if (entry && entry->stain) *entry = GridEntry{0, 0, 0, 0};
    }
}

void showCells(GameBoard& game) { showFrom(game, game.cells); }

void showReductionCells(GameBoard& game) { showFrom(game, game.reduceCellsDown); }

void showAlternateCells(GameBoard& game) { showFrom(game, game.alternateCells); }

void loadEntriesAsGivens(GameBoard& game) {
    int count = boardCells(game);
    const BoardEntries entries = theBoardEntries(game);
    for (int i = 0; i < count; ++i) {
        const GridEntry* entry = boardEntry(game, entries, i);
        if (!entry || !entry->filled) continue;
        game.cells[i].value = entry->value;
        game.cells[i].filled = entry->filled;
        game.cells[i].given = 1;
    }
}
