// Image textures for the surfaces of the game, and the screenshot writer.
#pragma once

#include <cstdint>

// Replaces `texture` (0 for a fresh one) with a new 2D texture decoded from
// `path`. `format` (GL_RGB or GL_RGBA) is both the internal and the pixel
// format and must match the image's channel count. A missing or undecodable
// file leaves a texture with no image, so the surface draws untextured.
void load_texture(uint32_t& texture, const char* path, uint32_t format,
                  int minFilter, int magFilter, int generateMipmaps);

// Writes the region (0, 0, width, height) of the current framebuffer as a BMP
// file, top row first. Returns 1 on success, 0 when the file could not be
// written.
int save_screenshot_bmp(const char* path, int width, int height);
