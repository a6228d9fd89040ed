// Whatever a player does, the save holds it and the load gives it back:
// random sequences of the player's own actions from a fresh game, each
// action followed by a save and a load of the same slot, which must
// succeed and bring back the game as it was saved, field by field. Fixed
// seeds; a failure names its seed and the actions so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "test_support.h"

namespace {

using Random = std::mt19937;

int pick(Random& random, int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }
int sign(Random& random) { return pick(random, 2) ? +1 : -1; }

// A board entry the player can reach: a diamond or octagon of the board,
// half the time the one the player edited last (so steps add up).
int lastEditedCell = 0;
GridEntry* anyBoardEntry(Random& random, int& cell) {
    const GameState& game = *currentGame;
    cell = pick(random, 2) && lastEditedCell < game.cellCount ? lastEditedCell : pick(random, game.cellCount);
    lastEditedCell = cell;
    return boardEntry(game, cell);
}

// What a player may type (nine characters at most), step to or add up.
int32_t typedValue(Random& random) {
    static const int32_t kValues[] = {0, 1, 3, 5, -2, 17, 99999999, -99999999, 999999999, 123456789, 250000000};
    return kValues[pick(random, sizeof kValues / sizeof kValues[0])];
}

// Each action with the weight of its draw: the board's own actions are
// drawn more often than settings edits, so formats and puzzles live long
// enough to be played on, shrunk and saved.
struct PlayerAction {
    const char* name;
    void (*act)(Random&);
    int weight = 1;
};

// clang-format off
const PlayerAction kActions[] = {
    {"width",          [](Random& r) { stepWidth(*currentGame, sign(r)); }, 2},
    {"height",         [](Random& r) { stepHeight(*currentGame, sign(r)); }, 2},
    {"numMin",         [](Random& r) { stepNumMin(*currentGame, sign(r)); }},
    {"numCount",       [](Random& r) { stepNumCount(*currentGame, sign(r)); }},
    {"trim low",       [](Random& r) { stepSumTrimLow(*currentGame, sign(r)); }},
    {"trim high",      [](Random& r) { stepSumTrimHigh(*currentGame, sign(r)); }},
    {"divisor",        [](Random& r) { stepDivisor(*currentGame, sign(r)); }},
    {"remainder",      [](Random& r) { stepRemainder(*currentGame, sign(r)); }},
    {"comparison",     [](Random& r) { stepTypeMode(*currentGame, sign(r)); }},
    {"type",           [](Random& r) { stepType(*currentGame, sign(r)); }},
    {"preset",         [](Random& r) { stepPreset(*currentGame, sign(r)); }},
    {"rule switch",    [](Random& r) { toggleRule(*currentGame, pick(r, kRepeatRules)); }},
    {"rule mode",      [](Random& r) { stepRepeatMode(*currentGame, pick(r, kRepeatRules), sign(r)); }},
    {"rule count",     [](Random& r) { stepRepeatCount(*currentGame, pick(r, kRepeatRules), sign(r)); }},
    {"diamond weight", [](Random& r) { stepDiamondWeight(*currentGame, sign(r)); }},
    {"octagon weight", [](Random& r) { stepOctagonWeight(*currentGame, sign(r)); }},
    {"advanced",       [](Random&) { setAdvancedOptions(*currentGame, (currentGame->advancedOptions + 1) % 2); }},
    {"format",         [](Random&) { generateFormat(*currentGame, gameWorkspace()); }, 6},
    {"puzzle",         [](Random&) { reduceFormat(*currentGame, gameWorkspace()); }, 6},
    {"easy",           [](Random&) { stepExtraClues(*currentGame, +1); }, 3},
    {"hard",           [](Random&) { stepExtraClues(*currentGame, -1); }, 2},
    {"slider",         [](Random& r) { setExtraFraction(*currentGame, (pick(r, 141) - 20) / 100.0); }, 3},
    {"solve",          [](Random&) { solveOrShowAnswer(*currentGame, gameWorkspace()); }, 3},
    {"check",          [](Random&) { checkBoard(*currentGame); }},
    {"clear",          [](Random&) { wipeGrids(); applySettings(*currentGame); }},
    {"restart",        [](Random&) { clearEntries(*currentGame); }},
    {"retry",          [](Random&) { clearEntries(*currentGame); releaseGivens(*currentGame); currentGame->formatResult = 0; }},
    {"delete red",     [](Random&) { eraseStained(*currentGame); }},
    {"hide numbers",   [](Random&) { currentGame->valuesHidden = (currentGame->valuesHidden + 1) % 2; }},
    {"type a number",  [](Random& r) {
         int cell;
         GridEntry* e = anyBoardEntry(r, cell);
         if (e && !e->given) *e = GridEntry{typedValue(r), 1, 0, 0};
     }, 4},
    {"step a number",  [](Random& r) {
         int cell;
         GridEntry* e = anyBoardEntry(r, cell);
         const int64_t stepped = int64_t{e ? e->value : 0} + (pick(r, 2) ? 1 : -1) * int64_t{pick(r, 2) ? 1 : 700000000};
         if (e && !e->given && stepped >= INT32_MIN && stepped <= INT32_MAX) {
             e->value = static_cast<int32_t>(stepped);
             e->filled = 1;
         }
     }, 3},
    {"auto sum",       [](Random& r) {
         const GameState& g = *currentGame;
         const int octagons = g.cellCount - g.diamondCount;
         const int j = pick(r, octagons);
         const int a = j + j / (g.width - 1);
         const int corners[4] = {a, a + 1, a + g.width, a + g.width + 1};
         int64_t sum = 0;
         for (int d : corners) {
             if (!currentGame->diamondEntries[d].filled) return;
             sum += currentGame->diamondEntries[d].value;
         }
         if (!currentGame->octagonEntries[j].filled && sum >= INT32_MIN && sum <= INT32_MAX)
             currentGame->octagonEntries[j] = GridEntry{static_cast<int32_t>(sum), 1, 0, 0};
     }, 3},
    {"nine digits, then up", [](Random& r) {
         int cell;
         GridEntry* e = anyBoardEntry(r, cell);
         if (e && !e->given) *e = GridEntry{999999999 + 1 + pick(r, 3), 1, 0, 0};
     }, 2},
    {"four diamonds of 250000000 summed", [](Random& r) {
         const GameState& g = *currentGame;
         const int j = pick(r, g.cellCount - g.diamondCount);
         const int a = j + j / (g.width - 1);
         for (int d : {a, a + 1, a + g.width, a + g.width + 1})
             if (!currentGame->diamondEntries[d].given) currentGame->diamondEntries[d] = GridEntry{250000000, 1, 0, 0};
         if (!currentGame->octagonEntries[j].given) currentGame->octagonEntries[j] = GridEntry{1000000000, 1, 0, 0};
     }, 2},
    {"pin",            [](Random& r) {
         const int cell = pick(r, currentGame->cellCount);
         currentGame->pinned[cell] = (currentGame->pinned[cell] + 1) % 2;
     }, 2},
};
// clang-format on
static_assert(sizeof kActions / sizeof kActions[0] == 35, "one row per player action");

const PlayerAction& drawAction(Random& random) {
    int total = 0;
    for (const PlayerAction& a : kActions) total += a.weight;
    int draw = pick(random, total);
    for (const PlayerAction& a : kActions) {
        if (draw < a.weight) return a;
        draw -= a.weight;
    }
    return kActions[0];
}

// What the sequences reached, printed once at the end of each group.
struct Reached {
    int saves = 0, formats = 0, puzzles = 0, shrunkOrders = 0, bigValues = 0;
};

// Four groups of fifteen seeds, so the groups can run side by side.
constexpr unsigned kSeedsPerGroup = 15;
constexpr int kActionsPerSequence = 40;

class RoundTripPropertyTest : public TempFolderTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RoundTripPropertyTest, EveryGameAPlayerReachesSavesAndLoadsBack) {
    auto saved = std::make_unique<GameSnapshot>();
    Reached reached;
    const unsigned firstSeed = GetParam() * kSeedsPerGroup + 1;
    for (unsigned seed = firstSeed; seed < firstSeed + kSeedsPerGroup; ++seed) {
        resetGame();
        lastEditedCell = 0;
        boundSearches(200);
        Random random(seed);
        std::string done;
        for (int step = 0; step < kActionsPerSequence; ++step) {
            const PlayerAction& action = drawAction(random);
            done += done.empty() ? "" : ", ";
            done += action.name;
            action.act(random);
            // The player may act again only once a search is over.
            ASSERT_EQ(searchBusy(), 0);

            const GameState& g = *currentGame;
            ++reached.saves;
            reached.formats += g.formatResult > 0;
            reached.puzzles += g.puzzleReady;
            bool offBoard = false, big = false;
            for (int i = 0; i < g.cellCount; ++i) {
                offBoard |= g.searchOrder[i] >= g.cellCount;
                const GridEntry* e = boardEntry(g, i);
                big |= e->value > 999999999 || e->value < -999999999;
            }
            reached.shrunkOrders += offBoard;
            reached.bigValues += big;

            holdClock(true);
            takeSnapshot(*saved);
            currentGame->message[0] = '\0';
            saveSlot(*currentGame, 1);
            loadSlot(*currentGame, 1);
            holdClock(false);
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + done);
            ASSERT_STREQ(currentGame->message, "");
            expectGameAsSaved(*saved);
            if (HasFailure()) return;
            // Saved again, the loaded game gives the same file.
            const auto first = readBytes("saves/vantilesave01.vtsave");
            holdClock(true);
            saveSlot(*currentGame, 2);
            holdClock(false);
            auto second = readBytes("saves/vantilesave02.vtsave");
            ASSERT_EQ(second.size(), first.size());
            for (int i = 8; i < 16; ++i) second[i] = first[i];   // the save time
            ASSERT_TRUE(second == first);
        }
    }
    std::printf("%d saves: %d with a format, %d with a puzzle, %d with orders past a shrunk board, %d with "
                "values past nine digits\n",
                reached.saves, reached.formats, reached.puzzles, reached.shrunkOrders, reached.bigValues);
}

INSTANTIATE_TEST_SUITE_P(SeedGroups, RoundTripPropertyTest, ::testing::Range(0u, 4u));

}  // namespace
