// The real game's frames, timed inside the game: the shell runs as it does
// for the player and, once the window has settled, the frame hook runs the
// benchmark loop, each frame ended by glFinish so Mesa's software rasteriser
// is timed too. Frames are timed in wall time and in CPU time of the whole
// process (the rasteriser's threads included), each beside two floor scenes
// drawn in turn with it in the same run: the machine is shared, and only
// the ratio says much. The floor (x_floor, x_floor_cpu) is the plainest
// full frame there is: one opaque full-window textured quad through a
// trivial program, presented as the game presents a frame. The second
// reference (x_bg, x_bg_cpu) is the game's own background quad, blended
// through the grid program, which costs more than the plain quad.
//
// Counters: draw calls and buffer uploads (buffer data and texture images)
// of one frame, counted by wrappers around the GL entry points.
#include <GL/glew.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "render/draw.h"
#include "render/present.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_interaction.h"
#include "ui/callbacks.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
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

// The plain floor's program and quad.
struct PlainQuad {
    GLuint program = 0, vao = 0, vbo = 0;
};
PlainQuad plainQuad;  // of the current window: every game run makes it anew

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
    plainQuad = PlainQuad{};  // the names of an earlier window died with it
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
    Game& g = *currentGame;
    g.width = 12;
    g.height = 12;
    applySettings(g);
    for (int i = 0; i < g.diamondCount; ++i) currentGame->diamondEntries[i] = {i % 5 + 1, 1, i % 3 == 0, 0};
    for (int i = 0; i < g.cellCount - g.diamondCount; ++i) currentGame->octagonEntries[i] = {10 + i % 9, 1, i % 3 == 0, 0};
    g.formatResult = g.cellCount;
    g.puzzleReady = 1;
    currentGame->advancedOptions = 1;
    ui.optionsColumnOpen = 1;
}

// Seconds of CPU time of the whole process: the main thread and the
// software rasteriser's threads.
double processCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Wall and CPU time of a run of calls.
struct Spent {
    double wall = 0.0, cpu = 0.0;
    int runs = 0;
    template <typename F>
    void add(F&& f) {
        const double w0 = wallNow(), c0 = processCpu();
        f();
        wall += wallNow() - w0;
        cpu += processCpu() - c0;
        ++runs;
    }
    double wallMs() const { return runs ? 1e3 * wall / runs : 0.0; }
    double cpuMs() const { return runs ? 1e3 * cpu / runs : 0.0; }
};

// The floor every frame stands on: one opaque full-window quad textured
// with the background's picture through a program that only samples it, no
// blending, presented as the game presents a frame (see PlainQuad).

GLuint compileStage(GLenum kind, const char* source) {
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    return stage;
}

void makePlainQuad() {
    if (plainQuad.program != 0) return;
    const char* vertex =
        "#version 330 core\n"
        "layout(location = 0) in vec2 corner;\n"
        "out vec2 uv;\n"
        "void main() { uv = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.0, 1.0); }\n";
    const char* fragment =
        "#version 330 core\n"
        "in vec2 uv;\n"
        "uniform sampler2D picture;\n"
        "out vec4 colour;\n"
        "void main() { colour = vec4(texture(picture, uv).rgb, 1.0); }\n";
    const GLuint vs = compileStage(GL_VERTEX_SHADER, vertex), fs = compileStage(GL_FRAGMENT_SHADER, fragment);
    plainQuad.program = glCreateProgram();
    glAttachShader(plainQuad.program, vs);
    glAttachShader(plainQuad.program, fs);
    glLinkProgram(plainQuad.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(plainQuad.program, GL_LINK_STATUS, &linked);
    if (!linked) std::printf("the plain floor's program did not link\n");
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &plainQuad.vao);
    glBindVertexArray(plainQuad.vao);
    glGenBuffers(1, &plainQuad.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, plainQuad.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

void floorFrame() {
    makePlainQuad();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(plainQuad.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, background.texture);
    glUniform1i(glGetUniformLocation(plainQuad.program, "picture"), 0);
    glBindVertexArray(plainQuad.vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    present_whole(glfwGetCurrentContext(), static_cast<int>(windowWidth), static_cast<int>(windowHeight));
    glFinish();
}

// The second reference: the game's own background quad, blended through
// the grid program over a cleared window.
void backgroundFrame() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_grid_background(background, kDrawAll, 0, 0, 0, 0, 0);
    present_whole(glfwGetCurrentContext(), static_cast<int>(windowWidth), static_cast<int>(windowHeight));
    glFinish();
}

// Wall and CPU time of each floor, drawn in turn with the frames measured.
struct Floors {
    Spent plain, background;
    void add() {
        plain.add(floorFrame);
        background.add(backgroundFrame);
    }
};

void wholeFrame() {
    requestFrame();
    renderFrame();
    glFinish();
}

// Moves the X pointer over the game window, as the player's mouse does: the
// window need not have the focus (a fake cursor position of the library
// would be ignored then), and the motion arrives as a real event.
void pointerTo(double x, double yFromTop) {
    GLFWwindow* w = glfwGetCurrentContext();
    Display* display = glfwGetX11Display();
    XWarpPointer(display, None, glfwGetX11Window(w), 0, 0, 0, 0, static_cast<int>(x), static_cast<int>(yFromTop));
    XSync(display, False);
    for (int i = 0; i < 50; ++i) {
        glfwPollEvents();
        double cx = 0.0, cy = 0.0;
        glfwGetCursorPos(w, &cx, &cy);
        if (static_cast<int>(cx) == static_cast<int>(x) && static_cast<int>(cy) == static_cast<int>(yFromTop)) return;
        usleep(1000);
    }
}

// Window pixel (from the top) of a board cell.
void boardCell(int index, double& x, double& yFromTop) {
    const lattice_cell& c = diamond.instance_cells.at(static_cast<size_t>(index));
    const pixel_point p = lattice_to_pixel(grid1, c.column, c.row);
    x = p.x;
    yFromTop = windowHeight - 1 - p.y;
}

void reportAgainstFloor(benchmark::State& state, const Spent& frame, const Floors& floors) {
    const Spent& floor = floors.plain;
    const Spent& bg = floors.background;
    state.counters["frame_ms"] = frame.wallMs();
    state.counters["frame_cpu_ms"] = frame.cpuMs();
    state.counters["floor_ms"] = floor.wallMs();
    state.counters["floor_cpu_ms"] = floor.cpuMs();
    state.counters["x_floor"] = floor.wall > 0 ? frame.wallMs() / floor.wallMs() : 0.0;
    state.counters["x_floor_cpu"] = floor.cpu > 0 ? frame.cpuMs() / floor.cpuMs() : 0.0;
    state.counters["bg_cpu_ms"] = bg.cpuMs();
    state.counters["x_bg"] = bg.wall > 0 ? frame.wallMs() / bg.wallMs() : 0.0;
    state.counters["x_bg_cpu"] = bg.cpu > 0 ? frame.cpuMs() / bg.cpuMs() : 0.0;
    state.counters["width"] = windowWidth;
    state.counters["height"] = windowHeight;
}

// A whole repaint of the main screen, the floor scene drawn in turn with it.
void MainScreenFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        double x = 0.0, y = 0.0;
        boardCell(40, x, y);
        pointerTo(x, y);
        wholeFrame();
        counts = GlCounts{};
        wholeFrame();
        const GlCounts perFrame = counts;
        Spent frame;
        Floors floor;
        for (auto _ : state) {
            floor.add();
            frame.add(wholeFrame);
            state.SetIterationTime(frame.wall / frame.runs);
        }
        state.counters["draw_calls"] = static_cast<double>(perFrame.draws);
        state.counters["uploads"] = static_cast<double>(perFrame.uploads);
        reportAgainstFloor(state, frame, floor);
    });
}
BENCHMARK(MainScreenFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseManualTime();

// The frame that follows a move of the pointer from one board cell to the
// next: the hover, its border and the lattice disc move.
void PointerMoveFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
        boardCell(40, xa, ya);
        boardCell(41, xb, yb);
        pointerTo(xa, ya);
        wholeFrame();
        Spent frame;
        Floors floor;
        bool atA = true;
        for (auto _ : state) {
            floor.add();
            atA = !atA;
            pointerTo(atA ? xa : xb, atA ? ya : yb);
            frame.add([] {
                mainLoopTurn();
                glFinish();
            });
            state.SetIterationTime(frame.wall / frame.runs);
        }
        reportAgainstFloor(state, frame, floor);
    });
}
BENCHMARK(PointerMoveFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseManualTime();

// The frame of a clock's second turning with nothing else changed.
double steppedClock = 1000.25;
double steppedClockNow() { return steppedClock; }

void ClockTickFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        double (*keptClock)() = uiClock;
        uiClock = steppedClockNow;
        wholeFrame();
        Spent frame;
        Floors floor;
        for (auto _ : state) {
            floor.add();
            steppedClock += 1.0;
            frame.add([] {
                mainLoopTurn();
                glFinish();
            });
            state.SetIterationTime(frame.wall / frame.runs);
        }
        uiClock = keptClock;
        reportAgainstFloor(state, frame, floor);
    });
}
BENCHMARK(ClockTickFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseManualTime();

// The frame of one Ctrl+wheel step of the board's zoom about the cursor,
// in and out by turns: the board's fills, borders, numbers and the pick
// image all move.
void ZoomStepFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        double x = 0.0, y = 0.0;
        boardCell(40, x, y);
        pointerTo(x, y);
        wholeFrame();
        const float ndcX = static_cast<float>((x * 2.0 + 1.0) / windowWidth - 1.0);
        const float ndcY = static_cast<float>(((windowHeight - 1.0 - y) * 2.0 + 1.0) / windowHeight - 1.0);
        Spent frame;
        Floors floor;
        bool in = false;
        for (auto _ : state) {
            floor.add();
            in = !in;
            frame.add([&] {
                zoomAtCursor(grid1, in ? 1.0 : -1.0, ndcX, ndcY);
                requestFrame();
                mainLoopTurn();
                glFinish();
            });
            state.SetIterationTime(frame.wall / frame.runs);
        }
        reportAgainstFloor(state, frame, floor);
    });
}
BENCHMARK(ZoomStepFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->UseManualTime();

// Search passes, counted through the engine's clock: it reads the clock once
// every few passes, and once more after each progress frame.
struct SearchCount {
    double startCpu = 0.0;
    double startWall = 0.0;
    long clockReadings = 0;
    long frameCalls = 0;
    double inFramesCpu = 0.0;  // CPU seconds (all threads) spent in progress frames
};
SearchCount searchCount;
constexpr int kPassesPerReading = 64;  // the engine's spacing of clock readings
// CPU seconds (all threads) a search runs before it is stopped: long enough
// that its start and its progress frames' pacing settle.
constexpr double kSearchCpuSeconds = 10.0;

// Wall seconds since the search began, as the game's clock would read.
// Before the search itself runs (the start time, the seed of the shuffle)
// the clock reads 0, so every run walks the same search tree. The search is
// stopped once it has spent kSearchCpuSeconds of CPU, with or without a
// display, so both runs cover the same CPU time.
double countingClock() {
    if (!searchBusy()) return 0.0;
    ++searchCount.clockReadings;
    if (processCpu() - searchCount.startCpu > kSearchCpuSeconds) stopRequested() = 1;
    return wallNow() - searchCount.startWall;
}
void countingFrame() {
    ++searchCount.frameCalls;
    const double c0 = processCpu();
    progressFrame();
    searchCount.inFramesCpu += processCpu() - c0;
}

struct SearchRun {
    double passesPerCpuSecond = 0.0;
    double cpuSeconds = 0.0;
    double frameShare = 0.0;  // of the CPU time, in progress frames
    long frames = 0;
    bool endedByItself = false;
};

// A format search that finds nothing for far longer than it is let run
// (12 x 12, nums 1 to 14, odd sums, the literal walk the game's other paths
// are checked against: it never hands over to the solver, so it does not
// end by itself), stopped after kSearchCpuSeconds of CPU, with progress
// frames or without; its passes per CPU second of the whole process.
SearchRun runSearch(bool display) {
    Game& g = *currentGame;
    g.width = 12;
    g.height = 12;
    g.numCount = 14;
    g.type = 1;
    applySettings(g);
    const EngineHooks kept = engineHooks;
    const int keptMethod = searchMethod;
    searchMethod = kMethodLiteral;
    engineHooks.clock = countingClock;
    engineHooks.renderFrame = display ? countingFrame : nullptr;
    searchCount = SearchCount{};
    searchCount.startWall = wallNow();
    lastFrameTime() = 0.0;
    searchCount.startCpu = processCpu();
    generateFormat(g, gameWorkspace());
    SearchRun run;
    run.cpuSeconds = processCpu() - searchCount.startCpu;
    engineHooks = kept;
    searchMethod = keptMethod;
    run.endedByItself = g.formatResult != kResultStopped;
    const long readings = searchCount.clockReadings - searchCount.frameCalls;
    run.passesPerCpuSecond = run.cpuSeconds > 0 ? static_cast<double>(readings) * kPassesPerReading / run.cpuSeconds : 0;
    run.frameShare = run.cpuSeconds > 0 ? searchCount.inFramesCpu / run.cpuSeconds : 0.0;
    run.frames = searchCount.frameCalls;
    return run;
}

// A long search's speed with its progress frames against none, per CPU
// second of the whole process (drawing threads included) in both: what a
// loaded machine's waits do not blur.
void SearchWithDisplay(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    setUpMainScreen();
    runGame(windowed, [&] {
        wholeFrame();
        double off = 0.0, on = 0.0, offCpu = 0.0, onCpu = 0.0, share = 0.0, frames = 0.0;
        int runs = 0;
        bool ended = false;
        for (auto _ : state) {
            const SearchRun a = runSearch(false);
            const SearchRun b = runSearch(true);
            off += a.passesPerCpuSecond;
            on += b.passesPerCpuSecond;
            offCpu += a.cpuSeconds;
            onCpu += b.cpuSeconds;
            share += b.frameShare;
            frames += static_cast<double>(b.frames);
            ended = ended || a.endedByItself || b.endedByItself;
            ++runs;
        }
        if (ended) std::printf("a search ended by itself: the figures cover less time\n");
        state.counters["passes_per_cpu_s_off"] = off / runs;
        state.counters["passes_per_cpu_s_on"] = on / runs;
        state.counters["on_over_off_cpu"] = off > 0 ? on / off : 0.0;
        state.counters["frames_cpu_share"] = share / runs;
        state.counters["frames"] = frames / runs;
        state.counters["cpu_s_off"] = offCpu / runs;
        state.counters["cpu_s_on"] = onCpu / runs;
        state.counters["width"] = windowWidth;
        state.counters["height"] = windowHeight;
        setUpMainScreen();
    });
}
BENCHMARK(SearchWithDisplay)->Arg(1080)->Arg(720)->Iterations(2)->Unit(benchmark::kSecond);

// From the press on "format" (a fresh 12 x 12 settings, idle before) to the
// end of the first frame drawn after it; that frame then stops the search.
// The X pointer is put on the button, so the press lands there whatever
// window has the focus; hit_format says it did.
void FormatClickToFirstFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 720;
    using Clock = std::chrono::steady_clock;
    Clock::time_point pressed, firstFrame;
    bool waiting = false;
    bool hit = true;
    setUpMainScreen();
    runGame(windowed, [&] {
        GLFWwindow* w = glfwGetCurrentContext();
        const pixel_point button = lattice_to_pixel(optionpillar, 8.0, 23.5);  // "format"
        pointerTo(button.x, windowHeight - 1 - button.y);
        wholeFrame();
        for (auto _ : state) {
            currentGame->formatResult = 0;
            currentGame->puzzleReady = 0;
            lastFrameTime() = -1e9;  // no progress frame for a long while
            resetProgressPacing();
            waiting = true;
            pressed = Clock::now();
            mouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
            mouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
            if (waiting) {  // the search ended before drawing: the next frame shows it
                hit = false;
                wholeFrame();
            }
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - pressed).count());
        }
        state.counters["hit_format"] = hit ? 1 : 0;
    }, [&] {
        if (!waiting) return;
        glFinish();
        firstFrame = Clock::now();
        waiting = false;
        if (!searchBusy() || !currentGame->generating) hit = false;
        stopRequested() = 1;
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
    prepareGame(*currentGame);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
