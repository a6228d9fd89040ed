// A hidden GLFW window with an OpenGL 3.3 core context shared by every render
// test, the three shader programs built from shaders/, and an off-screen
// colour target standing in for the window (a hidden window's own pixels are
// not guaranteed to be kept).
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Creates the context once per process. Returns an empty string when it is
// ready, else the reason it could not be made (no display, no GL 3.3).
std::string gl_context_problem();

// Builds fontProgram, gridProgram and borderProgram from shaders/ and the
// text quad buffer; sets windowWidth / windowHeight and the blending the game
// uses.
void load_game_programs(int width, int height);

struct screen_target {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// An RGBA8 target bound as the drawing target, viewport set, cleared white.
void create_screen_target(screen_target& target, int width, int height);
void bind_screen_target(const screen_target& target);
void destroy_screen_target(screen_target& target);

struct rgba {
    uint8_t r, g, b, a;
};
rgba read_screen_pixel(const screen_target& target, int x, int y);
std::vector<uint8_t> read_screen(const screen_target& target);  // RGBA rows, bottom first

// Full path of a file in the tests' run folder.
std::string run_path(const char* name);

// Skips the current test when there is no display at all; with a display
// (scripts/test.sh starts Xvfb) a missing GL context is a failure.
#define REQUIRE_GL_CONTEXT()                                                   \
    do {                                                                       \
        const std::string problem = gl_context_problem();                      \
        if (!problem.empty()) {                                                \
            if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: " << problem; \
            FAIL() << "no OpenGL 3.3 context: " << problem;                   \
        }                                                                      \
    } while (0)
