// Colour picking: every grid background and every object instance drawn in
// the pick pass must read back as exactly its own grid, object and instance.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/draw.h"
#include "render/pick.h"
#include "render/window_state.h"
#include "tests/render/gl_test_context.h"
#include "tests/render/test_board.h"

namespace {

// The pick target uses the same size that load_game_programs gives the window.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A unit square with its lower-left corner on its lattice point, filled and
// outlined through one index list. Each object gets its own, since building
// an object may rewrite its vertices' texture coordinates.
struct unit_square {
    shape_vertex vertices[4];
    // One list for both fill and border: the four corners in order round the square.
    const uint32_t indices[4] = {0, 1, 2, 3};

    unit_square() {
        // Counter-clockwise from the lattice point, one lattice step on each side.
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
        }
    }

    // Points the object at this square's arrays without copying them, so the square must live as
    // long as the object draws.
    void give_shape(object& o) {
        o.vertices = vertices;
        o.vertex_count = 4;
        o.fill_indices = o.border_indices = indices;
        o.fill_count = o.border_count = 4;
    }
};

// Each SetUp clears the pick tables and restarts the three id blocks: grids take 1..100, interface
// objects 101..1100 and board shapes 1101..2100. Ids are therefore predictable in every test and
// no table entry is left over from an earlier one.
class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        load_game_programs(kWidth, kHeight);
        clear_pick_tables();
        init_select_allocator(grids, 1, 100);
        init_select_allocator(interfaceObjects, 101, 1100);
        init_select_allocator(boardShapes, 1101, 2100);
        create_pick_target(target, kWidth, kHeight);
    }

    // Deletes only names that were created, so a skipped test, whose target was never made,
    // deletes nothing.
    void TearDown() override {
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.texture) glDeleteTextures(1, &target.texture);
    }

    // The defaults differ from what read_pick writes for a hit or a miss, so a test can tell
    // whether each field was written.
    struct hover {
        gridinitiate* grid = nullptr;
        object* obj = nullptr;
        int32_t index = -1;
        uint32_t id = 0;
    };

    // read_pick returns the id under the pixel and writes the grid, object and instance through
    // its reference arguments.
    hover pick_at(pixel_point p) {
        hover h;
        h.id = read_pick(target, static_cast<float>(p.x), static_cast<float>(p.y), h.grid, h.obj,
                         h.index);
        return h;
    }

    // Instance k of an object must read back as (its grid, it, k).
    void expect_instance_picks(object& obj, int k) {
        // For board shapes the instance's lattice point lies inside its own shape, so the pick is
        // taken right there.
        const lattice_cell cell = obj.instance_cells[k];
        const hover h = pick_at(lattice_to_pixel(*obj.grid, cell.column, cell.row));
        EXPECT_EQ(h.grid, obj.grid) << obj.name << " instance " << k;
        EXPECT_EQ(h.obj, &obj) << obj.name << " instance " << k;
        EXPECT_EQ(h.index, k) << obj.name << " instance " << k;
        // An object's ids run consecutively from select_first, one per instance.
        EXPECT_EQ(h.id, obj.select_range.select_first + k) << obj.name << " instance " << k;
    }

    select_allocator grids, interfaceObjects, boardShapes;
    pick_target target;
};

// 12 x 12 gives 144 diamonds and 11 x 11 = 121 octagons, so 265 ids fit inside the board block
// 1101..2100.
TEST_F(PickingTest, EveryCellOfTheLargestBoardPicksItsOwnInstance) {
    test_board board;
    board.build(grids, boardShapes, 12, 12);
    ASSERT_EQ(board.diamond.instance_cells.size(), 144u);
    ASSERT_EQ(board.octagon.instance_cells.size(), 121u);

    // The background is drawn first so that the shapes overwrite its id wherever they cover it.
    begin_pick_pass(target);
    draw_grid_background(board.grid, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_object(board.diamond, kDrawPickAll, 0, 0, 0, 0, 0);
    draw_object(board.octagon, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();

    for (int k = 0; k < 144; ++k) expect_instance_picks(board.diamond, k);
    for (int k = 0; k < 121; ++k) expect_instance_picks(board.octagon, k);

    // Lattice corner: outside every shape but on the grid's own quad.
    const hover corner = pick_at(lattice_to_pixel(board.grid, 0.5, 0.5));
    EXPECT_EQ(corner.grid, &board.grid);
    EXPECT_EQ(corner.obj, nullptr);
    // A grid background always reports instance 0.
    EXPECT_EQ(corner.index, 0);
    EXPECT_EQ(corner.id, board.grid.select_range.select_first);
}

TEST_F(PickingTest, BackgroundReadsAsNothing) {
    test_board board;
    board.build(grids, boardShapes, 2, 2);
    begin_pick_pass(target);
    draw_grid_background(board.grid, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();
    // A 2 x 2 board is square and centred: the window's left edge is empty.
    gridinitiate* grid = &board.grid;
    object* obj = &board.diamond;
    int32_t index = 7;
    // Pixel column 2 at mid-height lies left of the square board. The out-arguments were set to
    // non-empty values beforehand to show that a miss clears all three, index 7 becoming 0.
    EXPECT_EQ(read_pick(target, 2.0f, kHeight / 2.0f, grid, obj, index), 0u);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(index, 0);
    // Outside the target reads as nothing instead of reading undefined memory.
    grid = &board.grid;
    // x = 805 is past the 800-pixel width.
    EXPECT_EQ(read_pick(target, kWidth + 5.0f, 10.0f, grid, obj, index), 0u);
    EXPECT_EQ(grid, nullptr);
    // Negative coordinates are outside as well.
    EXPECT_EQ(read_pick(target, -1.0f, 10.0f, grid, obj, index), 0u);
}

TEST_F(PickingTest, CursorCoordinatesAreTruncatedTowardsZero) {
    // A grid over the whole window: every pixel of the target holds its id.
    gridinitiate whole;
    whole.columns = 2;
    whole.rows = 2;
    // auto_fit 0 and fit_mode 0 keep the zoom and pan set below instead of fitting the lattice to
    // a region.
    whole.auto_fit = 0;
    whole.fit_mode = 0;
    register_gridselectcolorsub(grids, whole, 1);
    rebuild_grid(whole);
    // The zoom divides lattice offsets, so 0.2 scales the lattice five times and pushes it well
    // past the window.
    whole.zoom = 0.2f;  // the lattice reaches well past every edge
    whole.move_x = whole.move_y = 0.0f;
    begin_pick_pass(target);
    draw_grid_background(whole, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();
    const struct {
        float x, y;
        bool onGrid;
    } cases[] = {
        {-0.5f, 10.0f, true},  // just left of column 0 still reads column 0
        {10.0f, -0.9f, true},
        {kWidth - 0.5f, kHeight - 0.5f, true},
        {-1.0f, 10.0f, false},
        {10.0f, -1.5f, false},
        {kWidth + 0.0f, 10.0f, false},
    };
    for (const auto& c : cases) {
        gridinitiate* grid = nullptr;
        object* obj = nullptr;
        int32_t index = -1;
        // Only the grid is checked; the returned id is not used here.
        read_pick(target, c.x, c.y, grid, obj, index);
        EXPECT_EQ(grid, c.onGrid ? &whole : nullptr) << c.x << ", " << c.y;
    }
}

TEST_F(PickingTest, SeveralGridsAndTheirObjectsPickApart) {
    // Two grids side by side, each with an object on explicit cells.
    gridinitiate left, right;
    left.columns = right.columns = 10;
    left.rows = right.rows = 10;
    // The two regions leave a gap of 0.1 between them at the centre, so neither grid covers the
    // other.
    left.region_left = -1.0f;
    left.region_right = -0.05f;
    right.region_left = 0.05f;
    right.region_right = 1.0f;
    // Grid ids follow registration order: left gets 1 and right gets 2, as checked at the end.
    register_gridselectcolorsub(grids, left, 1);
    register_gridselectcolorsub(grids, right, 1);
    rebuild_grid(left);
    rebuild_grid(right);

    unit_square leftShape, rightShape;
    // Explicit cell lists give each instance's lattice point directly, in list order.
    const lattice_cell leftCells[3] = {{1, 1}, {5, 5}, {7, 2}};
    const lattice_cell rightCells[2] = {{2, 7}, {6, 3}};
    object buttons, tabs;
    leftShape.give_shape(buttons);
    rightShape.give_shape(tabs);
    buttons.grid = &left;
    buttons.cells = leftCells;
    buttons.cell_count = 3;
    tabs.grid = &right;
    tabs.cells = rightCells;
    tabs.cell_count = 2;
    // buttons take 101..110 and tabs 111..140: more ids than cells, and the extra ids are simply
    // unused.
    register_objectselectcolorsub(interfaceObjects, buttons, 10);
    register_objectselectcolorsub(interfaceObjects, tabs, 30);
    for (object* o : {&buttons, &tabs}) {
        // Both vertex arrays have to exist before the objects can be drawn.
        create_objectvao(*o);
        create_objectbordervao(*o);
    }

    begin_pick_pass(target);
    for (gridinitiate* g : {&left, &right}) draw_grid_background(*g, kDrawPickAll, 0, 0, 0, 0, 0);
    for (object* o : {&buttons, &tabs}) draw_object(*o, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();

    // The centre of each unit square is (cell + 0.5).
    for (int k = 0; k < 3; ++k) {
        // Picking at the square's centre avoids its edges, where rasterising could give the pixel
        // to a neighbour.
        const hover h = pick_at(lattice_to_pixel(left, leftCells[k].column + 0.5, leftCells[k].row + 0.5));
        EXPECT_EQ(h.grid, &left);
        EXPECT_EQ(h.obj, &buttons);
        EXPECT_EQ(h.index, k);
    }
    for (int k = 0; k < 2; ++k) {
        const hover h = pick_at(lattice_to_pixel(right, rightCells[k].column + 0.5, rightCells[k].row + 0.5));
        EXPECT_EQ(h.grid, &right);
        EXPECT_EQ(h.obj, &tabs);
        EXPECT_EQ(h.index, k);
    }
    // Grid backgrounds: their own id, no object, instance 0.
    for (gridinitiate* g : {&left, &right}) {
        // (3.5, 8.5) lies inside no cell of either list, so only the grid background is there.
        const hover h = pick_at(lattice_to_pixel(*g, 3.5, 8.5));
        EXPECT_EQ(h.grid, g);
        EXPECT_EQ(h.obj, nullptr);
        EXPECT_EQ(h.index, 0);
    }
    EXPECT_EQ(left.select_range.select_first, 1u);
    EXPECT_EQ(right.select_range.select_first, 2u);
    EXPECT_EQ(tabs.select_range.select_first, 111u);
}

TEST_F(PickingTest, RangeDrawPicksOnlyTheChosenInstances) {
    // A row of 60 unit squares; only elements 42..45 are clickable.
    gridinitiate strip;
    // 62 lattice columns leave room on both sides of the 60 squares placed from column 1.
    strip.columns = 62;
    strip.rows = 4;
    register_gridselectcolorsub(grids, strip, 1);
    rebuild_grid(strip);
    unit_square shape;
    object row;
    shape.give_shape(row);
    row.grid = &strip;
    // instance_cells is filled from these fields; the checks below read it back rather than
    // recompute the cells.
    row.instance_columns = 60;
    row.instance_rows = 1;
    row.first_column = 1;
    row.first_row = 1;
    row.column_stride = 1;
    // The interface block is fresh, so instance k gets id 101 + k.
    register_objectselectcolorsub(interfaceObjects, row, 70);
    create_objectvao(row);

    begin_pick_pass(target);
    draw_grid_background(strip, kDrawPickAll, 0, 0, 0, 0, 0);
    // Draws only the 4 instances from 42, that is 42..45; every other square leaves the grid's id
    // in place.
    draw_object(row, kDrawPickRange, 0, 42, 0, 4, 1);
    end_pick_pass();

    for (int k = 42; k <= 45; ++k) {
        const lattice_cell cell = row.instance_cells[k];
        const hover h = pick_at(lattice_to_pixel(strip, cell.column + 0.5, cell.row + 0.5));
        EXPECT_EQ(h.obj, &row) << "element " << k;
        EXPECT_EQ(h.index, k);
        EXPECT_EQ(h.id, 101u + k);
    }
    // The instances just outside the range (41, 46) and both ends of the row (0, 59).
    for (int k : {0, 41, 46, 59}) {
        const lattice_cell cell = row.instance_cells[k];
        const hover h = pick_at(lattice_to_pixel(strip, cell.column + 0.5, cell.row + 0.5));
        EXPECT_EQ(h.grid, &strip) << "element " << k << " is not drawn: the grid shows";
        EXPECT_EQ(h.obj, nullptr) << "element " << k;
    }
}

TEST_F(PickingTest, DrawModesSetTheShaderSwitches) {
    gridinitiate grid;
    grid.columns = grid.rows = 4;
    rebuild_grid(grid);
    // Read from the program the draw used: plain visible draws use the fill
    // program built without the pick and stain code, whose switches are
    // then off for good (they do not exist there).
    auto uniform = [](const char* name) {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        const GLint location = glGetUniformLocation(static_cast<GLuint>(program), name);
        if (location < 0) return 0;
        GLint value = -1;
        glGetUniformiv(static_cast<GLuint>(program), location, &value);
        return value;
    };
    const struct {
        int32_t mode;
        int singleormultiple, staincheck, selectcheck;
    } modes[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {2, 1, 1, 0}, {3, 0, 1, 0}, {4, 1, 0, 1}, {5, 0, 0, 1}};
    for (const auto& m : modes) {
        // The 3 is expected back as instanceid and the 4 as staininstanceid, the latter only for
        // modes 2 and up.
        draw_grid_background(grid, m.mode, 0, 3, 0, 2, 1, 0, 4, 0, 1, 2);
        EXPECT_EQ(uniform("singleormultiple"), m.singleormultiple) << "mode " << m.mode;
        EXPECT_EQ(uniform("staincheck"), m.staincheck) << "mode " << m.mode;
        EXPECT_EQ(uniform("selectcheck"), m.selectcheck) << "mode " << m.mode;
        EXPECT_EQ(uniform("instanceid"), 3);
        if (m.mode >= 2) {
            EXPECT_EQ(uniform("staininstanceid"), 4) << "mode " << m.mode;
        }
    }
    // Checks outside 0..3 and unknown modes leave the switches as they were.
    draw_grid_background(grid, 9, 0, 0, 0, 0, 7, 0, 0, 0, 0, 8);
    // The call above passed checks 7 and 8, which are out of range, so these keep the 1 and 2 that
    // the loop's calls passed.
    EXPECT_EQ(uniform("vertexinstancecheck"), 1);
    EXPECT_EQ(uniform("stainvertexinstancecheck"), 2);
    EXPECT_EQ(uniform("singleormultiple"), 0);
    EXPECT_EQ(uniform("selectcheck"), 0);
}

// 186 ids from 1101 run to 1286 and leave next_id at 1287. 1101 = 4 * 256 + 77, so the high byte 4
// and low byte 77 become red 4/255 and green 77/255.
TEST_F(PickingTest, IdReservationFillsRangesAndTables) {
    gridinitiate grid;
    object shapes;
    shapes.grid = &grid;
    init_select_allocator(boardShapes, 1101, 2100);
    register_gridselectcolorsub(grids, grid, 1);
    register_objectselectcolorsub(boardShapes, shapes, 186);
    const select_id_range& r = shapes.select_range;
    EXPECT_EQ(r.select_first, 1101u);
    EXPECT_EQ(r.select_last, 1286u);
    EXPECT_EQ(r.select_first_high, 1101u >> 8);
    EXPECT_EQ(r.select_first_low, 1101u & 255u);
    EXPECT_FLOAT_EQ(r.select_first_red, 4.0f / 255.0f);
    EXPECT_FLOAT_EQ(r.select_first_green, 77.0f / 255.0f);
    EXPECT_EQ(r.select_count, 186u);
    EXPECT_EQ(boardShapes.next_id, 1287u);
    // The tables map each id to its object, its instance (the last id 1286 is instance 185) and
    // its grid. The grid's own id 1 has a grid but no object.
    EXPECT_EQ(pick_object_table[1101], &shapes);
    EXPECT_EQ(pick_instance_table[1286], 185);
    EXPECT_EQ(pick_grid_table[1286], &grid);
    EXPECT_EQ(pick_object_table[1287], nullptr);
    EXPECT_EQ(pick_grid_table[1], &grid);
    EXPECT_EQ(pick_object_table[1], nullptr);
}

TEST_F(PickingTest, ExhaustedBlockAndMissingGridAreReported) {
    select_allocator small;
    // A block of three ids, 1..3.
    init_select_allocator(small, 1, 3);
    gridinitiate a, b;
    testing::internal::CaptureStdout();
    // Grid a takes 1 and 2 without complaint.
    register_gridselectcolorsub(small, a, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    // Only id 3 is left for two: the message is printed, yet the range is handed out and next_id
    // moves past the block to 5.
    register_gridselectcolorsub(small, b, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\aError:: getselectcolorsub() out of range");
    EXPECT_EQ(b.select_range.select_first, 3u);  // still handed out
    EXPECT_EQ(small.next_id, 5u);

    object loose;
    testing::internal::CaptureStdout();
    // An object without a grid takes no ids: next_id stays 5 and its count stays 0.
    register_objectselectcolorsub(small, loose, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "register_objectselectcolorsub():: object dont have gridinitiate pointer");
    EXPECT_EQ(small.next_id, 5u);
    EXPECT_EQ(loose.select_range.select_count, 0u);

    // Ids past the 16-bit tables are never entered.
    select_allocator top;
    // Ten ids from 65530 would run past 65535; only the six up to 65535 enter the tables, and
    // 65535 is the sixth, instance 5.
    init_select_allocator(top, 65530, 65535);
    gridinitiate wide;
    testing::internal::CaptureStdout();
    register_gridselectcolorsub(top, wide, 10);
    // The printed message is discarded; only the table entries matter here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(pick_grid_table[65535], &wide);
    EXPECT_EQ(pick_instance_table[65535], 5);
}

TEST_F(PickingTest, InstancesPastTheLastIdReadAsNothing) {
    // A block at the very top of the id space, overrun by an object: its
    // instances beyond id 65535 have no colour of their own and must not
    // show up as some other thing (65536 clamped to red 255 would be 65280).
    gridinitiate strip, victim;
    strip.columns = 12;
    strip.rows = 3;
    register_gridselectcolorsub(grids, strip, 1);
    rebuild_grid(strip);
    select_allocator low, top;
    // A one-id block at 65280 gives victim exactly the colour that a clamped 65536 would produce.
    init_select_allocator(low, 65280, 65280);
    register_gridselectcolorsub(low, victim, 1);
    init_select_allocator(top, 65530, 65535);

    unit_square shape;
    object row;
    shape.give_shape(row);
    row.grid = &strip;
    row.instance_columns = 10;
    row.instance_rows = 1;
    row.column_stride = 1;
    testing::internal::CaptureStdout();
    // Ten instances, but only ids 65530..65535 exist, so instances 6..9 have none.
    register_objectselectcolorsub(top, row, 10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\aError:: getselectcolorsub() out of range");
    create_objectvao(row);

    begin_pick_pass(target);
    draw_object(row, kDrawPickAll, 0, 0, 0, 0, 0);
    end_pick_pass();
    for (int k = 0; k < 10; ++k) {
        const lattice_cell cell = row.instance_cells[k];
        const hover h = pick_at(lattice_to_pixel(strip, cell.column + 0.5, cell.row + 0.5));
        // The first six instances own ids 65530..65535.
        if (k < 6) {
            EXPECT_EQ(h.id, 65530u + k) << "instance " << k;
            EXPECT_EQ(h.obj, &row);
            EXPECT_EQ(h.index, k);
        } else {
            // The rest read as empty, neither as victim nor as any grid; strip's background was
            // not drawn.
            EXPECT_EQ(h.id, 0u) << "instance " << k;
            EXPECT_EQ(h.grid, nullptr) << "instance " << k;
        }
    }
}

TEST_F(PickingTest, ObjectWithoutGridIsReportedByEveryOperation) {
    object loose;
    const struct {
        const char* message;
        // The capture-free lambdas convert to this function pointer type, so they sit in the table
        // beside the plain functions.
        void (*operation)(object&);
    } cases[] = {
        {"create_objectvao():: object dont have gridinitiate pointer", create_objectvao},
        {"create_objectbordervao():: object dont have gridinitiate pointer", create_objectbordervao},
        {"draw_object():: object dont have gridinitiate pointer",
         [](object& o) { draw_object(o, kDrawAll, 0, 0, 0, 0, 0); }},
        {"draw_objectborder():: object dont have gridinitiate pointer",
         [](object& o) { draw_objectborder(o, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1); }},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        c.operation(loose);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        // A failed operation creates no vertex array at all.
        EXPECT_EQ(loose.fill_vao, 0u);
        EXPECT_EQ(loose.border_vao, 0u);
    }
}

TEST_F(PickingTest, RecreatedTargetFollowsTheNewSize) {
    // Recreates the fixture's 800 x 600 target at 320 x 200 in place; TearDown then deletes the
    // new names.
    create_pick_target(target, 320, 200);
    EXPECT_EQ(target.width, 320.0f);
    begin_pick_pass(target);
    end_pick_pass();
    gridinitiate* grid = nullptr;
    object* obj = nullptr;
    int32_t index = 0;
    // A pixel inside the old size but outside the new one reads as nothing.
    EXPECT_EQ(read_pick(target, 500.0f, 100.0f, grid, obj, index), 0u);
    // Neither recreating the target nor the out-of-range read raises a GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
