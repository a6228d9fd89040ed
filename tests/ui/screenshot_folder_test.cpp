// Screenshots land in the player's folder: the home folder's data folder
// of an installed game (created on the first picture, private), or the
// game's own folder; the message names the file within it either way. A
// FIFO or a link planted under a screenshot's name is never written
// through.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/game_folders.h"
#include "tests/ui/input_window_support.h"
#include "ui/screenshot.h"
#include "ui/ui_state.h"

namespace fs = std::filesystem;

namespace {

class ScreenshotFolderTest : public InputTest {
protected:
    void TearDown() override {
        setPlayerFolder("");
        InputTest::TearDown();
    }
};

TEST_F(ScreenshotFolderTest, AnInstalledGameTakesItsPicturesIntoTheHomeFolder) {
    const std::string player = folder + "/home/.local/share/vantile";
    setPlayerFolder(player.c_str());
    takeScreenshot(ui, *currentGame);
    EXPECT_STREQ(currentGame->message, "saved ...screenshots/vantile01.bmp");
    ASSERT_EQ(fakeWindow.screenshotPaths.size(), 1u);
    EXPECT_EQ(fakeWindow.screenshotPaths[0], player + "/screenshots/vantile01.bmp");
    struct stat info;
    ASSERT_EQ(stat((player + "/screenshots").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists("screenshots"));
}

TEST_F(ScreenshotFolderTest, NothingButAFileIsWrittenUnderAScreenshotsName) {
    fs::create_directory("screenshots");
    ASSERT_EQ(mkfifo("screenshots/vantile01.bmp", 0600), 0);
    fs::create_symlink("/dev/null", "screenshots/vantile02.bmp");
    for (int number = 1; number <= 2; ++number) {
        takeScreenshot(ui, *currentGame);
        EXPECT_STREQ(currentGame->message, "error: could not save screenshot") << number;
    }
    EXPECT_TRUE(fakeWindow.screenshotPaths.empty());
    EXPECT_EQ(ui.screenshotNumber, 3);
    // An old picture of the same number is simply replaced.
    std::FILE* old = std::fopen("screenshots/vantile03.bmp", "wb");
    ASSERT_NE(old, nullptr);
    std::fclose(old);
    takeScreenshot(ui, *currentGame);
    EXPECT_STREQ(currentGame->message, "saved ...screenshots/vantile03.bmp");
}

}  // namespace
