// Grid layout, grid and object vertex arrays, and the board geometry.
#include "render/grid.h"

#include "engine/gamestate.h"

game_grid_layout gameGridLayout;

int32_t object_instance_count(const object& obj) {
    if (obj.cells) return obj.cell_count;
    return obj.instance_columns * obj.instance_rows;
}

void layout_grid(gridinitiate&) {}
void build_grid_background(gridinitiate&) {}
void build_grid_frame(gridinitiate&) {}
void build_grid_row_lines(gridinitiate&) {}
void build_grid_column_lines(gridinitiate&) {}
void rebuild_grid(gridinitiate&) {}
pixel_point lattice_to_pixel(const gridinitiate&, double, double) { return {}; }
void create_objectvao(object&) {}
void create_objectbordervao(object&) {}
void track_object_pixels(object&) {}
void rebuild_game_grid(GameState&) {}
void make_diamond_shape(shape_vertex (&)[kDiamondVertices], uint32_t (&)[kDiamondFillCount],
                        uint32_t (&)[kDiamondBorderCount], float) {}
void make_octagon_shape(shape_vertex (&)[kOctagonVertices], uint32_t (&)[kOctagonFillCount],
                        uint32_t (&)[kOctagonBorderCount], float) {}
