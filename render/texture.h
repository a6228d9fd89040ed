// Image textures for the surfaces of the game, and the screenshot writer.
#pragma once

#include <cstdint>

// Replaces `texture` (0 for a fresh one) with a new 2D texture decoded from
// `path`. `format` (GL_RGB or GL_RGBA) is both the internal and the pixel
// format; an image of another channel count is converted to it. A missing or
// undecodable file leaves a texture with no image, so the surface draws
// untextured, and standard error says which file and why.
void load_texture(uint32_t& texture, const char* path, uint32_t format,
                  int minFilter, int magFilter, int generateMipmaps);

// Writes the region (0, 0, width, height) of the current framebuffer as a BMP
// file, top row first, through the game's safe replacement (bmp_file.h).
// Returns 1 on success, 0 when the file could not be written (the reason
// then went to standard error); a missing folder is not created.
int save_screenshot_bmp(const char* path, int width, int height);
