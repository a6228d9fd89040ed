// Fonts and text: sizes clamp and only real size changes rebuild glyphs; a
// missing font is reported and harmless; text lands where its alignment and
// orientation say; the caret is placed, blinks and follows clicks.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "render/text.h"
#include "render/window_state.h"
#include "tests/render/gl_test_context.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;

// The game's own text face, copied beside the tests.
const char* test_font_path() { return "fonts/arial.ttf"; }

struct box_extent {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int count = 0;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        ASSERT_TRUE(std::ifstream(test_font_path()).good()) << "the game's font was not copied beside the tests";
        load_game_programs(kWidth, kHeight);
        create_screen_target(screen, kWidth, kHeight);
        std::snprintf(face.path, sizeof face.path, "%s", test_font_path());
        for (int c = 32; c < 127; ++c) face.wanted[c] = 1;
        face.wanted[169] = 1;
        face.size = 32;
        build_font_glyphs(face);
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i) style.corner_colour[k][i] = 0.0f;  // black letters
    }
    void TearDown() override {
        if (screen.framebuffer) destroy_screen_target(screen);
    }

    void clear() {
        bind_screen_target(screen);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Extent of every pixel that is not the white background.
    box_extent drawn_extent() {
        const std::vector<uint8_t> pixels = read_screen(screen);
        box_extent e;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) continue;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.bottom = std::min(e.bottom, y);
                e.top = std::max(e.top, y);
                ++e.count;
            }
        return e;
    }

    int text_width(const char* text) {
        int w = 0;
        for (const char* p = text; *p; ++p) w += face.glyph_metrics[static_cast<unsigned char>(*p)].advance;
        return w;
    }

    screen_target screen;
    font face;
    textbox style;
};

TEST_F(TextTest, FontSizeFollowsTheWindowAndClampsTo1And1000) {
    gridinitiate grid;
    grid.row_step = 1.0f;
    grid.zoom = 0.5f;
    const struct {
        float relative;
        gridinitiate* sizeGrid;
        int expected;
    } cases[] = {
        {2.0f, nullptr, 10},      // 2 steps of 2.5 % of 200 pixels
        {0.0f, nullptr, 1},       // would be 0
        {-4.0f, nullptr, 1},      // negative
        {1.0e6f, nullptr, 1000},  // far too big
        {3.0f, &grid, 600},       // 3 rows at zoom 0.5: 1 * 3 * 0.5 * 200 / 0.5
        {9.0f, &grid, 1000},
    };
    for (const auto& c : cases) {
        font f;
        f.wanted['A'] = 1;  // one glyph keeps the large sizes cheap
        std::snprintf(f.path, sizeof f.path, "%s", test_font_path());
        f.relative_size = c.relative;
        f.size_grid = c.sizeGrid;
        refreshFontSize(f);
        EXPECT_EQ(f.size, c.expected) << "relative size " << c.relative;
        EXPECT_EQ(f.built_size, c.expected);
    }
    const int sizes[][2] = {{0, 1}, {-7, 1}, {5000, 1000}, {77, 77}};
    for (const auto& s : sizes) {
        font f;
        f.wanted['A'] = 1;
        std::snprintf(f.path, sizeof f.path, "%s", test_font_path());
        f.size = s[0];
        build_font_glyphs(f);
        EXPECT_EQ(f.size, s[1]);
        EXPECT_EQ(f.built_size, s[1]);
    }
}

TEST_F(TextTest, GlyphsAreRebuiltOnlyWhenTheSizeChanges) {
    ASSERT_GT(face.glyph_metrics['A'].advance, 0);
    face.glyph_metrics['A'].advance = -77;  // a rebuild would overwrite this
    build_font_glyphs(face);
    EXPECT_EQ(face.glyph_metrics['A'].advance, -77) << "same size: nothing rebuilt";

    face.relative_size = 32.0f / (0.025f * kHeight);  // exactly the built size
    refreshFontSize(face);
    EXPECT_EQ(face.size, 32);
    EXPECT_EQ(face.glyph_metrics['A'].advance, -77) << "refresh to the same size: nothing rebuilt";

    face.relative_size = 40.0f / (0.025f * kHeight);
    refreshFontSize(face);
    EXPECT_EQ(face.size, 40);
    EXPECT_GT(face.glyph_metrics['A'].advance, 0) << "a new size rebuilds";
    // Unwanted codes stay empty.
    EXPECT_EQ(face.glyph_metrics[200].advance, 0);
    EXPECT_EQ(face.glyph_metrics[200].width, 0);
}

TEST_F(TextTest, MissingOrForeignFontFileIsReportedAndDrawsSafely) {
    const std::string notAFont = run_path("not_a_font.ttf");
    std::ofstream(notAFont) << "plain text, not a font";
    const struct {
        std::string path;
        const char* message;
        const char* reason;  // on standard error, after the file's name
    } cases[] = {
        {"fonts/no-such-font.ttf",
         "\nError::FreeType: the font file could not be opened or read, or that it is broken...",
         "/fonts/no-such-font.ttf: No such file or directory\n"},
        {notAFont,
         "\nError::FreeType: the font file could be opened and read, but it appears that its font "
         "format is unsupported.",
         "not_a_font.ttf: not a font format FreeType reads\n"},
    };
    for (const auto& c : cases) {
        font f;
        std::snprintf(f.path, sizeof f.path, "%s", c.path.c_str());
        for (int code = 48; code < 58; ++code) f.wanted[code] = 1;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        build_font_glyphs(f);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        // One line naming the file and why; the fallback face opened fine.
        EXPECT_EQ(errors.rfind("vantile: cannot read /", 0), 0u) << errors;
        ASSERT_GE(errors.size(), std::strlen(c.reason));
        EXPECT_EQ(errors.substr(errors.size() - std::strlen(c.reason)), c.reason) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;

        clear();
        textbox box;
        box.x = 100;
        box.y = 100;
        box.align_x = -1;
        box.cursor_index = 1;
        const pixel_point end = draw_text(f, "0123", box);
        int width = 0;
        for (int code = 48; code < 52; ++code) width += f.glyph_metrics[code].advance;
        EXPECT_EQ(end.x, 100 + width);  // whatever the fallback face gave
        EXPECT_EQ(end.y, 100);
    }
}

TEST_F(TextTest, AlignmentPlacesTheTextAroundTheAnchor) {
    const char* text = "Vantile";
    const int w = text_width(text);
    const int h = w / 2;
    const float aligns[] = {-1.0f, 0.0f, 1.0f};
    for (float align : aligns) {
        clear();
        style.x = 200.7f;  // the anchor is truncated first
        style.y = 90.0f;
        style.align_x = align;
        style.align_y = 0.35f;
        const pixel_point end = draw_text(face, text, style);
        const int start = static_cast<int>(200 - h - h * align);
        EXPECT_EQ(end.x, start + w) << "align " << align;
        EXPECT_EQ(end.y, static_cast<int>(90 - 32 * 0.35f));
        if (align == -1.0f) {
            EXPECT_EQ(start, 200) << "starts exactly at the anchor";
        }
        if (align == 1.0f) {
            EXPECT_LE(std::abs(end.x - 200), 1) << "ends at the anchor";
        }
        const box_extent e = drawn_extent();
        ASSERT_GT(e.count, 0);
        EXPECT_GE(e.left, start - 2);
        EXPECT_LE(e.right, end.x + 2);
        EXPECT_GE(e.bottom, end.y - 1) << "no descenders in \"Vantile\"";
    }
}

TEST_F(TextTest, VerticalTextReadsUpOrDownBesideItsBaseline) {
    const char* text = "HHHHH";
    const int w = text_width(text);
    struct orientation {
        int layout;
        const char* name;
    };
    for (const orientation o : {orientation{0, "horizontal"}, orientation{-1, "upwards"},
                                orientation{1, "downwards"}}) {
        clear();
        style.layout_mode = o.layout;
        style.x = 200;
        style.y = 100;
        style.align_x = 0;
        const pixel_point end = draw_text(face, text, style);
        const box_extent e = drawn_extent();
        ASSERT_GT(e.count, 0) << o.name;
        if (o.layout == 0) {
            EXPECT_GT(e.width(), e.height()) << o.name;
            EXPECT_GE(e.bottom, 99) << "letters stand on the baseline";
            EXPECT_EQ(end.x, 200 - w / 2 + w);
        } else {
            EXPECT_GT(e.height(), e.width()) << o.name;
            EXPECT_NEAR(e.height(), w, 4) << o.name;
        }
        if (o.layout == -1) {
            EXPECT_LE(e.right, 201) << "turned anticlockwise: the letters' tops point left";
            EXPECT_EQ(end.y, 100 - w / 2 + w) << "the pen moves up";
            EXPECT_EQ(end.x, 200);
        }
        if (o.layout == 1) {
            EXPECT_GE(e.left, 199) << "turned clockwise: the letters' tops point right";
            EXPECT_EQ(end.y, 100 + w / 2 - w) << "the pen moves down";
        }
    }
    clear();
    style.layout_mode = 7;  // no such orientation: nothing is drawn
    draw_text(face, text, style);
    EXPECT_EQ(drawn_extent().count, 0);
}

TEST_F(TextTest, CaretIsDrawnBlinksAndIsUsedOnce) {
    style.x = 100;
    style.y = 100;
    style.align_x = -1;

    clear();
    style.cursor_index = 0;
    const pixel_point end = draw_text(face, "", style);
    EXPECT_EQ(end.x, 100) << "an empty text returns the pen start";
    EXPECT_EQ(style.cursor_index, -1) << "the caret is for one draw only";
    box_extent caret = drawn_extent();
    ASSERT_GT(caret.count, 0) << "caret shows right after a key";
    EXPECT_LE(caret.right, 101);
    EXPECT_GE(caret.top, 100 + 32 * 0.5) << "caret rises above the baseline";

    // The blink, on whatever clock the caller reads: on for the half-second
    // after a key, off in the next, on again in the one after.
    const double lastKey = 1000.0;
    EXPECT_TRUE(caret_visible_at(lastKey, lastKey)) << "caret shows right after a key";
    EXPECT_TRUE(caret_visible_at(lastKey, lastKey + 0.49));
    EXPECT_FALSE(caret_visible_at(lastKey, lastKey + 0.75)) << "caret blinks off";
    EXPECT_TRUE(caret_visible_at(lastKey, lastKey + 1.2));
    EXPECT_TRUE(caret_visible_at(lastKey, std::nan(""))) << "an unknown time shows the caret";
    // The next turn of the blink is the end of the current half-second, and
    // at it the caret has changed: frame pacing wakes for it.
    const struct {
        double now, turn;
    } turns[] = {{lastKey, lastKey + 0.5}, {lastKey + 0.49, lastKey + 0.5}, {lastKey + 0.5, lastKey + 1.0},
                 {lastKey + 1.2, lastKey + 1.5}};
    for (const auto& t : turns) {
        EXPECT_DOUBLE_EQ(caret_turn_after(lastKey, t.now), t.turn) << "at " << t.now - lastKey;
        EXPECT_NE(caret_visible_at(lastKey, t.turn), caret_visible_at(lastKey, t.turn - 0.01))
            << "the caret changes at its turn after " << t.now - lastKey;
    }
    EXPECT_TRUE(std::isnan(caret_turn_after(lastKey, std::nan("")))) << "no turn promised at an unknown time";

    // At or beyond the length the caret sits after the last character.
    clear();
    style.cursor_index = 99;
    draw_text(face, "12", style);
    const int w = text_width("12");
    caret = drawn_extent();
    EXPECT_GE(caret.right, 100 + w - 1);
    EXPECT_LE(caret.right, 100 + w + 1);

    // Without a caret the same text stops short of that column.
    clear();
    draw_text(face, "12", style);
    EXPECT_LT(drawn_extent().right, 100 + w);
}

TEST_F(TextTest, CaretStandsAcrossTheBaselineInEveryOrientation) {
    // Size 32: the caret is 32 / 100 + 1 = 1 pixel thick and reaches 0.22 * 32
    // below and 0.82 * 32 above the baseline, on the glyphs' upright frame.
    const struct {
        int layout;
        box_extent expected;  // left, right, bottom, top
    } cases[] = {
        {0, {199, 199, 92, 125}},   // along x before the pen start, across y
        {-1, {173, 206, 99, 99}},   // tops point left: across x from -0.82 s
        {1, {192, 225, 100, 100}},  // tops point right: across x up to +0.82 s
    };
    for (const auto& c : cases) {
        clear();
        style.layout_mode = c.layout;
        style.x = 200;
        style.y = 100;
        style.align_x = -1;
        style.align_y = 0;
        style.cursor_index = 0;
        draw_text(face, "", style);
        const box_extent e = drawn_extent();
        ASSERT_GT(e.count, 0) << "layout " << c.layout;
        EXPECT_NEAR(e.left, c.expected.left, 1) << "layout " << c.layout;
        EXPECT_NEAR(e.right, c.expected.right, 1) << "layout " << c.layout;
        EXPECT_NEAR(e.bottom, c.expected.bottom, 1) << "layout " << c.layout;
        EXPECT_NEAR(e.top, c.expected.top, 1) << "layout " << c.layout;
    }
}

TEST_F(TextTest, ClickPlacesTheCaretAtTheGlyphUnderIt) {
    const char* text = "12345";
    const int a = face.glyph_metrics['1'].advance;  // digits share one advance
    style.x = 50;
    style.y = 100;
    style.align_x = -1;
    const struct {
        float click;
        int expected;
    } cases[] = {
        {0.0f, 0},                                  // left of every glyph
        {50.0f + a / 2, 0},                         // exactly the first centre
        {50.0f + a / 2 + 1, 1},                     // just past it
        {50.0f + 2 * a + a / 2, 2},
        {5000.0f, 5},                               // right of all: the length
    };
    for (const auto& c : cases) {
        clear();
        EXPECT_EQ(text_index_at(face, text, style, c.click, 0.0f), c.expected) << "click at " << c.click;
        EXPECT_EQ(drawn_extent().count, 0) << "finding the place draws nothing";
    }
    // Reading downwards the glyph centres decrease along the text.
    style.layout_mode = 1;
    style.y = 150;
    EXPECT_EQ(text_index_at(face, text, style, 0.0f, 150.0f - a - a / 2), 1);
}

TEST_F(TextTest, WideTextDrawsSymbolCodesAndSkipsCodesBeyondTheTables) {
    ASSERT_GT(face.glyph_metrics[169].advance, 0);
    clear();
    style.x = 200;
    style.y = 100;
    const char16_t copyright[] = {169, 0};
    const pixel_point end = draw_wide_text(face, copyright, style);
    EXPECT_GT(drawn_extent().count, 0);
    const int w = face.glyph_metrics[169].advance;
    EXPECT_EQ(end.x, 200 - w / 2 + w);

    clear();
    const char16_t beyond[] = {300, 1000, 0};
    const pixel_point none = draw_wide_text(face, beyond, style);
    EXPECT_EQ(none.x, 200);
    EXPECT_EQ(drawn_extent().count, 0);

    // 8-bit text with bytes above 127 stays inside the tables.
    clear();
    const char high[] = {static_cast<char>(169), 0};
    draw_text(face, high, style);
    EXPECT_GT(drawn_extent().count, 0);
}

TEST_F(TextTest, PlaceTextAtUsesTheLatticePixel) {
    gridinitiate grid;
    grid.columns = 20;
    grid.rows = 10;
    rebuild_grid(grid);
    textbox box;
    placeTextAt(box, grid, 3.5f, 7.25f);
    const pixel_point p = lattice_to_pixel(grid, 3.5, 7.25);
    EXPECT_EQ(box.x, p.x);
    EXPECT_EQ(box.y, p.y);
}

}  // namespace
