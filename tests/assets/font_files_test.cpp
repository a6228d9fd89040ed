// The seven font files under fonts/: every character code a scene font
// builds must give FreeType a real picture through the face's default
// (Unicode) character map, control codes must take no room, and symbols that
// mean different things (hidden/shown, decrease/increase, the three check
// faces) must look different.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string fontPath(const char* file) {
    return std::string(VANTILE_SOURCE_DIR) + "/fonts/" + file;
}

// Both ends are included: range(0, 127) gives 128 codes. When first is greater than last, the
// result is empty.
std::vector<int> range(int first, int last) {
    std::vector<int> codes;
    for (int c = first; c <= last; ++c) codes.push_back(c);
    return codes;
}

// Takes `a` by value, appends `b` and returns the result, so duplicates stay. For example,
// join(range(48, 57), {43, 45}) gives 12 codes.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The scene's fonts and the codes each builds (its `wanted` table).
struct SceneFont {
    const char* name;
    const char* file;
    std::vector<int> wanted;
};

// The table is built once, on the first call, and each later call returns the same vector. Several
// entries share a file, and each test opens that file again for every entry.
const std::vector<SceneFont>& sceneFonts() {
    static const std::vector<SceneFont> fonts = {
        {"pillarTitleFont", "georgia.ttf",        {'V', 'a', 'n', 't', 'i', 'l', 'e'}},
        {"levelTickFont",   "vantile-marks.ttf",  {57}},
        {"pillarCheckFont", "vantile-marks.ttf",  {5, 19, 20, 31, 32, 45, 46, 47, 56, 57, 189, 190}},
        {"pillarIconFont",  "vantile-icons.ttf",  {19, 20, 21, 70, 85, 86}},
        {"pillarMarkFont",  "vantile-icons.ttf",  {39, 42, 43, 84}},
        {"pillarArrowFont", "vantile-arrows.ttf", {23, 49, 50, 62, 84, 95, 96}},
        {"barCheckFont",    "vantile-marks.ttf",  {57}},
        {"barIconFont",     "vantile-arrows.ttf", {83, 84, 87, 88, 91, 92, 93, 94}},
        {"helpFont",        "verdana.ttf",        join(range(0, 127), {169})},
        {"saveTextFont",    "georgia.ttf",        range(0, 127)},
        {"saveSymbolFont",  "vantile-signs.ttf",  {32, 100, 116}},
        {"boardHiddenFont", "vantile-icons.ttf",  {15}},
        {"boardNumberFont", "arial.ttf",          join(range(48, 57), {43, 45, 88, 120, 124})},
        {"pillarTextFont",  "verdana.ttf",        range(0, 127)},
        {"infoGlyphFont",   "vantile-marks.ttf",  {5, 40, 41, 45, 46, 47, 57}},
        {"infoTextFont",    "georgia.ttf",        range(0, 127)},
        {"campTextFont",    "georgia.ttf",        range(0, 127)},
        {"boardNoteFont",   "verdana.ttf",        join(range(48, 57), {32, 43, 45, 46, 95})},
    };
    return fonts;
}

// Only these three files count as text faces, so the no-room rule for control codes never applies
// to the symbol fonts. That is why codes such as 5 or 19 there must still draw a picture.
bool isTextFace(const std::string& file) {
    return file == "arial.ttf" || file == "verdana.ttf" || file == "georgia.ttf";
}

// Covers 0 to 31 and 127: 33 codes in all, so a range(0, 127) table holds 95 printable ones.
bool isControlCode(int code) { return code < 32 || code == 127; }

// Codes that are a blank with width: the space of the text faces and of the
// check-mark face. The comparison face deliberately draws "=" at 32.
bool isBlank(const std::string& file, int code) {
    return code == 32 && file != "vantile-signs.ttf";
}

// Every field defaults to zero, so a load error that returns early leaves a record with no size,
// no advance and no pixels.
struct Rendered {
    FT_UInt index = 0;
    FT_Error error = 0;
    int width = 0, rows = 0, advance = 0, maxCoverage = 0;
    std::vector<unsigned char> pixels;
};

class FontFiles : public ::testing::Test {
protected:
    // The one library is shared by every test in the suite. TearDown runs after each test, before
    // this library is released, so every face is freed while its library still exists.
    static void SetUpTestSuite() { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    static void TearDownTestSuite() { FT_Done_FreeType(library); }

    // Opens the face at a path built from the VANTILE_SOURCE_DIR macro. A failed open records a
    // non-fatal failure naming the path and returns nullptr, which each caller skips. Every face
    // that opens is kept in `faces` so TearDown can free it.
    FT_Face open(const char* file) {
        FT_Face face = nullptr;
        FT_Error error = FT_New_Face(library, fontPath(file).c_str(), 0, &face);
        EXPECT_EQ(error, 0) << fontPath(file);
        if (error == 0) faces.push_back(face);
        return error == 0 ? face : nullptr;
    }

    void TearDown() override {
        for (FT_Face face : faces) FT_Done_Face(face);
    }

    // The pixel size is set on every call because the face keeps the last size given. The index is
    // looked up separately because FT_Load_Char also succeeds for an absent character by loading
    // glyph 0. This assumes FreeType's default 8-bit grey bitmap, with coverage from 0 to 255.
    static Rendered render(FT_Face face, int code, int pixelSize) {
        Rendered r;
        FT_Set_Pixel_Sizes(face, 0, pixelSize);
        r.index = FT_Get_Char_Index(face, code);
        r.error = FT_Load_Char(face, code, FT_LOAD_RENDER);
        if (r.error != 0) return r;
        const FT_Bitmap& bm = face->glyph->bitmap;
        r.width = static_cast<int>(bm.width);
        r.rows = static_cast<int>(bm.rows);
        // The advance is in 26.6 fixed point; integer division truncates it, so 1000 becomes 15
        // px.
        r.advance = static_cast<int>(face->glyph->advance.x / 64);
        for (int y = 0; y < r.rows; ++y) {
            // Rows are stepped by pitch, which can exceed the width when rows are padded. `pixels`
            // stores them packed, width bytes per row, so two pictures can be compared byte for
            // byte.
            const unsigned char* row = bm.buffer + y * bm.pitch;
            for (int x = 0; x < r.width; ++x) {
                r.pixels.push_back(row[x]);
                if (row[x] > r.maxCoverage) r.maxCoverage = row[x];
            }
        }
        return r;
    }

    static FT_Library library;
    std::vector<FT_Face> faces;
};

FT_Library FontFiles::library = nullptr;

// A small size as in the options column and a large one as on the board.
const int kPixelSizes[] = {16, 64};

// Every wanted code is tried at both sizes. An ASSERT on a load error ends the whole test, not
// just that code.
TEST_F(FontFiles, EveryWantedCodeOfEverySceneFontHasItsPicture) {
    for (const SceneFont& font : sceneFonts()) {
        FT_Face face = open(font.file);
        if (face == nullptr) continue;
        const std::string file = font.file;
        for (int size : kPixelSizes) {
            for (int code : font.wanted) {
                SCOPED_TRACE(std::string(font.name) + " (" + file + ") code " +
                             std::to_string(code) + " at " + std::to_string(size) + " px");
                Rendered r = render(face, code, size);
                ASSERT_EQ(r.error, 0);
                // Index 0 would draw the missing-glyph box.
                EXPECT_NE(r.index, 0u);
                // The order of the checks matters. Code 32 is not a control code, so it reaches
                // isBlank; in vantile-signs.ttf it falls through to the visible-glyph checks.
                if (isTextFace(file) && isControlCode(code)) {
                    EXPECT_EQ(r.maxCoverage, 0);
                    EXPECT_EQ(r.advance, 0) << "a control code must take no room";
                } else if (isBlank(file, code)) {
                    EXPECT_EQ(r.maxCoverage, 0);
                    EXPECT_GT(r.advance, 0);
                } else {
                    EXPECT_GT(r.width, 0);
                    EXPECT_GT(r.rows, 0);
                    // 128 is half of the 255 maximum, so a glyph needs at least one pixel that is
                    // half covered or more.
                    EXPECT_GE(r.maxCoverage, 128) << "glyph too faint";
                    EXPECT_GT(r.advance, 0);
                }
            }
        }
    }
}

TEST_F(FontFiles, EveryFaceOpensWithAUnicodeCharacterMap) {
    // The text drawer loads characters through the face's default map.
    for (const char* file : {"arial.ttf", "georgia.ttf", "verdana.ttf", "vantile-signs.ttf",
                             "vantile-icons.ttf", "vantile-marks.ttf", "vantile-arrows.ttf"}) {
        FT_Face face = open(file);
        if (face == nullptr) continue;
        EXPECT_TRUE(FT_IS_SCALABLE(face)) << file;
        // FreeType picks the default map when the face opens; a face without one leaves charmap
        // null, and the assertion stops before it is dereferenced.
        ASSERT_NE(face->charmap, nullptr) << file;
        EXPECT_EQ(face->charmap->encoding, FT_ENCODING_UNICODE) << file;
    }
}

TEST_F(FontFiles, FallbackFaceDrawsAllPrintableAsciiAndCopyright) {
    // Every other font falls back to arial.ttf when its file is unreadable,
    // so it must draw any text the interface writes.
    FT_Face face = open("arial.ttf");
    ASSERT_NE(face, nullptr);
    // Covers 94 printable codes plus 169. The space is left out because it draws no coverage.
    for (int code : join(range(33, 126), {169})) {
        Rendered r = render(face, code, 20);
        EXPECT_NE(r.index, 0u) << code;
        EXPECT_GT(r.maxCoverage, 0) << code;
    }
}

TEST_F(FontFiles, SymbolGlyphsStayWithinTheirEm) {
    // Symbols are placed like letters; one far larger than its pixel size
    // would spill over the neighbouring controls.
    const int size = 48;
    for (const SceneFont& font : sceneFonts()) {
        if (isTextFace(font.file)) continue;
        FT_Face face = open(font.file);
        if (face == nullptr) continue;
        for (int code : font.wanted) {
            Rendered r = render(face, code, size);
            // At 48 px the limit is 72 px, for the bitmap's width and height and for the advance.
            EXPECT_LE(r.width, size * 3 / 2) << font.file << " code " << code;
            EXPECT_LE(r.rows, size * 3 / 2) << font.file << " code " << code;
            EXPECT_LE(r.advance, size * 3 / 2) << font.file << " code " << code;
        }
    }
}

TEST_F(FontFiles, SymbolsThatMeanDifferentThingsLookDifferent) {
    struct Group {
        const char* file;
        std::vector<int> codes;
        const char* meaning;
    };
    const Group groups[] = {
        {"vantile-icons.ttf",  {39, 43},         "numbers hidden / shown"},
        {"vantile-icons.ttf",  {19, 20, 21, 85}, "minimise / full screen / window / close"},
        {"vantile-marks.ttf",  {45, 46, 47},     "no err / one err / errs"},
        {"vantile-marks.ttf",  {189, 190},       "remove / insert a number"},
        {"vantile-marks.ttf",  {40, 41},         "previous / next level"},
        {"vantile-marks.ttf",  {5, 57},          "delete red numbers / tick"},
        {"vantile-arrows.ttf", {95, 96},         "decrease / increase"},
        {"vantile-arrows.ttf", {49, 50},         "previous / next comparison"},
        {"vantile-arrows.ttf", {83, 84, 87, 88}, "fit vertically / horizontally"},
        {"vantile-arrows.ttf", {91, 92, 93, 94}, "default zoom corners"},
        {"vantile-signs.ttf",  {100, 32, 116},   "at most / equal / at least"},
    };
    for (const Group& group : groups) {
        FT_Face face = open(group.file);
        if (face == nullptr) continue;
        std::vector<Rendered> pictures;
        // All pictures in a group are rendered at 32 px, so their sizes can be compared directly.
        for (int code : group.codes) pictures.push_back(render(face, code, 32));
        for (size_t i = 0; i < pictures.size(); ++i) {
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                // Two codes count as the same only when their bitmap size and every coverage byte
                // match. Offsets and advances are not compared. Each pair is checked once: four
                // codes give six pairs.
                bool same = pictures[i].width == pictures[j].width &&
                            pictures[i].rows == pictures[j].rows &&
                            pictures[i].pixels == pictures[j].pixels;
                EXPECT_FALSE(same) << group.file << ": codes " << group.codes[i] << " and "
                                   << group.codes[j] << " (" << group.meaning << ")";
            }
        }
    }
}

}  // namespace
