// The eight images under textures/: each must decode with the channel count
// the texture loader uploads it with (a three-channel JPEG read as RGBA, or
// the reverse, would scramble its pixels), the logo must have the shape of
// the grid that shows it, and the mipmapped gears must be power-of-two.
#include <SOIL/SOIL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string texturePath(const char* file) {
    return std::string(VANTILE_SOURCE_DIR) + "/textures/" + file;
}

// Decoded image, freed with the record.
struct Image {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, channels = 0;
    explicit Image(const char* file) {
        pixels = SOIL_load_image(texturePath(file).c_str(), &width, &height, &channels,
                                 SOIL_LOAD_AUTO);
    }
    ~Image() {
        if (pixels != nullptr) SOIL_free_image_data(pixels);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    const unsigned char* at(int x, int y) const {
        return pixels + (static_cast<size_t>(y) * width + x) * channels;
    }
};

struct TextureCase {
    const char* file;
    int channels;  // 3 = GL_RGB, 4 = GL_RGBA in the texture table
};

const TextureCase kTextures[] = {
    {"logohorizontal.png", 4},
    {"goldgrain.jpg",      3},
    {"silver.jpg",         3},
    {"fontgold.jpg",       3},
    {"switch.png",         4},
    {"savebackground.jpg", 3},
    {"info.png",           4},
    {"gears.png",          4},
};

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(TextureFiles, EachDecodesWithTheChannelCountItIsUploadedWith) {
    for (const TextureCase& t : kTextures) {
        SCOPED_TRACE(t.file);
        Image image(t.file);
        ASSERT_NE(image.pixels, nullptr) << SOIL_last_result();
        EXPECT_EQ(image.channels, t.channels);
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        EXPECT_LE(image.width, 2048);
        EXPECT_LE(image.height, 2048);
        // A picture, not a flat fill: the brightness must vary.
        int lo = 255, hi = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = image.at(x, y);
                if (t.channels == 4 && p[3] == 0) continue;
                int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
                if (luma < lo) lo = luma;
                if (luma > hi) hi = luma;
            }
        }
        EXPECT_GE(hi - lo, 40);
    }
}

TEST(TextureFiles, ImagesWithAlphaAreTransparentAtTheCornersAndOpaqueSomewhere) {
    for (const TextureCase& t : kTextures) {
        if (t.channels != 4) continue;
        SCOPED_TRACE(t.file);
        Image image(t.file);
        ASSERT_NE(image.pixels, nullptr);
        ASSERT_EQ(image.channels, 4);
        const int w = image.width - 1, h = image.height - 1;
        EXPECT_EQ(image.at(0, 0)[3], 0);
        EXPECT_EQ(image.at(w, 0)[3], 0);
        EXPECT_EQ(image.at(0, h)[3], 0);
        EXPECT_EQ(image.at(w, h)[3], 0);
        int maxAlpha = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y)[3] > maxAlpha) maxAlpha = image.at(x, y)[3];
        EXPECT_GE(maxAlpha, 240);
    }
}

TEST(TextureFiles, LogoHasTheAspectOfItsGrid) {
    // "logogrid" shows the picture 3.3583333 times wider than high.
    Image logo("logohorizontal.png");
    ASSERT_NE(logo.pixels, nullptr);
    double aspect = static_cast<double>(logo.width) / logo.height;
    EXPECT_NEAR(aspect / 3.3583333, 1.0, 0.01) << logo.width << " x " << logo.height;
}

TEST(TextureFiles, MipmappedGearsArePowerOfTwo) {
    Image gears("gears.png");
    ASSERT_NE(gears.pixels, nullptr);
    EXPECT_TRUE(isPowerOfTwo(gears.width)) << gears.width;
    EXPECT_TRUE(isPowerOfTwo(gears.height)) << gears.height;
}

TEST(TextureFiles, MissingFileIsReportedAsNoImage) {
    // The loader's callers rely on a null result for a file that is not there.
    Image missing("no-such-texture.png");
    EXPECT_EQ(missing.pixels, nullptr);
}

}  // namespace
