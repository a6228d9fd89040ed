// When a frame is drawn: on a request (input, a resize, the end of a job),
// when a shown clock turns a second or the caret blinks, and during a search
// at a spacing that keeps drawing to about a twentieth of the search's time.
#include "ui/frame_pacing.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/present.h"
#include "render/text.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

// The longest the loop sleeps between two looks at the clock, and the
// margin past a second's turn at which it wakes, so the new second has
// surely begun when the frame reads the clock.
constexpr double kLongestWait = 1.0;
constexpr double kWakeMargin = 0.002;
constexpr double kShortestWait = 0.001;
// Search time per progress frame time: drawing stays under a twentieth of a
// search's time, with room for what the measured frame misses (the X
// server's share of putting the picture on screen).
constexpr double kSearchPerFrame = 20.0;

// What the timed parts of the picture show; -1 for a part not on screen.
struct TimedParts {
    double runSecond = -1.0;
    double playSecond = -1.0;
    double caretPhase = -1.0;
    bool operator==(const TimedParts& o) const {
        return runSecond == o.runSecond && playSecond == o.playSecond && caretPhase == o.caretPhase;
    }
};

bool wholeFramesSwitch = false;
bool requested = true;
bool pointerMoved = false;
TimedParts shown;
// Set by the main loop for the one frame it is about to draw.
bool mainLoopFrame = false;

bool runClockShown() { return !ui.creditsShown && ui.optionsColumnOpen; }
bool playClockShown() {
    return !ui.creditsShown && (ui.optionsColumnOpen || (ui.campaignMode && !ui.campaignPanelOpen));
}
bool caretShown() { return ui.editMode && ui.editText; }

// Seconds of play as the frame's clock computes them.
double playTime(double now) { return static_cast<float>(now - static_cast<double>(currentGame->startTime)); }

TimedParts timedPartsAt(double now) {
    TimedParts p;
    if (runClockShown()) p.runSecond = std::floor(now);
    if (playClockShown()) p.playSecond = std::trunc(playTime(now));
    if (caretShown()) p.caretPhase = caret_visible_at(ui.lastEditKeyTime, now) ? 0.0 : 1.0;
    return p;
}

// CPU time of the whole process, every thread.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double lastProgressEnd = -1e300;
double lastProgressCost = 0.0;

}  // namespace

void requestFrame() { requested = true; }
void requestPointerFrame() { pointerMoved = true; }

bool frameWanted(double now) { return requested || pointerMoved || !(timedPartsAt(now) == shown); }

double secondsToTimedChange(double now) {
    double next = now + kLongestWait;
    if (runClockShown()) next = std::fmin(next, std::floor(now) + 1.0);
    if (playClockShown()) {
        const double start = static_cast<double>(currentGame->startTime);
        next = std::fmin(next, start + std::floor(now - start) + 1.0);
    }
    if (caretShown()) {
        const double turn = caret_turn_after(ui.lastEditKeyTime, now);
        if (turn > now) next = std::fmin(next, turn);
    }
    const double wait = next - now + kWakeMargin;
    return wait < kShortestWait ? kShortestWait : wait > kLongestWait ? kLongestWait : wait;
}

int noteFrameStarted(double now) {
    const TimedParts before = shown;
    shown = timedPartsAt(now);
    const bool partial =
        mainLoopFrame && !requested && !wholeFramesSwitch && before.caretPhase == shown.caretPhase;
    const bool pointer = pointerMoved;
    mainLoopFrame = false;
    requested = false;
    pointerMoved = false;
    if (!partial) return kWholeFrame;
    int parts = pointer ? kPointerPart : 0;
    if (before.runSecond != shown.runSecond) parts |= kRunClockPart;
    if (before.playSecond != shown.playSecond) parts |= kPlayClockPart;
    return parts;
}

void mainLoopTurn() {
    if (!frameWanted(uiNow())) {
        glfwWaitEventsTimeout(secondsToTimedChange(uiNow()));
        if (!frameWanted(uiNow())) return;
    }
    mainLoopFrame = true;
    renderFrame();
}

void progressFrame() {
    const double start = uiNow();
    if (start - lastProgressEnd < kSearchPerFrame * lastProgressCost) {
        glfwPollEvents();
        return;
    }
    const double cpuStart = processCpuSeconds();
    renderFrame();
    lastProgressEnd = uiNow();
    // A software renderer draws on several threads: the frame costs the
    // search whichever is larger, its wall time or its CPU time.
    const double wall = lastProgressEnd - start, cpu = processCpuSeconds() - cpuStart;
    lastProgressCost = wall > cpu ? wall : cpu;
}

void readWholeFramesSwitch() {
    const char* value = getenv("VANTILE_WHOLE_FRAMES");
    wholeFramesSwitch = value && strcmp(value, "1") == 0;
    if (!wholeFramesSwitch) return;
    frameShortcuts = 0;
    present_by_swapping_only();
}

bool wholeFramesOnly() { return wholeFramesSwitch; }

void resetProgressPacing() {
    lastProgressEnd = -1e300;
    lastProgressCost = 0.0;
}
