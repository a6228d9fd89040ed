// Strokes as bands of two triangles, built on the CPU in the grid's lattice
// space and streamed into one dynamic buffer per context.
#include "render/segments.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <initializer_list>

#include "render/text.h"
#include "render/window_state.h"

namespace {

constexpr int kVerticesPerSegment = 6;

struct segment_buffers {
    GLuint vao = 0;
    GLuint vbo = 0;
    const void* context = nullptr;
};
segment_buffers buffers;

float vertexData[kMaxSegmentsPerDraw * kVerticesPerSegment * 2];

void ensure_buffers() {
    const void* context = glfwGetCurrentContext();
    if (buffers.vao != 0 && buffers.context == context) return;
    // Names of a destroyed context died with it; a new context needs its own.
    glGenVertexArrays(1, &buffers.vao);
    glGenBuffers(1, &buffers.vbo);
    buffers.context = context;
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertexData, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Location 1 (the instance offset of the line program) is no array:
    // it reads the constant set before each draw.
    glDisableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

void draw_segments(const gridinitiate& grid, const line_segment* segments, int count, float thickness,
                   float red, float green, float blue, float alpha) {
    if (count <= 0 || !segments) return;
    if (count > kMaxSegmentsPerDraw) count = kMaxSegmentsPerDraw;
    flush_text();
    ensure_buffers();
    const float x0 = grid.positions.empty() ? 0.0f : grid.positions[0].x;
    const float y0 = grid.positions.empty() ? 0.0f : grid.positions[0].y;
    const float half = thickness * 0.5f;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const line_segment& s = segments[i];
        float dx = s.column1 - s.column0, dy = s.row1 - s.row0;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) continue;
        // The band's sides, half the thickness either way of the stroke.
        const float nx = -dy / length * half, ny = dx / length * half;
        const float corners[4][2] = {{s.column0 + nx, s.row0 + ny},
                                     {s.column0 - nx, s.row0 - ny},
                                     {s.column1 - nx, s.row1 - ny},
                                     {s.column1 + nx, s.row1 + ny}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            vertexData[n++] = grid.column_step * corners[k][0] + x0;
            vertexData[n++] = grid.row_step * corners[k][1] + y0;
        }
    }
    if (n == 0) return;
    glUseProgram(borderProgram);
    glBindVertexArray(buffers.vao);
    glVertexAttrib2f(1, 0.0f, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(float)), vertexData);
    const GLuint p = borderProgram;
    glUniform1i(glGetUniformLocation(p, "singleormultiple"), 0);
    glUniform1i(glGetUniformLocation(p, "vertexinstancecheck"), 0);
    glUniform1i(glGetUniformLocation(p, "fadecheck"), 0);
    glUniform4f(glGetUniformLocation(p, "bordercolor"), red, green, blue, alpha);
    glUniform2f(glGetUniformLocation(p, "move"), grid.move_x, grid.move_y);
    glUniform1f(glGetUniformLocation(p, "zoom"), grid.zoom);
    glDrawArrays(GL_TRIANGLES, 0, n / 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void forget_segment_buffers() { buffers = segment_buffers{}; }
