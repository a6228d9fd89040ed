/*
 * Opens one hidden GLFW window with an OpenGL 3.3 core context the first time gl_context_problem
 * is called and keeps that outcome for the whole process, so a failed context is never retried and
 * a good one is never reopened. load_game_programs builds the shader programs only on its first
 * call but resets viewport, blending and the stored window size on every call, so each test's
 * SetUp can call it. A screen_target is a framebuffer with one RGBA8 colour texture. The read
 * helpers bind that framebuffer and read with pack alignment 1, giving four tightly packed bytes
 * per pixel. Every other function here needs the context to exist first.
 */
#include "tests/render/gl_test_context.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "render/shader.h"
#include "render/text.h"
#include "render/window_state.h"

namespace {

// The process's only window; it stays current after make_context and is never destroyed.
GLFWwindow* window = nullptr;

// Holds the last message from GLFW's error callback, which becomes part of the reason when every
// attempt fails.
std::string lastGlfwError;

// A null description is stored as an empty string, since a std::string cannot be built from a null
// pointer.
void remember_glfw_error(int, const char* description) { lastGlfwError = description ? description : ""; }

// One attempt at the window and its context; on failure the library is shut
// down again so the next attempt starts clean.
bool try_open_window() {
    if (!glfwInit()) return false;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // The window is hidden and only 64 x 64 because the tests draw into screen targets, not into
    // the window.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(64, 64, "Vantile render tests", nullptr, nullptr);
    if (window) return true;
    glfwTerminate();
    return false;
}

std::string make_context() {
    // An empty DISPLAY counts as unset.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "DISPLAY is not set (run through scripts/test.sh, which starts Xvfb)";
    // Set before the first glfwInit so that errors raised by initialisation itself are recorded
    // too.
    glfwSetErrorCallback(remember_glfw_error);
    // An X server that has just lost its last client resets itself and
    // refuses connections for a moment; the tests run in parallel, so retry.
    bool opened = false;
    // Up to 40 attempts 50 ms apart, about two seconds in all, before giving up.
    for (int attempt = 0; attempt < 40 && !opened; ++attempt) {
        opened = try_open_window();
        if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!opened) return "no window with a 3.3 core context: " + lastGlfwError;
    glfwMakeContextCurrent(window);
    // GLEW needs experimental mode to load all entry points of a core profile context.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return "glewInit failed";
    // Drains every pending error so that the first glGetError a test checks reports only that
    // test's own calls.
    while (glGetError() != GL_NO_ERROR) {
    }  // GLEW's experimental mode leaves an enum error behind
    return "";
}

}  // namespace

std::string gl_context_problem() {
    // A function-local static, so make_context runs exactly once and every later call returns the
    // same string.
    static const std::string problem = make_context();
    return problem;
}

void load_game_programs(int width, int height) {
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The programs outlive the test because the context does, so later calls reuse their ids.
    static bool built = false;
    if (!built) {
        fontProgram = load_shader_program("shaders/font_2v2t_4c_1a_.vert",
                                          "shaders/font_2v2t_4c_1a_.frag").id;
        create_text_quad_buffer();
        gridProgram = load_shader_program("shaders/grid.vert", "shaders/grid.frag").id;
        borderProgram = load_shader_program("shaders/border.vert", "shaders/border.frag").id;
        built = true;
    }
    // Runs on every call, after windowWidth and windowHeight have been stored.
    set_text_projection();
}

void create_screen_target(screen_target& target, int width, int height) {
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    // A null data pointer only allocates the storage; the clear below fills it with white.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    // Binding also sets the viewport to the target's size, so drawing covers exactly the texture.
    bind_screen_target(target);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void bind_screen_target(const screen_target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

void destroy_screen_target(screen_target& target) {
    if (target.framebuffer == 0) return;  // never made: the test was skipped
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    // Resets the ids to zero, so a second destroy stops at the early return.
    target = screen_target{};
}

rgba read_screen_pixel(const screen_target& target, int x, int y) {
    // Starts zeroed, so the caller gets transparent black if nothing is written.
    rgba pixel{0, 0, 0, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::vector<uint8_t> read_screen(const screen_target& target) {
    // The size is computed in size_t, so width * height * 4 cannot overflow int.
    std::vector<uint8_t> pixels(static_cast<size_t>(target.width) * target.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Joins RENDER_TEST_RUN_DIR and the name with one slash; it does not check that the folder exists.
std::string run_path(const char* name) { return std::string(RENDER_TEST_RUN_DIR) + "/" + name; }
