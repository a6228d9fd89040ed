// The campaign end to end: entering it, playing the first tutorial level
// to the end by typing and auto sum, the check that records it in the
// profile with its time, the best time in the level list, the next and
// previous level, reset, and leaving the campaign.
#include <gtest/gtest.h>


#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "tests/e2e/driver.h"
#include "ui/panel_texts.h"
#include "ui/ui_state.h"

namespace {

using e2e::GameSession;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum CampButton { kExit = 0, kReset = 1, kPlay = 2 };
enum InfoButton { kListToggle = 0, kCheck = 1 };
enum InfoArrow { kPrevious = 0, kNext = 1 };
constexpr int kOptionsCheck = 3;  // "check" of the options column

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start(1280, 720)) << game.problem();
        game.rest();
        ASSERT_EQ(readRecordFile((game.folder() + "/campaign/howtoplay.vtcamp").c_str(), level),
                  RecordFile::kFit);
    }

    void press(object& control, int element, int button = 1) {
        game.click(game.elementCentre(control, element), button);
        game.rest();
        // The press acts where it happened, so the pointer may leave at
        // once; the helper returns when the picture has settled.
        game.settledShot();
    }
    void mirror(int columnOpen, int mode, int listOpen) {
        ui.optionsColumnOpen = columnOpen;
        ui.campaignMode = mode;
        ui.campaignPanelOpen = listOpen;
        game.relayout();
    }

    Rect boardRect() {
        const Rect a = game.elementRect(diamond, 0);
        const int last = currentGame->width * currentGame->height - 1;
        const Rect b = game.elementRect(diamond, last);
        return Rect{a.left, b.top, b.left + b.width - a.left, a.top + a.height - b.top};
    }
    // The title row of the information panel, between the level arrows.
    Rect titleRect() { return game.latticeRect(campinfogrid, 2.1, 25.0, 11.9, 26.0); }
    int titleMismatch(const Shot& now, const Shot& blank, const char* title) {
        infoTextStyle.align_x = 0;
        return game.textMismatch(now, blank, campinfogrid, 7.0, 25.25,
                                 {TextPiece{&infoTextFont, &infoTextStyle, title}}, titleRect());
    }
    // The right end of the first level line, where its best time stands.
    Rect bestTimeRect() { return game.latticeRect(campgrid, 20.0, 17.1, 30.8, 17.9); }

    GameSession game;
    SlotRecord level{};
};

TEST_F(CampaignTest, PlayTheFirstLevelRecordItMoveAroundResetAndLeave) {
    currentGame->width = level.width;
    currentGame->height = level.height;
    applySettings(*currentGame);

    // The campaign switch: the level list over the information panel.
    press(pillarcampaignswitch, 0);
    mirror(0, 1, 1);
    const Shot listBefore = game.settledShot();
    // An empty tab: its title row stays blank.
    press(camptab, 2);
    const Shot blankTitle = game.settledShot();
    press(camptab, 0);
    press(campbutton, kPlay);
    mirror(0, 1, 0);
    Shot playing = game.settledShot();
    EXPECT_EQ(titleMismatch(playing, blankTitle, levelCatalogue[0].title), 0);

    // Every diamond is a clue; the octagons are the player's: type the
    // first, let auto sum fill the others.
    const int diamonds = level.width * level.height;
    const int octagons = (level.width - 1) * (level.height - 1);
    ASSERT_GT(level.formatResult, 0);
    game.click(game.elementCentre(octagon, 0));
    // The keys reach the game after the press, in the order they were sent.
    game.type(std::to_string(level.cells[diamonds].value));
    for (int j = 1; j < octagons; ++j) press(octagon, j, 3);
    const Shot solved = game.settledShot(boardRect());

    press(campinfobutton, kCheck);
    ASSERT_TRUE(game.waitForFile("profile/vantilecamp.vtprofile", 10.0));
    const std::vector<uint8_t> profileFile = readBytes(game.folder() + "/profile/vantilecamp.vtprofile");
    ASSERT_EQ(profileFile.size(), 480u);
    int32_t done = 0;
    float best = 0;
    std::memcpy(&done, &profileFile[0], 4);
    std::memcpy(&best, &profileFile[4], 4);
    EXPECT_EQ(done, 1);
    EXPECT_GT(best, 0.0f);
    EXPECT_LT(best, 300.0f);
    // The tick over the solved board.
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, solved, boardRect()) > boardRect().width * 4; },
        10.0));

    // The level list shows the best time on the level's line.
    press(campinfobutton, kListToggle);
    mirror(0, 1, 1);
    char bestText[kPanelTextSize];
    formatBestTime(best, bestText, sizeof bestText);
    campListStyle.align_x = 1;
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            const int m = game.textMismatch(s, listBefore, campgrid, 30.0, 17.3,
                                            {TextPiece{&campTextFont, &campListStyle, bestText}}, bestTimeRect());
            return m >= 0 && m < 5;
        },
        10.0));

    // Next and previous level, from the information panel.
    press(campclose, 0);
    mirror(0, 1, 0);
    press(campinfo1x1, kNext);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return titleMismatch(s, blankTitle, levelCatalogue[1].title) == 0; }, 10.0));
    press(campinfo1x1, kPrevious);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return titleMismatch(s, blankTitle, levelCatalogue[0].title) == 0; }, 10.0));

    // Reset: the first click only asks (the panel shows the question and
    // the file keeps the progress); the second erases: the time leaves the
    // list and the file holds no progress.
    press(campinfobutton, kListToggle);
    mirror(0, 1, 1);
    const std::vector<uint8_t> kept = readBytes(game.folder() + "/profile/vantilecamp.vtprofile");
    const Shot asking = game.shot();
    game.click(game.elementCentre(campbutton, kReset));
    const e2e::Rect messageRow = game.latticeRect(campgrid, 1.0, 18.9, 29.0, 20.0);
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, asking, messageRow) > 100; }, 10.0))
        << "the question shows";
    EXPECT_EQ(readBytes(game.folder() + "/profile/vantilecamp.vtprofile"), kept);
    game.click(game.elementCentre(campbutton, kReset));
    game.rest();
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, listBefore, bestTimeRect()) == 0; }, 10.0));
    for (uint8_t b : readBytes(game.folder() + "/profile/vantilecamp.vtprofile")) ASSERT_EQ(b, 0);

    // Leaving: the options column is back, and checking the same solved
    // board records nothing.
    press(campbutton, kExit);
    mirror(1, 0, 0);
    const Shot left = game.settledShot();
    EXPECT_GT(e2e::changedPixels(left, listBefore, game.latticeRect(optionpillar, 1, 30, 15, 38)), 1000);
    press(pillarswitch4x1, kOptionsCheck);
    game.settledShot();
    for (uint8_t b : readBytes(game.folder() + "/profile/vantilecamp.vtprofile")) ASSERT_EQ(b, 0);

    game.finish();
}

}  // namespace
