// The real game's frame, timed inside the game: the shell runs as it does
// for the player and, once the window has settled, the frame hook runs the
// benchmark loop, each iteration one whole renderFrame (pick pass, visible
// pass, swap and event pump) ended by glFinish so Mesa's software
// rasteriser is timed too.
//
// Counters: draw calls and buffer uploads (buffer data and texture images)
// of one frame, counted by wrappers around the GL entry points.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/callbacks.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

struct GlCounts {
    long draws = 0;
    long uploads = 0;
};
GlCounts counts;

PFNGLDRAWARRAYSINSTANCEDPROC realDrawArraysInstanced = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC realDrawElementsInstanced = nullptr;
PFNGLBUFFERSUBDATAPROC realBufferSubData = nullptr;
PFNGLBUFFERDATAPROC realBufferData = nullptr;

void GLAPIENTRY countDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei n) {
    ++counts.draws;
    realDrawArraysInstanced(mode, first, count, n);
}
void GLAPIENTRY countDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLsizei n) {
    ++counts.draws;
    realDrawElementsInstanced(mode, count, type, indices, n);
}
void GLAPIENTRY countBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    ++counts.uploads;
    realBufferSubData(target, offset, size, data);
}
void GLAPIENTRY countBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    ++counts.uploads;
    realBufferData(target, size, data, usage);
}

// GLEW fills its pointers anew in every window; swap them after that.
void installCounters() {
    if (__glewDrawArraysInstanced != countDrawArraysInstanced) {
        realDrawArraysInstanced = __glewDrawArraysInstanced;
        __glewDrawArraysInstanced = countDrawArraysInstanced;
    }
    if (__glewDrawElementsInstanced != countDrawElementsInstanced) {
        realDrawElementsInstanced = __glewDrawElementsInstanced;
        __glewDrawElementsInstanced = countDrawElementsInstanced;
    }
    if (__glewBufferSubData != countBufferSubData) {
        realBufferSubData = __glewBufferSubData;
        __glewBufferSubData = countBufferSubData;
    }
    if (__glewBufferData != countBufferData) {
        realBufferData = __glewBufferData;
        __glewBufferData = countBufferData;
    }
}

}  // namespace

extern "C" {
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __real_glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                         GLenum format, GLenum type, const void* pixels);
void __real_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h,
                            GLenum format, GLenum type, const void* pixels);

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++counts.draws;
    __real_glDrawArrays(mode, first, count);
}
void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++counts.draws;
    __real_glDrawElements(mode, count, type, indices);
}
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                         GLenum format, GLenum type, const void* pixels) {
    ++counts.uploads;
    __real_glTexImage2D(target, level, internal, w, h, border, format, type, pixels);
}
void __wrap_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h,
                            GLenum format, GLenum type, const void* pixels) {
    ++counts.uploads;
    __real_glTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
}
}

namespace {

constexpr int kSettleFrames = 3;

// Runs `measure` inside the settled frame of a game window of the given
// size; frames drawn by `measure` itself pass the hook by.
struct Probe {
    int frames = 0;
    bool measuring = false;
    std::function<void()> measure;
    std::function<void()> nestedFrame;  // called on frames drawn during `measure`
};
Probe probe;

void probeHook() {
    installCounters();
    if (probe.measuring) {
        if (probe.nestedFrame) probe.nestedFrame();
        return;
    }
    if (++probe.frames < kSettleFrames) return;
    probe.measuring = true;
    probe.measure();
    probe.measuring = false;
    recreateWindow = 0;
    glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
}

void runGame(bool windowed, std::function<void()> measure, std::function<void()> nestedFrame = nullptr) {
    probe = Probe{};
    probe.measure = std::move(measure);
    probe.nestedFrame = std::move(nestedFrame);
    // The first window is the other mode than `fullscreen` says.
    fullscreen = windowed ? 1 : 0;
    recreateWindow = 1;
    firstStart = 0;
    ui.layoutDirty = 1;
    frameTestHook = probeHook;
    runRestartLoop();
    frameTestHook = nullptr;
}

// The main screen of a game in progress: a 12 x 12 puzzle with a number in
// every cell (every third a clue), the options column open with advanced
// options, the cursor over the middle of the board.
void setUpMainScreen() {
    GameState& g = *currentGame;
    g.width = 12;
    g.height = 12;
    applySettings(g);
    for (int i = 0; i < g.diamondCount; ++i) diamondEntries[i] = {i % 5 + 1, 1, i % 3 == 0, 0};
    for (int i = 0; i < g.cellCount - g.diamondCount; ++i) octagonEntries[i] = {10 + i % 9, 1, i % 3 == 0, 0};
    g.formatResult = g.cellCount;
    g.puzzleReady = 1;
    advancedOptions = 1;
    ui.optionsColumnOpen = 1;
}

void parkCursor(double x, double yFromTop) {
    GLFWwindow* w = glfwGetCurrentContext();
    glfwSetCursorPos(w, x, yFromTop);
    cursorPositionCallback(w, x, yFromTop);
}

void MainScreenFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        parkCursor(windowWidth * 0.6, windowHeight * 0.5);
        renderFrame();
        glFinish();
        counts = GlCounts{};
        renderFrame();
        glFinish();
        const GlCounts perFrame = counts;
        for (auto _ : state) {
            renderFrame();
            glFinish();
        }
        state.counters["draw_calls"] = static_cast<double>(perFrame.draws);
        state.counters["uploads"] = static_cast<double>(perFrame.uploads);
        state.counters["width"] = windowWidth;
        state.counters["height"] = windowHeight;
    });
}
BENCHMARK(MainScreenFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the press on "format" (a fresh 12 x 12 settings, idle before) to the
// end of the first frame drawn after it; that frame then stops the search.
void FormatClickToFirstFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    using Clock = std::chrono::steady_clock;
    Clock::time_point pressed, firstFrame;
    bool waiting = false;
    setUpMainScreen();
    runGame(windowed, [&] {
        GLFWwindow* w = glfwGetCurrentContext();
        const pixel_point button = lattice_to_pixel(optionpillar, 8.0, 23.5);  // "format"
        parkCursor(button.x, windowHeight - 1 - button.y);
        renderFrame();
        for (auto _ : state) {
            currentGame->formatResult = 0;
            currentGame->puzzleReady = 0;
            lastFrameTime = -1e9;  // no progress frame for a long while
            waiting = true;
            pressed = Clock::now();
            mouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
            mouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
            if (waiting) {  // the search ended before drawing: the next frame shows it
                renderFrame();
                glFinish();
            }
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - pressed).count());
        }
    }, [&] {
        if (!waiting) return;
        glFinish();
        firstFrame = Clock::now();
        waiting = false;
        stopRequested = 1;
    });
}
BENCHMARK(FormatClickToFirstFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    // The game reads its data folders from beside its executable.
    if (chdir(VANTILE_GAME_DIR) != 0) return 1;
    if (!getenv("DISPLAY")) {
        std::printf("frame_bench skipped: no DISPLAY\n");
        return 0;
    }
    prepareGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
