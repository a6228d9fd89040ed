// Font glyph building with FreeType, and text drawing through the shared
// text quad buffer: the glyph quads of a string (or of a whole batch of
// strings in one font and style) go up in one upload and one draw.
#include "render/text.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "persistence/file_io.h"
#include "render/shader.h"
#include "render/window_state.h"

void (*textDrawRecorder)(const drawn_text&) = nullptr;

namespace {

constexpr int kQuadFloats = 9;  // x, y, u, v, r, g, b, a, alpha factor
constexpr int kCaretGlyph = 124;  // "|"

int32_t clamp_size(float size) {
    if (!(size >= kFontSizeMin)) return kFontSizeMin;  // also NaN
    if (size >= kFontSizeMax) return kFontSizeMax;
    return static_cast<int32_t>(size);
}

// The largest font file the game takes; its own are well under this.
constexpr size_t kFontFileLimit = 32u << 20;

// Tells on standard error why FreeType could not open the font file: the
// system's reason when the file cannot be read, else FreeType's.
void report_font_failure(const char* path, FT_Error error) {
    std::vector<uint8_t> bytes;
    const int readError = readWholeFile(path, bytes, kFontFileLimit);
    if (readError != 0) {
        reportFileError("read", path, readError);
        return;
    }
    char reason[64];
    if (error == FT_Err_Unknown_File_Format)
        std::snprintf(reason, sizeof reason, "not a font format FreeType reads");
    else
        std::snprintf(reason, sizeof reason, "FreeType cannot open it (error %d)", error);
    reportFileProblem("read", path, reason);
}

// Opens face 0 of a font file, reporting why it failed, else the board font.
FT_Face open_face(FT_Library library, const char* path) {
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(library, path, 0, &face);
    if (error == 0) return face;
    report_font_failure(path, error);
    if (error == FT_Err_Unknown_File_Format)
        std::printf("\nError::FreeType: the font file could be opened and read, but it appears "
                    "that its font format is unsupported.");
    else
        std::printf("\nError::FreeType: the font file could not be opened or read, or that it is "
                    "broken...");
    face = nullptr;
    const FT_Error fallback = FT_New_Face(library, "fonts/arial.ttf", 0, &face);
    if (fallback != 0) {
        report_font_failure("fonts/arial.ttf", fallback);
        face = nullptr;
    }
    return face;
}

// Symbol fonts map their codes to U+F000 + code in a Microsoft symbol table;
// they are reached through that table when no Unicode table exists.
FT_UInt glyph_index(FT_Face face, unsigned code) {
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        index = FT_Get_Char_Index(face, 0xF000u + code);
    return index;
}

void select_charmap(FT_Face face) {
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
}

// A glyph's coverage rows, kept from rendering until the atlas is built.
struct glyph_bitmap {
    int code = 0;
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

glyph_bitmap copy_bitmap(int code, const FT_Bitmap& bitmap) {
    glyph_bitmap b;
    b.code = code;
    b.width = static_cast<int>(bitmap.width);
    b.rows = static_cast<int>(bitmap.rows);
    b.coverage.resize(static_cast<size_t>(b.width) * b.rows);
    const int pitch = bitmap.pitch > 0 ? bitmap.pitch : b.width;
    for (int j = 0; j < b.rows; ++j)
        for (int i = 0; i < b.width; ++i)
            b.coverage[static_cast<size_t>(j) * b.width + i] = bitmap.buffer[static_cast<size_t>(j) * pitch + i];
    return b;
}

// The largest atlas a font may build; fonts that need more (a page zoomed
// far in) draw glyph by glyph.
constexpr int kAtlasMaxSide = 2048;

// Packs the glyphs in rows into one texture, each in a cell with `pad` empty
// texels around it: red the coverage, green the halo, the coverage grown to
// `radius` pixels and fading out over one more.
void build_atlas(font& f, const std::vector<glyph_bitmap>& glyphs, float radius) {
    if (f.atlas_texture) glDeleteTextures(1, &f.atlas_texture);
    f.atlas_texture = 0;
    f.atlas_width = f.atlas_height = 0;
    // A glyph that failed to render at this size has no cell.
    for (atlas_place& place : f.atlas_places) place = {-1, -1};
    const int pad = static_cast<int>(std::ceil(radius)) + 1;
    f.atlas_pad = pad;
    if (glyphs.empty()) return;

    long area = 0;
    int widest = 0;
    for (const glyph_bitmap& g : glyphs) {
        area += static_cast<long>(g.width + 2 * pad) * (g.rows + 2 * pad);
        widest = std::max(widest, g.width + 2 * pad);
    }
    int width = 64;
    while (width < kAtlasMaxSide && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
    if (widest > width) return;
    int x = 0, y = 0, rowHeight = 0;
    for (const glyph_bitmap& g : glyphs) {
        const int cw = g.width + 2 * pad, ch = g.rows + 2 * pad;
        if (x + cw > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        f.atlas_places[g.code] = {x, y};
        x += cw;
        rowHeight = std::max(rowHeight, ch);
    }
    const int height = y + rowHeight;
    if (height > kAtlasMaxSide) return;

    // Offsets within the halo's reach, with how much of each counts.
    struct reach {
        int dx, dy;
        float weight;
    };
    std::vector<reach> disc;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            const float weight = std::clamp(radius + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) disc.push_back({dx, dy, weight});
        }

    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 2, 0);
    for (const glyph_bitmap& g : glyphs) {
        const atlas_place at = f.atlas_places[g.code];
        auto coverage = [&](int i, int j) -> float {
            if (i < 0 || j < 0 || i >= g.width || j >= g.rows) return 0.0f;
            return g.coverage[static_cast<size_t>(j) * g.width + i];
        };
        for (int j = -pad; j < g.rows + pad; ++j)
            for (int i = -pad; i < g.width + pad; ++i) {
                float halo = 0.0f;
                for (const reach& r : disc) halo = std::max(halo, coverage(i + r.dx, j + r.dy) * r.weight);
                uint8_t* texel = &texels[(static_cast<size_t>(at.y + pad + j) * width + at.x + pad + i) * 2];
                texel[0] = static_cast<uint8_t>(coverage(i, j));
                texel[1] = static_cast<uint8_t>(halo + 0.5f);
            }
    }
    glGenTextures(1, &f.atlas_texture);
    glBindTexture(GL_TEXTURE_2D, f.atlas_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    f.atlas_width = width;
    f.atlas_height = height;
}

void upload_glyph(font& f, int code, FT_Face face) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glBindTexture(GL_TEXTURE_2D, f.glyph_textures[code]);
    // FreeType rows may be padded; tell GL the real row length.
    const int pitch = bitmap.pitch > 0 ? bitmap.pitch : static_cast<int>(bitmap.width);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch != static_cast<int>(bitmap.width) ? pitch : 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(bitmap.width),
                 static_cast<GLsizei>(bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glyph_metric& metric = f.glyph_metrics[code];
    metric.width = static_cast<int32_t>(bitmap.width);
    metric.rows = static_cast<int32_t>(bitmap.rows);
    metric.left = face->glyph->bitmap_left;
    metric.top = face->glyph->bitmap_top;
    metric.advance = static_cast<int32_t>(face->glyph->advance.x / 64);
}

// Code of a text unit as an index into the glyph tables, or -1 when it lies
// outside them. 8-bit text is read as unsigned bytes so no code can index
// below the tables.
int glyph_code(char unit) { return static_cast<unsigned char>(unit); }
int glyph_code(char16_t unit) { return unit < kGlyphCount ? static_cast<int>(unit) : -1; }

int advance_of(const font& f, int code) { return code < 0 ? 0 : f.glyph_metrics[code].advance; }

// A scaled line keeps whole-pixel pen steps: every advance is rounded.
// Scales outside (0, 1) draw as built.
float usable_scale(float scale) { return scale > 0.0f && scale < 1.0f ? scale : 1.0f; }
int scaled_advance(const font& f, int code, float k) {
    const int advance = advance_of(f, code);
    return k == 1.0f ? advance : static_cast<int>(std::lround(advance * k));
}

// Axis-aligned rectangle in pixels with the glyph's upright corners named:
// corner 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
struct quad_corners {
    float x[4];
    float y[4];
};

// Texture rectangle of a quad: u0, v0 at corner 0, u1, v1 at corner 2.
struct quad_texels {
    float u0, v0, u1, v1;
};

// ---- Gathering glyph quads into draws --------------------------------------

// What the font program needs besides the vertices; quads that share it
// draw together.
struct batch_key {
    uint32_t glyphs = 0;     // atlas or single glyph texture, unit 0
    uint32_t lettering = 0;  // texture1, 0 for none
    float outline = 0.0f;
    bool operator==(const batch_key& o) const {
        return glyphs == o.glyphs && lettering == o.lettering && outline == o.outline;
    }
};

constexpr int kBatchQuads = 2048;
constexpr int kQuadTriangleVertices = 6;
struct text_batch {
    bool open = false;
    int quads = 0;
    batch_key key;
    bool bright = true;  // every quad's letters already reach the least luminance
    float data[kBatchQuads][kQuadTriangleVertices][kQuadFloats];
};
text_batch batch;
int brightShortcut = 1;

float textProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The letter program built a second time with BRIGHT_LETTERS defined: it
// leaves out the lifting of dark letters, the costliest part of an
// outlined letter, for batches whose letters are all known to be bright
// enough already, where lifting keeps every colour as it is.
struct bright_letters {
    GLuint program = 0;
    GLuint builtFor = 0;
    const void* context = nullptr;
};
bright_letters brightLetters;

GLuint bright_letter_program() {
    const void* context = glfwGetCurrentContext();
    if (brightLetters.program == 0 || brightLetters.builtFor != fontProgram || brightLetters.context != context) {
        brightLetters.program = load_shader_program_defined("shaders/font_2v2t_4c_1a_.vert",
                                                            "shaders/font_2v2t_4c_1a_.frag",
                                                            "#define BRIGHT_LETTERS\n")
                                    .id;
        brightLetters.builtFor = fontProgram;
        brightLetters.context = context;
    }
    return brightLetters.program;
}

// The darkest value of each channel of a lettering texture: every filtered
// sample of it is at least that bright. Read back once per texture.
struct lettering_floor {
    GLuint texture = 0;
    const void* context = nullptr;
    float least[3] = {0, 0, 0};
};
constexpr int kLetteringFloors = 8;
lettering_floor letteringFloors[kLetteringFloors];
int letteringFloorCount = 0;

const float* lettering_least(GLuint texture) {
    const void* context = glfwGetCurrentContext();
    for (int i = 0; i < letteringFloorCount; ++i)
        if (letteringFloors[i].texture == texture && letteringFloors[i].context == context)
            return letteringFloors[i].least;
    lettering_floor f;
    f.texture = texture;
    f.context = context;
    GLint w = 0, h = 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w > 0 && h > 0) {
        std::vector<float> texels(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
        for (int c = 0; c < 3; ++c) f.least[c] = 1.0f;
        for (size_t i = 0; i < texels.size(); i += 4)
            for (int c = 0; c < 3; ++c) f.least[c] = std::min(f.least[c], texels[i + c]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // A full table starts over; the floors are read again when needed.
    if (letteringFloorCount == kLetteringFloors) letteringFloorCount = 0;
    letteringFloors[letteringFloorCount] = f;
    return letteringFloors[letteringFloorCount++].least;
}

// True when lifting (the letter shader's floor on the brightness of
// outlined letters) leaves every colour of this quad as it is: its corners
// share one colour, and even over the darkest texel of its lettering the
// letter's luminance clears the floor with a margin for the shader's
// rounding. The bounds mirror the shader's colour mix.
bool quad_bright(const textbox& box, const batch_key& key) {
    if (key.outline <= 0.0f) return true;
    for (int k = 1; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            if (box.corner_colour[k][c] != box.corner_colour[0][c]) return false;
    const float* colour = box.corner_colour[0];
    const double luma[3] = {0.2126, 0.7152, 0.0722};
    double least[3] = {colour[0], colour[1], colour[2]};
    if (key.lettering != 0) {
        const float* l = lettering_least(key.lettering);
        const double grain = 0.8 + 0.4 * (luma[0] * l[0] + luma[1] * l[1] + luma[2] * l[2]);
        const double w = std::min(std::max(colour[3] * 2.0, 0.0), 1.0);
        for (int c = 0; c < 3; ++c) least[c] = (1.0 - w) * l[c] + w * colour[c] * grain;
    }
    double luminance = 0.0;
    for (int c = 0; c < 3; ++c) luminance += luma[c] * std::pow(std::min(std::max(least[c], 0.0), 1.0), 2.2);
    constexpr double kLeastLuminance = 0.3, kMargin = 0.01;
    return luminance >= kLeastLuminance + kMargin;
}

void flush_batch() {
    if (batch.quads == 0) return;
    const GLuint program =
        brightShortcut && batch.bright && batch.key.outline > 0.0f ? bright_letter_program() : fontProgram;
    batch.bright = true;
    glUseProgram(program);
    if (program != fontProgram)
        glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE, textProjection);
    glBindVertexArray(textVao);
    glUniform1f(glGetUniformLocation(program, "outline"), batch.key.outline);
    if (batch.key.lettering != 0) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.key.lettering);
        glUniform1i(glGetUniformLocation(program, "texture1"), 1);
        glUniform1i(glGetUniformLocation(program, "texturecheck"), 1);
    } else {
        glUniform1i(glGetUniformLocation(program, "texturecheck"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.key.glyphs);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    const GLsizeiptr bytes =
        static_cast<GLsizeiptr>(batch.quads) * kQuadTriangleVertices * kQuadFloats * sizeof(float);
    // Fresh storage for every batch: writing into the storage the last
    // batch's draw still reads makes a software renderer finish all it has
    // queued first.
    glBufferData(GL_ARRAY_BUFFER, bytes, batch.data, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, batch.quads * kQuadTriangleVertices);
    batch.quads = 0;

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Adds one glyph quad; two triangles (0, 1, 2) and (0, 2, 3) shade it as
// the fan of its four corners would.
struct text_clip {
    bool on = false;
    float left = 0, bottom = 0, right = 0, top = 0;
};
text_clip clip;

// True when no pixel of the quad can fall inside the clip (a pixel's
// margin kept for rounding).
bool outside_clip(const quad_corners& q) {
    if (!clip.on) return false;
    float x0 = q.x[0], x1 = q.x[0], y0 = q.y[0], y1 = q.y[0];
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, q.x[k]);
        x1 = std::max(x1, q.x[k]);
        y0 = std::min(y0, q.y[k]);
        y1 = std::max(y1, q.y[k]);
    }
    return x1 < clip.left - 1.0f || x0 > clip.right + 1.0f || y1 < clip.bottom - 1.0f || y0 > clip.top + 1.0f;
}

void add_quad(const quad_corners& q, const quad_texels& t, const textbox& box, const batch_key& key) {
    if (outside_clip(q)) return;
    if (batch.quads > 0 && !(batch.key == key)) flush_batch();
    if (batch.quads == kBatchQuads) flush_batch();
    batch.key = key;
    if (batch.bright) batch.bright = brightShortcut && quad_bright(box, key);
    const float u[4] = {t.u0, t.u0, t.u1, t.u1};
    const float v[4] = {t.v0, t.v1, t.v1, t.v0};
    static const int kCorners[kQuadTriangleVertices] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < kQuadTriangleVertices; ++i) {
        const int k = kCorners[i];
        float* out = batch.data[batch.quads][i];
        out[0] = q.x[k];
        out[1] = q.y[k];
        out[2] = u[k];
        out[3] = v[k];
        for (int c = 0; c < 4; ++c) out[4 + c] = box.corner_colour[k][c];
        out[8] = box.corner_alpha[k];
    }
    ++batch.quads;
}

// Corners of a rectangle given along the reading direction (from a to b,
// a being the glyph's left) and across it (from top to bottom of the glyph).
quad_corners oriented_quad(int layout, float alongLeft, float alongRight, float acrossTop,
                           float acrossBottom) {
    quad_corners q;
    if (layout == 0) {
        const float xs[4] = {alongLeft, alongLeft, alongRight, alongRight};
        const float ys[4] = {acrossTop, acrossBottom, acrossBottom, acrossTop};
        std::copy(xs, xs + 4, q.x);
        std::copy(ys, ys + 4, q.y);
    } else {
        // Vertical text: the reading direction runs along y, across is x.
        const float xs[4] = {acrossTop, acrossBottom, acrossBottom, acrossTop};
        const float ys[4] = {alongLeft, alongLeft, alongRight, alongRight};
        std::copy(xs, xs + 4, q.x);
        std::copy(ys, ys + 4, q.y);
    }
    return q;
}

// Moves the ends of the interval a..b apart by `pad`, whichever way it runs.
void widen(float& a, float& b, float pad) {
    const float direction = b >= a ? 1.0f : -1.0f;
    a -= direction * pad;
    b += direction * pad;
}

// The texture and texels of a glyph: its cell in the atlas, grown by `pad`
// texels on every side (true), or its own texture, exactly (false).
bool glyph_source(const font& f, int code, float pad, uint32_t& texture, quad_texels& t) {
    const glyph_metric& g = f.glyph_metrics[code];
    if (f.atlas_texture == 0 || f.atlas_places[code].x < 0) {
        texture = f.glyph_textures[code];
        t = {0.0f, 0.0f, 1.0f, 1.0f};
        return false;
    }
    texture = f.atlas_texture;
    const float w = static_cast<float>(f.atlas_width), h = static_cast<float>(f.atlas_height);
    const float x = static_cast<float>(f.atlas_places[code].x + f.atlas_pad);
    const float y = static_cast<float>(f.atlas_places[code].y + f.atlas_pad);
    t = {(x - pad) / w, (y - pad) / h, (x + g.width + pad) / w, (y + g.rows + pad) / h};
    return true;
}

void record(const font& f, const char* text, const textbox& box, drawn_text& d) {
    d.face = &f;
    d.box = &box;
    d.text = text;
    textDrawRecorder(d);
}
void record(const font& f, const char16_t* text, const textbox& box, drawn_text& d) {
    d.face = &f;
    d.box = &box;
    d.wide_text = text;
    textDrawRecorder(d);
}

// Where a string goes: the pen's start along the text and the baseline
// across it, in window pixels.
struct string_layout {
    bool known = false;  // false for an orientation that does not exist
    int32_t penStart = 0;
    int32_t baseline = 0;
    int32_t length = 0;  // code units
    float anchorX = 0.0f, anchorY = 0.0f;
};

template <typename CodeUnit>
string_layout lay_out_string(const font& f, const CodeUnit* text, const textbox& box) {
    string_layout l;
    const float k = usable_scale(box.scale);
    int32_t width = 0;
    for (const CodeUnit* p = text; *p; ++p, ++l.length) width += scaled_advance(f, glyph_code(*p), k);
    const int32_t half = width / 2;
    const int32_t s = f.size;
    const int layout = box.layout_mode;
    const float ax = static_cast<float>(truncate_to_pixel(box.x));
    const float ay = static_cast<float>(truncate_to_pixel(box.y));
    l.anchorX = ax;
    l.anchorY = ay;
    l.known = true;
    if (layout == 0) {
        l.penStart = truncate_to_pixel(ax - half - half * box.align_x);
        l.baseline = truncate_to_pixel(ay - s * box.align_y);
    } else if (layout == -1) {
        l.penStart = truncate_to_pixel(ay - half - half * box.align_x);
        l.baseline = truncate_to_pixel(ax + s * box.align_y);
    } else if (layout == 1) {
        l.penStart = truncate_to_pixel(ay + half + half * box.align_x);
        l.baseline = truncate_to_pixel(ax - s * box.align_y);
    } else {
        l.known = false;
    }
    return l;
}

template <typename CodeUnit>
pixel_point draw_string(font& f, const CodeUnit* text, textbox& box) {
    const int32_t caretIndex = box.cursor_index;
    box.cursor_index = -1;
    static const CodeUnit kEmpty[1] = {};
    if (!text) text = kEmpty;

    const float k = usable_scale(box.scale);
    const string_layout l = lay_out_string(f, text, box);
    if (!l.known) return {static_cast<int32_t>(l.anchorX), static_cast<int32_t>(l.anchorY)};  // no such orientation
    int32_t caretOffset = 0;
    int32_t counted = 0;
    for (const CodeUnit* p = text; *p && counted < caretIndex; ++p, ++counted)
        caretOffset += scaled_advance(f, glyph_code(*p), k);
    const int32_t s = f.size;
    const int32_t caretWidth = s / 100;
    const int layout = box.layout_mode;
    const int32_t penStart = l.penStart;
    const int32_t baseline = l.baseline;

    // A halo needs the atlas (its green channel) and room around the glyph.
    const float outline = box.outlined && f.atlas_texture != 0 ? outline_radius(s) : 0.0f;
    const float pad = outline > 0.0f ? static_cast<float>(f.atlas_pad) : 0.0f;
    const uint32_t lettering = box.texture;

    const int direction = layout == 1 ? -1 : 1;

    int32_t pen = penStart;
    for (const CodeUnit* p = text; *p; ++p) {
        const int code = glyph_code(*p);
        const int advance = scaled_advance(f, code, k);
        if (code >= 0) {
            const glyph_metric& g = f.glyph_metrics[code];
            if (g.width > 0 && g.rows > 0) {
                const float left = g.left * k, glyphWidth = g.width * k;
                const float top = g.top * k, rows = g.rows * k;
                float alongLeft, alongRight, acrossTop, acrossBottom;
                if (layout == 0) {
                    alongLeft = static_cast<float>(pen) + left;
                    alongRight = alongLeft + glyphWidth;
                    acrossTop = static_cast<float>(baseline) + top;
                    acrossBottom = acrossTop - rows;
                } else if (layout == -1) {
                    alongLeft = static_cast<float>(pen) + left;
                    alongRight = alongLeft + glyphWidth;
                    acrossTop = static_cast<float>(baseline) - top;
                    acrossBottom = acrossTop + rows;
                } else {
                    alongLeft = static_cast<float>(pen) - left;
                    alongRight = alongLeft - glyphWidth;
                    acrossTop = static_cast<float>(baseline) + top;
                    acrossBottom = acrossTop - rows;
                }
                uint32_t texture = 0;
                quad_texels t{};
                const bool inAtlas = glyph_source(f, code, pad, texture, t);
                widen(alongLeft, alongRight, inAtlas ? pad * k : 0.0f);
                widen(acrossTop, acrossBottom, inAtlas ? pad * k : 0.0f);
                add_quad(oriented_quad(layout, alongLeft, alongRight, acrossTop, acrossBottom), t, box,
                         {texture, lettering, inAtlas ? outline : 0.0f});
            }
        }
        pen += direction * advance;
    }

    const glyph_metric& bar = f.glyph_metrics[kCaretGlyph];
    if (caretIndex >= 0 && bar.width > 0 && bar.rows > 0) {
        const double low = 0.22 * s;
        const double high = 0.82 * s;
        quad_corners q;
        if (layout == 0) {
            q = oriented_quad(0, static_cast<float>(penStart + caretOffset - caretWidth - 1),
                              static_cast<float>(penStart + caretOffset),
                              static_cast<float>(static_cast<int32_t>(baseline + high)),
                              static_cast<float>(static_cast<int32_t>(baseline - low)));
        } else if (layout == -1) {
            q = oriented_quad(-1, static_cast<float>(penStart + caretOffset - caretWidth - 1),
                              static_cast<float>(penStart + caretOffset),
                              static_cast<float>(static_cast<int32_t>(baseline - high)),
                              static_cast<float>(static_cast<int32_t>(baseline + low)));
        } else {
            q = oriented_quad(1, static_cast<float>(penStart - caretOffset + caretWidth + 1),
                              static_cast<float>(penStart - caretOffset),
                              static_cast<float>(static_cast<int32_t>(baseline + high)),
                              static_cast<float>(static_cast<int32_t>(baseline - low)));
        }
        // The caret is the bar glyph stretched, without a halo.
        uint32_t texture = 0;
        quad_texels t{};
        glyph_source(f, kCaretGlyph, 0.0f, texture, t);
        add_quad(q, t, box, {texture, lettering, 0.0f});
    }
    if (!batch.open) flush_batch();

    const pixel_point end = layout == 0 ? pixel_point{pen, baseline} : pixel_point{baseline, pen};
    if (textDrawRecorder) {
        drawn_text d;
        d.start = layout == 0 ? pixel_point{penStart, baseline} : pixel_point{baseline, penStart};
        d.end = end;
        record(f, text, box, d);
    }
    return end;
}

}  // namespace

float outline_radius(int32_t size) {
    // About a stroke's width of the board's sans face, never below one and
    // a half pixels (the halo must cover the pixels touching a letter).
    return std::clamp(0.07f * static_cast<float>(size), 1.5f, 4.0f);
}

void build_font_glyphs(font& f) {
    f.size = std::clamp(f.size, kFontSizeMin, kFontSizeMax);
    if (f.size == f.built_size) return;
    f.built_size = f.size;

    glDeleteTextures(kGlyphCount, f.glyph_textures);
    glGenTextures(kGlyphCount, f.glyph_textures);

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::printf("\nError::FreeType: an error occurred during library initialization.");
        library = nullptr;
    }
    std::vector<glyph_bitmap> bitmaps;
    f.path[kFontPathSize - 1] = '\0';
    FT_Face face = library ? open_face(library, f.path) : nullptr;
    if (face) {
        select_charmap(face);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(f.size)) != 0)
            std::printf("\nError::FreeType: an error occurred setting the current pixel size.");
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // glyph rows are byte-aligned
        for (int code = 0; code < kGlyphCount; ++code) {
            if (!f.wanted[code]) continue;
            if (FT_Load_Glyph(face, glyph_index(face, static_cast<unsigned>(code)), FT_LOAD_RENDER) != 0) {
                std::printf("\nError::FreeType: Failed to load Glyph %d %c", code, code);
                continue;
            }
            upload_glyph(f, code, face);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.buffer)
                bitmaps.push_back(copy_bitmap(code, bitmap));
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        FT_Done_Face(face);
    }
    build_atlas(f, bitmaps, outline_radius(f.size));
    // Without a face every glyph stays empty: such text takes no room and
    // draws nothing.
    if (library) FT_Done_FreeType(library);
    std::fflush(stdout);
}

void refreshFontSize(font& f) {
    const float h = windowHeight;
    float wanted;
    if (f.size_grid)
        wanted = f.size_grid->row_step * f.relative_size * 0.5f * h / f.size_grid->zoom;
    else
        wanted = f.relative_size * 0.025f * h;
    const int32_t s = clamp_size(std::trunc(wanted));
    if (s != f.size || f.built_size != s) {
        f.size = s;
        build_font_glyphs(f);
    }
}

void set_text_projection() {
    const float w = windowWidth, h = windowHeight;
    // Column-major orthographic projection of (0, W) x (0, H) x (-1, 1).
    const float projection[16] = {2.0f / w, 0.0f, 0.0f, 0.0f,  0.0f,  2.0f / h, 0.0f, 0.0f,
                                   0.0f,     0.0f, -1.0f, 0.0f, -1.0f, -1.0f,    0.0f, 1.0f};
    std::copy(projection, projection + 16, textProjection);
    glUseProgram(fontProgram);
    glUniformMatrix4fv(glGetUniformLocation(fontProgram, "projection"), 1, GL_FALSE, projection);
}

void placeTextAt(textbox& box, const gridinitiate& grid, float column, float row) {
    const pixel_point p = lattice_to_pixel(grid, column, row);
    box.x = static_cast<float>(p.x);
    box.y = static_cast<float>(p.y);
}

int32_t text_advance(const font& f, const char* text, float scale) {
    const float k = usable_scale(scale);
    int32_t width = 0;
    for (const char* p = text; p && *p; ++p) width += scaled_advance(f, glyph_code(*p), k);
    return width;
}

pixel_point draw_text(font& f, const char* text, textbox& box) { return draw_string(f, text, box); }

pixel_point draw_wide_text(font& f, const char16_t* text, textbox& box) {
    return draw_string(f, text, box);
}

int32_t text_index_at(const font& f, const char* text, const textbox& box, float x, float y) {
    static const char kEmpty[1] = {};
    if (!text) text = kEmpty;
    const string_layout l = lay_out_string(f, text, box);
    if (!l.known) return l.length;
    const float k = usable_scale(box.scale);
    const int layout = box.layout_mode;
    const int direction = layout == 1 ? -1 : 1;
    int32_t pen = l.penStart;
    int32_t index = 0;
    for (const char* p = text; *p; ++p, ++index) {
        const int advance = scaled_advance(f, glyph_code(*p), k);
        const int32_t centre = pen + direction * (advance / 2);
        const bool reached = layout == 0 ? centre >= x : layout == -1 ? centre >= y : centre <= y;
        if (reached) return index;
        pen += direction * advance;
    }
    return l.length;
}

bool caret_visible_at(double lastKeyTime, double now) {
    const double halfSeconds = std::trunc((now - lastKeyTime) * 2.0);
    if (!std::isfinite(halfSeconds)) return true;
    return std::fmod(halfSeconds, 2.0) == 0.0;
}

double caret_turn_after(double lastKeyTime, double now) {
    const double halfSeconds = std::trunc((now - lastKeyTime) * 2.0);
    if (!std::isfinite(halfSeconds)) return now;
    return lastKeyTime + (halfSeconds + 1.0) / 2.0;
}

void begin_text_batch() { batch.open = true; }

void end_text_batch() {
    flush_batch();
    batch.open = false;
}

void flush_text() { flush_batch(); }

void set_text_clip(int x, int y, int width, int height) {
    clip.on = true;
    clip.left = static_cast<float>(x);
    clip.bottom = static_cast<float>(y);
    clip.right = static_cast<float>(x) + static_cast<float>(width);
    clip.top = static_cast<float>(y) + static_cast<float>(height);
}

void clear_text_clip() { clip.on = false; }

void set_bright_letter_shortcut(int on) { brightShortcut = on; }

void forget_letter_programs() {
    brightLetters = bright_letters{};
    letteringFloorCount = 0;
}

void create_text_quad_buffer() {
    // The last window's gathered text died with its context.
    batch.quads = 0;
    batch.open = false;
    glGenVertexArrays(1, &textVao);
    glGenBuffers(1, &textVbo);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof batch.data, nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = kQuadFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}
