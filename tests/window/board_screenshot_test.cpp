// The board as the player sees it, for a small and the largest puzzle: every
// diamond and octagon lies where the pick image says, each with its own id,
// the tiles meet without gaps, the surfaces are textured and the numbers are
// drawn. The screenshots are kept in the build folder for a look.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "render/pick.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/window/harness.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

struct BoardCase {
    int width, height;
    const char* name;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

struct Rgb {
    int r, g, b;
};

// One frame, read back: the pick ids and the visible RGB pixels, origin
// bottom-left, plus the pixel of every board element's centre.
struct BoardFrame {
    int width = 0, height = 0;
    std::vector<uint32_t> ids;
    std::vector<uint8_t> rgb;
    std::vector<pixel_point> diamondCentres, octagonCentres;
    uint32_t diamondFirst = 0, octagonFirst = 0;
    float rowPixels = 0;  // pixels per lattice row of the board
    const object* hovered = nullptr;
    int hoveredIndex = -1;

    uint32_t idAt(int x, int y) const { return ids[static_cast<size_t>(y) * width + x]; }
    Rgb colourAt(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

void readFrame(BoardFrame& f) {
    f.width = static_cast<int>(windowWidth);
    f.height = static_cast<int>(windowHeight);
    std::vector<uint8_t> rgba(static_cast<size_t>(f.width) * f.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framePickTarget().framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f.ids.resize(static_cast<size_t>(f.width) * f.height);
    for (size_t i = 0; i < f.ids.size(); ++i) f.ids[i] = rgba[i * 4] * 256u + rgba[i * 4 + 1];

    f.rgb.resize(static_cast<size_t>(f.width) * f.height * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, f.width, f.height, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());

    for (const lattice_cell& c : diamond.instance_cells)
        f.diamondCentres.push_back(lattice_to_pixel(grid1, c.column, c.row));
    for (const lattice_cell& c : octagon.instance_cells)
        f.octagonCentres.push_back(lattice_to_pixel(grid1, c.column, c.row));
    f.diamondFirst = diamond.select_range.select_first;
    f.octagonFirst = octagon.select_range.select_first;
    f.rowPixels = static_cast<float>(lattice_to_pixel(grid1, 0, 1).y - lattice_to_pixel(grid1, 0, 0).y);
    f.hovered = ui.hoverObject;
    f.hoveredIndex = ui.hoverIndex;
}

// Pixels that differ clearly between the number boxes of two elements: the
// same tile drawn at two places differs only where a number is drawn.
int numberBoxDifference(const BoardFrame& f, pixel_point a, pixel_point b) {
    const int half = static_cast<int>(0.7f * f.rowPixels);
    int differing = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const Rgb p = f.colourAt(a.x + dx, a.y + dy), q = f.colourAt(b.x + dx, b.y + dy);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (d > 48) ++differing;
        }
    return differing;
}

// Distinct colours in the (2r+1)^2 patch around a pixel.
int distinctColours(const BoardFrame& f, int x, int y, int r) {
    std::vector<int> seen;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const Rgb c = f.colourAt(x + dx, y + dy);
            const int key = (c.r << 16) | (c.g << 8) | c.b;
            bool known = false;
            for (int s : seen) known = known || s == key;
            if (!known) seen.push_back(key);
        }
    return static_cast<int>(seen.size());
}

class BoardScreenshotTest : public ::testing::TestWithParam<BoardCase> {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb (scripts/test.sh)";
        prepareGame(*currentGame);
    }
};

TEST_P(BoardScreenshotTest, EveryCellIsDrawnWherePickingFindsIt) {
    const BoardCase& c = GetParam();
    Game& game = *currentGame;
    game.width = c.width;
    game.height = c.height;
    applySettings(game);
    wipeGrids();
    // Numbers on most diamonds (every seventh left empty, every third a clue)
    // and on every other octagon.
    for (int i = 0; i < game.diamondCount; ++i)
        if (i % 7 != 6) currentGame->diamondEntries[i] = {i % 5 + 1, 1, i % 3 == 0 ? 1 : 0, 0};
    const int octagons = game.cellCount - game.diamondCount;
    for (int i = 0; i < octagons; i += 2) currentGame->octagonEntries[i] = {10 + i % 9, 1, 0, 0};

    BoardFrame frame;
    const std::string shot = std::string(VANTILE_SCREENSHOT_DIR) + "/board_" + c.name + ".bmp";
    const RunResult run = runScripted({PassAction::kClose}, [&](int) {
        readFrame(frame);
        save_screenshot_bmp(shot.c_str(), frame.width, frame.height);
    });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.frameLimitHit);
    ASSERT_EQ(frame.diamondCentres.size(), static_cast<size_t>(c.width * c.height));
    ASSERT_EQ(frame.octagonCentres.size(), static_cast<size_t>((c.width - 1) * (c.height - 1)));

    // Each element is under its own centre; instance 0 is bottom-left.
    for (size_t k = 0; k < frame.diamondCentres.size(); ++k) {
        const pixel_point p = frame.diamondCentres[k];
        EXPECT_EQ(frame.idAt(p.x, p.y), frame.diamondFirst + k) << "diamond " << k;
    }
    for (size_t k = 0; k < frame.octagonCentres.size(); ++k) {
        const pixel_point p = frame.octagonCentres[k];
        EXPECT_EQ(frame.idAt(p.x, p.y), frame.octagonFirst + k) << "octagon " << k;
    }
    EXPECT_LT(frame.diamondCentres.front().x, frame.diamondCentres.back().x);
    EXPECT_LT(frame.diamondCentres.front().y, frame.diamondCentres.back().y);

    // Between the outermost octagon centres every pixel belongs to a tile.
    const pixel_point low = frame.octagonCentres.front(), high = frame.octagonCentres.back();
    const uint32_t lastBoardId = frame.diamondFirst + static_cast<uint32_t>(frame.diamondCentres.size()) - 1;
    int gaps = 0;
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x) {
            const uint32_t id = frame.idAt(x, y);
            if (id < frame.octagonFirst || id > lastBoardId) ++gaps;
        }
    EXPECT_EQ(gaps, 0);

    // The tiles are textured: below a diamond's number and beside an
    // octagon's, the gold grain shows more than one colour.
    const int drop = static_cast<int>(2.0f * frame.rowPixels);
    for (size_t k = 0; k < frame.diamondCentres.size(); k += 5) {
        const pixel_point p = frame.diamondCentres[k];
        EXPECT_GT(distinctColours(frame, p.x, p.y - drop, 2), 1) << "diamond " << k;
    }
    for (size_t k = 0; k < frame.octagonCentres.size(); k += 5) {
        const pixel_point p = frame.octagonCentres[k];
        EXPECT_GT(distinctColours(frame, p.x, p.y - drop, 2), 1) << "octagon " << k;
    }
}

TEST_P(BoardScreenshotTest, NumbersAreDrawnOnFilledCellsOnly) {
    const BoardCase& c = GetParam();
    Game& game = *currentGame;
    game.width = c.width;
    game.height = c.height;
    applySettings(game);
    wipeGrids();
    // Diamonds 0 and 2 show a number, 1 and 3 stay empty.
    currentGame->diamondEntries[0] = {8, 1, 0, 0};
    currentGame->diamondEntries[2] = {3, 1, 1, 0};

    BoardFrame frame;
    const RunResult run = runScripted({PassAction::kClose}, [&](int) { readFrame(frame); });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(frame.diamondCentres.size(), 4u);
    for (int k = 0; k < 4; ++k)
        ASSERT_FALSE(frame.hovered == &diamond && frame.hoveredIndex == k) << "cursor over diamond " << k;
    const auto& d = frame.diamondCentres;
    EXPECT_LE(numberBoxDifference(frame, d[1], d[3]), 2) << "two empty diamonds look alike";
    EXPECT_GE(numberBoxDifference(frame, d[0], d[1]), 10) << "a number on a filled diamond";
    EXPECT_GE(numberBoxDifference(frame, d[2], d[3]), 10) << "a number on a clue";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardScreenshotTest,
                         ::testing::Values(BoardCase{4, 4, "4x4"}, BoardCase{12, 12, "12x12"}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return std::string("Board") + info.param.name;
                         });

}  // namespace
