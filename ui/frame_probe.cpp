// The frame-gap probe of the soak's build of the game (see frame_probe.h).
#include "ui/frame_probe.h"

#ifdef VANTILE_FRAME_PROBE

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/window_state.h"

namespace {

// What one tick leaves for the next: when that frame began, the main thread's CPU time then, and
// the job, screen-mode and window state. Each gap then falls into one of four classes, and the two
// arrays below keep each class's records.
struct FrameProbe {
    bool started = false;
    const char* path = nullptr;
    std::chrono::steady_clock::time_point last;
    double lastCpu = 0.0;
    bool lastJob = false;
    int lastFullscreen = 0;
    GLFWwindow* lastWindow = nullptr;
    double longest[2][2] = {};     // wall gap by job, rebuild
    double longestCpu[2][2] = {};  // main-thread time by job, rebuild
    long frame = 0;
};

FrameProbe probe;

double mainThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// True while a search or any of the game's generate, reduce, alternate or question jobs is under
// way.
bool engineJobRunning() {
    const GameState& game = *currentGame;
    return searchBusy() || game.generating || game.reducing || game.findingAlternate ||
           game.solvingQuestion;
}

}  // namespace

void frameProbeTick() {
    const auto now = std::chrono::steady_clock::now();
    const double cpuNow = mainThreadSeconds();
    const bool job = engineJobRunning();
    GLFWwindow* window = glfwGetCurrentContext();
    ++probe.frame;
    // The first tick has no earlier frame to measure from: it only reads the file name, once, and
    // sets the baseline below.
    if (!probe.started) {
        probe.started = true;
        probe.path = getenv("VANTILE_FRAME_GAP_FILE");
    } else if (probe.path && probe.path[0]) {
        const double gap = std::chrono::duration<double>(now - probe.last).count();
        const double cpu = cpuNow - probe.lastCpu;
        // A job at either end of the gap counts.
        const int jobGap = job || probe.lastJob ? 1 : 0;
        const int rebuild = window != probe.lastWindow || fullscreen != probe.lastFullscreen ? 1 : 0;
        double& longest = probe.longest[jobGap][rebuild];
        double& longestCpu = probe.longestCpu[jobGap][rebuild];
        // Example: with a record of 0.5 s, a 0.3 s gap whose CPU time is no record and is under
        // the report threshold writes nothing.
        if (gap > longest || cpu > longestCpu || gap >= kFrameProbeReportGap) {
            if (gap > longest) longest = gap;
            if (cpu > longestCpu) longestCpu = cpu;
            // Appended and closed each time; a failed open drops the line.
            if (FILE* file = fopen(probe.path, "a")) {
                fprintf(file, "gap %.3f cpu %.3f job %d rebuild %d frame %ld\n", gap, cpu, jobGap,
                        rebuild, probe.frame);
                fclose(file);
            }
        }
    }
    // Runs on every tick, even with no file named, so the next gap is always one frame long.
    probe.last = now;
    probe.lastCpu = cpuNow;
    probe.lastJob = job;
    probe.lastFullscreen = fullscreen;
    probe.lastWindow = window;
}

#endif
