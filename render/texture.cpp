// Texture loading through SOIL's image decoder, and screenshots through its
// BMP writer.
#include "render/texture.h"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

namespace {

int channels_of(uint32_t format) { return format == GL_RGBA ? 4 : 3; }

}  // namespace

void load_texture(uint32_t& texture, const char* path, uint32_t format,
                  int minFilter, int magFilter, int generateMipmaps) {
    glDeleteTextures(1, &texture);  // deleting 0 is a no-op
    texture = 0;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = SOIL_load_image(path, &width, &height, &channels, SOIL_LOAD_AUTO);
    const int wanted = channels_of(format);
    if (pixels && channels != wanted) {
        // An image whose channel count differs from the format would be read
        // past its end; decode it again converted to the format instead.
        SOIL_free_image_data(pixels);
        pixels = SOIL_load_image(path, &width, &height, &channels,
                                 wanted == 4 ? SOIL_LOAD_RGBA : SOIL_LOAD_RGB);
    }
    if (!pixels || width <= 0 || height <= 0) {
        // Missing or undecodable: no texture at all, so the surface draws
        // in its plain vertex colours.
        if (pixels) SOIL_free_image_data(pixels);
        return;
    }

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Decoded rows are tightly packed; an RGB row need not be 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    if (generateMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    SOIL_free_image_data(pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

int save_screenshot_bmp(const char* path, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // The writer reads width * height * 3 bytes; rows must not be padded.
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int written = SOIL_save_screenshot(path, SOIL_SAVE_TYPE_BMP, 0, 0, width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return written ? 1 : 0;
}
