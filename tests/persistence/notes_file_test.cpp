// The notes companion of a save slot: notes come back with the game, the
// slot file stays byte for byte what it was without notes, a companion of
// another save is not taken, and a damaged one costs the notes only, with
// a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/notes.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/notes_file.h"
#include "persistence/slot_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Every test starts from a 6 by 5 board with nums 8 to 16, two filled diamonds and four notes, and
// keeps a copy of those notes in noted.
class NotesFileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        holdClock(true);
        Game& game = *currentGame;
        game.width = 6;
        game.height = 5;
        game.numMin = 8;
        game.numCount = 9;  // nums 8 to 16: one and two digits
        applySettings(game);
        wipeGrids();
        currentGame->diamondEntries[0] = GridEntry{9, 1, 1, 0};
        currentGame->diamondEntries[7] = GridEntry{12, 1, 0, 0};
        clearNotes(currentGame->boardNotes, game);
        // Notes on the lowest and highest num of cell 1 and on cell 29, the last of the 30
        // diamonds of a 6 by 5 board, reach both ends of the ranges.
        setNote(currentGame->boardNotes, game, 1, 8, true);
        setNote(currentGame->boardNotes, game, 1, 16, true);
        setNote(currentGame->boardNotes, game, 29, 10, true);
        setNote(currentGame->boardNotes, game, game.diamondCount + 3, 4 * 16, true);  // an octagon's highest sum
        // Kept to compare against after a load has replaced the board.
        noted = currentGame->boardNotes;
    }
    void TearDown() override {
        // Clears the notes so the shared game starts the next test without them.
        clearNotes(currentGame->boardNotes, *currentGame);
        TempFolderTest::TearDown();
    }
    static std::string slotName(int slot) {
        char name[kFileNameSize];
        slotFileName(slot, name);
        return name;
    }
    static std::string notesName(int slot) {
        char name[kFileNameSize];
        notesFileName(slot, name);
        return name;
    }
    // Another board in play, without notes.
    static void playSomethingElse() {
        Game& game = *currentGame;
        game.width = 3;
        game.height = 3;
        game.numCount = 4;
        applySettings(game);
        wipeGrids();
        clearNotes(currentGame->boardNotes, game);
        // This one note makes a load that forgets to clear notes visible, because anyNotes would
        // still find it.
        setNote(currentGame->boardNotes, game, 2, game.numMin, true);
    }
    static bool sameNotes(const BoardNotes& a, const BoardNotes& b) {
        // Compares the shape and every byte of the marks, so a stray bit anywhere counts as a
        // difference.
        return a.width == b.width && a.height == b.height && a.numMin == b.numMin &&
               a.numCount == b.numCount && std::memcmp(a.marks, b.marks, sizeof a.marks) == 0;
    }
    BoardNotes noted;
};

TEST_F(NotesFileTest, NotesComeBackWithTheGame) {
    EXPECT_EQ(notesName(4), "saves/vantilesave04.vtnotes");
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 4));
    EXPECT_TRUE(fs::exists(notesName(4)));
    // Loads over another board, so width, entry and notes can only match if they came from slot 4.
    playSomethingElse();
    currentGame->message[0] = '\0';
    ASSERT_TRUE(loadSlotWithNotes(*currentGame, 4));
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->width, 6);
    EXPECT_EQ(currentGame->diamondEntries[7].value, 12);
    EXPECT_TRUE(sameNotes(currentGame->boardNotes, noted));
}

TEST_F(NotesFileTest, TheSlotFileIsTheSameWithNotesAndWithout) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 2));
    const std::vector<uint8_t> withNotes = readBytes(slotName(2));
    ASSERT_TRUE(saveSlot(*currentGame, 3));
    const std::vector<uint8_t> plain = readBytes(slotName(3));
    // The same 13848 bytes a slot file has in the write tests; notes add nothing to it.
    ASSERT_EQ(withNotes.size(), 13848u);
    ASSERT_EQ(plain.size(), withNotes.size());
    // Only the save time (bytes 8 to 15) may differ, by the clock's second.
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i >= 8 && i < 16) continue;
        ASSERT_EQ(withNotes[i], plain[i]) << "byte " << i;
    }
    // An older game reads the slot and never looks at the companion.
    playSomethingElse();
    ASSERT_TRUE(loadSlot(*currentGame, 2));
    EXPECT_EQ(currentGame->width, 6);
}

TEST_F(NotesFileTest, ASaveWithoutNotesRemovesTheCompanion) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 5));
    // Saving after the notes are cleared must delete the companion written just before; the old
    // notes are then put back in memory so the load has to clear them itself.
    clearNotes(currentGame->boardNotes, *currentGame);
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 5));
    EXPECT_FALSE(fs::exists(notesName(5)));
    currentGame->boardNotes = noted;
    ASSERT_TRUE(loadSlotWithNotes(*currentGame, 5));
    EXPECT_FALSE(anyNotes(currentGame->boardNotes, *currentGame));
}

TEST_F(NotesFileTest, ACompanionOfAnotherSaveIsNotTaken) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 6));
    // An older game saves the slot again and leaves the companion be.
    currentGame->diamondEntries[8] = GridEntry{13, 1, 0, 0};
    // The plain save rewrites the slot but keeps the old companion, which now belongs to another
    // save; the load must ignore it without calling it damage.
    ASSERT_TRUE(saveSlot(*currentGame, 6));
    playSomethingElse();
    currentGame->message[0] = '\0';
    ASSERT_TRUE(loadSlotWithNotes(*currentGame, 6));
    EXPECT_EQ(currentGame->diamondEntries[8].value, 13);
    EXPECT_FALSE(anyNotes(currentGame->boardNotes, *currentGame));
    EXPECT_STREQ(currentGame->message, "") << "nothing is damaged";
}

TEST_F(NotesFileTest, ADamagedCompanionCostsTheNotesOnly) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 7));
    const std::vector<uint8_t> good = readBytes(notesName(7));
    // The companion is a header, 16 bytes for each cell and 4 more, which is the layout the
    // damages below break.
    ASSERT_EQ(good.size(), kNotesHeaderSize + 16u * currentGame->cellCount + 4u);
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    const std::vector<Damage> damages = {
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 9); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"a flipped bit in the notes", [](std::vector<uint8_t>& b) { b[kNotesHeaderSize + 20] ^= 4; }},
        {"another magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"a byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"far too long", [](std::vector<uint8_t>& b) { b.resize(b.size() * 3, 7); }},
        {"a cell count beyond the board", [](std::vector<uint8_t>& b) { b[8] = 0xff; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Every damage starts again from the good bytes, so one case's change never carries into
        // the next.
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        writeBytes(notesName(7), bytes);
        playSomethingElse();
        currentGame->message[0] = '\0';
        // The load as a whole still succeeds and the slot's board comes back; only the notes are
        // dropped, with one fixed message.
        ASSERT_TRUE(loadSlotWithNotes(*currentGame, 7));
        EXPECT_EQ(currentGame->width, 6) << "the game loads";
        EXPECT_EQ(currentGame->diamondEntries[7].value, 12);
        EXPECT_FALSE(anyNotes(currentGame->boardNotes, *currentGame));
        EXPECT_STREQ(currentGame->message, "notes file damaged: notes lost");
    }
}

// A sound checksum over values no writer makes: a note beyond the cell's
// range, or a board of another shape than the slot's.
TEST_F(NotesFileTest, ImpossibleNotesUnderAGoodChecksumAreDamage) {
    const GameState& game = *currentGame;
    uint8_t image[kNotesFileCapacity];
    BoardNotes beyond = noted;
    beyond.marks[2][0] |= uint64_t{1} << 9;  // nums 8 to 16 use bits 0 to 8
    // The same number, 77, goes into encoding and decoding, so only the out-of-range mark can make
    // the decode refuse, and the refused read is left with no notes.
    size_t length = encodeNotes(beyond, game, 77, image);
    BoardNotes read;
    EXPECT_EQ(decodeNotes(image, length, game, 77, read), NotesRead::kDamaged);
    EXPECT_FALSE(anyNotes(read, game));

    length = encodeNotes(noted, game, 77, image);
    // A different number, 78, reads as a companion of another save rather than as damage.
    EXPECT_EQ(decodeNotes(image, length, game, 78, read), NotesRead::kOther);
    EXPECT_EQ(decodeNotes(image, length, game, 77, read), NotesRead::kRead);
    EXPECT_TRUE(sameNotes(read, noted));
    GameState other = game;
    // Moving numMin to 7 gives a board of another shape than the one encoded, which counts as
    // damage.
    other.numMin = 7;
    EXPECT_EQ(decodeNotes(image, length, other, 77, read), NotesRead::kDamaged);
}

TEST_F(NotesFileTest, ARefusedSlotLeavesTheNotesAlone) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 8));
    std::vector<uint8_t> slot = readBytes(slotName(8));
    // Only the slot is spoiled; the load fails before the notes are touched, so the board's notes
    // stay exactly as they were.
    putIntAt(slot, 13728, 999);  // sumMax: fails the plausibility test
    writeBytes(slotName(8), slot);
    playSomethingElse();
    const BoardNotes before = currentGame->boardNotes;
    EXPECT_FALSE(loadSlotWithNotes(*currentGame, 8));
    EXPECT_STREQ(currentGame->message, "error: file maybe corrupted");
    EXPECT_TRUE(sameNotes(currentGame->boardNotes, before));
}

TEST_F(NotesFileTest, DeletingASlotDeletesItsNotes) {
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 9));
    // Removes both the slot file and its companion in one call.
    deleteSlotWithNotes(9);
    EXPECT_FALSE(fs::exists(slotName(9)));
    EXPECT_FALSE(fs::exists(notesName(9)));
}

}  // namespace
