// Screenshots as BMP files: 24 bits a pixel, rows bottom-up as OpenGL
// reads them, every field written little-endian.
#pragma once

#include <cstdint>
#include <vector>

// The file for `width` x `height` pixels of `rgb` (3 bytes a pixel, rows
// tightly packed, the bottom row first). The picture's top is the
// window's top, as every viewer shows a BMP of positive height.
void encode_bmp(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& file);

// Writes that file through the game's safe replacement (a new file synced
// and renamed over `path`), so a full disk leaves the old picture, or none,
// never an empty or cut-off one. False when it could not be written; the
// reason then went to standard error.
bool write_bmp_file(const char* path, const uint8_t* rgb, int width, int height);
