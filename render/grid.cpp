// Grid layout, grid and object vertex arrays, and the board geometry.
//
// Vertex layout of background quads and object fills (12 floats, 48 bytes):
//   attribute 0: x, y, u, v      attribute 1: colour RGBA
//   attribute 2: alpha factor    attribute 3: select red, select green, shade
//   attribute 4 (fills only): per-instance lattice offset, divisor 1
// Frames, lines and object borders carry only attribute 0 = (x, y) and, for
// instanced ones, attribute 1 = per-instance offset.
#include "render/grid.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "engine/gamestate.h"
#include "render/text.h"
#include "render/window_state.h"

// Filled in by the interface before rebuild_game_grid runs; that function reads only region_left
// and board_scaled_font from it.
game_grid_layout gameGridLayout;

namespace {

// The board lattice: a diamond reaches kMargin from its centre, neighbouring
// diamonds are 2 * kSpacing apart and an octagon fills the space between four.
constexpr int kMargin = 3;
// With kMargin 3 and kSpacing 4, two diamonds on neighbouring lattice points 8 apart leave a gap
// of 2 columns between their tips. The octagon centred halfway between them uses that gap.
constexpr int kSpacing = 4;

// Twelve floats per fill vertex: x, y, u, v, RGBA, alpha factor, select red, select green, shade.
// This is the 48-byte stride that fill_attributes reads with.
constexpr int kFillFloats = 12;
constexpr GLsizei kFillStride = kFillFloats * sizeof(float);

// Columns and rows are stored as floats and truncated here, so 24.9 columns behaves as 24.
int column_count(const gridinitiate& grid) { return static_cast<int>(grid.columns); }
int row_count(const gridinitiate& grid) { return static_cast<int>(grid.rows); }

// Lattice x of column i. Points past the lattice (an instance placed outside
// its grid) continue the same spacing instead of reading past the array.
float lattice_x(const gridinitiate& grid, int i) {
    // positions holds max(columns, rows) entries, shared by x and y. An index is read from the
    // array only when it is also below that axis's own count.
    if (i >= 0 && i < static_cast<int>(grid.positions.size()) && i < column_count(grid))
        return grid.positions[i].x;
    const float hw = grid.grid_width / 2.0f;
    // Same formula as layout_grid. For example, with column_step 0.5, grid_width 4 and origin_x 0,
    // column 10 gives 10 * 0.5 - 2 = 3, continuing past the last stored point.
    return i * grid.column_step - hw - hw * grid.origin_x;
}

float lattice_y(const gridinitiate& grid, int j) {
    if (j >= 0 && j < static_cast<int>(grid.positions.size()) && j < row_count(grid))
        return grid.positions[j].y;
    // Rows use row_step, which layout_grid always sets to 1, so row j lies j lattice units above
    // the bottom row.
    const float hh = grid.grid_height / 2.0f;
    return j * grid.row_step - hh - hh * grid.origin_y;
}

// Column and row of the last lattice point (0 for an empty lattice).
int last_column(const gridinitiate& grid) { return std::max(column_count(grid), 1) - 1; }
// Clamping the count to at least 1 keeps the last index at 0 for an empty lattice, so callers
// never ask for index -1.
int last_row(const gridinitiate& grid) { return std::max(row_count(grid), 1) - 1; }

void delete_vao(uint32_t& vao) {
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = 0;
}

// Raised by every upload_buffer call, including zero-byte uploads, never by upload_indices
// returning 0.
uint32_t geometryGeneration = 0;

GLuint upload_buffer(GLenum target, const void* data, size_t bytes) {
    ++geometryGeneration;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    // GL_STATIC_DRAW: buffers are written once per build and replaced, never updated in place.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return buffer;
}

void float_attribute(GLuint index, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Attributes 0-3 of the fill layout from the bound array buffer.
void fill_attributes() {
    float_attribute(0, 4, kFillStride, 0);
    float_attribute(1, 4, kFillStride, 4 * sizeof(float));
    float_attribute(2, 1, kFillStride, 8 * sizeof(float));
    float_attribute(3, 3, kFillStride, 9 * sizeof(float));
}

// A vertex array of one line (two points) drawn once per instance offset.
uint32_t build_instanced_line(const float (&line)[4], const std::vector<float>& offsets) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    GLuint vertexBuffer = upload_buffer(GL_ARRAY_BUFFER, line, sizeof line);
    // Attribute 0 holds the two line end points as (x, y) pairs.
    float_attribute(0, 2, 2 * sizeof(float), 0);
    GLuint instanceBuffer =
        upload_buffer(GL_ARRAY_BUFFER, offsets.data(), offsets.size() * sizeof(float));
    float_attribute(1, 2, 2 * sizeof(float), 0);
    // Divisor 1 advances the offset once per instance, so instance k draws the same two points
    // shifted by offset pair k.
    glVertexAttribDivisor(1, 1);
    // Unbind the vertex array before deleting: a buffer deleted while its
    // vertex array is bound would be detached from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &instanceBuffer);
    return vao;
}

// Instance offsets and lattice points of an object, in instance order.
void instance_layout(const object& obj, std::vector<float>& offsets,
                     std::vector<lattice_cell>& points) {
    const gridinitiate& grid = *obj.grid;
    offsets.clear();
    points.clear();
    // An explicit cells list takes precedence over the column/row pattern, even if cell_count is
    // zero or negative, which then yields no instances.
    if (obj.cells) {
        for (int32_t k = 0; k < obj.cell_count; ++k) points.push_back(obj.cells[k]);
    } else {
        // Rows are the outer loop, so pattern instance k sits at column k % instance_columns and
        // row k / instance_columns. Counts of zero or less produce no points, matching
        // object_instance_count.
        for (int32_t r = 0; r < obj.instance_rows; ++r)
            for (int32_t c = 0; c < obj.instance_columns; ++c)
                points.push_back({obj.first_column + c * obj.column_stride,
                                  obj.first_row + r * obj.row_stride});
    }
    offsets.reserve(points.size() * 2);
    for (const lattice_cell& p : points) {
        // Offsets are absolute lattice positions of each point, not steps from the first instance.
        // Points outside the grid go through the lattice_x fallback.
        offsets.push_back(lattice_x(grid, p.column));
        offsets.push_back(lattice_y(grid, p.row));
    }
}

// Element buffer of `count` indices, or nothing when the list is missing.
GLuint upload_indices(const uint32_t* indices, int32_t count) {
    // A zero return leaves no element buffer bound, so the vertex array has no index list.
    if (!indices || count <= 0) return 0;
    return upload_buffer(GL_ELEMENT_ARRAY_BUFFER, indices, count * sizeof(uint32_t));
}

void compute_texcoords(object& obj) {
    // Starting the bounds at 0 keeps the origin inside the box, so a shape lying wholly to one
    // side of its centre still maps relative to (0, 0).
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    for (uint32_t i = 0; i < obj.vertex_count; ++i) {
        xmin = std::min(xmin, obj.vertices[i].x);
        xmax = std::max(xmax, obj.vertices[i].x);
        ymin = std::min(ymin, obj.vertices[i].y);
        ymax = std::max(ymax, obj.vertices[i].y);
    }
    const float xscale = static_cast<float>(1.0 / static_cast<double>(xmax - xmin));
    const float yscale = static_cast<float>(1.0 / static_cast<double>(ymax - ymin));
    for (uint32_t i = 0; i < obj.vertex_count; ++i) {
        obj.vertices[i].u = (obj.vertices[i].x - xmin) * xscale;
        // v is flipped so the top of the box gets v = 0. For the unit diamond (x and y in -3..3,
        // scale 1/6), vertex (0, 3) gets u = 0.5 and v = 0.
        obj.vertices[i].v = 1.0f - (obj.vertices[i].y - ymin) * yscale;
    }
}

void set_vertex(shape_vertex& v, float x, float y, const float (&colour)[4], float shade) {
    // Resetting to the defaults first clears u, v and the spare floats left over from any earlier
    // use of the slot.
    v = shape_vertex{};
    v.x = x;
    v.y = y;
    v.alpha = 1.0f;
    v.r = colour[0];
    v.g = colour[1];
    v.b = colour[2];
    v.a = colour[3];
    v.shade = shade;
}

// Unbinds an object's freshly built vertex array, then lets go of its
// buffers: the vertex array keeps them alive, and deleting them while it is
// still bound would detach them.
void finish_object_vao(GLuint vertexBuffer, GLuint instanceBuffer, GLuint elementBuffer) {
    // Unbinding the vertex array first matters: unbinding GL_ELEMENT_ARRAY_BUFFER while it was
    // still bound would remove the index list from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &instanceBuffer);
    if (elementBuffer) glDeleteBuffers(1, &elementBuffer);
}

}  // namespace

int32_t object_instance_count(const object& obj) {
    // Negative counts read as zero instances. This is the same count instance_layout produces for
    // either source.
    if (obj.cells) return std::max(obj.cell_count, 0);
    if (obj.instance_columns <= 0 || obj.instance_rows <= 0) return 0;
    return obj.instance_columns * obj.instance_rows;
}

void layout_grid(gridinitiate& grid) {
    const int nc = column_count(grid);
    const int nr = row_count(grid);
    const float w = windowWidth;
    const float h = windowHeight;
    // The array is rebuilt from defaults, so stale entries from a larger earlier lattice are
    // dropped.
    grid.positions.assign(static_cast<size_t>(std::max({nc, nr, 1})), lattice_position{});

    grid.region_centre_x = (grid.region_right + grid.region_left) * 0.5f;
    grid.region_centre_y = (grid.region_bottom + grid.region_top) * 0.5f;
    grid.region_width = grid.region_right - grid.region_left;
    grid.region_height = grid.region_top - grid.region_bottom;

    if (grid.auto_fit) {
        // Height fit unless the lattice is relatively wider than the region.
        const float latticeShape = static_cast<float>(nc - 1) / static_cast<float>(nr - 1);
        const float regionShape =
            (w / h) * grid.region_width / grid.cell_aspect / grid.region_height;
        grid.fit_mode = latticeShape <= regionShape ? 2 : 1;
    }

    grid.row_step = 1.0f;
    // Scaled by h/w so one column step covers cell_aspect times the pixels of one row step. With
    // cell_aspect 1 the cells are square on screen.
    grid.column_step = (h / w) * grid.cell_aspect;
    grid.grid_width = static_cast<float>(nc - 1) * grid.column_step;
    grid.grid_height = static_cast<float>(nr - 1);

    const float hw = grid.grid_width / 2.0f;
    const float hh = grid.grid_height / 2.0f;
    // origin_x 0 centres the columns on x = 0. With -1 they run from 0 to grid_width, and with 1
    // from -grid_width to 0. Rows follow origin_y the same way.
    for (int i = 0; i < nc; ++i) grid.positions[i].x = i * grid.column_step - hw - hw * grid.origin_x;
    for (int j = 0; j < nr; ++j) grid.positions[j].y = j * grid.row_step - hh - hh * grid.origin_y;

    grid.mid_x = (lattice_x(grid, last_column(grid)) + lattice_x(grid, 0)) / 2.0f;
    grid.mid_y = (lattice_y(grid, last_row(grid)) + lattice_y(grid, 0)) / 2.0f;

    // The anchor point on the lattice: anchor_x -1 picks the left edge, 0 the middle and 1 the
    // right edge. rx and ry pick the matching point of the region.
    const float ax = grid.grid_width * grid.anchor_x * 0.5f + grid.mid_x;
    const float ay = grid.grid_height * grid.anchor_y * 0.5f + grid.mid_y;
    const float rx = grid.region_width * 0.5f * grid.anchor_x + grid.region_centre_x;
    const float ry = grid.region_height * 0.5f * grid.anchor_y + grid.region_centre_y;
    const float dx = rx - ax;
    const float dy = ry - ay;

    grid.zoom_width_fit = grid.grid_width / grid.region_width;
    // Solving ax / zoom + move_x = rx gives move_x = rx - ax / zoom, which is what ax - ax / zoom
    // + dx expands to. The anchor therefore lands exactly on the region's anchor.
    grid.move_width_fit_x = ax - ax / grid.zoom_width_fit + dx;
    grid.move_width_fit_y = ay - ay / grid.zoom_width_fit + dy;
    grid.zoom_height_fit = grid.grid_height / grid.region_height;
    grid.move_height_fit_x = ax - ax / grid.zoom_height_fit + dx;
    grid.move_height_fit_y = ay - ay / grid.zoom_height_fit + dy;

    // A fit_mode other than 1 or 2 keeps the current move and zoom. Only the fit values are
    // refreshed, for later use.
    if (grid.fit_mode == 1) {
        grid.move_x = grid.move_width_fit_x;
        grid.move_y = grid.move_width_fit_y;
        grid.zoom = grid.zoom_width_fit;
    } else if (grid.fit_mode == 2) {
        grid.move_x = grid.move_height_fit_x;
        grid.move_y = grid.move_height_fit_y;
        grid.zoom = grid.zoom_height_fit;
    }
    // Stored after the fit so panning and zooming can work from the same point the fit used.
    grid.anchor_point_x = ax;
    grid.anchor_point_y = ay;
}

void build_grid_background(gridinitiate& grid) {
    delete_vao(grid.background_vao);
    const float left = lattice_x(grid, 0), right = lattice_x(grid, last_column(grid));
    const float bottom = lattice_y(grid, 0), top = lattice_y(grid, last_row(grid));
    // Corner order and uv match the corner_colour, corner_alpha and corner_shade indices:
    // top-left, bottom-left, bottom-right, top-right.
    const float corner[4][4] = {{left, top, 0.0f, 0.0f},
                                {left, bottom, 0.0f, 1.0f},
                                {right, bottom, 1.0f, 1.0f},
                                {right, top, 1.0f, 0.0f}};
    float data[4][kFillFloats];
    for (int k = 0; k < 4; ++k) {
        float* v = data[k];
        for (int i = 0; i < 4; ++i) v[i] = corner[k][i];
        for (int i = 0; i < 4; ++i) v[4 + i] = grid.corner_colour[k][i];
        v[8] = grid.corner_alpha[k];
        // Pick ids are baked in at build time. Changing select_range later has no effect until the
        // background is rebuilt.
        v[9] = grid.select_range.select_first_red;
        v[10] = grid.select_range.select_first_green;
        v[11] = grid.corner_shade[k];
    }
    glGenVertexArrays(1, &grid.background_vao);
    glBindVertexArray(grid.background_vao);
    GLuint buffer = upload_buffer(GL_ARRAY_BUFFER, data, sizeof data);
    fill_attributes();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The vertex array keeps the buffer alive after this delete, as in build_instanced_line.
    glDeleteBuffers(1, &buffer);
}

void build_grid_frame(gridinitiate& grid) {
    delete_vao(grid.frame_vao);
    const float left = lattice_x(grid, 0), right = lattice_x(grid, last_column(grid));
    const float bottom = lattice_y(grid, 0), top = lattice_y(grid, last_row(grid));
    // Four corner points in the same order as the background quad, with positions only and no
    // per-instance data.
    const float data[8] = {left, top, left, bottom, right, bottom, right, top};
    glGenVertexArrays(1, &grid.frame_vao);
    glBindVertexArray(grid.frame_vao);
    GLuint buffer = upload_buffer(GL_ARRAY_BUFFER, data, sizeof data);
    float_attribute(0, 2, 2 * sizeof(float), 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}

void build_grid_row_lines(gridinitiate& grid) {
    delete_vao(grid.row_lines_vao);
    // One line along the bottom row from the first to the last column. Each instance lifts it by j
    // rows; with 3 rows the offsets are y = 0, 1 and 2.
    const float line[4] = {lattice_x(grid, 0), lattice_y(grid, 0),
                           lattice_x(grid, last_column(grid)), lattice_y(grid, 0)};
    std::vector<float> offsets;
    for (int j = 0; j < row_count(grid); ++j) {
        offsets.push_back(0.0f);
        offsets.push_back(j * grid.row_step);
    }
    grid.row_lines_vao = build_instanced_line(line, offsets);
}

void build_grid_column_lines(gridinitiate& grid) {
    delete_vao(grid.column_lines_vao);
    // One line up the first column. Each instance shifts it right by i column steps, giving one
    // line per column.
    const float line[4] = {lattice_x(grid, 0), lattice_y(grid, 0), lattice_x(grid, 0),
                           lattice_y(grid, last_row(grid))};
    std::vector<float> offsets;
    for (int i = 0; i < column_count(grid); ++i) {
        offsets.push_back(i * grid.column_step);
        offsets.push_back(0.0f);
    }
    grid.column_lines_vao = build_instanced_line(line, offsets);
}

void rebuild_grid(gridinitiate& grid) {
    // Layout comes first because every build reads positions and the steps it derives.
    layout_grid(grid);
    build_grid_background(grid);
    build_grid_frame(grid);
    build_grid_row_lines(grid);
    build_grid_column_lines(grid);
}

int32_t truncate_to_pixel(double value) {
    // Written as a negated comparison so NaN, which fails every comparison, is also sent to
    // -kPixelLimit. Values in range are cast, truncating toward zero.
    if (!(value > -kPixelLimit)) return static_cast<int32_t>(-kPixelLimit);  // also NaN
    if (value > kPixelLimit) return static_cast<int32_t>(kPixelLimit);
    return static_cast<int32_t>(value);
}

pixel_point lattice_to_pixel(const gridinitiate& grid, double column, double row) {
    const double x0 = grid.positions.empty() ? 0.0 : grid.positions[0].x;
    const double y0 = grid.positions.empty() ? 0.0 : grid.positions[0].y;
    // For a whole column this equals lattice_x. The NDC value is then mapped to pixels by (ndc +
    // 1) / 2 * width. For example, NDC 0 in an 800-pixel window gives 400 - 0.499, which truncates
    // to 399.
    const double px = ((grid.column_step * column + x0) / grid.zoom + grid.move_x + 1.0) * 0.5 *
                          windowWidth - 0.499;
    const double py = ((grid.row_step * row + y0) / grid.zoom + grid.move_y + 1.0) * 0.5 *
                          windowHeight - 0.499;
    return {truncate_to_pixel(px), truncate_to_pixel(py)};
}

void create_objectvao(object& obj) {
    if (!obj.grid) {
        // Returns without touching the vertex array, so an object without a grid keeps whatever
        // fill_vao it had.
        std::printf("create_objectvao():: object dont have gridinitiate pointer");
        std::fflush(stdout);
        return;
    }
    const gridinitiate& grid = *obj.grid;
    const uint32_t vertexCount = obj.vertices ? obj.vertex_count : 0;
    // Texture coordinates are rewritten in the caller's vertex array itself, before the copy below
    // reads them.
    if (obj.auto_texcoords == 1 && vertexCount > 0) compute_texcoords(obj);

    std::vector<float> data;
    data.reserve(vertexCount * kFillFloats);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const shape_vertex& s = obj.vertices[i];
        // Shape coordinates are in lattice units and are scaled by the grid's steps here. The
        // object must therefore be rebuilt after every layout that changes column_step.
        const float v[kFillFloats] = {s.x * grid.column_step, s.y * grid.row_step, s.u, s.v,
                                      s.r, s.g, s.b, s.a, s.alpha,
                                      obj.select_range.select_first_red,
                                      obj.select_range.select_first_green, s.shade};
        data.insert(data.end(), v, v + kFillFloats);
    }
    std::vector<float> offsets;
    std::vector<lattice_cell> points;
    instance_layout(obj, offsets, points);
    // Only the fill build records instance_cells; the border build computes the same points but
    // discards them.
    obj.instance_cells = points;

    delete_vao(obj.fill_vao);
    glGenVertexArrays(1, &obj.fill_vao);
    glBindVertexArray(obj.fill_vao);
    GLuint vertexBuffer = upload_buffer(GL_ARRAY_BUFFER, data.data(), data.size() * sizeof(float));
    fill_attributes();
    GLuint instanceBuffer =
        upload_buffer(GL_ARRAY_BUFFER, offsets.data(), offsets.size() * sizeof(float));
    // Attribute 4 carries the per-instance offset. The divisor makes every vertex of instance k
    // use offset pair k.
    float_attribute(4, 2, 2 * sizeof(float), 0);
    glVertexAttribDivisor(4, 1);
    // The element buffer is bound while the vertex array is bound, so the array records it as its
    // index list.
    GLuint elementBuffer = obj.fill_indexed ? upload_indices(obj.fill_indices, obj.fill_count) : 0;
    finish_object_vao(vertexBuffer, instanceBuffer, elementBuffer);
}

void create_objectbordervao(object& obj) {
    if (!obj.grid) {
        std::printf("create_objectbordervao():: object dont have gridinitiate pointer");
        std::fflush(stdout);
        return;
    }
    const gridinitiate& grid = *obj.grid;
    // Borders carry only positions. There are no texture coordinates, colours or pick ids, so
    // compute_texcoords is not needed here.
    const uint32_t vertexCount = obj.vertices ? obj.vertex_count : 0;
    std::vector<float> data;
    data.reserve(vertexCount * 2);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        data.push_back(obj.vertices[i].x * grid.column_step);
        data.push_back(obj.vertices[i].y * grid.row_step);
    }
    std::vector<float> offsets;
    std::vector<lattice_cell> points;
    instance_layout(obj, offsets, points);

    delete_vao(obj.border_vao);
    glGenVertexArrays(1, &obj.border_vao);
    glBindVertexArray(obj.border_vao);
    GLuint vertexBuffer = upload_buffer(GL_ARRAY_BUFFER, data.data(), data.size() * sizeof(float));
    float_attribute(0, 2, 2 * sizeof(float), 0);
    GLuint instanceBuffer =
        upload_buffer(GL_ARRAY_BUFFER, offsets.data(), offsets.size() * sizeof(float));
    float_attribute(1, 2, 2 * sizeof(float), 0);
    // Borders put the instance offset on attribute 1, not 4, matching the two-attribute line
    // layout of the grid lines.
    glVertexAttribDivisor(1, 1);
    GLuint elementBuffer =
        obj.border_indexed ? upload_indices(obj.border_indices, obj.border_count) : 0;
    finish_object_vao(vertexBuffer, instanceBuffer, elementBuffer);
}

void track_object_pixels(object& obj) {
    if (!obj.grid) return;
    // extent_left and extent_right are fractional columns. Row 0 is passed only because the y
    // result is unused.
    obj.pixel_left = static_cast<float>(lattice_to_pixel(*obj.grid, obj.extent_left, 0.0).x);
    obj.pixel_right = static_cast<float>(lattice_to_pixel(*obj.grid, obj.extent_right, 0.0).x);
    // Measured in whole pixels, since both ends are truncated first.
    obj.pixel_width = obj.pixel_right - obj.pixel_left;
}

void rebuild_game_grid(GameState& puzzle) {
    if (!puzzle.gameGrid || !puzzle.diamondGrid || !puzzle.octagonGrid) return;
    gridinitiate& grid = *puzzle.gameGrid;
    object& diamond = *puzzle.diamondGrid;
    object& octagon = *puzzle.octagonGrid;
    const int n = puzzle.width;
    const int m = puzzle.height;

    // For width 3: ((2 * 4 + 3) * 2 + 3) = 25 columns. That leaves diamonds at columns 4, 12 and
    // 20 (each reaching 3 either side) and one spare column at each edge.
    grid.columns = static_cast<float>(((n - 1) * kSpacing + kMargin) * 2 + 3);
    grid.rows = static_cast<float>(((m - 1) * kSpacing + kMargin) * 2 + 3);
    grid.region_left = gameGridLayout.region_left;
    if (gameGridLayout.board_scaled_font)
        gameGridLayout.board_scaled_font->relative_size = (grid.columns + grid.rows) / 3.0f;

    diamond.instance_columns = n;
    diamond.instance_rows = m;
    diamond.first_column = diamond.first_row = kMargin + 1;
    diamond.column_stride = diamond.row_stride = 2 * kSpacing;
    // One octagon fits between each pair of neighbouring diamonds, so width 1 yields no octagons.
    octagon.instance_columns = std::max(n - 1, 0);
    octagon.instance_rows = std::max(m - 1, 0);
    // Offset by kSpacing, the octagons sit at columns 8, 16 and so on, halfway between diamond
    // centres.
    octagon.first_column = octagon.first_row = kMargin + 1 + kSpacing;
    octagon.column_stride = octagon.row_stride = 2 * kSpacing;

    // The grid is rebuilt before the objects because their vertex data is scaled by its new steps.
    rebuild_grid(grid);
    for (object* shape : {&diamond, &octagon}) {
        create_objectvao(*shape);
        create_objectbordervao(*shape);
        if (shape->track_pixels != 0.0f) track_object_pixels(*shape);
    }
}

void make_diamond_shape(shape_vertex (&vertices)[kDiamondVertices],
                        uint32_t (&fill)[kDiamondFillCount],
                        uint32_t (&border)[kDiamondBorderCount], float scale) {
    const float m = kMargin * scale;
    const float warm[4] = {1.0f, 1.0f, 0.7f, 0.4f};
    const float cool[4] = {0.7f, 1.0f, 1.0f, 0.4f};
    // Vertex 0 is the fan centre with shade 1. The four tips have shade 0, with warm colour at top
    // and bottom and cool colour at left and right.
    set_vertex(vertices[0], 0.0f, 0.0f, warm, 1.0f);
    set_vertex(vertices[1], 0.0f, m, warm, 0.0f);
    set_vertex(vertices[2], -m, 0.0f, cool, 0.0f);
    set_vertex(vertices[3], 0.0f, -m, warm, 0.0f);
    set_vertex(vertices[4], m, 0.0f, cool, 0.0f);
    // The fan ends on vertex 1 again to close the last triangle between tips 4 and 1.
    const uint32_t fillOrder[kDiamondFillCount] = {0, 1, 2, 3, 4, 1};
    const uint32_t borderOrder[kDiamondBorderCount] = {1, 2, 3, 4};
    std::copy(fillOrder, fillOrder + kDiamondFillCount, fill);
    std::copy(borderOrder, borderOrder + kDiamondBorderCount, border);
}

void make_octagon_shape(shape_vertex (&vertices)[kOctagonVertices],
                        uint32_t (&fill)[kOctagonFillCount],
                        uint32_t (&border)[kOctagonBorderCount], float scale) {
    const float m = kMargin * scale;
    const float s = kSpacing * scale;
    const float centre[4] = {0.8f, 1.0f, 1.0f, 0.6f};
    const float rim[4] = {1.0f, 1.0f, 0.8f, 0.8f};
    // With scale 1 these are (-1, 4), (-4, 1), (-4, -1), (-1, -4), (1, -4), (4, -1), (4, 1), (1,
    // 4), running counter-clockwise. Each diagonal edge coincides with an edge of the diamond
    // centred at (+-4, +-4).
    const float rimPoints[8][2] = {{m - s, s},  {-s, s - m}, {-s, m - s}, {m - s, -s},
                                   {s - m, -s}, {s, m - s},  {s, s - m},  {s - m, s}};
    set_vertex(vertices[0], 0.0f, 0.0f, centre, 1.0f);
    for (int i = 0; i < 8; ++i) set_vertex(vertices[i + 1], rimPoints[i][0], rimPoints[i][1], rim, 0.0f);
    for (uint32_t i = 0; i < 9; ++i) fill[i] = i;
    // Index 9 returns to the first rim vertex, closing the fan's eighth triangle.
    fill[9] = 1;
    for (uint32_t i = 0; i < 8; ++i) border[i] = i + 1;
}

// Compare the value seen at draw time against a later one; any difference means some grid or
// object buffer was replaced in between.
uint32_t geometry_generation() { return geometryGeneration; }
