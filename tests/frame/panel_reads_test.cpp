// The panels and the status block draw what the records they are handed
// hold, and drawing writes into no record: not the one handed, not the
// interface's or the game's in play. Each panel is drawn here, in a frame's
// window, from a game and an interface that differ from the ones in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "game/commands.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/notes_drawing.h"
#include "ui/notes_input.h"
#include "ui/panels.h"
#include "ui/status_block.h"
#include "ui/ui_state.h"

namespace {

template <class T>
std::vector<unsigned char> bytesOf(const T& record) {
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    return {p, p + sizeof record};
}

constexpr char kMessageInPlay[] = "message of the game in play";
constexpr char kTooltipInPlay[] = "tooltip of the interface in play";
constexpr char kHandedMessage[] = "message of the handed game";
constexpr char kHandedTooltip[] = "tooltip of the handed interface";

// The texts drawn since `from` of the frame's log, with `style` or any.
std::vector<std::string> textsSince(size_t from, const textbox* style = nullptr) {
    const std::vector<LoggedText>& log = textsOfLastFrame();
    std::vector<std::string> texts;
    for (size_t i = from; i < log.size(); ++i)
        if (style == nullptr || log[i].style == style) texts.push_back(log[i].ascii());
    return texts;
}

int count(const std::vector<std::string>& texts, const std::string& text) {
    int n = 0;
    for (const std::string& t : texts) n += t == text;
    return n;
}

class PanelReads : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
        fillCatalogue();
    }
    void TearDown() override {
        notesUi = NotesUi{};
        resetGameAndInterface();
    }
};

TEST_F(PanelReads, EveryPanelDrawsTheRecordsItIsHandedAndWritesIntoNone) {
    std::unique_ptr<Game> handedGame;
    std::unique_ptr<UiState> handedUi;
    std::vector<std::string> drawn, messages, infoTexts, tooltips, notes;
    bool sameUi = false, sameGame = false, sameHandedGame = false, sameHandedUi = false;

    runFramesChanging(
        WindowMode::kWindowed1280, 3,
        [] {
            formatBoard(*currentGame);
            makePuzzle(*currentGame);
            snprintf(currentGame->message, sizeof currentGame->message, "%s", kMessageInPlay);
            snprintf(ui.tooltip, sizeof ui.tooltip, "%s", kTooltipInPlay);
            notesUi.liveCheck = 1;
            campaignPlay().playedTab = 0;
            campaignPlay().playedLevel = 0;
        },
        [&](int frame) {
            if (frame != 1) return;
            // A game the frame never drew: another format line, a check with
            // three errs, notes in every cell, its own message and a rating
            // not yet worked out.
            handedGame = std::make_unique<Game>(*currentGame);
            Game& g = *handedGame;
            g.formatResult = kResultImpossible;
            g.puzzleReady = 0;
            g.checkShown = 1;
            g.errs = 3;
            g.rating = PuzzleRatingMemo{};
            for (int i = 0; i < g.diamondCount; ++i) g.diamondEntries[i] = GridEntry{};
            for (int i = 0; i < g.cellCount - g.diamondCount; ++i) g.octagonEntries[i] = GridEntry{};
            clearNotes(g.boardNotes, g);
            ASSERT_GT(fillNotes(g.boardNotes, g, NoteBoard{g.diamondEntries, g.octagonEntries}, g.workspace.liveCheck), 0);
            snprintf(g.message, sizeof g.message, "%s", kHandedMessage);
            handedUi = std::make_unique<UiState>(ui);
            UiState& u = *handedUi;
            snprintf(u.tooltip, sizeof u.tooltip, "%s", kHandedTooltip);
            u.playHours = 7;
            u.playMinutes = 8;
            u.playSeconds = 9;
            u.runHours = 10;
            u.runMinutes = 11;
            u.runSeconds = 12;
            u.campaignPanelOpen = 0;

            const auto uiBefore = bytesOf(ui), gameBefore = bytesOf(*currentGame);
            const auto handedGameBefore = bytesOf(g), handedUiBefore = bytesOf(u);
            const size_t from = textsOfLastFrame().size();
            drawStatusBlock(u, g);
            drawSavePanel(u, g);
            drawCampaignInfoPanel(u, g);
            drawCampaignPanel(u, g);
            drawHelpPage(u);
            drawBoardNotes(u, g);
            drawLiveMarks(g);
            sameUi = bytesOf(ui) == uiBefore;
            sameGame = bytesOf(*currentGame) == gameBefore;
            sameHandedGame = bytesOf(g) == handedGameBefore;
            sameHandedUi = bytesOf(u) == handedUiBefore;
            drawn = textsSince(from);
            messages = textsSince(from, &pillarRedTextStyle);
            infoTexts = textsSince(from, &infoTextStyle);
            tooltips = textsSince(from, &pillarCyanTextStyle);
            notes = textsSince(from, &noteTextStyle());
        });

    EXPECT_TRUE(sameUi) << "drawing wrote into the interface in play";
    EXPECT_TRUE(sameGame) << "drawing wrote into the game in play";
    EXPECT_TRUE(sameHandedGame) << "drawing wrote into the game it was handed";
    EXPECT_TRUE(sameHandedUi) << "drawing wrote into the interface it was handed";

    for (const std::string& t : drawn) {
        EXPECT_EQ(t.find("in play"), std::string::npos) << "drawn from the records in play: " << t;
        EXPECT_EQ(t.find("rating:"), std::string::npos) << "a rating of another board: " << t;
    }
    // The status block, the save panel and the campaign panel each show
    // the message and the tooltip; the information panel the message.
    EXPECT_EQ(count(messages, kHandedMessage), 3);
    EXPECT_EQ(count(infoTexts, kHandedMessage), 1);
    EXPECT_EQ(count(tooltips, kHandedTooltip), 3);
    EXPECT_EQ(count(drawn, " 7: 8: 9"), 1) << "the status block's play clock";
    EXPECT_EQ(count(drawn, "10:11:12"), 1) << "the status block's run clock";
    EXPECT_EQ(count(infoTexts, "time:  7: 8: 9"), 1) << "the information panel's play clock";
    EXPECT_EQ(count(drawn, "format: not possible"), 1);
    EXPECT_EQ(count(drawn, " 3 errs!"), 1) << "the status block's check line";
    EXPECT_EQ(count(infoTexts, "3 errs!"), 1) << "the information panel's check";
    EXPECT_FALSE(notes.empty()) << "the handed game's notes";
}

}  // namespace
