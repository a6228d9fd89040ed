// The clocks: the run and play times of the interface read as a frame
// starts, and the bands of the window they are drawn in, which a frame
// that only turns a second redraws.
#include <cmath>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/frame_parts.h"
#include "ui/ui_state.h"

namespace frame_parts {

double frameClockTime = 0.0;

namespace {

// Whole hours, minutes and seconds of a non-negative time; anything else
// reads as zero.
void splitTime(double seconds, int32_t& h, int32_t& m, int32_t& s) {
    const double whole = std::trunc(seconds);
    const long long t = whole >= 0.0 && whole < 1e15 ? static_cast<long long>(whole) : 0;
    h = static_cast<int32_t>(t / 3600);
    m = static_cast<int32_t>((t % 3600) / 60);
    s = static_cast<int32_t>(t % 60);
}

// Rows of the clocks: the play clock of the options column and of the
// campaign information panel, the run clock of the options column.
constexpr float kPlayClockRow = 18.28f;
constexpr float kRunClockRow = 6.28f;
constexpr float kCampaignClockRow = 9.3f;

}  // namespace

// A band across the window one lattice row above and below a row of a grid:
// room for the tallest letters and their halo.
pixel_rect rowBand(const gridinitiate& g, float row) {
    const int a = lattice_to_pixel(g, 0.0, row - 1.0).y, b = lattice_to_pixel(g, 0.0, row + 1.0).y;
    const int height = static_cast<int>(windowHeight);
    int low = a < b ? a : b, high = a < b ? b : a;
    low = low < 0 ? 0 : low;
    high = high > height ? height : high;
    return {0, low, static_cast<int>(windowWidth), high > low ? high - low : 0};
}

// The bands of the window where the clocks of `parts` are drawn.
int clockBands(int parts, pixel_rect* bands) {
    int n = 0;
    if ((parts & kPlayClockPart) && ui.optionsColumnOpen) bands[n++] = rowBand(optionpillar, kPlayClockRow);
    if ((parts & kPlayClockPart) && ui.campaignMode) bands[n++] = rowBand(campinfogrid, kCampaignClockRow);
    if ((parts & kRunClockPart) && ui.optionsColumnOpen) bands[n++] = rowBand(optionpillar, kRunClockRow);
    return n;
}

// The run and play clocks of the interface at clock time t.
void updateClockAt(double t) {
    frameClockTime = t;
    splitTime(t, ui.runHours, ui.runMinutes, ui.runSeconds);
    ui.elapsedSeconds = static_cast<float>(t - currentGame->startTime);
    splitTime(ui.elapsedSeconds, ui.playHours, ui.playMinutes, ui.playSeconds);
}

}  // namespace frame_parts

void updateClock() { frame_parts::updateClockAt(uiNow()); }
