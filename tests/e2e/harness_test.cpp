// The driver itself, against the board the game draws: the game starts on a
// private screen of the asked size, and a cell found through the mirrored
// scene is the cell the game tints under the cursor, at both screen sizes
// the game is played at.
#include <gtest/gtest.h>

#include <ostream>

#include "scene/scene.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::GameSession;
using e2e::Shot;

struct ScreenSize {
    int width, height;
};
std::ostream& operator<<(std::ostream& out, const ScreenSize& s) {
    return out << s.width << "x" << s.height;
}

class HarnessTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(HarnessTest, TheCellUnderTheCursorIsTheMirroredCell) {
    GameSession game;
    ASSERT_TRUE(game.start(GetParam().width, GetParam().height)) << game.problem();
    EXPECT_EQ(game.gameWidth(), GetParam().width);
    EXPECT_EQ(game.gameHeight(), GetParam().height);

    game.rest();
    const Shot resting = game.settledShot();
    // Corners of the default 4 x 4 board and an octagon in its middle.
    struct Case {
        object* shape;
        int element;
        object* other;
        int otherElement;
    } cases[] = {
        {&diamond, 0, &diamond, 15},
        {&diamond, 15, &diamond, 0},
        {&diamond, 3, &diamond, 12},
        {&octagon, 4, &octagon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape->name << " " << c.element);
        game.moveTo(game.elementCentre(*c.shape, c.element));
        const e2e::Rect here = game.elementRect(*c.shape, c.element, 0.3);
        const e2e::Rect there = game.elementRect(*c.other, c.otherElement, 0.3);
        Shot hovered;
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) {
                return e2e::changedPixels(s, resting, here) > here.width * here.height / 2;
            },
            10.0, &hovered));
        EXPECT_EQ(e2e::changedPixels(hovered, resting, there), 0);
    }
    game.finish();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, HarnessTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
