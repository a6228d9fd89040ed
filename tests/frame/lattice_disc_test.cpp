// The board's lattice lines around the cursor are drawn only within the box
// of their fading disc. Beyond the disc they would be fully transparent:
// drawing them there as well must leave every pixel of the frame as it is.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

#include "render/draw.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

std::vector<uint8_t> backBuffer() {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The lattice lines as the frame draws them, without its clip, in one
// rectangle of the window.
void linesIn(int x, int y, int w, int h, int cx, int cy, int reach) {
    if (w <= 0 || h <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    set_line_fade(1, cx, cy, reach);
    draw_grid_row_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_grid_column_lines(grid1, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    set_line_fade(0, cx, cy, reach);
    glDisable(GL_SCISSOR_TEST);
}

TEST(LatticeDisc, LinesBeyondTheDiscsBoxWouldDrawNothing) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
    for (WindowMode mode : {WindowMode::kWindowed1280, WindowMode::kFullscreen1920}) {
        resetGameAndInterface();
        bool overBoard = false;
        size_t changed = 0, inDisc = 0;
        runFramesChanging(
            mode, 4, nullptr,
            [](int frame) {
                if (frame != 1) return;
                const lattice_cell& c = diamond.instance_cells.at(5);
                const pixel_point p = lattice_to_pixel(grid1, c.column, c.row);
                glfwSetCursorPos(glfwGetCurrentContext(), p.x, windowHeight - 1 - p.y);
            },
            [&](FrameShot&) {
                overBoard = ui.hoverGrid == &grid1;
                const int cx = static_cast<int>(cursorX), cy = static_cast<int>(cursorY);
                const int reach = static_cast<int>(windowHeight / 3.5f);
                const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
                const std::vector<uint8_t> drawn = backBuffer();
                // Everything but the box: left, right, below and above it.
                const int x0 = cx - reach, x1 = cx + reach + 1, y0 = cy - reach, y1 = cy + reach + 1;
                linesIn(0, 0, x0, h, cx, cy, reach);
                linesIn(x1, 0, w - x1, h, cx, cy, reach);
                linesIn(x0, 0, x1 - x0, y0, cx, cy, reach);
                linesIn(x0, y1, x1 - x0, h - y1, cx, cy, reach);
                const std::vector<uint8_t> after = backBuffer();
                for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != after[i];
                // Inside the box the lines do show: drawing them again there
                // brightens the lattice.
                linesIn(x0, y0, x1 - x0, y1 - y0, cx, cy, reach);
                const std::vector<uint8_t> twice = backBuffer();
                for (size_t i = 0; i < drawn.size(); ++i) inDisc += after[i] != twice[i];
            });
        ASSERT_TRUE(overBoard) << "the cursor is not over the board";
        EXPECT_EQ(changed, 0u) << "lines beyond the disc's box show";
        EXPECT_GT(inDisc, 0u) << "no lattice lines around the cursor";
    }
}

}  // namespace
