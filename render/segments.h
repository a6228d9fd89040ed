// Short straight strokes over the picture: the marks the board draws on its
// cells (a bar under a clue, a stroke through a wrong number, bars beside a
// cell). Each stroke is a band of triangles, so its width does not depend on
// the line widths a driver offers, and it goes through the line program with
// its fade off.
#pragma once

#include <cstdint>

#include "render/grid.h"

// One stroke between two lattice points (column, row) of a grid.
struct line_segment {
    float column0 = 0, row0 = 0, column1 = 0, row1 = 0;
};

constexpr int kMaxSegmentsPerDraw = 2048;

// Draws up to kMaxSegmentsPerDraw strokes, each `thickness` lattice rows
// wide, in one colour. Text gathered so far is drawn first, so the strokes
// lie over it.
void draw_segments(const gridinitiate& grid, const line_segment* segments, int count, float thickness,
                   float red, float green, float blue, float alpha);

// Forgets the stroke buffers once their window is destroyed.
void forget_segment_buffers();
