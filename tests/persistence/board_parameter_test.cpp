// Slots, notes, levels and the profile work on the board they are handed:
// what is saved is that board, a load lands on it, a failure is told in its
// message line, and the game's own record is left byte for byte alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/game_board.h"
#include "engine/notes.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/notes_file.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "test_support.h"

namespace {

class BoardParameterTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        holdClock(true);
        resetGame();
        // The game's record: the default board with a typed number, a pin
        // and a message of its own.
        Game& game = *currentGame;
        game.diamondEntries[1] = GridEntry{2, 1, 0, 0};
        game.pinned[3] = 1;
        std::snprintf(game.message, sizeof game.message, "%s", "the game's own line");
        std::memcpy(static_cast<void*>(gameBefore.get()), &game, sizeof game);

        // Another board: 5 x 3, clues, an advanced setting and a note.
        GameBoard& b = *saved;
        b.width = 5;
        b.height = 3;
        b.numCount = 5;
        applySettings(b);
        wipeGrids(b);
        *boardEntry(b, 0) = GridEntry{3, 1, 1, 0};
        *boardEntry(b, 6) = GridEntry{4, 1, 0, 0};
        b.advancedOptions = 1;
        b.valuesHidden = 1;
        clearNotes(b.boardNotes, b);
        setNote(b.boardNotes, b, 2, 5, true);
    }
    void TearDown() override {
        EXPECT_EQ(std::memcmp(gameBefore.get(), currentGame, sizeof(Game)), 0) << "the game's record changed";
        holdClock(false);
        TempFolderTest::TearDown();
    }
    std::unique_ptr<Game> gameBefore = std::make_unique<Game>();
    std::unique_ptr<GameBoard> saved = std::make_unique<GameBoard>();
    std::unique_ptr<GameBoard> loaded = std::make_unique<GameBoard>();
};

TEST_F(BoardParameterTest, ASlotSavedFromOneBoardLoadsIntoAnother) {
    ASSERT_TRUE(saveSlotWithNotes(*saved, 3)) << saved->message;
    ASSERT_TRUE(loadSlotWithNotes(*loaded, 3)) << loaded->message;
    const GameBoard& b = *loaded;
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.height, 3);
    EXPECT_EQ(b.advancedOptions, 1);
    EXPECT_EQ(b.valuesHidden, 1);
    EXPECT_EQ(boardEntry(b, 0)->value, 3);
    EXPECT_EQ(boardEntry(b, 0)->given, 1);
    EXPECT_EQ(boardEntry(b, 6)->value, 4);
    EXPECT_TRUE(hasNote(b.boardNotes, b, 2, 5));
    EXPECT_STREQ(b.message, "");
}

TEST_F(BoardParameterTest, FailuresAreToldOnTheBoardHandedIn) {
    const struct {
        const char* name;
        void (*act)(GameBoard&);
        const char* message;
    } cases[] = {
        {"a missing slot", [](GameBoard& b) { EXPECT_FALSE(loadSlot(b, 6)); }, "error: loading file"},
        {"a missing profile", [](GameBoard& b) { readProfile(b); }, "error: loading profile"},
    };
    for (const auto& c : cases) {
        loaded->message[0] = '\0';
        c.act(*loaded);
        EXPECT_STREQ(loaded->message, c.message) << c.name;
    }
}

}  // namespace
