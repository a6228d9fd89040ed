// The campaign profile: best-time rules, what counts as solved, reset, and
// reading and writing the 480-byte file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Relative to the test's temporary folder, where the profile is both written and read back as raw
// bytes.
const char kProfilePath[] = "profile/vantilecamp.vtprofile";

class ProfileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        resetProfile();
        // Marks a campaign level as being played, so that every solveAfter in these tests lands in
        // profile entry 3 unless a test changes the tab or position.
        campaignPlay() = CampaignPlay{1, 0, 3, 0};
        // A solved board: a format shown in full, checked against itself.
        Game& game = *currentGame;
        game.width = 3;
        game.height = 3;
        applySettings(game);
        generateFormat(game, gameWorkspace());
        // A format result equal to the cell count means every cell was filled, which is the
        // precondition for a solve to count.
        ASSERT_EQ(game.formatResult, game.cellCount);
        currentGame->startTime = 100.0f;
    }
    void TearDown() override {
        resetProfile();
        campaignPlay() = CampaignPlay{};
        TempFolderTest::TearDown();
    }
    // Elapsed time is the test clock minus the start time of 100, so solveAfter(42.5) sets the
    // clock to 142.5 and records 42.5 seconds.
    void solveAfter(double seconds) {
        testClockNow = 100.0 + seconds;
        recordLevelComplete(*currentGame, currentGame->campaignPlay);
    }
};

TEST_F(ProfileTest, BestTimeKeepsTheFastestSolve) {
    solveAfter(42.5);
    EXPECT_EQ(profile[3].done, 1);
    EXPECT_FLOAT_EQ(profile[3].bestTime, 42.5f);
    EXPECT_EQ(campaignPlay().levelCompleteShown, 1);
    auto bytes = readBytes(kProfilePath);
    ASSERT_EQ(bytes.size(), 480u);
    // Each entry takes 8 bytes, an int done flag followed by a float time, so 480 bytes hold 60
    // entries and entry 3 starts at offset 24 with its time at 28.
    EXPECT_EQ(intAt(bytes, 3 * 8), 1);
    EXPECT_FLOAT_EQ(floatAt(bytes, 3 * 8 + 4), 42.5f);

    // A slower solve leaves 42.5 in place, and a faster one replaces it both in memory and on
    // disk.
    solveAfter(50.0);
    EXPECT_FLOAT_EQ(profile[3].bestTime, 42.5f);
    solveAfter(30.0);
    EXPECT_FLOAT_EQ(profile[3].bestTime, 30.0f);
    bytes = readBytes(kProfilePath);
    EXPECT_FLOAT_EQ(floatAt(bytes, 3 * 8 + 4), 30.0f);
    // No other entry is touched by solving entry 3.
    for (int i = 0; i < kProfileEntries; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(intAt(bytes, 8 * static_cast<size_t>(i)), 0) << i;
    }
}

TEST_F(ProfileTest, TheTimeRecordedIsTheOneTheTimerShowed) {
    // The frame's timer read 42.5 s; the click is handled a moment later.
    persistenceHooks.elapsedSeconds = [] { return 42.5f; };
    solveAfter(42.6);
    persistenceHooks.elapsedSeconds = nullptr;
    EXPECT_FLOAT_EQ(profile[3].bestTime, 42.5f);
}

TEST_F(ProfileTest, TheIndexIsTabTimesFifteenPlusPosition) {
    // Tab 1, position 0 gives index 1 * 15 + 0 = 15.
    campaignPlay().playedTab = 1;
    campaignPlay().playedLevel = 0;
    solveAfter(12.0);
    EXPECT_EQ(profile[15].done, 1);
    EXPECT_EQ(profile[3].done, 0);
}

TEST_F(ProfileTest, OnlyACompleteCorrectBoardOfAnActiveLevelIsRecorded) {
    // A blank cell leaves the board incomplete, so nothing is recorded and no error is counted.
    currentGame->diamondEntries[2] = GridEntry{};   // one blank cell, no errs
    solveAfter(10.0);
    EXPECT_EQ(profile[3].done, 0);
    EXPECT_EQ(currentGame->errs, 0);
    EXPECT_EQ(campaignPlay().levelCompleteShown, 0);

    // Restores the full board so that each following case differs from a solved board in just one
    // way.
    showCells(*currentGame);
    currentGame->diamondEntries[2].value += 1;   // complete but wrong
    solveAfter(10.0);
    EXPECT_EQ(profile[3].done, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].stain, 1);

    showCells(*currentGame);
    // With no active level, nothing is recorded and the profile file is never created.
    campaignPlay().levelActive = 0;   // left the campaign
    solveAfter(10.0);
    EXPECT_EQ(profile[3].done, 0);
    EXPECT_FALSE(fs::exists(kProfilePath));
}

TEST_F(ProfileTest, ResetWritesZeros) {
    solveAfter(20.0);
    profile[59] = ProfileEntry{1, 3.0f};
    writeProfile(*currentGame);
    // The reset clears only the memory, and the second write puts that cleared state on disk, so
    // every byte ends up zero.
    resetProfile();
    writeProfile(*currentGame);
    for (const auto& entry : profile) {
        EXPECT_EQ(entry.done, 0);
        EXPECT_EQ(entry.bestTime, 0.0f);
    }
    const auto bytes = readBytes(kProfilePath);
    ASSERT_EQ(bytes.size(), 480u);
    for (uint8_t b : bytes) EXPECT_EQ(b, 0);
}

TEST_F(ProfileTest, ReadRestoresWhatWasWritten) {
    profile[7] = ProfileEntry{1, 17.25f};
    writeProfile(*currentGame);
    resetProfile();
    readProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(profile[7].done, 1);
    EXPECT_FLOAT_EQ(profile[7].bestTime, 17.25f);
}

TEST_F(ProfileTest, MissingProfileIsReportedAndKeepsTheProgress) {
    profile[1] = ProfileEntry{1, 5.0f};
    readProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "error: loading profile");
    EXPECT_EQ(profile[1].done, 1);
    // The first solve creates the folder and the file.
    solveAfter(8.0);
    EXPECT_EQ(fs::file_size(kProfilePath), 480u);
}

TEST_F(ProfileTest, ShortProfileChangesOnlyTheEntriesItHolds) {
    profile[0] = ProfileEntry{0, 0.0f};
    profile[5] = ProfileEntry{1, 9.0f};
    fs::create_directory("profile");
    // 16 bytes cover only entries 0 and 1, so entry 5 keeps its value from memory.
    std::vector<uint8_t> bytes(16, 0);
    putIntAt(bytes, 0, 1);
    putIntAt(bytes, 4, 0x41200000);   // 10.0f
    writeBytes(kProfilePath, bytes);
    readProfile(*currentGame);
    EXPECT_EQ(profile[0].done, 1);
    EXPECT_FLOAT_EQ(profile[0].bestTime, 10.0f);
    EXPECT_EQ(profile[5].done, 1);
    EXPECT_FLOAT_EQ(profile[5].bestTime, 9.0f);
}

TEST_F(ProfileTest, ATimeThatIsNotANumberCountsAsNoTime) {
    fs::create_directory("profile");
    std::vector<uint8_t> bytes(480, 0);
    putIntAt(bytes, 3 * 8, 1);
    // A NaN time is read back as 0, and the next solve then records its own 25 seconds.
    putIntAt(bytes, 3 * 8 + 4, 0x7fc00000);   // NaN
    writeBytes(kProfilePath, bytes);
    readProfile(*currentGame);
    EXPECT_EQ(profile[3].bestTime, 0.0f);
    solveAfter(25.0);
    EXPECT_FLOAT_EQ(profile[3].bestTime, 25.0f);
}

TEST_F(ProfileTest, FailedWritesAreReportedAndKeepProgress) {
    // A regular file named profile stops the folder from being created, yet the solve is still
    // kept in memory.
    writeBytes("profile", {0});   // a file where the folder should be
    solveAfter(15.0);
    EXPECT_STREQ(currentGame->message, "error: saving profile");
    EXPECT_EQ(profile[3].done, 1);
    EXPECT_FLOAT_EQ(profile[3].bestTime, 15.0f);
}

TEST_F(ProfileTest, FailedWriteKeepsThePreviousFile) {
    solveAfter(15.0);
    const auto before = readBytes(kProfilePath);
    resetProfile();
    {
        // The 100-byte limit is smaller than the 480-byte profile, so the write fails and the
        // previous file must stay byte for byte.
        FileSizeLimit full(100);   // a full disk
        writeProfile(*currentGame);
    }
    EXPECT_STREQ(currentGame->message, "error: saving profile");
    EXPECT_EQ(readBytes(kProfilePath), before);
}

}  // namespace
