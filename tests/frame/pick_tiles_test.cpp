// After the board is panned the pick image is painted again only where it
// is read: what the frame finds under the cursor must be what the whole
// image, painted afresh, shows there.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "render/pick.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

pixel_point cellPixel(int k) { return elementCentre(diamond, k); }

TEST(PickTiles, WhatLiesUnderTheCursorAfterAPanIsWhatTheWholeImageShows) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
    for (WindowMode mode : {WindowMode::kWindowed1280, WindowMode::kFullscreen1920}) {
        resetGameAndInterface();
        const object* hoverBefore = nullptr;
        int32_t indexBefore = -1;
        const object* wholeObject = nullptr;
        int32_t wholeIndex = -1;
        const object* hoverAfter = nullptr;
        int32_t indexAfter = -1;
        runFramesChanging(
            mode, 4, nullptr,
            [&](int frame) {
                if (frame == 1) {
                    const pixel_point p = cellPixel(5);
                    glfwSetCursorPos(glfwGetCurrentContext(), p.x, windowHeight - 1 - p.y);
                } else if (frame == 3) {
                    // One cell's width to the right: another cell comes
                    // under the cursor.
                    hoverBefore = ui.hoverObject;
                    indexBefore = ui.hoverIndex;
                    grid1.move_x += 2.0f * static_cast<float>(cellPixel(6).x - cellPixel(5).x) / windowWidth;
                }
            },
            [&](FrameShot& f) {
                // What the frame read under the cursor, before the whole
                // image is asked for.
                hoverAfter = ui.hoverObject;
                indexAfter = ui.hoverIndex;
                const uint32_t id = f.idAt(static_cast<int>(cursorX), static_cast<int>(cursorY));
                wholeObject = pick_object_table[id];
                wholeIndex = pick_instance_table[id];
            });
        ASSERT_TRUE(hoverBefore == &diamond || hoverBefore == &octagon) << "the cursor is not over the board";
        EXPECT_FALSE(hoverAfter == hoverBefore && indexAfter == indexBefore)
            << "the pan left the same cell under the cursor";
        EXPECT_EQ(hoverAfter, wholeObject);
        EXPECT_EQ(indexAfter, wholeIndex);
    }
}

}  // namespace
