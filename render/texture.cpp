// Texture loading through SOIL's image decoder, and screenshots read back
// from the framebuffer into the game's own BMP writer.
#include "render/texture.h"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

#include <vector>

#include "persistence/file_io.h"
#include "render/bmp_file.h"

namespace {

// The largest image file the game takes; its own are well under this.
constexpr size_t kImageFileLimit = 64u << 20;

int channels_of(uint32_t format) { return format == GL_RGBA ? 4 : 3; }

}  // namespace

void load_texture(uint32_t& texture, const char* path, uint32_t format,
                  int minFilter, int magFilter, int generateMipmaps) {
    glDeleteTextures(1, &texture);  // deleting 0 is a no-op
    texture = 0;

    std::vector<uint8_t> bytes;
    const int error = readWholeFile(path, bytes, kImageFileLimit);
    if (error != 0) {
        // Missing or unreadable: no texture at all, so the surface draws in
        // its plain vertex colours.
        reportFileError("read", path, error);
        return;
    }
    const int wanted = channels_of(format);
    int width = 0, height = 0, channels = 0;
    // Decoded at the format's channel count: an image of another count would
    // otherwise be read past its end.
    unsigned char* pixels = SOIL_load_image_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                        &height, &channels,
                                                        wanted == 4 ? SOIL_LOAD_RGBA : SOIL_LOAD_RGB);
    if (!pixels || width <= 0 || height <= 0) {
        // Undecodable: no texture either, and the decoder says why.
        const char* reason = SOIL_last_result();
        reportFileProblem("read", path, reason && *reason ? reason : "not an image the game can decode");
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
    // Tight rows, as the encoder reads them.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return write_bmp_file(path, rgb.data(), width, height) ? 1 : 0;
}
