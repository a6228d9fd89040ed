// Drawing the vertex arrays of grids and objects with gridProgram (fills)
// and borderProgram (lines).
//
// Fill modes: 0 visible, instance range; 1 visible, everything; 2 visible
// with stain, range; 3 visible with stain, everything; 4 pick, range;
// 5 pick, everything. Line draws take 0 (range) or 1 (everything).
//
// In the range modes, vertexinstancecheck 1 limits the draw to instances
// instanceid .. instanceid + instancerange - 1. In the stain modes,
// stainvertexinstancecheck picks what "staincolor" tints: 1 the instances
// staininstanceid .. + staininstancerange - 1; 2 those instances, limited to
// vertices stainvertexid .. + stainvertexrange - 1 when that range is not
// empty (a partial range fades across the shape); 3 that vertex range on
// every instance. A check outside 0..3 leaves the previous one in force.
#pragma once

#include <cstdint>

#include "render/grid.h"

enum draw_mode : int32_t {
    kDrawRange = 0,
    kDrawAll = 1,
    kDrawStainRange = 2,
    kDrawStainAll = 3,
    kDrawPickRange = 4,
    kDrawPickAll = 5,
};

void draw_grid_background(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                          int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                          int32_t stainvertexid = 0, int32_t staininstanceid = 0,
                          int32_t stainvertexrange = 0, int32_t staininstancerange = 0,
                          int32_t stainvertexinstancecheck = 0);
void draw_object(object& obj, int32_t mode, int32_t vertexid, int32_t instanceid,
                 int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                 int32_t stainvertexid = 0, int32_t staininstanceid = 0,
                 int32_t stainvertexrange = 0, int32_t staininstancerange = 0,
                 int32_t stainvertexinstancecheck = 0);

void draw_grid_frame(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                     int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                     float red, float green, float blue, float alpha, float lineWidth);
void draw_grid_row_lines(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                         int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                         float red, float green, float blue, float alpha, float lineWidth);
void draw_grid_column_lines(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                            int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                            float red, float green, float blue, float alpha, float lineWidth);
void draw_objectborder(object& obj, int32_t mode, int32_t vertexid, int32_t instanceid,
                       int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                       float red, float green, float blue, float alpha, float lineWidth);

// Forgets the specialised fill program once its window is destroyed.
void forget_fill_programs();

// "staincolor" of gridProgram: the tint of the stained part in modes 2 and 3.
void set_stain_colour(float red, float green, float blue, float alpha);
// The fade of borderProgram's lines around a pixel: "pos", "faderange" and
// "fadecheck" (1 on, 0 off).
void set_line_fade(int32_t fadecheck, int32_t posX, int32_t posY, int32_t faderange);
