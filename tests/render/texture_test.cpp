// Textures appear upright with their own colours, whatever the row padding;
// a missing or undecodable file leaves the surface untextured; screenshots
// are written top row first.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/bmp_file.h"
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

// Each test gets a fresh offscreen target and a single-cell grid that covers it. TearDown releases
// the target even when an assertion ended the test early.
class TextureTest : public ::testing::Test {
protected:
    // The GL context has to exist before the programs and the target are created. The lattice
    // fields are all filled in before rebuild_grid runs, so the rebuild sees their final values.
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        load_game_programs(kWidth, kHeight);
        create_screen_target(screen, kWidth, kHeight);
        // A 2 x 2 lattice whose single cell fills the whole window.
        quad.columns = quad.rows = 2;
        // 60 / 40 = 1.5, the same aspect as the target, so the one cell is not stretched.
        quad.cell_aspect = static_cast<float>(kWidth) / kHeight;
        // Every corner is fully shaded and opaque, so only the texture decides the colour that is
        // drawn.
        for (int k = 0; k < 4; ++k) {
            quad.corner_shade[k] = 1.0f;
            quad.corner_alpha[k] = 1.0f;
            for (int i = 0; i < 4; ++i) quad.corner_colour[k][i] = 0.0f;  // no tint
        }
        rebuild_grid(quad);
    }
    void TearDown() override { destroy_screen_target(screen); }

    // The target is cleared to white first, so a see-through texel shows white. A texture name of
    // 0 draws the grid untextured.
    void draw_quad(uint32_t texture) {
        quad.texture = texture;
        bind_screen_target(screen);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_grid_background(quad, kDrawAll, 0, 0, 0, 0, 0);
    }

    // Colour of image pixel (column, row from the top) as drawn.
    rgba drawn(int column, int row) {
        // Samples the middle of the 20 x 20 screen block that one image pixel covers.
        // read_screen_pixel counts rows up from the bottom, so the row from the top is flipped.
        // Example: column 1, row 0 gives x = 20 + 10 = 30 and y = 39 - (0 + 10) = 29.
        return read_screen_pixel(screen, column * kWidth / 3 + kWidth / 6,
                                 kHeight - 1 - (row * kHeight / 2 + kHeight / 4));
    }

    // Checks red, green and blue at all six block centres; alpha is not checked. The column and
    // row are streamed out so a failure names the pixel.
    void expect_image_upright() {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const rgba p = drawn(column, row);
                EXPECT_EQ(p.r, kImage[row][column][0]) << column << "," << row;
                EXPECT_EQ(p.g, kImage[row][column][1]) << column << "," << row;
                EXPECT_EQ(p.b, kImage[row][column][2]) << column << "," << row;
            }
    }

    // Offscreen target that every draw and read in a test uses.
    screen_target screen;
    // Grid description shared by SetUp and the tests. Its texture field is replaced on each
    // draw_quad.
    gridinitiate quad;
};

TEST_F(TextureTest, ImageIsDrawnUprightWithItsOwnColours) {
    const std::string path = run_path("three_by_two.bmp");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, 3, 2, 3, &kImage[0][0][0]));
    uint32_t texture = 0;
    // Both filters are GL_NEAREST, so each block centre shows one texel exactly, with no blending
    // from its neighbours.
    load_texture(texture, path.c_str(), GL_RGB, GL_NEAREST, GL_NEAREST, 0);
    ASSERT_NE(texture, 0u);
    draw_quad(texture);
    expect_image_upright();

    // Loading again replaces the texture: the old name is released.
    const uint32_t old = texture;
    // Loads into the same variable a second time. The check passes if the old name is no longer a
    // texture, or if the same name came back.
    load_texture(texture, path.c_str(), GL_RGB, GL_NEAREST, GL_LINEAR, 0);
    EXPECT_FALSE(glIsTexture(old) && old != texture);
}

TEST_F(TextureTest, ThreeChannelImageAskedForAsRgbaIsConverted) {
    const std::string path = run_path("three_by_two_rgb.bmp");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_BMP, 3, 2, 3, &kImage[0][0][0]));
    uint32_t texture = 0;
    // The BMP holds three channels, but GL_RGBA is requested; the colours must still come out
    // unchanged.
    load_texture(texture, path.c_str(), GL_RGBA, GL_NEAREST, GL_NEAREST, 0);
    ASSERT_NE(texture, 0u);
    draw_quad(texture);
    expect_image_upright();
}

TEST_F(TextureTest, AlphaChannelMakesTheSurfaceSeeThrough) {
    // One row of two pixels: opaque red on the left, and red with alpha 0 on the right.
    const unsigned char image[2][4] = {{255, 0, 0, 255}, {255, 0, 0, 0}};
    const std::string path = run_path("alpha.tga");
    ASSERT_TRUE(SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_TGA, 2, 1, 4, &image[0][0]));
    uint32_t texture = 0;
    load_texture(texture, path.c_str(), GL_RGBA, GL_NEAREST, GL_NEAREST, 0);
    draw_quad(texture);
    // x = 15 falls in the left half and x = 45 in the right half; y = 20 is mid-height. A red
    // texel would give green 0, so green 255 on the right can only come from the white clear
    // colour.
    const rgba opaque = read_screen_pixel(screen, kWidth / 4, kHeight / 2);
    const rgba clear = read_screen_pixel(screen, 3 * kWidth / 4, kHeight / 2);
    EXPECT_EQ(opaque.r, 255);
    EXPECT_EQ(opaque.g, 0);
    EXPECT_EQ(clear.g, 255) << "the white behind shows through";
}

TEST_F(TextureTest, MissingOrUndecodableFileLeavesTheSurfaceUntextured) {
    const std::string garbage = run_path("garbage.png");
    // The file exists but holds text, so reading it succeeds and decoding fails.
    std::ofstream(garbage) << "this is not an image";
    // The missing path is relative and deliberately sits outside the run folder.
    for (const std::string& path : {std::string("textures/no-such-texture.png"), garbage}) {
        uint32_t texture = 0;
        // Standard error is captured around the load alone, so the message checks see only this
        // load's output.
        testing::internal::CaptureStderr();
        load_texture(texture, path.c_str(), GL_RGBA, GL_LINEAR, GL_LINEAR, 1);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, 0u) << path;
        // One line names the file and why: the system's reason, or the
        // decoder's.
        EXPECT_EQ(errors.rfind("vantile: cannot read ", 0), 0u) << errors;
        // The message includes the path followed by ": ", and then the reason.
        EXPECT_NE(errors.find(path + ": "), std::string::npos) << errors;
        // The first newline is the last character, so the message is exactly one line.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        // Only the missing file gives the system's "no such file" text. The garbage file must give
        // the decoder's reason instead.
        if (path == garbage) EXPECT_EQ(errors.find(std::strerror(ENOENT)), std::string::npos) << errors;
        else EXPECT_NE(errors.find(std::strerror(ENOENT)), std::string::npos) << errors;
        // The quad keeps its plain vertex colour.
        for (int k = 0; k < 4; ++k) {
            // Corners become opaque blue (0, 0, 1, 1), so an untextured draw reads red 0 and blue
            // 255 at the centre.
            quad.corner_colour[k][0] = quad.corner_colour[k][1] = 0.0f;
            quad.corner_colour[k][2] = quad.corner_colour[k][3] = 1.0f;
        }
        // The grid is rebuilt after the corner colours change, just as SetUp rebuilds after
        // setting them.
        rebuild_grid(quad);
        draw_quad(texture);
        const rgba p = read_screen_pixel(screen, kWidth / 2, kHeight / 2);
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.b, 255) << path;
    }
}

TEST_F(TextureTest, MipmappedTextureIsComplete) {
    const std::string path = run_path("mip.bmp");
    // A solid 4 x 4 image has a full chain of 4 x 4, 2 x 2 and 1 x 1, so level 2 must be 1 pixel
    // wide.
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
    // Every level averages the same solid colour, so linear mipmap sampling stays within 2 of it.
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
    // An old screenshot is removed first, so a leftover file from a previous run cannot pass the
    // checks.
    std::remove(shot.c_str());
    // The screenshot reads whatever target is bound, so the drawn target is bound again here.
    bind_screen_target(screen);
    ASSERT_EQ(save_screenshot_bmp(shot.c_str(), kWidth, kHeight), 1);
    int w = 0, h = 0, channels = 0;
    // SOIL_LOAD_RGB gives three bytes per pixel, top row first, whatever row order the file uses.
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

    // The folder does not exist, so the save returns 0.
    EXPECT_EQ(save_screenshot_bmp(run_path("no-such-folder/shot.bmp").c_str(), kWidth, kHeight), 0);
}

// The file field by field: a 24-bit picture with rows padded to four bytes,
// bottom row first, blue before green before red.
TEST(BmpFileTest, FieldsPaddingAndRowOrder) {
    // 3 x 2 pixels, bottom row first as OpenGL reads them.
    const uint8_t rgb[2][3][3] = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{10, 11, 12}, {13, 14, 15}, {16, 17, 18}}};
    std::vector<uint8_t> file;
    encode_bmp(&rgb[0][0][0], 3, 2, file);
    // Reads a little-endian field at the given offset.
    const auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(file[at] | file[at + 1] << 8); };
    // 54 header bytes, plus two rows of 9 pixel bytes each padded to 12.
    ASSERT_EQ(file.size(), 54u + 2u * 12u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(6), 0u);
    // Pixel data starts right after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u) << "positive height: bottom row first";
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 24u);
    EXPECT_EQ(u32(30), 0u) << "no compression";
    // Size of the pixel data: 2 rows x 12 bytes = 24.
    EXPECT_EQ(u32(34), 24u);
    const std::vector<uint8_t> rows(file.begin() + 54, file.end());
    // Each pixel is written blue, green, red, and each row gets 3 zero bytes of padding. The rows
    // stay in input order, so the first input row is stored first.
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0,
                                          12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0}));
    // A zero width leaves the vector empty, even though it held the previous picture.
    encode_bmp(&rgb[0][0][0], 0, 2, file);
    EXPECT_TRUE(file.empty());
}

// A full disk (here a file size limit, which holds for root too): the
// screenshot reports failure, the older picture stays whole and no
// temporary is left.
TEST_F(TextureTest, ScreenshotOnAFullDiskFailsAndKeepsTheOlderPicture) {
    const std::string folder = run_path("full-disk");
    std::filesystem::remove_all(folder);
    // A fresh folder, so the later file count sees only this test's files.
    std::filesystem::create_directory(folder);
    const std::string shot = folder + "/shot.bmp";
    std::ofstream(shot, std::ios::binary) << "older";
    draw_quad(0);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 1024;  // the picture needs 7254 bytes
    // SIGXFSZ is ignored before the limit is lowered. Otherwise an oversized write would kill the
    // test instead of failing with EFBIG.
    void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStderr();
    const int written = save_screenshot_bmp(shot.c_str(), kWidth, kHeight);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The limit and the handler are restored straight away, before any expectation, so later
    // writes and tests get their normal room.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);

    EXPECT_EQ(written, 0);
    EXPECT_EQ(errors, "vantile: cannot write " + shot + ": " + std::strerror(EFBIG) + "\n");
    std::ifstream in(shot, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "older");
    int files = 0;
    // After the failed save, only the older shot may remain in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary left";
    EXPECT_EQ(save_screenshot_bmp(shot.c_str(), kWidth, kHeight), 1) << "with room again";
    // A row is 60 x 3 = 180 bytes, already a multiple of 4, so there is no padding: 54 + 7200 =
    // 7254.
    EXPECT_EQ(std::filesystem::file_size(shot), 54u + kWidth * 3u * kHeight);
}

}  // namespace
