// Writing slots and the profile: two copies of the game saving one slot at
// once never leave a torn file for a reader, and a write never goes through
// a link or into a file that was already there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "game/game.h"
#include "persistence/file_io.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const char kSlot1[] = "saves/vantilesave01.vtsave";

using FileWriteTest = TempFolderTest;

// Two games a writer process puts in place before saving.
void gameA() {
    resetGame();
    for (int i = 0; i < 16; ++i) currentGame->diamondEntries[i] = GridEntry{i + 1, 1, 0, 0};
}
void gameB() {
    resetGame();
    currentGame->width = 6;
    currentGame->height = 5;
    applySettings(*currentGame);
    for (int i = 0; i < 30; ++i) currentGame->diamondEntries[i] = GridEntry{-i, 1, 1, 0};
}

// The file without its save time, which differs from save to save.
std::vector<uint8_t> withoutSaveTime(std::vector<uint8_t> bytes) {
    for (size_t i = 8; i < 16 && i < bytes.size(); ++i) bytes[i] = 0;
    return bytes;
}

// A writer sets up its game, waits for the start (a byte on `start`), then
// saves slot 1 again and again.
pid_t startWriter(void (*setUpGame)(), int saves, int start) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setUpGame();
    char go;
    if (read(start, &go, 1) != 1) _exit(3);
    for (int i = 0; i < saves; ++i) {
        currentGame->message[0] = '\0';
        saveSlot(*currentGame, 1);
        if (currentGame->message[0] != '\0') _exit(2);
    }
    _exit(0);
}

TEST_F(FileWriteTest, TwoGamesSavingOneSlotNeverTearIt) {
    gameA();
    saveSlot(*currentGame, 1);
    const auto wholeA = withoutSaveTime(readBytes(kSlot1));
    gameB();
    saveSlot(*currentGame, 1);
    const auto wholeB = withoutSaveTime(readBytes(kSlot1));
    ASSERT_EQ(wholeA.size(), 13848u);
    ASSERT_NE(wholeA, wholeB);

    constexpr int kSavesEach = 1500;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    const pid_t writers[2] = {startWriter(gameA, kSavesEach, start[0]), startWriter(gameB, kSavesEach, start[0])};
    ASSERT_GT(writers[0], 0);
    ASSERT_GT(writers[1], 0);
    ASSERT_EQ(write(start[1], "gg", 2), 2);
    close(start[0]);
    close(start[1]);

    int reads = 0, readsA = 0, readsB = 0, torn = 0, running = 2, status[2] = {-1, -1};
    auto record = std::make_unique<SlotRecord>();
    while (running > 0) {
        const auto bytes = withoutSaveTime(readBytes(kSlot1));
        ++reads;
        if (bytes == wholeA) ++readsA;
        else if (bytes == wholeB) ++readsB;
        else ++torn;
        // What the game's own reader makes of it: always a fit record.
        EXPECT_EQ(readRecordFile(kSlot1, *record), RecordFile::kFit);
        for (int w = 0; w < 2; ++w) {
            if (status[w] != -1) continue;
            int code = 0;
            if (waitpid(writers[w], &code, WNOHANG) == writers[w]) {
                status[w] = code;
                --running;
            }
        }
    }
    std::printf("two writers of %d saves each: %d reads, %d of the first game, %d of the second, %d torn\n",
                kSavesEach, reads, readsA, readsB, torn);
    for (int w = 0; w < 2; ++w) {
        EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w;
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 1);
    // Nothing is left beside the slot.
    EXPECT_EQ(std::distance(fs::directory_iterator("saves"), fs::directory_iterator{}), 1);
}

// Links and files planted under the names the next writes will try.
void plantAhead(const char* path, const std::string& target, int count) {
    for (int ahead = 0; ahead < count; ++ahead) {
        char name[256];
        temporaryNameAhead(path, static_cast<unsigned>(ahead), name, sizeof name);
        if (ahead % 3 == 2) writeBytes(name, {9, 9, 9});   // left behind by a crash
        else fs::create_symlink(target, name);
    }
}

TEST_F(FileWriteTest, ASaveNeverWritesThroughALinkOrIntoAnOldFile) {
    fs::create_directory("saves");
    fs::create_directory("elsewhere");
    writeBytes("elsewhere/keep", {1, 2, 3});
    plantAhead(kSlot1, fs::absolute("elsewhere/keep").string(), 4);
    plantAhead("saves/vantilesave02.vtsave", fs::absolute("elsewhere/missing").string(), 4);

    saveSlot(*currentGame, 1);
    saveSlot(*currentGame, 2);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(readBytes("elsewhere/keep"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists("elsewhere/missing"));
    EXPECT_FALSE(fs::is_symlink(kSlot1));
    EXPECT_EQ(readBytes(kSlot1).size(), 13848u);
    EXPECT_EQ(readBytes("saves/vantilesave02.vtsave").size(), 13848u);
    loadSlot(*currentGame, 1);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(FileWriteTest, TheProfileNeverWritesThroughALink) {
    fs::create_directory("profile");
    writeBytes("keep", {7});
    plantAhead("profile/vantilecamp.vtprofile", fs::absolute("keep").string(), 3);
    profile[5] = ProfileEntry{1, 33.0f};
    writeProfile(*currentGame);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(readBytes("keep"), (std::vector<uint8_t>{7}));
    const auto bytes = readBytes("profile/vantilecamp.vtprofile");
    ASSERT_EQ(bytes.size(), 480u);
    EXPECT_EQ(intAt(bytes, 40), 1);
    EXPECT_FLOAT_EQ(floatAt(bytes, 44), 33.0f);
    resetProfile();
}

}  // namespace
