// The borders of the options column: while a search runs only the controls
// that still work are marked, in green; otherwise the control under the
// cursor gets a gold border, unless it cannot act yet.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

constexpr Rgb kStillWorks = {0, 204, 102};
constexpr Rgb kGold = {255, 204, 102};

// Pixels of exactly this colour (give or take a step of rounding) along the
// edges of an element's w x h rectangle.
int edgePixels(const FrameShot& f, const object& o, int element, float w, float h, Rgb colour) {
    const lattice_cell& c = o.instance_cells.at(static_cast<size_t>(element));
    const pixel_point low = lattice_to_pixel(*o.grid, c.column, c.row);
    const pixel_point high = lattice_to_pixel(*o.grid, c.column + w, c.row + h);
    int n = 0;
    auto near = [&](int x, int y) {
        const Rgb p = f.at(x, y);
        return std::abs(p.r - colour.r) <= 2 && std::abs(p.g - colour.g) <= 2 && std::abs(p.b - colour.b) <= 2;
    };
    for (int x = low.x + 3; x <= high.x - 3; ++x)  // corners may be shared with a neighbour
        for (int dy = -2; dy <= 2; ++dy) n += near(x, low.y + dy) + near(x, high.y + dy);
    return n;
}

void hoverOver(const object& o, int element, float w, float h) {
    const pixel_point p = elementCentre(o, element, w, h);
    glfwSetCursorPos(glfwGetCurrentContext(), p.x, windowHeight - 1 - p.y);
}

class HoverBorders : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
};

TEST_F(HoverBorders, DuringASearchOnlyWhatStillWorksIsMarked) {
    const FrameShot f = runFramesChanging(WindowMode::kWindowed1280, 4, [] { searchBusy() = 1; },
                                          [](int frame) { if (frame == 1) hoverOver(pillarswitch4x1, 0, 4, 1); });
    searchBusy() = 0;
    const int rowLength = lattice_to_pixel(optionpillar, 4, 0).x - lattice_to_pixel(optionpillar, 0, 0).x;
    EXPECT_GT(edgePixels(f, pillarswitch4x1, 5, 4, 1, kStillWorks), rowLength) << "stop";
    for (int e : {13, 14, 16, 17})
        EXPECT_GT(edgePixels(f, pillarincdec, e, 1, 1, kStillWorks), rowLength / 8) << "element " << e;
    // "format" does nothing now: no mark, even under the cursor.
    EXPECT_EQ(edgePixels(f, pillarswitch4x1, 0, 4, 1, kStillWorks), 0);
    EXPECT_EQ(edgePixels(f, pillarswitch4x1, 0, 4, 1, kGold), 0);
}

TEST_F(HoverBorders, TheControlUnderTheCursorIsFramedInGold) {
    struct Case {
        int element;       // of "pillarswitch4x1"
        int formatResult;
        bool framed;
    };
    // "puzzle" (1) needs a format first.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {1, 25, true}, {3, 0, true}};
    for (const Case& c : cases) {
        resetGameAndInterface();
        const FrameShot f = runFramesChanging(
            WindowMode::kWindowed1280, 4, [&] { currentGame->formatResult = c.formatResult; },
            [&](int frame) { if (frame == 1) hoverOver(pillarswitch4x1, c.element, 4, 1); });
        SCOPED_TRACE(testing::Message() << "element " << c.element << ", formatResult " << c.formatResult);
        const int gold = edgePixels(f, pillarswitch4x1, c.element, 4, 1, kGold);
        if (c.framed) EXPECT_GT(gold, 20);
        else EXPECT_EQ(gold, 0);
        EXPECT_EQ(edgePixels(f, pillarswitch4x1, 5, 4, 1, kStillWorks), 0) << "no search, no green";
    }
}

}  // namespace
