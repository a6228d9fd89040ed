// A number the player typed survives a save and a load: it is in the slot
// file beside the program (read back with the game's own loader) and on the
// board again after loading, over a later change.
#include <gtest/gtest.h>

#include <string>

#include "engine/gamestate.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Shot;

enum SaveButton { kLoad = 0, kSave = 2 };
constexpr int kSlot = 3;

TEST(TypedSlotTest, ATypedNumberIsSavedToASlotAndLoadedBack) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    const Shot emptyBoard = game.settledShot();
    const BoardCell cell{&diamond, 5};
    const auto typeInto = [&](const std::string& text) { e2e::retypeCell(game, cell, text); };
    const auto shows = [&](const std::string& text) {
        return [&game, &emptyBoard, cell, text](const Shot& s) {
            return e2e::textShown(
                e2e::cellMismatch(game, s, emptyBoard, cell, text, NumberLook::kPlain));
        };
    };
    const auto slotButton = [&](int button) { e2e::slotButton(game, kSlot, button); };

    typeInto("4");
    EXPECT_TRUE(game.waitFor(shows("4"), 10.0)) << "the typed 4 is not on the board";
    slotButton(kSave);
    char name[kFileNameSize];
    slotFileName(kSlot, name);
    ASSERT_TRUE(game.waitForFile(name, 20.0)) << name << " was not written";
    SlotRecord record;
    ASSERT_EQ(readRecordFile((game.folder() + "/" + name).c_str(), record), RecordFile::kFit);
    EXPECT_EQ(record.diamondEntries[cell.index].value, 4);
    EXPECT_EQ(record.diamondEntries[cell.index].filled, 1);
    EXPECT_EQ(record.diamondEntries[cell.index].given, 0);

    typeInto("2");
    EXPECT_TRUE(game.waitFor(shows("2"), 10.0)) << "the typed 2 is not on the board";
    slotButton(kLoad);
    EXPECT_TRUE(game.waitFor(shows("4"), 20.0)) << "loading did not bring the 4 back";
    game.finish();
}

}  // namespace
