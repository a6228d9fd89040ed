// The player's commands: what each does to the game record, in the order
// the game has always done it, so undo and the message line see the same
// steps whichever control or key sent the command.
#include "game/commands.h"

#include <cmath>
#include <cstdlib>

#include "engine/board_history.h"
#include "engine/notes.h"
#include "engine/random_puzzle.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "persistence/campaign_level.h"
#include "persistence/notes_file.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"

namespace {

int32_t saturateToInt32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The entry of a cell on the board, or null.
GridEntry* entryOf(Game& game, int cell) {
    if (cell < 0) return nullptr;
    if (cell < game.diamondCount) return &game.diamondEntries[cell];
    const int octagon = cell - game.diamondCount;
    if (cell < boardCellCount(game) && octagon < kOctagonEntries) return &game.octagonEntries[octagon];
    return nullptr;
}

// The entry of a cell the player may change: on the board and no clue.
GridEntry* playerEntry(Game& game, int cell) {
    GridEntry* entry = entryOf(game, cell);
    return entry && !entry->given ? entry : nullptr;
}

// A board loaded from a slot or a level is a new board with a history of its
// own; a refused file leaves the board, and so its history, as they were.
// A level comes without notes; a slot brings its own (or none).
enum class LoadedNotes { kNone, kFromFile };
template <typename Load>
void loadNewBoard(Game& game, Load load, LoadedNotes loadedNotes = LoadedNotes::kNone) {
    historySettle(game);
    load();
    if (!historyBoardChanged(game)) return;
    if (loadedNotes == LoadedNotes::kNone) clearNotes(game.boardNotes, game);
    historyReset(game);
}

bool validSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

}  // namespace

int cellOfEntry(const Game& game, const GridEntry* entry) {
    if (entry >= game.diamondEntries && entry < game.diamondEntries + kDiamondEntries) {
        const int i = static_cast<int>(entry - game.diamondEntries);
        return i < game.diamondCount ? i : -1;
    }
    if (entry >= game.octagonEntries && entry < game.octagonEntries + kOctagonEntries) {
        const int c = game.diamondCount + static_cast<int>(entry - game.octagonEntries);
        return c < boardCellCount(game) ? c : -1;
    }
    return -1;
}

// ---- The board -------------------------------------------------------------

bool typeNumber(Game& game, int cell, const char* text) {
    GridEntry* entry = playerEntry(game, cell);
    if (!entry || !text) return false;
    entry->filled = text[0] != '\0' ? 1 : 0;
    entry->value = saturateToInt32(strtoll(text, nullptr, 10));
    return true;
}

bool stepCell(Game& game, int cell, int64_t delta) {
    GridEntry* entry = playerEntry(game, cell);
    if (!entry) return false;
    entry->filled = 1;
    entry->value = saturateToInt32(static_cast<int64_t>(entry->value) + delta);
    return true;
}

bool stepCellByWheel(Game& game, int cell, double offset) {
    GridEntry* entry = playerEntry(game, cell);
    if (!entry) return false;
    entry->filled = 1;
    const double stepped = std::trunc(static_cast<double>(entry->value) + offset);
    if (std::isnan(stepped)) return true;
    if (stepped >= static_cast<double>(INT32_MAX))
        entry->value = INT32_MAX;
    else if (stepped <= static_cast<double>(INT32_MIN))
        entry->value = INT32_MIN;
    else
        entry->value = static_cast<int32_t>(stepped);
    return true;
}

bool dropNumber(Game& game, int cell, int32_t filled, int32_t value) {
    GridEntry* target = playerEntry(game, cell);
    if (!target) return false;
    // An empty cell dropped on a red 0 leaves no hidden mark behind.
    const bool sameNumber = target->filled && filled && target->value == value;
    if (!sameNumber) target->stain = 0;
    target->filled = filled;
    target->value = value;
    return true;
}

bool emptyCell(Game& game, int cell) {
    GridEntry* entry = playerEntry(game, cell);
    if (!entry) return false;
    entry->filled = 0;
    entry->value = 0;
    entry->stain = 0;
    return true;
}

bool pin(Game& game, int cell) {
    if (cell < 0 || cell >= kMaxCells || !entryOf(game, cell)) return false;
    game.pinned[cell] = (game.pinned[cell] + 1) % 2;
    return true;
}

bool autoSumOctagon(Game& game, int cell) {
    const int octagons = boardCellCount(game) - game.diamondCount;
    const int j = cell - game.diamondCount;
    const int width = game.width;
    if (cell < game.diamondCount || j >= octagons || j >= kOctagonEntries || width < 2) return false;
    GridEntry& sum = game.octagonEntries[j];
    // The four diamonds round octagon j, from its lower-left one.
    const int a = j + j / (width - 1);
    GridEntry* corners[4] = {&game.diamondEntries[a], &game.diamondEntries[a + 1],
                             &game.diamondEntries[a + width], &game.diamondEntries[a + width + 1]};
    int64_t total = 0;
    int filledCount = 0;
    GridEntry* missing = nullptr;
    for (GridEntry* corner : corners) {
        if (corner->filled) {
            total += corner->value;
            ++filledCount;
        } else {
            missing = corner;
        }
    }
    if (sum.filled && filledCount == 3) {
        missing->filled = 1;
        missing->value = saturateToInt32(static_cast<int64_t>(sum.value) - total);
        return true;  // the octagon stays filled, so the sum below cannot run
    }
    if (!sum.filled && filledCount == 4) {
        sum.filled = 1;
        sum.value = saturateToInt32(total);
        return true;
    }
    return false;
}

// ---- The options column's switches ------------------------------------------

void formatBoard(Game& game) {
    game.questionSolved = 0;
    game.checkShown = 0;
    historyNewBoard(game);
    generateFormat(game, game.workspace);
}

void makePuzzle(Game& game) {
    game.questionSolved = 0;
    game.checkShown = 0;
    if (game.formatResult > 0) historyNewBoard(game);
    reduceFormat(game, game.workspace);
}

void clearBoard(Game& game) {
    // Undo brings the board back with its puzzle, as it stood before.
    historyPuzzleStep(game);
    game.questionSolved = 0;
    game.checkShown = 0;
    wipeGrids();
    applySettings(game);
}

void check(Game& game) {
    game.questionSolved = 0;
    game.checkShown = 0;
    checkBoard(game);
}

void solve(Game& game) {
    historyPuzzleStep(game);
    game.questionSolved = 0;
    game.checkShown = 0;
    solveOrShowAnswer(game, game.workspace);
}

void randomPuzzle(Game& game) {
    historyNewBoard(game);
    createRandomPuzzle(game, game.workspace);
}

void restartPuzzle(Game& game, double now) {
    if (!game.puzzleReady) return;
    clearEntries(game);
    clearNotes(game.boardNotes, game);  // the notes are the player's work too
    game.startTime = static_cast<float>(now);
}

void restartLevel(Game& game, double now) {
    clearEntries(game);
    clearNotes(game.boardNotes, game);
    game.startTime = static_cast<float>(now);
}

void retryQuestion(Game& game) {
    if (game.formatResult == kResultImpossible) return;
    historyPuzzleStep(game);
    clearEntries(game);
    releaseGivens(game);
    game.formatResult = 0;
    game.questionSolved = 0;
}

void deleteRedNumbers(Game& game) {
    eraseStained(game);
    game.checkShown = 0;
}

// ---- History -------------------------------------------------------------------

bool undo(Game& game) { return historyUndo(game); }
bool redo(Game& game) { return historyRedo(game); }

// ---- Save slots and levels ------------------------------------------------

bool saveSlot(Game& game, int slot) {
    if (!validSlot(slot)) return false;
    return saveSlotWithNotes(game, slot);
}

bool loadSlot(Game& game, int slot) {
    if (!validSlot(slot)) return false;
    bool loaded = false;
    loadNewBoard(game, [&] { loaded = loadSlotWithNotes(game, slot); }, LoadedNotes::kFromFile);
    return loaded;
}

bool deleteSlot(Game&, int slot) {
    if (!validSlot(slot)) return false;
    deleteSlotWithNotes(slot);
    return true;
}

bool startLevel(Game& game, int tab, int position) {
    loadNewBoard(game, [&] { loadCampaignLevel(game, game.campaignPlay, tab, position); });
    return true;
}

void previewLevel(Game& game, int tab, int position) { readLevelPreview(game.levelPreview, tab, position); }

void checkLevel(Game& game) { recordLevelComplete(game, game.campaignPlay); }

void readBestTimes(Game& game) { readProfile(game); }

void resetBestTimes(Game& game) {
    resetProfile();
    writeProfile(game);
}

// ---- Hints ---------------------------------------------------------------------

Hint giveHint(Game& game) {
    const Hint hint = findHint(game, game.workspace);
    setMessage(game, "%s", hint.text);
    return hint;
}
