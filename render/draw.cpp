// Fill and line draws of grids and objects.
#include "render/draw.h"

void draw_grid_background(gridinitiate&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t, int32_t, int32_t) {}
void draw_object(object&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                 int32_t, int32_t, int32_t) {}
void draw_grid_frame(gridinitiate&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float,
                     float, float, float, float) {}
void draw_grid_row_lines(gridinitiate&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         float, float, float, float, float) {}
void draw_grid_column_lines(gridinitiate&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            float, float, float, float, float) {}
void draw_objectborder(object&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, float,
                       float, float, float) {}
void set_stain_colour(float, float, float, float) {}
void set_line_fade(int32_t, int32_t, int32_t, int32_t) {}
