// Grid layout and the board as the player sees it: lattice fitting, the board
// lattice for each puzzle size, diamonds and octagons tiling without gaps,
// the stain tint and the fading lattice lines, checked on real pixels.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>

#include <cmath>
#include <fstream>
#include <string>

#include "render/draw.h"
#include "render/texture.h"
#include "render/text.h"
#include "render/window_state.h"
#include "tests/render/gl_test_context.h"
#include "tests/render/test_board.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// NDC of a lattice point as every vertex shader places it.
float ndc_x(const gridinitiate& g, float column) {
    return (g.positions[0].x + column * g.column_step) / g.zoom + g.move_x;
}
float ndc_y(const gridinitiate& g, float row) {
    return (g.positions[0].y + row * g.row_step) / g.zoom + g.move_y;
}

bool is_white(rgba p) { return p.r == 255 && p.g == 255 && p.b == 255; }

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        windowWidth = 1920.0f;
        windowHeight = 1080.0f;
    }
};

TEST_F(LayoutTest, FittedLatticeLandsItsAnchorOnTheRegionAndFillsIt) {
    const struct {
        const char* name;
        float columns, rows, aspect;
        float region[4];  // left, bottom, right, top
        float anchor[2];
        int expectedFit;
    } cases[] = {
        {"optionpillar", 17, 42, 1, {-1, -1, 0, 1}, {-1, 1}, 2},
        {"optionbar", 5, 2, 1, {-1, -1, 1, -0.945f}, {1, -1}, 2},
        {"savegrid", 33, 21, 1, {-0.9f, -0.9f, 0.9f, 0.9f}, {0, 0}, 2},
        {"campinfogrid", 15, 30, 1, {-0.99f, -0.99f, -0.5f, 0.9f}, {-1, 0}, 1},
        {"logogrid", 2, 2, 3.3583333f, {-0.6f, -0.4f, 0.6f, 0.4f}, {0, 0}, 1},
        {"grid1 12x12", 97, 97, 1, {-0.3f, -1, 1, 1}, {0, 0}, 2},
    };
    for (const auto& c : cases) {
        gridinitiate g;
        g.columns = c.columns;
        g.rows = c.rows;
        g.cell_aspect = c.aspect;
        g.region_left = c.region[0];
        g.region_bottom = c.region[1];
        g.region_right = c.region[2];
        g.region_top = c.region[3];
        g.anchor_x = c.anchor[0];
        g.anchor_y = c.anchor[1];
        layout_grid(g);
        EXPECT_EQ(g.fit_mode, c.expectedFit) << c.name;
        const float left = ndc_x(g, 0), right = ndc_x(g, c.columns - 1);
        const float bottom = ndc_y(g, 0), top = ndc_y(g, c.rows - 1);
        // The anchor of the lattice sits on the anchor of the region.
        const float ax = (left + right) / 2 + (right - left) / 2 * c.anchor[0];
        const float ay = (bottom + top) / 2 + (top - bottom) / 2 * c.anchor[1];
        EXPECT_NEAR(ax, (c.region[0] + c.region[2]) / 2 + (c.region[2] - c.region[0]) / 2 * c.anchor[0], 1e-4f) << c.name;
        EXPECT_NEAR(ay, (c.region[1] + c.region[3]) / 2 + (c.region[3] - c.region[1]) / 2 * c.anchor[1], 1e-4f) << c.name;
        // The fitted dimension fills the region, the other stays inside it.
        if (c.expectedFit == 1) {
            EXPECT_NEAR(right - left, c.region[2] - c.region[0], 1e-4f) << c.name;
            EXPECT_LE(top - bottom, c.region[3] - c.region[1] + 1e-4f) << c.name;
        } else {
            EXPECT_NEAR(top - bottom, c.region[3] - c.region[1], 1e-4f) << c.name;
            EXPECT_LE(right - left, c.region[2] - c.region[0] + 1e-4f) << c.name;
        }
        // Cells are square in pixels when cell_aspect is 1.
        if (c.aspect == 1.0f) {
            EXPECT_NEAR(g.column_step / g.zoom * windowWidth, g.row_step / g.zoom * windowHeight, 1e-3f)
                << c.name;
        }
        EXPECT_EQ(g.positions.size(), static_cast<size_t>(std::max(c.columns, c.rows)));
    }
}

TEST_F(LayoutTest, FitModeChosenBySceneOrKeptView) {
    gridinitiate g;
    g.columns = g.rows = 80;
    g.auto_fit = 0;
    g.fit_mode = 1;
    g.anchor_x = -1;
    g.anchor_y = 1;
    layout_grid(g);
    EXPECT_FLOAT_EQ(g.zoom, g.zoom_width_fit);
    EXPECT_NEAR(ndc_x(g, 0), -1.0f, 1e-5f);
    EXPECT_NEAR(ndc_x(g, 79), 1.0f, 1e-5f);

    // Any other fit mode keeps a panned and zoomed view.
    g.fit_mode = 0;
    g.move_x = 0.3f;
    g.zoom = 7.0f;
    layout_grid(g);
    EXPECT_FLOAT_EQ(g.move_x, 0.3f);
    EXPECT_FLOAT_EQ(g.zoom, 7.0f);
}

TEST_F(LayoutTest, LatticeToPixelFollowsTheView) {
    windowWidth = 800.0f;
    windowHeight = 600.0f;
    gridinitiate g;
    g.columns = g.rows = 33;
    layout_grid(g);
    EXPECT_FLOAT_EQ(g.column_step, 0.75f);
    EXPECT_FLOAT_EQ(g.zoom, 16.0f);
    EXPECT_EQ(lattice_to_pixel(g, 0, 0).x, 99);  // (-12 / 16 + 1) * 400 - 0.499
    EXPECT_EQ(lattice_to_pixel(g, 0, 0).y, 0);   // -0.499 truncates towards zero
    EXPECT_EQ(lattice_to_pixel(g, 32, 32).x, 699);
    EXPECT_EQ(lattice_to_pixel(g, 32, 32).y, 599);
    EXPECT_EQ(lattice_to_pixel(g, 16, 16).x, 399);
    g.move_x = 0.5f;  // panning moves the pixel a quarter of the window
    EXPECT_EQ(lattice_to_pixel(g, 16, 16).x, 599);
}

TEST_F(LayoutTest, FarOffLatticePointsStayOnTheirOwnSide) {
    windowWidth = 800.0f;
    windowHeight = 600.0f;
    gridinitiate g;
    g.columns = g.rows = 33;
    layout_grid(g);
    g.zoom = 1.0e-30f;  // zoomed in without bound: the lattice ends far off screen
    const pixel_point right = lattice_to_pixel(g, 32, 32);
    const pixel_point left = lattice_to_pixel(g, 0, 0);
    EXPECT_GT(right.x, 1 << 20) << "right of the window, not wrapped round to the left";
    EXPECT_GT(right.y, 1 << 20);
    EXPECT_LT(left.x, -(1 << 20));
    EXPECT_LT(left.y, -(1 << 20));
    // A single-point lattice fitted by width has zoom 0: its point is
    // 0 / 0, and still lands off screen rather than at an arbitrary pixel.
    gridinitiate point;
    point.columns = point.rows = 1;
    layout_grid(point);
    EXPECT_EQ(point.zoom, 0.0f);
    const pixel_point p = lattice_to_pixel(point, 0, 0);
    EXPECT_TRUE(p.x < 0 || p.x >= 800) << p.x;
    EXPECT_TRUE(p.y < 0 || p.y >= 600) << p.y;
}

TEST_F(LayoutTest, DegenerateLatticeStaysInsideItsArrays) {
    gridinitiate g;
    g.columns = 5;
    g.rows = 1;
    layout_grid(g);
    EXPECT_EQ(g.positions.size(), 5u);
    EXPECT_EQ(g.fit_mode, 1) << "one row: the height test divides by zero and picks width";
    // No columns at all: the lattice still has one point to measure from.
    g.columns = 0;
    layout_grid(g);
    EXPECT_EQ(g.positions.size(), 1u);
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        load_game_programs(kWidth, kHeight);
        clear_pick_tables();
        init_select_allocator(grids, 1, 100);
        init_select_allocator(shapes, 1101, 2100);
        create_screen_target(screen, kWidth, kHeight);
        gameGridLayout = game_grid_layout{};
        // The board's real texture when the game data is there.
        if (std::ifstream("textures/goldgrain.jpg").good())
            load_texture(goldgrain, "textures/goldgrain.jpg", GL_RGB, GL_NEAREST, GL_NEAREST, 0);
    }
    void TearDown() override {
        gameGridLayout = game_grid_layout{};
        if (screen.framebuffer) destroy_screen_target(screen);
    }

    void build(int width, int height) {
        // Every scene build starts from fresh id blocks, as a window start does.
        clear_pick_tables();
        init_select_allocator(grids, 1, 100);
        init_select_allocator(shapes, 1101, 2100);
        board.build(grids, shapes, width, height);
        board.grid.texture = board.diamond.texture = board.octagon.texture = goldgrain;
    }

    void clear(float grey = 1.0f) {
        bind_screen_target(screen);
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw_shapes() {
        draw_object(board.diamond, kDrawAll, 0, 0, 0, 0, 0);
        draw_object(board.octagon, kDrawAll, 0, 0, 0, 0, 0);
    }

    // The frame's board as the player sees it: grid, cells, borders.
    void draw_board_frame() {
        clear();
        draw_grid_background(board.grid, kDrawAll, 0, 0, 0, 0, 0);
        draw_shapes();
        draw_objectborder(board.diamond, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
        draw_objectborder(board.octagon, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    }

    pixel_point cell_pixel(const object& obj, int k, float dx = 0, float dy = 0) {
        const lattice_cell c = obj.instance_cells[k];
        return lattice_to_pixel(board.grid, c.column + dx, c.row + dy);
    }

    void save(const char* name) {
        bind_screen_target(screen);
        save_screenshot_bmp(run_path(name).c_str(), kWidth, kHeight);
    }

    select_allocator grids, shapes;
    screen_target screen;
    test_board board;
    uint32_t goldgrain = 0;
};

TEST_F(BoardTest, BoardLatticeAndInstancesFollowThePuzzleSize) {
    font tick;
    gameGridLayout.board_scaled_font = &tick;
    gameGridLayout.region_left = -0.25f;
    const struct {
        int width, height;
    } sizes[] = {{2, 2}, {4, 4}, {12, 12}, {5, 3}, {1, 6}};
    for (const auto& s : sizes) {
        build(s.width, s.height);
        EXPECT_EQ(board.grid.columns, 8 * s.width + 1.0f);
        EXPECT_EQ(board.grid.rows, 8 * s.height + 1.0f);
        EXPECT_FLOAT_EQ(board.grid.region_left, -0.25f);
        EXPECT_FLOAT_EQ(tick.relative_size, (board.grid.columns + board.grid.rows) / 3.0f);
        ASSERT_EQ(board.diamond.instance_cells.size(), static_cast<size_t>(s.width * s.height));
        ASSERT_EQ(board.octagon.instance_cells.size(),
                  static_cast<size_t>((s.width - 1) * (s.height - 1)));
        for (int k = 0; k < s.width * s.height; ++k) {
            EXPECT_EQ(board.diamond.instance_cells[k].column, 4 + 8 * (k % s.width));
            EXPECT_EQ(board.diamond.instance_cells[k].row, 4 + 8 * (k / s.width));
        }
        for (int k = 0; k < (s.width - 1) * (s.height - 1); ++k) {
            EXPECT_EQ(board.octagon.instance_cells[k].column, 8 + 8 * (k % (s.width - 1)));
            EXPECT_EQ(board.octagon.instance_cells[k].row, 8 + 8 * (k / (s.width - 1)));
        }
    }
    // The diamond's texture coordinates come from its own box, v = 0 on top.
    const float uv[5][2] = {{0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(board.diamondVertices[i].u, uv[i][0]);
        EXPECT_FLOAT_EQ(board.diamondVertices[i].v, uv[i][1]);
    }
}

TEST_F(BoardTest, DiamondsAndOctagonsTileTheBoardWithoutGaps) {
    for (int n : {4, 12}) {
        build(n, n);
        clear();
        draw_shapes();
        const std::string name = "board_cells_" + std::to_string(n) + "x" + std::to_string(n) + ".bmp";
        save(name.c_str());

        for (int k = 0; k < n * n; ++k) {
            const pixel_point p = cell_pixel(board.diamond, k);
            EXPECT_FALSE(is_white(read_screen_pixel(screen, p.x, p.y))) << "diamond " << k;
        }
        for (int k = 0; k < (n - 1) * (n - 1); ++k) {
            const pixel_point p = cell_pixel(board.octagon, k);
            EXPECT_FALSE(is_white(read_screen_pixel(screen, p.x, p.y))) << "octagon " << k;
        }
        // Points on the edge a diamond shares with its upper-right octagon.
        for (int k : {0, n + 1, n * n - n - 2}) {
            for (float t : {0.5f, 1.5f, 2.5f}) {
                const pixel_point p = cell_pixel(board.diamond, k, t, 3.0f - t);
                EXPECT_FALSE(is_white(read_screen_pixel(screen, p.x, p.y)))
                    << n << "x" << n << " diamond " << k << " edge point " << t;
            }
        }
        // Every pixel between the centres of the corner diamonds is covered.
        const pixel_point low = lattice_to_pixel(board.grid, 4, 4);
        const pixel_point high = lattice_to_pixel(board.grid, 8 * n - 4, 8 * n - 4);
        const std::vector<uint8_t> pixels = read_screen(screen);
        int gaps = 0;
        for (int y = low.y + 2; y <= high.y - 2; ++y)
            for (int x = low.x + 2; x <= high.x - 2; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++gaps;
            }
        EXPECT_EQ(gaps, 0) << n << "x" << n << ": uncovered pixels inside the board";
        // Outside the outer diamonds the board leaves the background alone.
        const pixel_point outside = lattice_to_pixel(board.grid, 0.5, 0.5);
        EXPECT_TRUE(is_white(read_screen_pixel(screen, outside.x, outside.y)));
    }
    // The whole board as the frame draws it, to look at.
    build(4, 4);
    draw_board_frame();
    save("board_frame_4x4.bmp");
    build(12, 12);
    draw_board_frame();
    save("board_frame_12x12.bmp");
}

TEST_F(BoardTest, DiamondsAreUprightSquares) {
    build(4, 4);
    clear();
    draw_shapes();
    // Within a diamond along its axes, white nowhere; the tips are as far
    // apart across as up and down (square in pixels, not stretched).
    const pixel_point top = cell_pixel(board.diamond, 5, 0, 2.5f);
    const pixel_point bottom = cell_pixel(board.diamond, 5, 0, -2.5f);
    const pixel_point left = cell_pixel(board.diamond, 5, -2.5f, 0);
    const pixel_point right = cell_pixel(board.diamond, 5, 2.5f, 0);
    for (pixel_point p : {top, bottom, left, right})
        EXPECT_FALSE(is_white(read_screen_pixel(screen, p.x, p.y)));
    EXPECT_NEAR(top.y - bottom.y, right.x - left.x, 1);
}

TEST_F(BoardTest, StainTintsOnlyTheChosenCell) {
    build(4, 4);
    clear();
    draw_shapes();
    const pixel_point stained = cell_pixel(board.diamond, 5);
    const pixel_point plain = cell_pixel(board.diamond, 6);
    const rgba before = read_screen_pixel(screen, stained.x, stained.y);
    const rgba neighbourBefore = read_screen_pixel(screen, plain.x, plain.y);

    set_stain_colour(0.0f, 0.0f, 1.0f, 1.0f);
    bind_screen_target(screen);
    draw_object(board.diamond, kDrawStainRange, 0, 5, 0, 1, 1, 0, 5, 0, 1, 2);
    const rgba after = read_screen_pixel(screen, stained.x, stained.y);
    const rgba neighbourAfter = read_screen_pixel(screen, plain.x, plain.y);
    EXPECT_GT(after.b, before.b + 40) << "the stained diamond turns towards the stain colour";
    EXPECT_LT(after.r, before.r);
    EXPECT_EQ(neighbourAfter.r, neighbourBefore.r) << "only instance 5 is drawn again";
    EXPECT_EQ(neighbourAfter.b, neighbourBefore.b);
    set_stain_colour(1.0f, 0.8f, 0.4f, 1.0f);
}

TEST_F(BoardTest, LatticeLinesFadeAwayFromTheCursor) {
    build(12, 12);
    clear(0.0f);
    const pixel_point cursor = lattice_to_pixel(board.grid, 48, 48);
    const int range = static_cast<int>(kHeight / 3.5f);
    set_line_fade(1, cursor.x, cursor.y, range);
    bind_screen_target(screen);
    draw_grid_row_lines(board.grid, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    draw_grid_column_lines(board.grid, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    set_line_fade(0, 0, 0, range);
    save("lattice_fade.bmp");

    // Along the row line through the cursor: bright near it, gone past the range.
    const rgba near = read_screen_pixel(screen, cursor.x + 3, cursor.y);
    const rgba middle = read_screen_pixel(screen, cursor.x + range / 2, cursor.y);
    const rgba far = read_screen_pixel(screen, cursor.x + range + 10, cursor.y);
    EXPECT_GT(near.r, 200);
    EXPECT_GT(middle.r, 20);
    EXPECT_LT(middle.r, near.r);
    EXPECT_EQ(far.r, 0);

    // Without the fade the whole line shows.
    clear(0.0f);
    draw_grid_row_lines(board.grid, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    EXPECT_GT(read_screen_pixel(screen, cursor.x + range + 10, cursor.y).r, 200);
}

TEST_F(BoardTest, SingleColumnBoardHasNoOctagonsAndDrawsSafely) {
    build(1, 5);
    EXPECT_EQ(object_instance_count(board.octagon), 0);
    clear();
    draw_shapes();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const pixel_point p = cell_pixel(board.diamond, 2);
    EXPECT_FALSE(is_white(read_screen_pixel(screen, p.x, p.y)));
}

}  // namespace
