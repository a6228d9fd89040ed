// The rating follows the hint from the clues to the full board, placing each
// value the hint decides, and keeps the hardest kind of step it met.
#include "engine/rating.h"

#include <cstdio>

#include "engine/game_board.h"
#include "engine/settings.h"
#include "engine/workspace.h"

// Hint kinds with no level of their own, kSolved among them, map to kUnrated, which ends the
// rating walk.
int32_t difficultyOf(HintKind kind) {
    switch (kind) {
    case HintKind::kOnlyValue: return kSingleValues;
    case HintKind::kOnlyPlace: return kLines;
    case HintKind::kSum: return kSums;
    case HintKind::kChain: return kChains;
    case HintKind::kSearch: return kSearch;
    default: return kUnrated;
    }
}

const char* difficultyName(int32_t level) {
    static const char* const kNames[kDifficultyLevels] = {"unrated", "single values", "lines",
                                                          "sums",    "chains",        "search"};
    // Any level outside the table is named as level 0.
    return level >= 0 && level < kDifficultyLevels ? kNames[level] : kNames[0];
}

// Keeps only the given cells of the player's board and empties every other cell, so the rating
// starts from the clues alone.
HintBoard clueBoard(const GameBoard& game, EngineWorkspace& ws) {
    HintBoard board = playerBoard(game, ws);
    const int cells = boardCellCount(game);
    for (int c = 0; c < cells; ++c) {
        if (board.given[c]) continue;
        board.filled[c] = 0;
        board.value[c] = 0;
    }
    return board;
}

PuzzleRating ratePuzzle(const GameState& game, const HintBoard& clues, EngineWorkspace& ws) {
    PuzzleRating rating;
    if (!prepareHints(game, ws)) return rating;
    HintBoard& board = ws.rating.board;
    board = clues;
    const int cells = boardCellCount(game);
    // The walk is bounded at cells + 1 hints: a 6-cell board allows 6 placements and one more call
    // that can return kSolved.
    for (int step = 0; step <= cells; ++step) {
        const Hint h = nextHint(board, ws);
        if (h.kind == HintKind::kSolved) {
            rating.solved = 1;
            break;
        }
        const int32_t level = difficultyOf(h.kind);
        // An unrated hint or a cell outside the board stops the walk, and the rating stays
        // unsolved.
        if (level == kUnrated || h.cell < 0 || h.cell >= cells) break;
        board.value[h.cell] = h.value;
        board.filled[h.cell] = 1;
        ++rating.steps;
        ++rating.stepsAt[level];
        // Keeps the hardest step: steps at lines, sums, lines give sums.
        if (level > rating.level) rating.level = level;
    }
    // An unfinished walk reports unrated, but steps and stepsAt keep their counts.
    if (!rating.solved) rating.level = kUnrated;
    return rating;
}

void ratingText(const PuzzleRating& rating, char* out, size_t size) {
    if (size == 0) return;
    if (rating.level == kUnrated) {
        out[0] = '\0';
        return;
    }
    snprintf(out, size, "rating: %s, %d %s", difficultyName(rating.level), rating.steps,
             rating.steps == 1 ? "step" : "steps");
}
