// The board as scene setup builds it: the game grid "grid1" with its
// diamond and octagon objects, linked to a puzzle of a chosen size, pick ids
// from the grid and board-shape blocks.
#pragma once

#include <memory>

#include "engine/gamestate.h"
#include "render/grid.h"
#include "render/pick.h"

struct test_board {
    std::unique_ptr<GameState> puzzle{new GameState()};
    gridinitiate grid;
    object diamond;
    object octagon;
    shape_vertex diamondVertices[kDiamondVertices];
    uint32_t diamondFill[kDiamondFillCount];
    uint32_t diamondBorder[kDiamondBorderCount];
    shape_vertex octagonVertices[kOctagonVertices];
    uint32_t octagonFill[kOctagonFillCount];
    uint32_t octagonBorder[kOctagonBorderCount];

    // Registers the grid and both shapes from the allocators and builds the
    // board at width x height diamonds.
    void build(select_allocator& grids, select_allocator& shapes, int width, int height) {
        grid = gridinitiate{};
        snprintf(grid.name, sizeof grid.name, "%s", "grid1");
        grid.pannable = 0;
        diamond = object{};
        octagon = object{};
        make_diamond_shape(diamondVertices, diamondFill, diamondBorder);
        make_octagon_shape(octagonVertices, octagonFill, octagonBorder);
        setup_shape(diamond, "diamond", diamondVertices, kDiamondVertices, diamondFill,
                    kDiamondFillCount, diamondBorder, kDiamondBorderCount);
        setup_shape(octagon, "octagon", octagonVertices, kOctagonVertices, octagonFill,
                    kOctagonFillCount, octagonBorder, kOctagonBorderCount);
        register_gridselectcolorsub(grids, grid, 1);
        register_objectselectcolorsub(shapes, octagon, kOctagonEntries);
        register_objectselectcolorsub(shapes, diamond, kDiamondEntries);
        puzzle->gameGrid = &grid;
        puzzle->diamondGrid = &diamond;
        puzzle->octagonGrid = &octagon;
        puzzle->width = width;
        puzzle->height = height;
        rebuild_game_grid(*puzzle);
    }

    void setup_shape(object& shape, const char* name, shape_vertex* vertices, int vertexCount,
                     const uint32_t* fill, int fillCount, const uint32_t* border, int borderCount) {
        snprintf(shape.name, sizeof shape.name, "%s", name);
        shape.grid = &grid;
        shape.vertices = vertices;
        shape.vertex_count = static_cast<uint32_t>(vertexCount);
        shape.fill_indices = fill;
        shape.fill_count = fillCount;
        shape.border_indices = border;
        shape.border_count = borderCount;
    }
};
