// Text as the frame gathers it: a batch of strings drawn in one go still
// lies under what is drawn after it, and the font's atlas draws the same
// pixels as the glyphs' own textures.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/draw.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"

namespace {

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
};

}  // namespace

// ---- Gathered text ------------------------------------------------------------

namespace {

// Text gathered into one draw still lies under whatever is drawn after it:
// an opaque fill over the whole window hides a number drawn just before.
TEST_F(TextDrawing, GatheredTextStaysUnderTheNextFill) {
    int differing = -1, textPixels = -1;
    runFrames(WindowMode::kWindowed1280, 3, nullptr, [&](FrameShot& f) {
        const int x = f.width / 2, y = f.height / 2, r = 20;
        auto region = [&] {
            std::vector<uint8_t> rgb(static_cast<size_t>(2 * r) * 2 * r * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(x - r, y - r, 2 * r, 2 * r, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
            return rgb;
        };
        glDisable(GL_BLEND);
        draw_grid_background(background, kDrawPickAll, 0, 0, 0, 0, 0);
        const std::vector<uint8_t> fill = region();
        glEnable(GL_BLEND);
        textbox style = barTextStyle;
        style.x = static_cast<float>(x);
        style.y = static_cast<float>(y);
        draw_text(boardNumberFont, "88", style);
        const std::vector<uint8_t> text = region();
        textPixels = 0;
        for (size_t i = 0; i < fill.size(); ++i) textPixels += fill[i] != text[i];

        begin_text_batch();
        draw_text(boardNumberFont, "88", style);
        glDisable(GL_BLEND);
        draw_grid_background(background, kDrawPickAll, 0, 0, 0, 0, 0);
        glEnable(GL_BLEND);
        end_text_batch();
        const std::vector<uint8_t> covered = region();
        differing = 0;
        for (size_t i = 0; i < fill.size(); ++i) differing += fill[i] != covered[i];
    });
    EXPECT_GT(textPixels, 50) << "the number shows where nothing covers it";
    EXPECT_EQ(differing, 0) << "the number shows through the fill drawn after it";
}

}  // namespace

// ---- The glyph atlas ------------------------------------------------------------

namespace {

// A string drawn from the font's atlas covers exactly the pixels it covers
// when every glyph is drawn from its own texture.
TEST_F(TextDrawing, AtlasDrawsLikeTheGlyphTextures) {
    std::vector<uint8_t> fromAtlas, fromGlyphs;
    bool hadAtlas = false;
    runFrames(WindowMode::kWindowed1280, 3, nullptr, [&](FrameShot& f) {
        const int w = 600, h = 60;
        auto draw = [&](std::vector<uint8_t>& out) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            textbox style;
            style.align_x = -1;
            style.x = 10;
            style.y = 20;
            draw_text(pillarTextFont, "Vantile: 0123456789 size x to num:sum", style);
            out.assign(static_cast<size_t>(w) * h * 3, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, out.data());
        };
        (void)f;
        hadAtlas = pillarTextFont.atlas_texture != 0;
        draw(fromAtlas);
        const uint32_t atlas = pillarTextFont.atlas_texture;
        pillarTextFont.atlas_texture = 0;
        draw(fromGlyphs);
        pillarTextFont.atlas_texture = atlas;
    });
    ASSERT_TRUE(hadAtlas);
    int lit = 0, differing = 0;
    for (size_t i = 0; i < fromAtlas.size(); ++i) {
        lit += fromGlyphs[i] > 128;
        differing += std::abs(fromAtlas[i] - fromGlyphs[i]) > 1;
    }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(differing, 0);
}

}  // namespace
