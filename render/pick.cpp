// Pick ids, their owner tables, the off-screen pick target and the read-back.
#include "render/pick.h"

#include <GL/glew.h>

#include <cstdio>

// Owner tables indexed by pick id; any id read_pick builds from two bytes (0 to 65535) falls
// inside them.
gridinitiate* pick_grid_table[kPickTableSize];
object* pick_object_table[kPickTableSize];
int32_t pick_instance_table[kPickTableSize];

namespace {

// Maps a byte 0..255 onto 0..1, so a colour channel written with this value in an 8-bit target
// reads back as the same byte.
float byte_float(uint32_t byte) { return static_cast<float>(static_cast<double>(byte) / 255.0); }

// Reserves n ids from the allocator into `range`; returns the first.
uint32_t reserve_ids(select_allocator& allocator, select_id_range& range, uint32_t count) {
    // Ids run first..last inclusive: with next_id 10 and count 5 the range is 10..14 and next_id
    // becomes 15. Both callers return on count 0 before reaching here.
    const uint32_t first = allocator.next_id;
    const uint32_t last = first + count - 1;
    if (last > allocator.range.select_last) {
        std::printf("\n\aError:: getselectcolorsub() out of range");
        std::fflush(stdout);
    }
    set_select_range(range, first, last);
    range.select_count = count;
    allocator.next_id += count;
    return first;
}

}  // namespace

// Splits each id into a high byte for red and a low byte for green: id 300 gives high 1 and low
// 44, hence red 1/255 and green 44/255.
void set_select_range(select_id_range& range, uint32_t first, uint32_t last) {
    range.select_first = first;
    range.select_last = last;
    range.select_first_high = first >> 8;
    range.select_first_low = first & 255u;
    range.select_last_high = last >> 8;
    range.select_last_low = last & 255u;
    range.select_first_red = byte_float(range.select_first_high);
    range.select_first_green = byte_float(range.select_first_low);
    range.select_last_red = byte_float(range.select_last_high);
    range.select_last_green = byte_float(range.select_last_low);
    range.select_count = last - first + 1;
}

void init_select_allocator(select_allocator& allocator, uint32_t first, uint32_t last) {
    // Starts from a default allocator so no earlier range or next_id survives.
    allocator = select_allocator{};
    set_select_range(allocator.range, first, last);
    allocator.next_id = first;
}

// Run before registering again, or read_pick would still name owners of ids handed out earlier.
void clear_pick_tables() {
    for (int id = 0; id < kPickTableSize; ++id) {
        pick_grid_table[id] = nullptr;
        pick_object_table[id] = nullptr;
        pick_instance_table[id] = 0;
    }
}

void register_gridselectcolorsub(select_allocator& allocator, gridinitiate& grid, uint32_t count) {
    if (count == 0) return;
    // The allocator advances by the whole count even when some ids lie past the tables and are not
    // entered.
    const uint32_t first = reserve_ids(allocator, grid.select_range, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = first + i;
        // Ids past the tables cannot be drawn as two bytes; never store them.
        if (id >= static_cast<uint32_t>(kPickTableSize)) break;
        pick_grid_table[id] = &grid;
        pick_object_table[id] = nullptr;
        // The instance is the id's place in its block, so read_pick returns 0..count-1 for it.
        pick_instance_table[id] = static_cast<int32_t>(i);
    }
}

void register_objectselectcolorsub(select_allocator& allocator, object& obj, uint32_t count) {
    // Object ids also fill the grid table, so an object without a grid is not registered and
    // reserves no ids.
    if (!obj.grid) {
        std::printf("register_objectselectcolorsub():: object dont have gridinitiate pointer");
        std::fflush(stdout);
        return;
    }
    if (count == 0) return;
    const uint32_t first = reserve_ids(allocator, obj.select_range, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = first + i;
        if (id >= static_cast<uint32_t>(kPickTableSize)) break;
        pick_grid_table[id] = obj.grid;
        pick_object_table[id] = &obj;
        pick_instance_table[id] = static_cast<int32_t>(i);
    }
}

void create_pick_target(pick_target& target, float width, float height) {
    // Any previous target is deleted before the new one is made; the float sizes are truncated to
    // whole pixels.
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    target.framebuffer = 0;
    target.texture = 0;
    target.width = width;
    target.height = height;

    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    // An incomplete target is only reported; it is kept and used as it is.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::printf("\nError::Framebuffer: framebuffer is not complete!");
        std::fflush(stdout);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void begin_pick_pass(const pick_target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Clearing to black writes red 0 and green 0, so every pixel that no pickable shape covers
    // reads as id 0.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void end_pick_pass() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

uint32_t read_pick(const pick_target& target, float x, float y,
                   gridinitiate*& hoverGrid, object*& hoverObject, int32_t& hoverIndex) {
    // Truncated towards zero, so a cursor a fraction of a pixel left of or
    // below the window still reads its edge pixel.
    const bool nearTarget = x > -1.0f && y > -1.0f && x < target.width && y < target.height;
    const int px = nearTarget ? static_cast<int>(x) : -1;
    const int py = nearTarget ? static_cast<int>(y) : -1;
    uint32_t id = 0;
    // A pixel outside the target would be undefined; it shows nothing.
    if (nearTarget && px >= 0 && py >= 0 && px < static_cast<int>(target.width) &&
        py < static_cast<int>(target.height) && target.framebuffer != 0) {
        unsigned char pixel[4] = {0, 0, 0, 0};
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        // The single pixel is read into a four-byte array, so rows are packed without padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Rebuilds the id from red and green: bytes 1 and 44 give 1 * 256 + 44 = 300.
        id = static_cast<uint32_t>(pixel[0]) * 256u + pixel[1];
    }
    // When no pixel was read, id stays 0 and the hover state takes the table entries for id 0.
    hoverGrid = pick_grid_table[id];
    hoverObject = pick_object_table[id];
    hoverIndex = pick_instance_table[id];
    return id;
}
