// The tooltip line names what the pointer is over after a single pointer
// move, with no move after it: a quick hand that jumps onto a control (or
// off it) and holds still. The game learns what lies under the pointer in
// the frame after the move, so the line must be worked out from that frame's
// pick, not only when the next move comes.
#include <gtest/gtest.h>

#include <string>

#include "scene/scene.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::GameSession;
using e2e::Point;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

// Elements of "pillarincdec".
constexpr int kTypeNext = 9, kAdvancedA = 20;

class TooltipFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start(1280, 720)) << game.problem();
        game.rest();
        resting = game.settledShot();
        pillarCyanTextStyle.align_x = -1;
    }

    // The tooltip line: its row of the options column.
    Rect tooltipRow() const { return game.latticeRect(optionpillar, 1.0, 9.0, 16.0, 10.0); }

    bool lineReads(const Shot& s, const std::string& text) {
        if (text.empty()) return e2e::changedPixels(s, resting, tooltipRow(), 0) == 0;
        return e2e::textShown(game.textMismatch(s, resting, optionpillar, 1.25, 9.28,
                                                {TextPiece{&pillarTextFont, &pillarCyanTextStyle, text}},
                                                tooltipRow()));
    }

    // Waits (a generous while: the frame after a move comes within a tenth
    // of a second) until the line reads `text`.
    bool lineComesToRead(const std::string& text) {
        return game.waitFor([&](const Shot& s) { return lineReads(s, text); }, 3.0 * e2e::slowFactor());
    }

    GameSession game;
    Shot resting;
};

struct Jump {
    const char* name;
    object* from;
    int fromElement;
    const char* fromText;
    object* to;
    int toElement;
    const char* toText;  // "" for an empty line
};

TEST_F(TooltipFollowTest, OnePointerMoveIsEnoughForTheLineToNameWhatIsUnderIt) {
    const int middleCell = 12;
    const Jump jumps[] = {
        {"from a board cell onto a control", &diamond, middleCell, "", &pillarincdec, kAdvancedA,
         "allow advance options: no"},
        {"from a control onto another", &pillarincdec, kTypeNext, "all sum are odd numbers", &pillarincdec,
         kAdvancedA, "allow advance options: no"},
        {"from a control onto a board cell", &pillarincdec, kAdvancedA, "allow advance options: no", &diamond,
         middleCell, ""},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.name);
        // The start: the pointer glides onto the first element, and a second
        // move a pixel on lets the line catch up however the events fell.
        const Point from = game.elementCentre(*j.from, j.fromElement);
        game.moveTo(from);
        game.settledShot();
        game.moveTo(Point{from.x + 1, from.y});
        ASSERT_TRUE(lineComesToRead(j.fromText)) << "the start's line";
        game.settledShot();
        // One move, and the hand holds still.
        game.moveTo(game.elementCentre(*j.to, j.toElement));
        EXPECT_TRUE(lineComesToRead(j.toText)) << "the line after one move";
    }
    game.finish();
}

}  // namespace
