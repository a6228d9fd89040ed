// BMP encoding of screenshots, field by field.
#include "render/bmp_file.h"

#include <cerrno>
#include <cstddef>

#include "persistence/file_io.h"
#include "persistence/little_endian.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
// 72 dots per inch, in dots per metre.
constexpr uint32_t kDotsPerMetre = 2835;

void putU16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

// Each row is padded to a multiple of four bytes.
size_t rowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

void encode_bmp(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& file) {
    file.clear();
    if (width <= 0 || height <= 0) return;
    const size_t stride = rowBytes(width);
    const size_t imageSize = stride * static_cast<size_t>(height);
    file.assign(kPixelOffset + imageSize, 0);
    uint8_t* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    putU32(header + 2, static_cast<uint32_t>(file.size()));
    putU32(header + 6, 0);  // two reserved fields
    putU32(header + 10, static_cast<uint32_t>(kPixelOffset));

    uint8_t* info = header + kFileHeaderSize;
    putU32(info + 0, static_cast<uint32_t>(kInfoHeaderSize));
    putU32(info + 4, static_cast<uint32_t>(width));
    putU32(info + 8, static_cast<uint32_t>(height));  // positive: bottom row first
    putU16(info + 12, 1);                             // planes
    putU16(info + 14, 24);                            // bits per pixel
    putU32(info + 16, 0);                             // no compression
    putU32(info + 20, static_cast<uint32_t>(imageSize));
    putU32(info + 24, kDotsPerMetre);
    putU32(info + 28, kDotsPerMetre);
    putU32(info + 32, 0);  // no palette
    putU32(info + 36, 0);

    // A BMP keeps its colours as blue, green, red.
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        uint8_t* to = file.data() + kPixelOffset + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            to[3 * x + 0] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x + 0];
        }
    }
}

bool write_bmp_file(const char* path, const uint8_t* rgb, int width, int height) {
    std::vector<uint8_t> file;
    encode_bmp(rgb, width, height, file);
    if (file.empty()) {
        reportFileProblem("write", path, "the picture has no pixels");
        return false;
    }
    // The folder is the caller's to make: a missing one is a failure here.
    int error = 0;
    if (!replaceFile(path, nullptr, file.data(), file.size(), &error)) {
        reportFileError("write", path, error);
        return false;
    }
    return true;
}
