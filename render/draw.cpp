// Fill and line draws of grids and objects. Uniform locations are looked up
// by name on every draw: a handful of draws per frame, and a program rebuilt
// by a window restart can never be paired with stale locations.
#include "render/draw.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "render/shader.h"
#include "render/text.h"
#include "render/window_state.h"

namespace {

// Looks up the location by name on each call; for a name the program lacks, OpenGL gives -1 and
// ignores any glUniform call made with it, so the visible program built without stain and pick
// code takes those uniforms harmlessly.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// The fill program built again without its pick and stain code, for the
// plain visible draws (modes 0 and 1): most of the frame's fragments. Made
// on first use from gridProgram's own files, again for every new program
// or context.
struct visible_fill {
    // Zero until the first visible draw, and again after forget_fill_programs, which forces a
    // build.
    GLuint program = 0;
    // The gridProgram id this copy was made alongside; a rebuilt gridProgram gets a different id
    // and so triggers a fresh build.
    GLuint builtFor = 0;
    // The GLFW context current at build time, since a program id only names a program in the
    // context that made it.
    const void* context = nullptr;
};
visible_fill visibleFill;

// Only kDrawRange and kDrawAll use the visible copy; every stain and pick mode returns gridProgram
// itself. The copy is rebuilt when any of its three keys is unset or differs from now.
GLuint fill_program(int32_t mode) {
    if (mode != kDrawRange && mode != kDrawAll) return gridProgram;
    const void* context = glfwGetCurrentContext();
    if (visibleFill.program == 0 || visibleFill.builtFor != gridProgram || visibleFill.context != context) {
        // The define is prepended to both shader files, so the visible pass compiles from the same
        // sources as gridProgram.
        visibleFill.program = load_shader_program_defined("shaders/grid.vert", "shaders/grid.frag",
                                                          "#define VISIBLE_PASS\n").id;
        visibleFill.builtFor = gridProgram;
        visibleFill.context = context;
    }
    return visibleFill.program;
}

// glUniform1i writes to the program in use, so each caller must have called glUseProgram on
// `program` first, as begin_fill, begin_lines and set_line_fade do.
void set_int(GLuint program, const char* name, int32_t value) {
    glUniform1i(uniform(program, name), value);
}

// "vertexinstancecheck" and its stain twin keep their previous value when the
// caller passes something outside 0-3.
void set_check(GLuint program, const char* name, int32_t value) {
    // Uniform values live in each program object, so a skipped value keeps what the last draw with
    // that same program set; the visible copy and gridProgram each keep their own.
    if (value >= 0 && value <= 3) set_int(program, name, value);
}

// Fill and line draws share this placement, so a grid's objects and its lines pan and zoom
// together.
void set_view(GLuint program, const gridinitiate& grid) {
    glUniform2f(uniform(program, "move"), grid.move_x, grid.move_y);
    glUniform1f(uniform(program, "zoom"), grid.zoom);
}

// The five range values of the public draw calls, in the same order as the brace lists that build
// them there.
struct draw_range {
    int32_t vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck;
};

void set_range(GLuint program, const draw_range& range) {
    set_int(program, "vertexid", range.vertexid);
    set_int(program, "instanceid", range.instanceid);
    set_int(program, "vertexrange", range.vertexrange);
    set_int(program, "instancerange", range.instancerange);
    set_check(program, "vertexinstancecheck", range.vertexinstancecheck);
}

// Everything a fill draw sets before its draw call.
void begin_fill(uint32_t vao, uint32_t texture, const gridinitiate& grid, int32_t mode,
                const draw_range& range, const draw_range& stain) {
    flush_text();  // text gathered so far lies under this draw
    const GLuint program = fill_program(mode);
    glUseProgram(program);
    glBindVertexArray(vao);
    // A zero texture means none: texturecheck 0 tells the shader not to sample, and unit 0 keeps
    // whatever was bound before.
    if (texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        set_int(program, "texturecheck", 1);
    } else {
        set_int(program, "texturecheck", 0);
    }
    set_range(program, range);
    set_int(program, "stainvertexid", stain.vertexid);
    set_int(program, "staininstanceid", stain.instanceid);
    set_int(program, "stainvertexrange", stain.vertexrange);
    set_int(program, "staininstancerange", stain.instancerange);
    set_check(program, "stainvertexinstancecheck", stain.vertexinstancecheck);
    // Stain and pick uniforms are set in every mode; on the visible copy they have no location and
    // are dropped.
    set_int(program, "staincheck", mode == kDrawStainRange || mode == kDrawStainAll ? 1 : 0);
    set_int(program, "selectcheck", mode == kDrawPickRange || mode == kDrawPickAll ? 1 : 0);
    // Range modes draw one selection (1), all modes draw everything (0); any other mode leaves the
    // value from the program's previous draw.
    if (mode == kDrawRange || mode == kDrawStainRange || mode == kDrawPickRange)
        set_int(program, "singleormultiple", 1);
    else if (mode == kDrawAll || mode == kDrawStainAll || mode == kDrawPickAll)
        set_int(program, "singleormultiple", 0);
    set_view(program, grid);
}

// Only fill draws bind a texture, so line draws unbind just their vertex array.
void end_draw() {
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void begin_lines(uint32_t vao, const gridinitiate& grid, int32_t mode, const draw_range& range,
                 float red, float green, float blue, float alpha, float lineWidth) {
    flush_text();  // text gathered so far lies under these lines
    // Every line draw uses borderProgram whatever the mode; there is no visible or pick variant.
    const GLuint program = borderProgram;
    glUseProgram(program);
    glBindVertexArray(vao);
    // Line width is global state and stays set after this draw.
    glLineWidth(lineWidth);
    set_range(program, range);
    // Line modes are plain 0 and 1, not the kDraw constants; other values keep the previous
    // setting.
    if (mode == 0) set_int(program, "singleormultiple", 1);
    else if (mode == 1) set_int(program, "singleormultiple", 0);
    glUniform4f(uniform(program, "bordercolor"), red, green, blue, alpha);
    set_view(program, grid);
}

// One shape drawn once per instance, from its element buffer or its vertices.
void draw_instanced(int32_t primitive, int32_t count, int32_t indexed, int32_t instances) {
    // A zero or negative count or instance total skips the call, so an empty object draws nothing
    // and sets no error.
    if (count <= 0 || instances <= 0) return;
    // Indexed shapes read 32-bit indices from the element buffer bound in the current vertex
    // array, from offset 0.
    if (indexed)
        glDrawElementsInstanced(static_cast<GLenum>(primitive), count, GL_UNSIGNED_INT, nullptr,
                                instances);
    else
        glDrawArraysInstanced(static_cast<GLenum>(primitive), 0, count, instances);
}

}  // namespace

void draw_grid_background(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                          int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                          int32_t stainvertexid, int32_t staininstanceid,
                          int32_t stainvertexrange, int32_t staininstancerange,
                          int32_t stainvertexinstancecheck) {
    begin_fill(grid.background_vao, grid.texture, grid, mode,
               {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck},
               {stainvertexid, staininstanceid, stainvertexrange, staininstancerange,
                stainvertexinstancecheck});
    // The program, uniforms and unbinding still happen when the background has no vertex array;
    // only the draw call is skipped.
    if (grid.background_vao) glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    end_draw();
}

void draw_object(object& obj, int32_t mode, int32_t vertexid, int32_t instanceid,
                 int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                 int32_t stainvertexid, int32_t staininstanceid, int32_t stainvertexrange,
                 int32_t staininstancerange, int32_t stainvertexinstancecheck) {
    // Without a grid there is no placement to set, so the draw returns before touching any GL
    // state.
    if (!obj.grid) {
        std::printf("draw_object():: object dont have gridinitiate pointer");
        std::fflush(stdout);
        return;
    }
    begin_fill(obj.fill_vao, obj.texture, *obj.grid, mode,
               {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck},
               {stainvertexid, staininstanceid, stainvertexrange, staininstancerange,
                stainvertexinstancecheck});
    // The instance total comes from object_instance_count, the same count used for the object's
    // border.
    if (obj.fill_vao)
        draw_instanced(obj.fill_primitive, obj.fill_count, obj.fill_indexed,
                       object_instance_count(obj));
    end_draw();
}

void draw_grid_frame(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                     int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                     float red, float green, float blue, float alpha, float lineWidth) {
    begin_lines(grid.frame_vao, grid, mode,
                {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck}, red,
                green, blue, alpha, lineWidth);
    // Four vertices drawn as a closed loop give the grid's outline.
    if (grid.frame_vao) glDrawArrays(GL_LINE_LOOP, 0, 4);
    glBindVertexArray(0);
}

void draw_grid_row_lines(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                         int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                         float red, float green, float blue, float alpha, float lineWidth) {
    begin_lines(grid.row_lines_vao, grid, mode,
                {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck}, red,
                green, blue, alpha, lineWidth);
    // One two-vertex line per instance, one instance per row; the shader places each from its
    // instance index.
    if (grid.row_lines_vao) draw_instanced(GL_LINES, 2, 0, static_cast<int32_t>(grid.rows));
    glBindVertexArray(0);
}

void draw_grid_column_lines(gridinitiate& grid, int32_t mode, int32_t vertexid, int32_t instanceid,
                            int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                            float red, float green, float blue, float alpha, float lineWidth) {
    begin_lines(grid.column_lines_vao, grid, mode,
                {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck}, red,
                green, blue, alpha, lineWidth);
    // As with rows, one instance per column.
    if (grid.column_lines_vao) draw_instanced(GL_LINES, 2, 0, static_cast<int32_t>(grid.columns));
    glBindVertexArray(0);
}

void draw_objectborder(object& obj, int32_t mode, int32_t vertexid, int32_t instanceid,
                       int32_t vertexrange, int32_t instancerange, int32_t vertexinstancecheck,
                       float red, float green, float blue, float alpha, float lineWidth) {
    if (!obj.grid) {
        std::printf("draw_objectborder():: object dont have gridinitiate pointer");
        std::fflush(stdout);
        return;
    }
    begin_lines(obj.border_vao, *obj.grid, mode,
                {vertexid, instanceid, vertexrange, instancerange, vertexinstancecheck}, red,
                green, blue, alpha, lineWidth);
    if (obj.border_vao)
        draw_instanced(obj.border_primitive, obj.border_count, obj.border_indexed,
                       object_instance_count(obj));
    glBindVertexArray(0);
}

// Clears all three keys, so the next visible fill builds a new program even when gridProgram's id
// and the context look unchanged.
void forget_fill_programs() { visibleFill = visible_fill{}; }

// Set on gridProgram only, which stays in use; the visible copy has no stain code, so it needs no
// colour.
void set_stain_colour(float red, float green, float blue, float alpha) {
    glUseProgram(gridProgram);
    glUniform4f(uniform(gridProgram, "staincolor"), red, green, blue, alpha);
}

// These values stay on borderProgram for every later line draw, since begin_lines never sets them;
// borderProgram stays in use afterwards.
void set_line_fade(int32_t fadecheck, int32_t posX, int32_t posY, int32_t faderange) {
    glUseProgram(borderProgram);
    glUniform2i(uniform(borderProgram, "pos"), posX, posY);
    set_int(borderProgram, "faderange", faderange);
    set_int(borderProgram, "fadecheck", fadecheck);
}
