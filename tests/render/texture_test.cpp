// Textures appear upright with their own colours, whatever the row padding;
// a missing or undecodable file leaves the surface untextured; screenshots
// are written top row first.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>

#include <fstream>
#include <string>

#include "render/draw.h"
#include "render/pick.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "tests/render/gl_test_context.h"

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

// 3 x 2 pixels, top row first: red green blue / white black yellow. An RGB
// row of 9 bytes is not 4-byte aligned.
const unsigned char kImage[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                       {{255, 255, 255}, {0, 0, 0}, {255, 255, 0}}};

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        load_game_programs(kWidth, kHeight);
        create_screen_target(screen, kWidth, kHeight);
        // A 2 x 2 lattice whose single cell fills the whole window.
        quad.columns = quad.rows = 2;
        quad.cell_aspect = static_cast<float>(kWidth) / kHeight;
        for (int k = 0; k < 4; ++k) {
            quad.corner_shade[k] = 1.0f;
            quad.corner_alpha[k] = 1.0f;
            for (int i = 0; i < 4; ++i) quad.corner_colour[k][i] = 0.0f;  // no tint
        }
        rebuild_grid(quad);
    }
    void TearDown() override { destroy_screen_target(screen); }

    void draw_quad(uint32_t texture) {
        quad.texture = texture;
        bind_screen_target(screen);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_grid_background(quad, kDrawAll, 0, 0, 0, 0, 0);
    }

    // Colour of image pixel (column, row from the top) as drawn.
    rgba drawn(int column, int row) {
        return read_screen_pixel(screen, column * kWidth / 3 + kWidth / 6,
                                 kHeight - 1 - (row * kHeight / 2 + kHeight / 4));
    }

    void expect_image_upright() {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const rgba p = drawn(column, row);
                EXPECT_EQ(p.r, kImage[row][column][0]) << column << "," << row;
                EXPECT_EQ(p.g, kImage[row][column][1]) << column << "," << row;
                EXPECT_EQ(p.b, kImage[row][column][2]) << column << "," << row;
            }
    }

    screen_target screen;
    gridinitiate quad;
};

TEST_F(TextureTest, ImageIsDrawnUprightWithItsOwnColours) {
    const std::string path = run_path("three_by_two.bmp");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, 3, 2, 3, &kImage[0][0][0]));
    uint32_t texture = 0;
    load_texture(texture, path.c_str(), GL_RGB, GL_NEAREST, GL_NEAREST, 0);
    ASSERT_NE(texture, 0u);
    draw_quad(texture);
    expect_image_upright();

    // Loading again replaces the texture: the old name is released.
    const uint32_t old = texture;
    load_texture(texture, path.c_str(), GL_RGB, GL_NEAREST, GL_LINEAR, 0);
    EXPECT_FALSE(glIsTexture(old) && old != texture);
}

TEST_F(TextureTest, ThreeChannelImageAskedForAsRgbaIsConverted) {
    const std::string path = run_path("three_by_two_rgb.bmp");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, 3, 2, 3, &kImage[0][0][0]));
    uint32_t texture = 0;
    load_texture(texture, path.c_str(), GL_RGBA, GL_NEAREST, GL_NEAREST, 0);
    ASSERT_NE(texture, 0u);
    draw_quad(texture);
    expect_image_upright();
}

TEST_F(TextureTest, AlphaChannelMakesTheSurfaceSeeThrough) {
    const unsigned char image[2][4] = {{255, 0, 0, 255}, {255, 0, 0, 0}};
    const std::string path = run_path("alpha.tga");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_TGA, 2, 1, 4, &image[0][0]));
    uint32_t texture = 0;
    load_texture(texture, path.c_str(), GL_RGBA, GL_NEAREST, GL_NEAREST, 0);
    draw_quad(texture);
    const rgba opaque = read_screen_pixel(screen, kWidth / 4, kHeight / 2);
    const rgba clear = read_screen_pixel(screen, 3 * kWidth / 4, kHeight / 2);
    EXPECT_EQ(opaque.r, 255);
    EXPECT_EQ(opaque.g, 0);
    EXPECT_EQ(clear.g, 255) << "the white behind shows through";
}

TEST_F(TextureTest, MissingOrUndecodableFileLeavesTheSurfaceUntextured) {
    const std::string garbage = run_path("garbage.png");
    std::ofstream(garbage) << "this is not an image";
    for (const std::string& path : {std::string("textures/no-such-texture.png"), garbage}) {
        uint32_t texture = 0;
        load_texture(texture, path.c_str(), GL_RGBA, GL_LINEAR, GL_LINEAR, 1);
        EXPECT_EQ(texture, 0u) << path;
        // The quad keeps its plain vertex colour.
        for (int k = 0; k < 4; ++k) {
            quad.corner_colour[k][0] = quad.corner_colour[k][1] = 0.0f;
            quad.corner_colour[k][2] = quad.corner_colour[k][3] = 1.0f;
        }
        rebuild_grid(quad);
        draw_quad(texture);
        const rgba p = read_screen_pixel(screen, kWidth / 2, kHeight / 2);
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.b, 255) << path;
    }
}

TEST_F(TextureTest, MipmappedTextureIsComplete) {
    const std::string path = run_path("mip.bmp");
    unsigned char image[4][4][3];
    for (auto& row : image)
        for (auto& p : row) p[0] = 200, p[1] = 100, p[2] = 50;
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, 4, 4, 3, &image[0][0][0]));
    uint32_t texture = 0;
    load_texture(texture, path.c_str(), GL_RGB, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint smallest = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &smallest);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(smallest, 1) << "the chain reaches 1 x 1";
    draw_quad(texture);
    const rgba p = read_screen_pixel(screen, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p.r, 200, 2);
    EXPECT_NEAR(p.g, 100, 2);
}

TEST_F(TextureTest, ScreenshotIsWrittenTopRowFirst) {
    const std::string image = run_path("three_by_two_shot.bmp");
    ASSERT_TRUE(SOIL_save_image(image.c_str(), SOIL_SAVE_TYPE_BMP, 3, 2, 3, &kImage[0][0][0]));
    uint32_t texture = 0;
    load_texture(texture, image.c_str(), GL_RGB, GL_NEAREST, GL_NEAREST, 0);
    draw_quad(texture);

    const std::string shot = run_path("screenshot.bmp");
    std::remove(shot.c_str());
    bind_screen_target(screen);
    ASSERT_EQ(save_screenshot_bmp(shot.c_str(), kWidth, kHeight), 1);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = SOIL_load_image(shot.c_str(), &w, &h, &channels, SOIL_LOAD_RGB);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // First row of the file is the top of the picture: red at the left.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    // Last row is the bottom: yellow at the right.
    const unsigned char* last = pixels + ((h - 1) * w + (w - 1)) * 3;
    EXPECT_EQ(last[0], 255);
    EXPECT_EQ(last[1], 255);
    EXPECT_EQ(last[2], 0);
    SOIL_free_image_data(pixels);

    EXPECT_EQ(save_screenshot_bmp(run_path("no-such-folder/shot.bmp").c_str(), kWidth, kHeight), 0);
}

}  // namespace
