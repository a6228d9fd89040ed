// A screenshot on a full disk: the message line says it failed, standard
// error names the file and the reason, and no empty or cut-off picture and
// no temporary is left behind; an older picture of the same number stays
// whole. The disk is a small tmpfs where one can be mounted (root), and a
// file size limit in any case.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/bmp_file.h"
#include "render/window_state.h"
#include "tests/ui/input_window_support.h"
#include "ui/actions.h"
#include "ui/screenshot.h"
#include "ui/ui_state.h"

namespace fs = std::filesystem;

namespace {

// The window's pixels as the game reads them back, written by the game's own
// writer (the real window hands a framebuffer to the same function).
int writeGreyPicture(const char* path, int width, int height) {
    const std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0x80);
    return write_bmp_file(path, rgb.data(), width, height) ? 1 : 0;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// No file of this process may grow past `bytes` while it lives: writes
// beyond fail with EFBIG, as on a full disk, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

enum class FullDisk { kTmpfs, kFileSizeLimit };

struct FullDiskCase {
    const char* name;
    FullDisk disk;
    int reason;
};

const FullDiskCase kFullDisks[] = {
    {"tmpfs_of_64_kib", FullDisk::kTmpfs, ENOSPC},
    {"file_size_limit_of_64_kib", FullDisk::kFileSizeLimit, EFBIG},
};

class ScreenshotFullDiskTest : public InputTest, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    void SetUp() override {
        InputTest::SetUp();
        inputWindow.saveScreenshot = writeGreyPicture;
        fs::create_directory("screenshots");
        if (GetParam().disk == FullDisk::kTmpfs) {
            if (mount("vantile-test", "screenshots", "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
                GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
            mounted = true;
        }
    }
    void TearDown() override {
        if (mounted) umount2((folder + "/screenshots").c_str(), MNT_DETACH);
        InputTest::TearDown();
    }
    bool mounted = false;
};

TEST_P(ScreenshotFullDiskTest, ReportsTheFailureAndLeavesNoEmptyFile) {
    const FullDiskCase& c = GetParam();
    // The last run's first picture, small enough for the little disk.
    const std::string old(1000, 'o');
    std::ofstream("screenshots/vantile01.bmp", std::ios::binary) << old;
    // 1280 x 720 pixels take 2.7 MB: far more than the disk holds.
    testing::internal::CaptureStderr();
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (c.disk == FullDisk::kFileSizeLimit) limit = std::make_unique<FileSizeLimit>(64 * 1024);
        takeScreenshot(ui, *currentGame);
    }
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_STREQ(currentGame->message, "error: could not save screenshot");
    EXPECT_EQ(errors, "vantile: cannot write " + folder + "/screenshots/vantile01.bmp: " +
                          std::strerror(c.reason) + "\n");
    EXPECT_EQ(ui.screenshotNumber, 2) << "the number still moves on";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("screenshots")) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"vantile01.bmp"}) << "no temporary, no second file";
    EXPECT_EQ(contentsOf("screenshots/vantile01.bmp"), old) << "the older picture is whole";

    // A picture that fits is written whole.
    windowWidth = 40.0f;
    windowHeight = 30.0f;
    testing::internal::CaptureStderr();
    takeScreenshot(ui, *currentGame);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(currentGame->message, "saved ...screenshots/vantile02.bmp");
    EXPECT_EQ(fs::file_size("screenshots/vantile02.bmp"), 54u + 40u * 3u * 30u);
}

INSTANTIATE_TEST_SUITE_P(Disks, ScreenshotFullDiskTest, ::testing::ValuesIn(kFullDisks),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

}  // namespace
