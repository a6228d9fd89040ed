// Every failed read or write of a player file or a level says on standard
// error which file and why, in one line, while the message line keeps the
// game's own words. The save panel and the level preview, which read their
// files after every click, tell a lasting failure once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/catalogue.h"
#include "persistence/file_io.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// What one call printed on standard error.
template <typename Act>
std::string standardErrorOf(Act act) {
    testing::internal::CaptureStderr();
    act();
    return testing::internal::GetCapturedStderr();
}

std::string slotName(int slot) {
    char name[kFileNameSize];
    slotFileName(slot, name);
    return name;
}

std::string firstLevelName() {
    char name[kFileNameSize];
    EXPECT_TRUE(levelFileName(0, 0, name));
    return name;
}

void makeFile(const std::string& path, size_t size) { writeBytes(path, std::vector<uint8_t>(size, 0)); }

struct ErrorLineCase {
    const char* name;
    void (*arrange)();      // lays the failure out in the test's folder
    void (*act)();          // what the player did
    const char* action;     // the verb of the line
    std::string (*file)();  // the file named, relative to the test's folder
    std::string reason;     // after the colon
    const char* message;    // the message line afterwards, as it always was
};

void nothing() {}
void saveSlot1() { saveSlot(*currentGame, 1); }
void loadSlot1() { loadSlot(*currentGame, 1); }
void deleteSlot1() { deleteSlot(1); }
void readTheProfile() { readProfile(*currentGame); }
void writeTheProfile() { writeProfile(*currentGame); }
// The limit holds for every file of the test, the captured standard error
// too: room for the line, none for a slot or the profile.
constexpr long kFullDiskRoom = 400;
void saveSlot1OnAFullDisk() {
    FileSizeLimit full(kFullDiskRoom);
    saveSlot(*currentGame, 1);
}
void writeProfileOnAFullDisk() {
    FileSizeLimit full(kFullDiskRoom);
    writeProfile(*currentGame);
}
void loadFirstLevel() { loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0); }
std::string slot1() { return slotName(1); }
std::string profileFile() { return "profile/vantilecamp.vtprofile"; }

const ErrorLineCase kCases[] = {
    {"save_where_a_file_blocks_the_folder", [] { makeFile("saves", 1); }, saveSlot1, "write", slot1,
     std::strerror(ENOTDIR), "error: saving file"},
    {"save_on_a_full_disk", nothing, saveSlot1OnAFullDisk, "write", slot1, std::strerror(EFBIG),
     "error: saving file"},
    {"load_an_empty_slot", nothing, loadSlot1, "read", slot1, std::strerror(ENOENT), "error: loading file"},
    {"load_a_folder", [] { fs::create_directories(slotName(1)); }, loadSlot1, "read", slot1,
     std::strerror(EISDIR), "error: loading file"},
    {"load_a_fifo",
     [] {
         fs::create_directory("saves");
         ASSERT_EQ(mkfifo(slotName(1).c_str(), 0600), 0);
     },
     loadSlot1, "read", slot1, "not a regular file", "error: loading file"},
    {"load_a_cut_off_slot",
     [] {
         fs::create_directory("saves");
         makeFile(slotName(1), kSlotRecordSize / 2);
     },
     loadSlot1, "load", slot1, "shorter than a whole record", "error: file maybe corrupted"},
    {"load_a_slot_of_zeros",
     [] {
         fs::create_directory("saves");
         makeFile(slotName(1), kSlotRecordSize);
     },
     loadSlot1, "load", slot1, "sumMax does not match the nums", "error: file maybe corrupted"},
    {"delete_a_slot_that_is_a_full_folder", [] { fs::create_directories(slotName(1) + "/inside"); },
     deleteSlot1, "remove", slot1, std::strerror(ENOTEMPTY), ""},
    {"read_a_missing_profile", nothing, readTheProfile, "read", profileFile, std::strerror(ENOENT),
     "error: loading profile"},
    {"write_the_profile_where_a_file_blocks_the_folder", [] { makeFile("profile", 1); }, writeTheProfile,
     "write", profileFile, std::strerror(ENOTDIR), "error: saving profile"},
    {"write_the_profile_on_a_full_disk", nothing, writeProfileOnAFullDisk, "write", profileFile,
     std::strerror(EFBIG), "error: saving profile"},
    // A missing level keeps the screen silent, as it always did; only
    // standard error tells.
    {"load_a_missing_level", nothing, loadFirstLevel, "read", firstLevelName, std::strerror(ENOENT), ""},
};

class FileErrorLineTest : public TempFolderTest, public ::testing::WithParamInterface<ErrorLineCase> {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fillCatalogue();
        currentGame->message[0] = '\0';
    }
};

TEST_P(FileErrorLineTest, NamesTheFileAndTheReasonInOneLine) {
    const ErrorLineCase& c = GetParam();
    c.arrange();
    const std::string errors = standardErrorOf(c.act);
    const std::string expected =
        "vantile: cannot " + std::string(c.action) + " " + folder + "/" + c.file() + ": " + c.reason + "\n";
    EXPECT_EQ(errors, expected);
    EXPECT_STREQ(currentGame->message, c.message);
    // A failed write leaves neither the file nor a temporary behind.
    if (std::strcmp(c.action, "write") == 0 && fs::is_directory(fs::path(c.file()).parent_path())) {
        for (const auto& entry : fs::directory_iterator(fs::path(c.file()).parent_path()))
            ADD_FAILURE() << "left behind: " << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FileErrorLineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorLineCase>& info) { return info.param.name; });

using QuietFileTest = TempFolderTest;

TEST_F(QuietFileTest, WhatWorksAndAnEmptySlotSayNothing) {
    const std::string errors = standardErrorOf([] {
        saveSlot(*currentGame, 1);
        loadSlot(*currentGame, 1);
        writeProfile(*currentGame);
        readProfile(*currentGame);
        deleteSlot(1);
        deleteSlot(2);  // already empty
        readSlotSummaries();
    });
    EXPECT_EQ(errors, "");
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(QuietFileTest, TheSavePanelTellsALastingFailureOnce) {
    EXPECT_EQ(standardErrorOf(readSlotSummaries), "") << "fifteen empty slots";
    fs::create_directories(slotName(4));
    const std::string expected = "vantile: cannot read " + folder + "/" + slotName(4) + ": " +
                                 std::strerror(EISDIR) + "\n";
    EXPECT_EQ(standardErrorOf(readSlotSummaries), expected);
    EXPECT_EQ(standardErrorOf(readSlotSummaries), "") << "the same failure again";
    // Another reason is told again; a slot that reads well again is quiet.
    fs::remove(slotName(4));
    ASSERT_EQ(mkfifo(slotName(4).c_str(), 0600), 0);
    EXPECT_EQ(standardErrorOf(readSlotSummaries),
              "vantile: cannot read " + folder + "/" + slotName(4) + ": not a regular file\n");
    fs::remove(slotName(4));
    saveSlot(*currentGame, 4);
    EXPECT_EQ(standardErrorOf(readSlotSummaries), "");
    EXPECT_EQ(slotSummaries[3].exists, 1);
}

TEST_F(QuietFileTest, TheLevelPreviewTellsALastingFailureOnce) {
    fillCatalogue();
    // First another failure of the same level, whatever an earlier test
    // left told.
    fs::create_directories(firstLevelName());
    standardErrorOf([] { readLevelPreview(currentGame->levelPreview, 0, 0); });
    fs::remove(firstLevelName());
    const std::string expected = "vantile: cannot read " + folder + "/" + firstLevelName() + ": " +
                                 std::strerror(ENOENT) + "\n";
    EXPECT_EQ(standardErrorOf([] { readLevelPreview(currentGame->levelPreview, 0, 0); }), expected);
    EXPECT_EQ(standardErrorOf([] { readLevelPreview(currentGame->levelPreview, 0, 0); }), "") << "the same failure again";
}

// The reader the shaders, textures and fonts go through.
TEST_F(QuietFileTest, AWholeFileIsReadOrItsReasonGiven) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(readWholeFile("absent.glsl", bytes, 100), ENOENT);
    fs::create_directory("folder.png");
    EXPECT_EQ(readWholeFile("folder.png", bytes, 100), EISDIR);
    ASSERT_EQ(mkfifo("pipe.ttf", 0600), 0);
    EXPECT_EQ(readWholeFile("pipe.ttf", bytes, 100), kNotRegularFile);
    EXPECT_STREQ(fileErrorText(kNotRegularFile), "not a regular file");
    writeBytes("big.png", std::vector<uint8_t>(101, 7));
    EXPECT_EQ(readWholeFile("big.png", bytes, 100), EFBIG);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(readWholeFile("big.png", bytes, 101), 0);
    EXPECT_EQ(bytes, std::vector<uint8_t>(101, 7));
    writeBytes("empty.vert", {});
    EXPECT_EQ(readWholeFile("empty.vert", bytes, 100), 0);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
