// The finish of a board in free play: the message goes into the game that
// was finished, only for the player's own move, never in the campaign or
// while a search runs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "tests/support/fresh_interface.h"
#include "ui/finish_message.h"
#include "ui/ui_state.h"

namespace {

struct FinishCase {
    const char* name;
    bool playerMove;
    int campaignMode;
    int busy;
    bool said;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

bool solvedSaid(const Game& game) { return std::string(game.message).rfind("solved in ", 0) == 0; }

class FinishMessage : public ::testing::TestWithParam<FinishCase> {
protected:
    void SetUp() override {
        Game& g = freshGame();
        freshInterface();
        applySettings(g);
        for (int i = 0; i < g.cellCount; ++i) {
            g.cells[i].value = 1 + i % 5;
            *boardEntry(g, i) = GridEntry{g.cells[i].value, 1, 0, 0};
        }
        g.puzzleReady = 1;
        snprintf(g.message, sizeof g.message, "in play");
        // The finished board is a copy: the one in play is never written.
        finished = std::make_unique<Game>(g);
        finished->message[0] = '\0';
        unfinished = std::make_unique<Game>(g);
        unfinished->diamondEntries[0] = GridEntry{};
        // Whatever an earlier test left, the board last seen is unfinished.
        noteFinish(*unfinished, ui, true);
    }
    void TearDown() override {
        searchBusy() = 0;
        freshInterface();
        freshGame();
    }
    std::unique_ptr<Game> finished, unfinished;
};

TEST_P(FinishMessage, IsSaidOnlyForThePlayersOwnFinishInFreePlay) {
    const FinishCase& c = GetParam();
    UiState shown = ui;
    shown.campaignMode = c.campaignMode;
    searchBusy() = c.busy;
    noteFinish(*finished, shown, c.playerMove);
    searchBusy() = 0;
    EXPECT_EQ(solvedSaid(*finished), c.said) << finished->message;
    EXPECT_STREQ(currentGame->message, "in play") << "the game in play is not the one finished";
    EXPECT_FALSE(solvedSaid(*unfinished));

    // Once per finish: the same board again says nothing new.
    finished->message[0] = '\0';
    noteFinish(*finished, shown, c.playerMove);
    if (c.said) {
        EXPECT_FALSE(solvedSaid(*finished)) << "said twice";
    }
}

// clang-format off
const FinishCase kCases[] = {
    // name                  player campaign busy said
    {"PlayersMove",          true,  0,       0,   true},
    {"NotThePlayersMove",    false, 0,       0,   false},
    {"InTheCampaign",        true,  1,       0,   false},
    {"WhileASearchRuns",     true,  0,       1,   false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, FinishMessage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
