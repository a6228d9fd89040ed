// Whatever a player does, the save holds it and the load gives it back:
// random sequences of the player's own actions from a fresh game, each
// action followed by a save and a load of the same slot, which must
// succeed and bring back the game as it was saved, field by field. Fixed
// seeds; a failure names its seed and the actions so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "engine/solver.h"
#include "persistence/slot_file.h"
#include "test_support.h"

namespace {

using Random = std::mt19937;

int pick(Random& random, int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }
int sign(Random& random) { return pick(random, 2) ? +1 : -1; }

// A board entry the player can reach: a diamond or octagon of the board.
GridEntry* anyBoardEntry(Random& random, int& cell) {
    const GameState& game = *currentGame;
    cell = pick(random, game.cellCount);
    return boardEntry(game, cell);
}

// What a player may type (nine characters at most), step to or add up.
int32_t typedValue(Random& random) {
    static const int32_t kValues[] = {0, 1, 3, 5, -2, 17, 99999999, -99999999, 999999999, 123456789, 250000000};
    return kValues[pick(random, sizeof kValues / sizeof kValues[0])];
}

struct PlayerAction {
    const char* name;
    void (*act)(Random&);
};

// clang-format off
const PlayerAction kActions[] = {
    {"width",          [](Random& r) { stepWidth(*currentGame, sign(r)); }},
    {"height",         [](Random& r) { stepHeight(*currentGame, sign(r)); }},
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
    {"advanced",       [](Random&) { setAdvancedOptions(*currentGame, (advancedOptions + 1) % 2); }},
    {"format",         [](Random&) { generateFormat(*currentGame); }},
    {"puzzle",         [](Random&) { reduceFormat(*currentGame); }},
    {"easy",           [](Random&) { stepExtraClues(*currentGame, +1); }},
    {"hard",           [](Random&) { stepExtraClues(*currentGame, -1); }},
    {"slider",         [](Random& r) { setExtraFraction(*currentGame, (pick(r, 141) - 20) / 100.0); }},
    {"solve",          [](Random&) { solveOrShowAnswer(*currentGame); }},
    {"check",          [](Random&) { checkBoard(*currentGame); }},
    {"clear",          [](Random&) { wipeGrids(); applySettings(*currentGame); }},
    {"restart",        [](Random&) { clearEntries(*currentGame); }},
    {"retry",          [](Random&) { clearEntries(*currentGame); releaseGivens(*currentGame); currentGame->formatResult = 0; }},
    {"delete red",     [](Random&) { eraseStained(*currentGame); }},
    {"hide numbers",   [](Random&) { valuesHidden = (valuesHidden + 1) % 2; }},
    {"type a number",  [](Random& r) {
         int cell;
         GridEntry* e = anyBoardEntry(r, cell);
         if (e && !e->given) *e = GridEntry{typedValue(r), 1, 0, 0};
     }},
    {"step a number",  [](Random& r) {
         int cell;
         GridEntry* e = anyBoardEntry(r, cell);
         const int64_t stepped = int64_t{e ? e->value : 0} + (pick(r, 2) ? 1 : -1) * int64_t{pick(r, 2) ? 1 : 500000000};
         if (e && !e->given && stepped >= INT32_MIN && stepped <= INT32_MAX) {
             e->value = static_cast<int32_t>(stepped);
             e->filled = 1;
         }
     }},
    {"auto sum",       [](Random& r) {
         const GameState& g = *currentGame;
         const int octagons = g.cellCount - g.diamondCount;
         const int j = pick(r, octagons);
         const int a = j + j / (g.width - 1);
         const int corners[4] = {a, a + 1, a + g.width, a + g.width + 1};
         int64_t sum = 0;
         for (int d : corners) {
             if (!diamondEntries[d].filled) return;
             sum += diamondEntries[d].value;
         }
         if (!octagonEntries[j].filled && sum >= INT32_MIN && sum <= INT32_MAX)
             octagonEntries[j] = GridEntry{static_cast<int32_t>(sum), 1, 0, 0};
     }},
    {"pin",            [](Random& r) {
         const int cell = pick(r, currentGame->cellCount);
         pinned[cell] = (pinned[cell] + 1) % 2;
     }},
};
// clang-format on
static_assert(sizeof kActions / sizeof kActions[0] == 33, "one row per player action");
constexpr int kActionCount = sizeof kActions / sizeof kActions[0];

using RoundTripPropertyTest = TempFolderTest;

TEST_F(RoundTripPropertyTest, EveryGameAPlayerReachesSavesAndLoadsBack) {
    constexpr int kSequences = 60;
    constexpr int kActionsPerSequence = 40;
    auto saved = std::make_unique<GameSnapshot>();
    for (unsigned seed = 1; seed <= kSequences; ++seed) {
        resetGame();
        boundSearches(200);
        Random random(seed);
        std::string done;
        for (int step = 0; step < kActionsPerSequence; ++step) {
            const PlayerAction& action = kActions[pick(random, kActionCount)];
            done += done.empty() ? "" : ", ";
            done += action.name;
            action.act(random);
            // The player may act again only once a search is over.
            ASSERT_EQ(searchBusy, 0);

            holdClock(true);
            takeSnapshot(*saved);
            message[0] = '\0';
            saveSlot(1);
            loadSlot(1);
            holdClock(false);
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + done);
            ASSERT_STREQ(message, "");
            expectGameAsSaved(*saved);
            if (HasFailure()) return;
            // Saved again, the loaded game gives the same file.
            const auto first = readBytes("saves/vantilesave01.vtsave");
            holdClock(true);
            saveSlot(2);
            holdClock(false);
            auto second = readBytes("saves/vantilesave02.vtsave");
            ASSERT_EQ(second.size(), first.size());
            for (int i = 8; i < 16; ++i) second[i] = first[i];   // the save time
            ASSERT_TRUE(second == first);
        }
    }
}

}  // namespace
