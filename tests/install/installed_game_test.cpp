// The installed game as a player meets it: `cmake --install` into a
// temporary prefix (not the configured one, so the tree has been moved),
// the prefix made read-only, the game started from it as an unprivileged
// player (nobody, when the tests run as root) with an empty home folder.
// A slot saved through the save panel and a screenshot taken with P must
// land in ~/.local/share/vantile, and the game must find all its data
// (finish() fails on any error it prints). With VANTILE_INSTALL_TREE set
// (the usr folder of an unpacked Debian package, scripts/packaging.sh) that
// tree is copied in place of the install.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kSaveButton = 2;
constexpr int kSlot = 3;

// Runs a command, its output into `log`; true on exit code 0.
bool run(const std::vector<std::string>& command, const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(120);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<const char*> argv;
        for (const auto& word : command) argv.push_back(word.c_str());
        argv.push_back(nullptr);
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        _exit(121);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void setWritable(const fs::path& root, bool writable) {
    const auto change = writable ? fs::perm_options::add : fs::perm_options::remove;
    const auto write = writable ? fs::perms::owner_write
                                : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code ignored;
    fs::permissions(root, write, change, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
        if (!entry.is_symlink()) fs::permissions(entry.path(), write, change, ignored);
}

// A temporary folder with the installed tree and the player's home, removed
// at the end.
class InstalledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantile-install-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::permissions(root, fs::perms(0755));
        prefix = root + "/prefix";
        home = root + "/home";
        const std::string log = root + "/install.log";
        const char* tree = getenv("VANTILE_INSTALL_TREE");
        if (tree && tree[0])
            ASSERT_TRUE(run({"cp", "-a", tree, prefix}, log)) << readAll(log);
        else
            ASSERT_TRUE(run({VANTILE_CMAKE, "--install", VANTILE_BUILD_DIR, "--prefix", prefix}, log))
                << readAll(log);
        setWritable(prefix, false);
        fs::create_directory(home);
        fs::permissions(home, fs::perms(0700));
        if (geteuid() == 0) {
            ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
        }
    }
    void TearDown() override {
        setWritable(root, true);
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(root, ignored);
        else fprintf(stderr, "install test: kept %s\n", root.c_str());
    }
    std::string root, prefix, home;
};

TEST_F(InstalledGameTest, SavesAndScreenshotsGoToTheHomeFolder) {
    e2e::GameSession game;
    e2e::GameSession::Launch launch;
    launch.program = prefix + "/" VANTILE_INSTALL_BINDIR "/vantile";
    launch.dataFolder = prefix + "/share/vantile";
    if (geteuid() == 0)
        launch.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const char* word : {"env", "-u", "XDG_DATA_HOME"}) launch.prefix.push_back(word);
    launch.prefix.push_back("HOME=" + home);
    game.setLaunch(launch);
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();

    // Slot 3 through the save panel, then a screenshot.
    e2e::slotButton(game, kSlot, kSaveButton);
    game.key("p");

    const std::string player = home + "/.local/share/vantile";
    char name[kFileNameSize];
    slotFileName(kSlot, name);
    const std::string slot = player + "/" + name;
    const std::string screenshot = player + "/screenshots/vantile01.bmp";
    ASSERT_TRUE(game.waitForFile(slot, 30.0)) << slot << " was not written; output:\n" << game.output();
    ASSERT_TRUE(game.waitForFile(screenshot, 30.0)) << screenshot << " was not written";
    SlotRecord record;
    EXPECT_EQ(readRecordFile(slot.c_str(), record), RecordFile::kFit);
    EXPECT_EQ(readAll(screenshot).substr(0, 2), "BM");
    // The player's folder is the player's own and private.
    EXPECT_EQ(fs::status(player).permissions(), fs::perms::owner_all);
    struct stat info;
    ASSERT_EQ(stat(slot.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid() == 0 ? kNobody : geteuid());
    game.finish();
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        EXPECT_EQ(entry.path().filename().string().find("vantilesave"), std::string::npos) << entry.path();
}

}  // namespace
