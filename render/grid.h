// Grids and instanced objects: the two records everything on screen except
// free text is drawn from, their placement mathematics, their vertex arrays
// and the board geometry of diamonds and octagons.
//
// A grid is an invisible lattice of columns x rows points fitted into a
// window region. Every vertex shader of the grid family places a lattice
// position p at NDC = p / zoom + (move_x, move_y).
#pragma once

#include <cstdint>
#include <vector>

struct GameState;
struct GridEntry;
struct font;

// The pick ids reserved for one grid or object (see pick.h). The first red
// and green are baked into vertex attribute 3, so a thing is registered
// before its buffers are built.
struct select_id_range {
    uint32_t select_first = 0;
    uint32_t select_last = 0;
    uint32_t select_first_high = 0;
    uint32_t select_first_low = 0;
    uint32_t select_last_high = 0;
    uint32_t select_last_low = 0;
    float select_first_red = 0.0f;    // high byte / 255
    float select_first_green = 0.0f;  // low byte / 255
    float select_last_red = 0.0f;
    float select_last_green = 0.0f;
    uint32_t select_count = 0;
};

struct lattice_position {
    float x = 0.0f;  // lattice x of column i
    float y = 0.0f;  // lattice y of row i
};

struct lattice_cell {
    int32_t column = 0;
    int32_t row = 0;
};

// A window pixel (origin bottom-left), also the pen end point of the text
// drawer.
struct pixel_point {
    int32_t x = 0;
    int32_t y = 0;
};

// Pixel coordinate truncated towards zero and held within +-2^24: a point of
// a degenerate or wildly zoomed view lies far off screen on its own side
// instead of wrapping round, and text arithmetic on it cannot overflow. NaN
// lands far off screen too.
constexpr double kPixelLimit = 16777216.0;
int32_t truncate_to_pixel(double value);

// Counts the vertex data uploaded for grids and objects: it changes with
// every rebuilt shape, lattice or board, so what was drawn from the old
// geometry is known to be stale.
uint32_t geometry_generation();

struct gridinitiate {
    char name[100] = "grid name";
    int32_t id = -1;
    float columns = 100.0f;  // used truncated
    float rows = 100.0f;
    float cell_aspect = 1.0f;  // 1: square cells in pixels, W/H: square in NDC
    float region_left = -1.0f, region_bottom = -1.0f;
    float region_right = 1.0f, region_top = 1.0f;
    float anchor_x = 0.0f, anchor_y = 0.0f;  // -1 left/bottom, 0 centre, 1 right/top
    float origin_x = 0.0f, origin_y = 0.0f;
    // Derived by layout_grid.
    float grid_width = 0.0f, grid_height = 0.0f;
    float region_width = 0.0f, region_height = 0.0f;
    float region_centre_x = 0.0f, region_centre_y = 0.0f;
    float mid_x = 0.0f, mid_y = 0.0f;
    float column_step = 0.0f;
    float row_step = 1.0f;
    float anchor_point_x = 0.0f, anchor_point_y = 0.0f;
    // View, changed by panning and wheel zoom.
    int32_t pannable = 1;
    float pan_speed_x = 1.0f, pan_speed_y = 1.0f;
    int32_t zoomable = 1;
    float move_x = 0.0f, move_y = 0.0f;
    float zoom = 1.0f;
    float previous_zoom = 1.0f;
    float zoom_width_fit = 1.0f;
    float move_width_fit_x = 0.0f, move_width_fit_y = 0.0f;
    float zoom_height_fit = 1.0f;
    float move_height_fit_x = 0.0f, move_height_fit_y = 0.0f;
    int32_t fit_mode = 0;  // 1 width fit, 2 height fit, else layout keeps the view
    int32_t auto_fit = 1;  // 1: layout chooses fit_mode
    // max(columns, rows) entries, replaced by every layout.
    std::vector<lattice_position> positions;
    uint32_t frame_vao = 0;
    uint32_t row_lines_vao = 0;
    uint32_t column_lines_vao = 0;
    uint32_t background_vao = 0;
    uint32_t texture = 0;
    select_id_range select_range;
    // Quad corners: 0 top-left (uv 0,0), 1 bottom-left (0,1),
    // 2 bottom-right (1,1), 3 top-right (1,0).
    float corner_shade[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    float corner_colour[4][4] = {{1.0f, 1.0f, 0.0f, 0.5f},
                                 {0.8f, 1.0f, 0.8f, 0.5f},
                                 {1.0f, 1.0f, 0.0f, 0.5f},
                                 {0.8f, 1.0f, 0.8f, 0.5f}};
    float corner_alpha[4] = {0.4f, 0.4f, 0.4f, 0.4f};
};

// One vertex of an object's shape, 16 floats. x and y are in lattice units
// (scaled by the grid's column_step and row_step when uploaded).
struct shape_vertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    float alpha = 1.0f;
    float spare1[3] = {0.0f, 0.0f, 0.0f};
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float shade = 1.0f;
    float spare2[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(shape_vertex) == 16 * sizeof(float), "a shape vertex is 16 floats");

struct object {
    char name[100] = "object name";
    int32_t object_id = -1;
    uint32_t vertex_count = 3;
    int32_t fill_primitive = 6;    // GL_TRIANGLE_FAN
    int32_t border_primitive = 2;  // GL_LINE_LOOP
    int32_t fill_indexed = 1;
    int32_t border_indexed = 1;
    int32_t fill_count = 0;
    int32_t border_count = 0;
    const uint32_t* fill_indices = nullptr;    // not owned
    const uint32_t* border_indices = nullptr;  // not owned
    gridinitiate* grid = nullptr;
    shape_vertex* vertices = nullptr;  // not owned; u, v rewritten by auto_texcoords
    float track_pixels = 0.0f;
    float pixel_left = 0.0f, pixel_right = 0.0f, pixel_width = 0.0f;
    float extent_left = 0.0f, extent_right = 0.0f;
    // Editable-text binding, read only by the interface.
    int32_t text_kind = 0;
    int32_t text_max_length = 510;
    const int32_t* allowed_chars = nullptr;  // 256 flags, e.g. a font's `wanted`
    GridEntry* entries = nullptr;            // one per instance
    int32_t cell_count = 0;
    const lattice_cell* cells = nullptr;  // not owned; explicit instance points
    std::vector<lattice_cell> instance_cells;  // lattice point of every instance
    int32_t instance_columns = 2, instance_rows = 2;
    int32_t first_column = 1, first_row = 1;
    int32_t column_stride = 3, row_stride = 3;
    uint32_t fill_vao = 0;
    uint32_t border_vao = 0;
    uint32_t texture = 0;
    select_id_range select_range;
    int32_t auto_texcoords = 1;
};

// Number of instances an object draws: cell_count with cells, else the pattern.
int32_t object_instance_count(const object& obj);

// Grid operations.
void layout_grid(gridinitiate& grid);
void build_grid_background(gridinitiate& grid);
void build_grid_frame(gridinitiate& grid);
void build_grid_row_lines(gridinitiate& grid);
void build_grid_column_lines(gridinitiate& grid);
void rebuild_grid(gridinitiate& grid);  // layout and all four builds

// Window pixel of a lattice point in fractional columns and rows.
pixel_point lattice_to_pixel(const gridinitiate& grid, double column, double row);

// Object operations. Rebuild an object after its grid, never before.
void create_objectvao(object& obj);
void create_objectbordervao(object& obj);
void track_object_pixels(object& obj);

// What the board rebuild takes from the interface: the left edge of the
// board's region (the NDC x of the right edge of the options column or the
// campaign information panel when the board sits beside one, else -1) and
// the font that scales with the whole board (the level tick drawn over it),
// whose relative_size follows the board's size.
struct game_grid_layout {
    float region_left = -1.0f;
    font* board_scaled_font = nullptr;
};
extern game_grid_layout gameGridLayout;

// Resizes the game grid and its diamond and octagon objects (puzzle.gameGrid,
// puzzle.diamondGrid, puzzle.octagonGrid) to the puzzle's width x height and
// rebuilds them. Does nothing when the links are not set.
void rebuild_game_grid(GameState& puzzle);

// The board shapes in lattice units, every coordinate multiplied by `scale`,
// with the board's vertex colours, alpha 1 and shade 1 at the centre.
// Filled as a fan around vertex 0, bordered as a loop.
constexpr int kDiamondVertices = 5, kDiamondFillCount = 6, kDiamondBorderCount = 4;
constexpr int kOctagonVertices = 9, kOctagonFillCount = 10, kOctagonBorderCount = 8;
void make_diamond_shape(shape_vertex (&vertices)[kDiamondVertices],
                        uint32_t (&fill)[kDiamondFillCount],
                        uint32_t (&border)[kDiamondBorderCount], float scale = 1.0f);
void make_octagon_shape(shape_vertex (&vertices)[kOctagonVertices],
                        uint32_t (&fill)[kOctagonFillCount],
                        uint32_t (&border)[kOctagonBorderCount], float scale = 1.0f);
