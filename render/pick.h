// Colour picking: every pickable grid and object instance owns a unique id,
// drawn as its flat colour (red = id >> 8, green = id & 255) into an
// off-screen target; reading one pixel back names what is under the cursor.
// Id 0 is the cleared target and means "nothing".
#pragma once

#include <cstdint>

#include "render/grid.h"

constexpr int kPickTableSize = 65536;

// A block of ids and the next one to hand out.
struct select_allocator {
    select_id_range range;
    uint32_t next_id = 0;
};

// Fills a select range for ids first..last (bytes, byte floats, count).
void set_select_range(select_id_range& range, uint32_t first, uint32_t last);
// Sets up an allocator for the block first..last with next_id = first.
void init_select_allocator(select_allocator& allocator, uint32_t first, uint32_t last);

// Id owner tables, indexed by id. Absent / 0 where nothing was registered.
extern gridinitiate* pick_grid_table[kPickTableSize];
extern object* pick_object_table[kPickTableSize];
extern int32_t pick_instance_table[kPickTableSize];
void clear_pick_tables();

// Reserve `count` consecutive ids and enter them in the tables.
void register_gridselectcolorsub(select_allocator& allocator, gridinitiate& grid, uint32_t count);
void register_objectselectcolorsub(select_allocator& allocator, object& obj, uint32_t count);

struct pick_target {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    float width = 0.0f;
    float height = 0.0f;
};

// (Re)creates the off-screen RGB target at the given size.
void create_pick_target(pick_target& target, float width, float height);
// Binds the target and clears it to id 0; end_pick_pass binds the window again.
void begin_pick_pass(const pick_target& target);
void end_pick_pass();

// Reads the id at pixel (x, y) (origin bottom-left) and writes its grid,
// object and instance into the hover state. Returns the id. A pixel outside
// the target reads as id 0.
uint32_t read_pick(const pick_target& target, float x, float y,
                   gridinitiate*& hoverGrid, object*& hoverObject, int32_t& hoverIndex);
