#include "ui/puzzle_rating.h"

#include <cstdio>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/rating.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "ui/ui_state.h"

namespace {

// What a rating depends on: the clues and every setting behind the rules,
// written into the memo's layout (game/game.h).
struct RatedBoard {
    int32_t settings[24];
    int32_t clue[kMaxCells];
};

// The entry of a cell of `game`'s board. boardEntry hands out writable
// entries; the rating only reads them.
const GridEntry* entryOf(const Game& game, int cell) {
    Game& board = const_cast<Game&>(game);
    return boardEntry(game, BoardEntries{board.diamondEntries, board.octagonEntries}, cell);
}

RatedBoard ratedBoard(const Game& g) {
    RatedBoard b;
    std::memset(&b, 0, sizeof b);
    const int32_t settings[] = {g.width,          g.height,         g.numMin,         g.numCount,
                                g.sumTrimLow,     g.sumTrimHigh,    g.type,           g.divisor,
                                g.remainder,      g.typeMode,       g.typeRuleKind,   g.sumRuleKind,
                                g.sumRuleMode,    g.ruleOn[0],      g.ruleOn[1],      g.ruleOn[2],
                                g.ruleOn[3],      g.repeat[0].mode, g.repeat[1].mode, g.repeat[2].mode,
                                g.repeat[3].mode, g.formatResult > 0,    g.questionSolved};
    static_assert(sizeof settings <= sizeof b.settings, "room for every setting");
    static_assert(sizeof b.settings == sizeof PuzzleRatingMemo::settings, "the memo holds the settings");
    static_assert(sizeof b.clue == sizeof PuzzleRatingMemo::clue, "the memo holds the clues");
    std::memcpy(b.settings, settings, sizeof settings);
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = entryOf(g, c);
        // A clue as an odd number, which no empty cell's 0 can equal.
        b.clue[c] = e && e->given && e->filled ? e->value * 2 + 1 : 0;
    }
    return b;
}

bool sameAsMemo(const RatedBoard& b, const PuzzleRatingMemo& memo) {
    return std::memcmp(b.settings, memo.settings, sizeof b.settings) == 0 &&
           std::memcmp(b.clue, memo.clue, sizeof b.clue) == 0;
}

// No rating while a search runs or a board is being made: it would use the
// search's workspace, and the board is not the one that will be rated.
bool ratingWaits(const Game& g) { return searchBusy() || g.generating || g.reducing; }

}  // namespace

bool ratingShown(const UiState& ui) {
    if (ui.creditsShown) return false;
    return ui.optionsColumnOpen || (ui.campaignMode && !ui.campaignPanelOpen);
}

void refreshPuzzleRating(Game& g) {
    if (ratingWaits(g)) return;
    const RatedBoard board = ratedBoard(g);
    PuzzleRatingMemo& memo = g.rating;
    if (!memo.known || !sameAsMemo(board, memo)) {
        memo.known = true;
        std::memcpy(memo.settings, board.settings, sizeof memo.settings);
        std::memcpy(memo.clue, board.clue, sizeof memo.clue);
        memo.text[0] = '\0';
        bool anyClue = false;
        for (int32_t c : board.clue) anyClue = anyClue || c != 0;
        // Only a puzzle with its one answer known is rated: following the
        // hints through a typed question would search for every step.
        const bool oneAnswer = g.formatResult > 0 && !(g.questionSolved && g.solutionDifference != 0);
        EngineWorkspace& ws = g.workspace;
        if (anyClue && oneAnswer) ratingText(ratePuzzle(g, clueBoard(g, ws), ws), memo.text, sizeof memo.text);
    }
}

void puzzleRatingText(const Game& g, char* out, size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (ratingWaits(g)) return;
    // A memo of another board would show a rating that is not this one's.
    const PuzzleRatingMemo& memo = g.rating;
    if (memo.known && sameAsMemo(ratedBoard(g), memo)) snprintf(out, size, "%s", memo.text);
}
