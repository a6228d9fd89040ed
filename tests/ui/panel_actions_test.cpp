// The save panel, the campaign panels and the campaign switch, driven the
// way the dispatcher drives them, in a fresh temporary folder that holds the
// level files the test writes.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "persistence/catalogue.h"
#include "render/grid.h"
#include "ui/actions.h"
#include "engine/board_history.h"
#include "engine/workspace.h"
#include "scene/scene_data.h"
#include "ui/panel_actions.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

namespace fs = std::filesystem;

namespace {

// Element indices of the controls' buttons as panelAction receives them: the save panel's load,
// delete and save; the campaign list's exit, reset and play; the information button's list toggle,
// check and restart; and the small controls' previous, next and delete-red.
enum { kLoad = 0, kDelete = 1, kSave = 2 };
enum { kExit = 0, kReset = 1, kPlay = 2 };
enum { kTogglePanel = 0, kCheck = 1, kRestart = 2 };
enum { kPrevious = 0, kNext = 1, kDeleteRed = 2 };

// testNow is what both clocks return, so a test moves time by assigning it; shownElapsed is what
// persistence reports as the elapsed time, which a solved check records as the best time.
double testNow = 0.0;
float shownElapsed = 0.0f;

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeRecord(const std::string& path, const SlotRecord& record) {
    // The whole fixed-size encoded buffer is written, so every file holds exactly kSlotRecordSize
    // bytes.
    static uint8_t bytes[kSlotRecordSize];
    encodeSlotRecord(record, bytes);
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // later read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// An empty level of the given size; its size tells which level was loaded.
void writeLevel(const char* fileKey, int width, int height) {
    SlotRecord record = defaultSlotRecord();
    record.width = width;
    record.height = height;
    record.diamondCount = width * height;
    // Diamonds plus the cells between them: a 3 x 3 level gives 9 diamonds and 9 + 2 * 2 = 13
    // cells.
    record.cellCount = width * height + (width - 1) * (height - 1);
    writeRecord(std::string("campaign/") + fileKey + ".vtcamp", record);
}

void resetBoard() {
    // Every entry of both boards goes back to a default GridEntry, so no value, clue or stain is
    // left.
    for (GridEntry& e : currentGame->diamondEntries) e = GridEntry{};
    for (GridEntry& e : currentGame->octagonEntries) e = GridEntry{};
}

class PanelActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder = fs::current_path();
        char pattern[] = "/tmp/vantile-panels-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // All relative paths the game uses, such as "campaign/", "saves/" and "profile/", now land
        // in the temporary folder.
        fs::current_path(folder);
        fs::create_directory("campaign");

        // A fixed seed makes anything drawn from rand() repeat from run to run.
        srand(7);
        testNow = 1000.0;
        shownElapsed = 0.0f;
        engineHooks = EngineHooks{};
        // Both the engine clock and the interface clock read testNow, so elapsed times follow the
        // test's assignments.
        engineHooks.clock = [] { return testNow; };
        uiClock = [] { return testNow; };
        persistenceHooks = PersistenceHooks{};
        persistenceHooks.elapsedSeconds = [] { return shownElapsed; };

        freshGame();
        applySettings(*currentGame);
        resetBoard();
        freshInterface();
        // Cleared so a test can see an action set it again.
        ui.layoutDirty = 0;
        campaignPlay() = CampaignPlay{};
        resetProfile();
        currentGame->message[0] = '\0';
        currentGame->checkShown = 0;
        currentGame->startTime = 0.0f;
        fillCatalogue();
    }
    void TearDown() override {
        fs::current_path(previousFolder);
        // Restored before removal because the folder being removed is the working folder.
        fs::remove_all(folder);
        engineHooks = EngineHooks{};
        persistenceHooks = PersistenceHooks{};
        uiClock = nullptr;
        freshInterface();
        campaignPlay() = CampaignPlay{};
        resetProfile();
        currentGame->message[0] = '\0';
    }

    std::string folder;
    fs::path previousFolder;
};

// ---- Save panel -----------------------------------------------------------------

TEST_F(PanelActionTest, SlotLinesChooseTheirSlotFromTheTop) {
    // Save bar elements count from the bottom: element e chooses slot 15 - e, so 14 gives slot 1,
    // 13 slot 2 and 0 slot 15.
    const struct {
        int element, slot;
    } cases[] = {{14, 1}, {13, 2}, {0, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(panelAction(*currentGame, ui, kIdSaveBar, c.element), 1);
        EXPECT_EQ(ui.selectedSlot, c.slot) << c.element;
    }
    // Elements past the fifteen lines choose nothing.
    panelAction(*currentGame, ui, kIdSaveBar, 15);
    // Neither out-of-range element changes the slot left by the last case, 15.
    panelAction(*currentGame, ui, kIdSaveBar, -1);
    EXPECT_EQ(ui.selectedSlot, 15);
}

TEST_F(PanelActionTest, ButtonsWithoutASlotOnlySaySo) {
    // A filled entry shows afterwards that none of the three buttons touched the board.
    currentGame->diamondEntries[0] = GridEntry{3, 1, 0, 0};
    for (int button : {kLoad, kDelete, kSave}) {
        currentGame->message[0] = '\0';
        ui.panActive = 1;
        EXPECT_EQ(panelAction(*currentGame, ui, kIdSaveButton, button), 1);
        EXPECT_STREQ(currentGame->message, "select save slot first!") << button;
        EXPECT_EQ(ui.panActive, 0);
    }
    // Not even the saves folder is created when no slot is chosen.
    EXPECT_FALSE(fs::exists("saves"));
    EXPECT_EQ(currentGame->diamondEntries[0].value, 3);
}

TEST_F(PanelActionTest, ClosingThePanelForgetsTheSlot) {
    ui.savePanelOpen = 1;
    panelAction(*currentGame, ui, kIdSaveBar, 12);
    panelAction(*currentGame, ui, kIdSaveClose, 0);
    EXPECT_EQ(ui.savePanelOpen, 0);
    EXPECT_EQ(ui.selectedSlot, 0);
    panelAction(*currentGame, ui, kIdSaveClose, 0);   // the close button toggles, like the icons
    EXPECT_EQ(ui.savePanelOpen, 1);
    panelAction(*currentGame, ui, kIdSaveButton, kSave);
    EXPECT_STREQ(currentGame->message, "select save slot first!");
}

TEST_F(PanelActionTest, SaveChangeLoadAndDelete) {
    Game& game = *currentGame;
    game.width = 5;
    game.height = 3;
    applySettings(game);
    currentGame->diamondEntries[4] = GridEntry{2, 1, 1, 0};
    currentGame->octagonEntries[1] = GridEntry{9, 1, 0, 1};
    game.neededClues = 6;
    game.extraClues = 2;
    currentGame->startTime = 990.0f;   // ten seconds into the game

    // Element 11 chooses slot 4, which is written as vantilesave04.
    panelAction(*currentGame, ui, kIdSaveBar, 15 - 4);
    panelAction(*currentGame, ui, kIdSaveButton, kSave);
    ASSERT_TRUE(fs::exists("saves/vantilesave04.vtsave"));
    EXPECT_STREQ(currentGame->message, "");

    game.width = 2;
    game.height = 2;
    applySettings(game);
    resetBoard();
    game.neededClues = 0;
    // The clock moves on 1000 s before loading; the loaded start time 1990 = 2000 - 10 keeps the
    // ten seconds that were saved.
    testNow = 2000.0;

    panelAction(*currentGame, ui, kIdSaveButton, kLoad);
    EXPECT_EQ(game.width, 5);
    EXPECT_EQ(game.height, 3);
    EXPECT_EQ(currentGame->diamondEntries[4].value, 2);
    EXPECT_EQ(currentGame->diamondEntries[4].given, 1);
    EXPECT_EQ(currentGame->octagonEntries[1].stain, 1);
    EXPECT_EQ(game.neededClues, 6);
    EXPECT_EQ(game.extraClues, 2);
    EXPECT_FLOAT_EQ(currentGame->startTime, 1990.0f);   // the timer goes on from ten seconds

    // Summaries are indexed from zero, so slot 4 is at index 3.
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[3].exists, 1);
    EXPECT_EQ(slotSummaries[3].width, 5);

    panelAction(*currentGame, ui, kIdSaveButton, kDelete);
    EXPECT_FALSE(fs::exists("saves/vantilesave04.vtsave"));
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[3].exists, 0);
    // Loading the slot that was just deleted reports a loading error rather than corruption.
    panelAction(*currentGame, ui, kIdSaveButton, kLoad);
    EXPECT_STREQ(currentGame->message, "error: loading file");
}

TEST_F(PanelActionTest, CorruptedSlotLeavesTheGameAsItWas) {
    fs::create_directory("saves");
    SlotRecord record = defaultSlotRecord();
    record.sumMax += 3;   // no longer matches the nums
    writeRecord("saves/vantilesave09.vtsave", record);
    currentGame->diamondEntries[0] = GridEntry{4, 1, 0, 0};

    // Element 6 chooses slot 9, whose summary sits at index 8.
    panelAction(*currentGame, ui, kIdSaveBar, 15 - 9);
    panelAction(*currentGame, ui, kIdSaveButton, kLoad);
    EXPECT_STREQ(currentGame->message, "error: file maybe corrupted");
    EXPECT_EQ(currentGame->diamondEntries[0].value, 4);
    // The refused file's sumMax is not taken: the game keeps its own 20.
    EXPECT_EQ(currentGame->sumMax, 20);
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[8].corrupted, 1);
}

// A slot that loads is a new board with a fresh undo history; a refused file
// leaves the board and its history as they were.
TEST_F(PanelActionTest, ALoadStartsAFreshHistoryARefusedOneKeepsIt) {
    fs::create_directory("saves");
    SlotRecord broken = defaultSlotRecord();
    broken.sumMax += 3;
    writeRecord("saves/vantilesave09.vtsave", broken);
    writeRecord("saves/vantilesave08.vtsave", defaultSlotRecord());
    // The history starts empty; the scoped HistoryEvent records the change made inside its block
    // as one undo step.
    historyReset(*currentGame);
    {
        HistoryEvent typed(*currentGame);
        currentGame->diamondEntries[0] = GridEntry{4, 1, 0, 0};
    }
    ASSERT_EQ(historyUndoCount(*currentGame), 1);

    panelAction(*currentGame, ui, kIdSaveBar, 15 - 9);
    panelAction(*currentGame, ui, kIdSaveButton, kLoad);
    EXPECT_STREQ(currentGame->message, "error: file maybe corrupted");
    EXPECT_EQ(historyUndoCount(*currentGame), 1);

    panelAction(*currentGame, ui, kIdSaveBar, 15 - 8);
    panelAction(*currentGame, ui, kIdSaveButton, kLoad);
    // Slot 8 holds a default record, so entry 0 comes back empty and the undo history starts again
    // at zero steps.
    EXPECT_EQ(currentGame->diamondEntries[0].filled, 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 0);
}

// ---- Campaign ----------------------------------------------------------------------

class CampaignTest : public PanelActionTest {
protected:
    void SetUp() override {
        PanelActionTest::SetUp();
        // Each level file has its own size, so the board's width and height after a load tell
        // which file was read.
        writeLevel("howtoplay", 3, 3);
        writeLevel("autosubtract", 4, 3);
        writeLevel("twoormore", 2, 5);
        writeLevel("uniquesolution", 5, 5);
        writeLevel("bridgeofspies", 6, 2);
    }
    // Plays a level as if chosen in the list and started with "play".
    void play(int tab, int level) {
        // The tab is chosen before the line because choosing a tab sets the chosen level back to
        // 0.
        ui.campaignPanelOpen = 1;
        panelAction(*currentGame, ui, kIdCampTab, tab);
        panelAction(*currentGame, ui, kIdCampBar, level);
        panelAction(*currentGame, ui, kIdCampButton, kPlay);
    }
    void expectPlaying(int tab, int level, int width, int height) {
        EXPECT_EQ(campaignPlay().levelActive, 1);
        EXPECT_EQ(campaignPlay().playedTab, tab);
        EXPECT_EQ(campaignPlay().playedLevel, level);
        EXPECT_EQ(currentGame->width, width);
        EXPECT_EQ(currentGame->height, height);
    }
};

TEST_F(CampaignTest, TheSwitchEntersTheCampaignWithTheHighlightedLevel) {
    ui.campaignTab = 0;
    ui.campaignLevel = 1;
    // Returns 1 as handled and plays the highlighted level, tab 0 level 1, which is the 4 x 3
    // file.
    EXPECT_EQ(panelAction(*currentGame, ui, kIdPillarCampaignSwitch, 0), 1);
    EXPECT_EQ(ui.campaignMode, 1);
    EXPECT_EQ(ui.campaignPanelOpen, 1);
    EXPECT_EQ(ui.optionsColumnOpen, 0);
    EXPECT_EQ(ui.layoutDirty, 1);
    expectPlaying(0, 1, 4, 3);
    // No profile yet: the player is told, and the first solve will make one.
    EXPECT_STREQ(currentGame->message, "error: loading profile");
}

TEST_F(CampaignTest, EnteringReadsTheProfile) {
    // The entry is written to disk and then cleared in memory, so only reading the file on
    // entering can bring it back.
    profile[16].done = 1;
    profile[16].bestTime = 12.5f;
    writeProfile(*currentGame);
    resetProfile();
    panelAction(*currentGame, ui, kIdPillarCampaignSwitch, 0);
    EXPECT_EQ(profile[16].done, 1);
    EXPECT_FLOAT_EQ(profile[16].bestTime, 12.5f);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(CampaignTest, TabsAndLevelLines) {
    panelAction(*currentGame, ui, kIdCampTab, 0);
    panelAction(*currentGame, ui, kIdCampBar, 13);
    EXPECT_EQ(ui.campaignLevel, 13);
    // A new tab starts at its first place.
    panelAction(*currentGame, ui, kIdCampTab, 1);
    EXPECT_EQ(ui.campaignTab, 1);
    EXPECT_EQ(ui.campaignLevel, 0);
    // Tab 1 holds one level: the second line chooses nothing.
    panelAction(*currentGame, ui, kIdCampBar, 1);
    EXPECT_EQ(ui.campaignLevel, 0);
    // Elements past the four tabs choose nothing.
    panelAction(*currentGame, ui, kIdCampTab, 4);
    EXPECT_EQ(ui.campaignTab, 1);
}

TEST_F(CampaignTest, EmptyTabsListNothingAndPlayOnlyClosesThePanel) {
    play(0, 4);   // no file: nothing loads, in silence
    EXPECT_EQ(campaignPlay().levelActive, 0);
    EXPECT_STREQ(currentGame->message, "");

    for (int tab : {2, 3}) {
        ui.campaignPanelOpen = 1;
        panelAction(*currentGame, ui, kIdCampTab, tab);
        // In tabs 2 and 3 no line is accepted, so the chosen level stays 0.
        panelAction(*currentGame, ui, kIdCampBar, 2);
        EXPECT_EQ(ui.campaignLevel, 0);
        panelAction(*currentGame, ui, kIdCampButton, kPlay);
        EXPECT_EQ(ui.campaignPanelOpen, 0);
        EXPECT_EQ(campaignPlay().levelActive, 0);
        // The board keeps the width it had before, 4, since nothing was loaded.
        EXPECT_EQ(currentGame->width, 4);
    }
}

TEST_F(CampaignTest, PlayLoadsTheChosenLevelAndClosesTheList) {
    play(1, 0);
    EXPECT_EQ(ui.campaignPanelOpen, 0);
    expectPlaying(1, 0, 6, 2);
}

TEST_F(CampaignTest, PreviousAndNextLevel) {
    play(0, 0);
    panelAction(*currentGame, ui, kIdCampInfo1x1, kNext);
    expectPlaying(0, 1, 4, 3);
    EXPECT_EQ(ui.campaignLevel, 1);
    panelAction(*currentGame, ui, kIdCampInfo1x1, kPrevious);
    expectPlaying(0, 0, 3, 3);
    EXPECT_EQ(ui.campaignLevel, 0);

    // Before the first level there is none.
    ui.campaignTab = 1;
    ui.campaignLevel = 9;
    panelAction(*currentGame, ui, kIdCampInfo1x1, kPrevious);
    expectPlaying(0, 0, 3, 3);
    EXPECT_EQ(ui.campaignTab, 0);    // the list shows the level played again
    EXPECT_EQ(ui.campaignLevel, 0);
}

TEST_F(CampaignTest, NextOnTheLastLevelOfATabDoesNothing) {
    play(0, 14);
    expectPlaying(0, 14, 5, 5);
    panelAction(*currentGame, ui, kIdCampInfo1x1, kNext);
    expectPlaying(0, 14, 5, 5);
    EXPECT_EQ(ui.campaignLevel, 14);

    // Tab 1 holds one level, so next from its level 0 changes nothing.
    play(1, 0);
    panelAction(*currentGame, ui, kIdCampInfo1x1, kNext);
    expectPlaying(1, 0, 6, 2);
    EXPECT_EQ(ui.campaignLevel, 0);
}

// A level whose answer is stored: the player's board is checked against it.
void writeSolvedLevel(const char* fileKey) {
    // Generates a 3 x 3 format, shows every cell, then empties the first three diamonds so the
    // stored board is unfinished, and packs the board with the elapsed time; the fresh game after
    // writing leaves nothing of it in memory.
    Game& game = *currentGame;
    game.width = 3;
    game.height = 3;
    applySettings(game);
    generateFormat(game, gameWorkspace());
    // The stored answer needs a format that covers every cell; an ASSERT in a void helper returns
    // only from the helper, and the test then fails.
    ASSERT_EQ(game.formatResult, game.cellCount);
    showCells(game);
    for (int i = 0; i < 3; ++i) currentGame->diamondEntries[i] = GridEntry{};   // left for the player
    SlotRecord record = defaultSlotRecord();
    const SlotExtras extras{currentGame->advancedOptions, currentGame->valuesHidden, static_cast<float>(engineClock() - currentGame->startTime)};
    packSlot(game, theBoardEntries(), extras, record);
    writeRecord(std::string("campaign/") + fileKey + ".vtcamp", record);
    freshGame();
    applySettings(*currentGame);
    resetBoard();
}

TEST_F(CampaignTest, CheckRecordsASolvedLevelAndLeavingRecordsNothing) {
    writeSolvedLevel("autosubtract");
    play(0, 1);
    ASSERT_EQ(campaignPlay().levelActive, 1);

    // Checking an unfinished board records nothing.
    panelAction(*currentGame, ui, kIdCampInfoButton, kCheck);
    EXPECT_EQ(profile[1].done, 0);
    EXPECT_FALSE(fs::exists("profile/vantilecamp.vtprofile"));

    showCells(*currentGame);   // the player fills in the rest
    // The best time recorded is the elapsed time persistence reports, not the clock difference.
    shownElapsed = 42.5f;
    panelAction(*currentGame, ui, kIdCampInfoButton, kCheck);
    EXPECT_EQ(profile[1].done, 1);
    EXPECT_FLOAT_EQ(profile[1].bestTime, 42.5f);
    EXPECT_EQ(campaignPlay().levelCompleteShown, 1);
    const std::vector<uint8_t> file = readBytes("profile/vantilecamp.vtprofile");
    // Level 1's record is read back from disk: its done flag at byte 8 and its best time at byte
    // 12, four bytes each.
    ASSERT_EQ(file.size(), 480u);
    int32_t done;
    float best;
    std::memcpy(&done, &file[8], 4);
    std::memcpy(&best, &file[12], 4);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(best, 42.5f);

    // After "exit" the same board is no longer a level being played.
    panelAction(*currentGame, ui, kIdCampButton, kExit);
    EXPECT_EQ(campaignPlay().levelActive, 0);
    EXPECT_EQ(ui.campaignMode, 0);
    EXPECT_EQ(ui.campaignPanelOpen, 0);
    EXPECT_EQ(ui.optionsColumnOpen, 1);
    EXPECT_EQ(ui.layoutDirty, 1);
    // Cleared so a second record, had one been made, would show.
    campaignPlay().levelCompleteShown = 0;
    shownElapsed = 10.0f;
    // A faster time, 10 s, after exit leaves the best time at 42.5, since the board is no longer a
    // level being played.
    panelAction(*currentGame, ui, kIdCampInfoButton, kCheck);
    EXPECT_FLOAT_EQ(profile[1].bestTime, 42.5f);
    EXPECT_EQ(campaignPlay().levelCompleteShown, 0);
}

// "reset" asks first; a second click within the confirmation time erases
// every best time in memory and on disk. Later, or after a click on
// anything else, the second click only asks again. Clicks go through the
// dispatcher, which clears the message line and takes back the question.
TEST_F(CampaignTest, ResetErasesBestTimesOnlyAtASecondClickSoonAfterTheFirst) {
    // Static because ui.selectedObject keeps a pointer to them after the test body returns.
    static object campButton, campTab;
    campButton.object_id = kIdCampButton;
    campTab.object_id = kIdCampTab;
    auto clickOn = [&](object& control, int element) {
        ui.selectedObject = &control;
        ui.selectedIndex = element;
        // A left press on the selected object and element, with no window, just as the mouse
        // callback would dispatch it.
        dispatchAction(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    };
    const struct {
        const char* name;
        double wait;         // seconds between the two clicks on "reset"
        bool otherClick;     // a click on a tab between them
        bool erased;
    } cases[] = {
        {"at once", 0.1, false, true},
        {"just in time", kResetConfirmSeconds, false, true},
        {"too late", kResetConfirmSeconds + 0.5, false, false},
        {"after another click", 0.5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No question is pending at the start of each case.
        ui.resetAskedAt = -1.0;
        profile[0] = {1, 30.0f};
        profile[16] = {1, 99.0f};
        writeProfile(*currentGame);
        // Kept so the first click can be shown to leave the file byte for byte.
        const std::vector<uint8_t> kept = readBytes("profile/vantilecamp.vtprofile");

        clickOn(campButton, kReset);
        EXPECT_STREQ(currentGame->message, kResetAskText);
        EXPECT_EQ(profile[0].done, 1);
        EXPECT_EQ(readBytes("profile/vantilecamp.vtprofile"), kept);

        // Waiting exactly kResetConfirmSeconds still erases, so the limit is inclusive; half a
        // second more is too late.
        testNow += c.wait;
        // A click on any other control between the two takes the question back.
        if (c.otherClick) clickOn(campTab, 1);
        clickOn(campButton, kReset);
        if (c.erased) {
            EXPECT_STREQ(currentGame->message, kResetDoneText);
            EXPECT_EQ(profile[0].done, 0);
            EXPECT_EQ(profile[16].bestTime, 0.0f);
            const std::vector<uint8_t> file = readBytes("profile/vantilecamp.vtprofile");
            ASSERT_EQ(file.size(), 480u);
            // After erasing, all 480 bytes of the profile file are zero.
            for (uint8_t b : file) ASSERT_EQ(b, 0);
        } else {
            EXPECT_STREQ(currentGame->message, kResetAskText) << "asks again";
            EXPECT_EQ(profile[16].bestTime, 99.0f);
            EXPECT_EQ(readBytes("profile/vantilecamp.vtprofile"), kept);
        }
    }
}

TEST_F(CampaignTest, RestartAndDeleteRedNumbers) {
    play(0, 0);
    currentGame->diamondEntries[0] = GridEntry{1, 1, 1, 0};   // a clue
    currentGame->diamondEntries[1] = GridEntry{2, 1, 0, 1};   // a wrong number
    currentGame->diamondEntries[2] = GridEntry{3, 1, 0, 0};
    currentGame->checkShown = 1;

    // Delete-red empties only the stained entry 1, keeps the unmarked entry 2 and hides the check
    // result.
    panelAction(*currentGame, ui, kIdCampInfo1x1, kDeleteRed);
    EXPECT_EQ(currentGame->diamondEntries[1].filled, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].value, 3);
    EXPECT_EQ(currentGame->checkShown, 0);

    testNow = 1234.0;
    // Restart empties every entry that is not a clue and starts the timer again at the clock's
    // current time.
    panelAction(*currentGame, ui, kIdCampInfoButton, kRestart);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 1);   // clues stay
    EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
    EXPECT_FLOAT_EQ(currentGame->startTime, 1234.0f);
}

TEST_F(CampaignTest, TheListOpensAndClosesFromTheInformationPanel) {
    // Set so the test can show that toggling the list also stops panning.
    ui.panActive = 1;
    panelAction(*currentGame, ui, kIdCampInfoButton, kTogglePanel);
    EXPECT_EQ(ui.campaignPanelOpen, 1);
    EXPECT_EQ(ui.panActive, 0);
    panelAction(*currentGame, ui, kIdCampInfoButton, kTogglePanel);
    EXPECT_EQ(ui.campaignPanelOpen, 0);
    ui.campaignPanelOpen = 1;
    ui.panActive = 1;
    // The close button shuts the list and stops panning too.
    panelAction(*currentGame, ui, kIdCampClose, 0);
    EXPECT_EQ(ui.campaignPanelOpen, 0);
    EXPECT_EQ(ui.panActive, 0);
}

TEST_F(PanelActionTest, OtherControlsAreLeftToTheDispatcher) {
    // Ids that panelAction does not handle return 0, telling the dispatcher to deal with them
    // itself.
    for (int id : {-1, 0, 1, 2, 5, 6, 7, 8, 13, 20}) EXPECT_EQ(panelAction(*currentGame, ui, id, 0), 0) << id;
}

}  // namespace
