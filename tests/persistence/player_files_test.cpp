// The player's files wherever they live: only regular files are read, and
// something else planted under a slot, level or profile name is refused at
// once instead of holding the game up; temporaries left by killed saves
// are cleared; the player's folder (an XDG data folder) is created with
// every folder above it on the first write; and the folders are chosen
// from where the executable and its data lie.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/file_io.h"
#include "persistence/game_folders.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/catalogue.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

class PlayerFilesTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        setPlayerFolder("");
        fillCatalogue();
    }
    void TearDown() override {
        setPlayerFolder("");
        TempFolderTest::TearDown();
    }
};

// Runs `action` in a child process that is killed after 10 seconds; false
// when it did not finish by then (it blocked) or failed its own checks
// (exit code 1).
bool finishesAtOnce(const std::function<bool()>& action) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(10);
        _exit(action() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string slotName(int slot) {
    char name[kFileNameSize];
    slotFileName(slot, name);
    return name;
}

// What can lie under a file's name besides a regular file.
struct Planted {
    const char* name;
    void (*plant)(const std::string& path);
};
const Planted kPlanted[] = {
    {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"link_to_an_endless_device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"folder", [](const std::string& p) { fs::create_directory(p); }},
};

class PlantedFileTest : public PlayerFilesTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedFileTest, SlotIsRefusedAtOnceWithTheLoadError) {
    fs::create_directory("saves");
    GetParam().plant(slotName(4));
    EXPECT_TRUE(finishesAtOnce([] {
        loadSlot(*currentGame, 4);
        if (std::strcmp(currentGame->message, "error: loading file") != 0) return false;
        readSlotSummaries();
        return slotSummaries[3].exists == 0;
    }));
}

TEST_P(PlantedFileTest, ProfileIsRefusedAtOnceWithTheLoadError) {
    fs::create_directory("profile");
    GetParam().plant("profile/vantilecamp.vtprofile");
    profile[5] = {1, 12.5f};
    EXPECT_TRUE(finishesAtOnce([] {
        readProfile(*currentGame);
        return std::strcmp(currentGame->message, "error: loading profile") == 0 && profile[5].done == 1 &&
               profile[5].bestTime == 12.5f;
    }));
}

TEST_P(PlantedFileTest, LevelIsPassedOverAtOnce) {
    fs::create_directory("campaign");
    char name[kFileNameSize];
    ASSERT_TRUE(levelFileName(0, 0, name));
    GetParam().plant(name);
    campaignPlay() = CampaignPlay{};
    levelPreview() = defaultSlotRecord();
    levelPreview().width = 7;
    EXPECT_TRUE(finishesAtOnce([] {
        loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
        readLevelPreview(currentGame->levelPreview, 0, 0);
        return campaignPlay().levelActive == 0 && levelPreview().width == 7 && rebuildCount == 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedFileTest, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- temporaries of killed saves -------------------------------------------

std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
    }
    return found;
}

// A process id that no longer runs: a child that has ended and been reaped.
long endedProcess() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

void touch(const std::string& path) { writeBytes(path, {1, 2, 3}); }

TEST_F(PlayerFilesTest, SavesKilledMidWayLeaveNoTemporaryAfterTheNextSave) {
    saveSlot(*currentGame, 2);
    // Savers killed at random moments; some die between creating their
    // temporary and renaming it.
    std::srand(16);
    for (int i = 0; i < 40; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (;;) saveSlot(*currentGame, 2);
        }
        usleep(static_cast<useconds_t>(200 + std::rand() % 4000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // And one planted for certain, as a killed save leaves it.
    touch("saves/vantilesave02.vtsave." + std::to_string(endedProcess()) + ".7.tmp");
    ASSERT_FALSE(temporariesIn("saves").empty());
    currentGame->message[0] = '\0';
    saveSlot(*currentGame, 2);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_TRUE(temporariesIn("saves").empty());
    loadSlot(*currentGame, 2);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(PlayerFilesTest, ListingClearsStaleTemporariesAndKeepsThoseOfARunningGame) {
    fs::create_directory("saves");
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(getppid());
    const std::vector<std::string> stale = {
        "vantilesave01.vtsave." + dead + ".0.tmp",
        "vantilesave15.vtsave." + dead + ".12.tmp",
        "vantilesave09.vtsave." + std::to_string(getpid()) + ".3.tmp",  // this game's own
    };
    const std::vector<std::string> kept = {
        "vantilesave01.vtsave." + alive + ".0.tmp",  // another game, still saving
        "vantilesave01.vtsave.notes",
        "vantilesave01.vtsave." + dead + ".tmp",
        "vantilesave01.vtsave." + dead + ".x.tmp",
        "other.vtsave." + dead + ".0.tmp",
    };
    for (const auto& name : stale) touch("saves/" + name);
    for (const auto& name : kept) touch("saves/" + name);
    readSlotSummaries();
    for (const auto& name : stale) EXPECT_FALSE(fs::exists("saves/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists("saves/" + name)) << name;
    EXPECT_EQ(slotSummaries[0].exists, 0);
}

TEST_F(PlayerFilesTest, WritingTheProfileClearsItsStaleTemporaries) {
    fs::create_directory("profile");
    const std::string stale = "profile/vantilecamp.vtprofile." + std::to_string(endedProcess()) + ".1.tmp";
    touch(stale);
    writeProfile(*currentGame);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(fs::file_size("profile/vantilecamp.vtprofile"), 480u);
}

// ---- the player's folder ---------------------------------------------------

TEST_F(PlayerFilesTest, AMissingPlayerFolderIsCreatedPrivateOnTheFirstWrite) {
    const std::string home = folder + "/home";
    fs::create_directory(home);
    const std::string player = home + "/.local/share/vantile";
    setPlayerFolder(player.c_str());
    currentGame->width = 6;
    applySettings(*currentGame);
    saveSlot(*currentGame, 3);
    EXPECT_STREQ(currentGame->message, "");
    profile[0] = {1, 3.0f};
    writeProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(fs::file_size(player + "/saves/vantilesave03.vtsave"), 13848u);
    EXPECT_EQ(fs::file_size(player + "/profile/vantilecamp.vtprofile"), 480u);
    EXPECT_FALSE(fs::exists("saves"));
    for (const std::string& f : {home + "/.local", home + "/.local/share", player, player + "/saves"}) {
        struct stat info;
        ASSERT_EQ(stat(f.c_str(), &info), 0) << f;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << f;
    }
    // Read back from there.
    currentGame->width = 4;
    applySettings(*currentGame);
    profile[0] = {0, 0.0f};
    loadSlot(*currentGame, 3);
    readProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->width, 6);
    EXPECT_EQ(profile[0].done, 1);
    readSlotSummaries();
    EXPECT_EQ(slotSummaries[2].exists, 1);
    deleteSlot(3);
    EXPECT_FALSE(fs::exists(player + "/saves/vantilesave03.vtsave"));
}

TEST_F(PlayerFilesTest, APlayerFolderThatCannotBeMadeReportsTheSaveErrors) {
    touch("blocker");
    setPlayerFolder((folder + "/blocker/vantile").c_str());
    saveSlot(*currentGame, 1);
    EXPECT_STREQ(currentGame->message, "error: saving file");
    currentGame->message[0] = '\0';
    writeProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "error: saving profile");
}

TEST(PlayerPathTest, JoinsTheFolderAndRefusesWhatDoesNotFit) {
    char path[kPathSize];
    setPlayerFolder("");
    ASSERT_TRUE(playerPath("saves/vantilesave01.vtsave", path));
    EXPECT_STREQ(path, "saves/vantilesave01.vtsave");
    setPlayerFolder("/home/p/.local/share/vantile");
    ASSERT_TRUE(playerPath("profile", path));
    EXPECT_STREQ(path, "/home/p/.local/share/vantile/profile");
    const std::string longFolder = "/" + std::string(kPathSize - 10, 'x');
    setPlayerFolder(longFolder.c_str());
    EXPECT_FALSE(playerPath("saves/vantilesave01.vtsave", path));
    setPlayerFolder("");
}

// ---- choosing the folders --------------------------------------------------

struct Layout {
    const char* name;
    bool dataBeside;     // shaders/ beside the executable
    bool dataInstalled;  // shaders/ in ../share/vantile
    const char* xdg;     // XDG_DATA_HOME, null = unset
    const char* home;    // HOME, null = unset
    const char* data;    // expected, relative to the tree ("bin" or "bin/../share/vantile")
    const char* player;  // expected; "@" stands for the tree
};

const Layout kLayouts[] = {
    {"build_folder", true, false, "/x/data", "/home/p", "bin", ""},
    {"build_folder_beats_an_installed_tree", true, true, nullptr, "/home/p", "bin", ""},
    {"installed", false, true, nullptr, "/home/p", "bin/../share/vantile", "/home/p/.local/share/vantile"},
    {"installed_with_xdg", false, true, "/x/data", "/home/p", "bin/../share/vantile", "/x/data/vantile"},
    {"relative_xdg_is_ignored", false, true, "x/data", "/home/p", "bin/../share/vantile", "/home/p/.local/share/vantile"},
    {"empty_xdg_is_ignored", false, true, "", "/home/p", "bin/../share/vantile", "/home/p/.local/share/vantile"},
    {"no_home_at_all", false, true, nullptr, nullptr, "bin/../share/vantile", ""},
    {"no_data_anywhere", false, false, nullptr, "/home/p", "bin", "/home/p/.local/share/vantile"},
};

class FolderChoiceTest : public PlayerFilesTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(FolderChoiceTest, DataAndPlayerFolders) {
    const Layout& l = GetParam();
    fs::create_directory("bin");
    if (l.dataBeside) fs::create_directory("bin/shaders");
    if (l.dataInstalled) fs::create_directories("share/vantile/shaders");
    const std::string bin = folder + "/bin";
    auto folders = std::make_unique<GameFolders>();
    findGameFolders(bin.c_str(), "../share/vantile", l.xdg, l.home, *folders);
    EXPECT_EQ(std::string(folders->data), folder + "/" + l.data);
    EXPECT_STREQ(folders->player, l.player);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FolderChoiceTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of the game in a folder the player cannot write keeps the files in
// the home folder. Checked as an unprivileged user, since root may write
// anywhere.
TEST_F(PlayerFilesTest, AReadOnlyCopyKeepsThePlayersFilesAtHome) {
    fs::create_directories("bin/shaders");
    fs::permissions(folder, fs::perms(0755));
    fs::permissions("bin", fs::perms(0555));
    const std::string bin = folder + "/bin";
    EXPECT_TRUE(finishesAtOnce([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
        auto folders = std::make_unique<GameFolders>();
        findGameFolders(bin.c_str(), "../share/vantile", nullptr, "/home/p", *folders);
        return bin == folders->data && std::strcmp(folders->player, "/home/p/.local/share/vantile") == 0;
    }));
    fs::permissions("bin", fs::perms(0755));
}

}  // namespace
