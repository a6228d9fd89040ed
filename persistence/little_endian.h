// Little-endian 32-bit fields at a byte position: every file the game writes
// keeps its numbers this way, whatever the machine's own byte order.
#pragma once

#include <cstdint>

inline void putU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t takeU32(const uint8_t* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}
