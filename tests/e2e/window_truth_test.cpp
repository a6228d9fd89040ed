// What the window shows is what is true: the game redraws only parts of the
// window when little changed (what follows the pointer, a clock's second),
// and after every such frame the window must show exactly what a whole
// repaint drawn the long way shows. Two copies of the game get the same real
// input on screens of the same size: one draws as players get it, the other
// (VANTILE_WHOLE_FRAMES=1) draws every frame whole with every shortcut off.
// After each step of a path, and again after the clocks' next second, their
// windows (XGetImage of the game window) must agree pixel for pixel; only
// the digits of the clocks are left out, since two programs started apart
// count different seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "engine/gamestate.h"
#include "render/grid.h"
#include "scene/scene.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

// Last: Xlib's macros would spoil the names above.
#include <X11/Xlib.h>

namespace {

using e2e::GameSession;
using e2e::Point;
using e2e::Rect;
using e2e::Shot;

constexpr int kScreenMode = 15;  // element of "pillarincdec"
constexpr double kSettleTimeout = 20.0;

class WindowTruthTest : public ::testing::Test {
protected:
    // The game first: its mirrored scene places things for both.
    void startBoth(int width, int height) {
        ASSERT_TRUE(game.start(width, height)) << game.problem();
        GameSession::Launch launch;
        launch.environment.push_back("VANTILE_WHOLE_FRAMES=1");
        launch.mirrored = false;
        reference.setLaunch(launch);
        ASSERT_TRUE(reference.start(width, height)) << reference.problem();
    }

    void both(const std::function<void(GameSession&)>& step) {
        step(game);
        step(reference);
    }

    // The pointer glides through the points, a few pixels at a time, as a
    // hand moves it: many motion events, each drawn as it comes.
    void glide(const std::vector<Point>& through, int stepsBetween = 6) {
        both([&](GameSession& s) {
            for (size_t i = 0; i + 1 < through.size(); ++i)
                for (int k = 0; k < stepsBetween; ++k) {
                    const Point a = through[i], b = through[i + 1];
                    s.moveTo(Point{a.x + (b.x - a.x) * k / stepsBetween, a.y + (b.y - a.y) * k / stepsBetween});
                }
            s.moveTo(through.back());
        });
    }

    // The clocks' digits, in window pixels.
    std::vector<Rect> clockBoxes() const {
        std::vector<Rect> boxes = game.clockRects();
        for (Rect& r : boxes) {
            r.left -= game.windowOrigin().x;
            r.top -= game.windowOrigin().y;
        }
        return boxes;
    }

    int differing(const Shot& a, const Shot& b) const {
        if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height) return -1;
        int n = e2e::changedPixels(a, b, Rect{}, 0);
        for (const Rect& clock : clockBoxes()) n -= e2e::changedPixels(a, b, clock, 0);
        return n;
    }

    // The window once it holds still for half a second, clocks aside.
    Shot settledWindow(GameSession& s) {
        GameSession* kept = &s;
        Shot previous = kept->windowShot();
        int quiet = 0;
        for (int polls = 0; polls < kSettleTimeout / 0.15 * e2e::slowFactor(); ++polls) {
            usleep(150000);
            Shot next = kept->windowShot();
            quiet = differing(previous, next) == 0 ? quiet + 1 : 0;
            previous = std::move(next);
            if (quiet >= 3) break;
        }
        return previous;
    }

    // Waits until the run clock of the game's window turns a second: a
    // frame only the clocks asked for has been drawn since.
    bool clockTurned() {
        const std::vector<Rect> clocks = clockBoxes();
        if (clocks.empty()) return true;
        const Rect run = clocks.back();
        const Shot before = game.windowShot();
        for (int polls = 0; polls < 40 * e2e::slowFactor(); ++polls) {
            usleep(50000);
            if (e2e::changedPixels(before, game.windowShot(), run, 0) > 0) return true;
        }
        return false;
    }

    // Compares both windows after the step, then after the next second of
    // the clocks; records and returns the larger count.
    int compare(const std::string& step) {
        const Shot shown = settledWindow(game);
        const Shot whole = settledWindow(reference);
        const int atOnce = differing(shown, whole);
        EXPECT_TRUE(clockTurned()) << step << ": the clock did not turn";
        const Shot ticked = settledWindow(game);
        const Shot wholeTicked = settledWindow(reference);
        const int afterTick = differing(ticked, wholeTicked);
        std::printf("[ window   ] %dx%d %-34s %7d pixels differ, %7d after a clock second\n", game.gameWidth(),
                    game.gameHeight(), step.c_str(), atOnce, afterTick);
        EXPECT_EQ(atOnce, 0) << step << ": the window differs from a whole repaint";
        EXPECT_EQ(afterTick, 0) << step << ": after a clock second the window differs from a whole repaint";
        if ((atOnce != 0 || afterTick != 0) && getenv("VANTILE_E2E_KEEP")) {
            e2e::writePpm(ticked, game.folder() + "/" + std::to_string(shots) + "-shown.ppm");
            e2e::writePpm(wholeTicked, game.folder() + "/" + std::to_string(shots) + "-whole.ppm");
        }
        if (getenv("VANTILE_E2E_DEBUG"))
            for (const Rect& r : clockBoxes()) std::printf("  clock %d,%d %dx%d\n", r.left, r.top, r.width, r.height);
        ++shots;
        return atOnce > afterTick ? atOnce : afterTick;
    }

    // The centres of the diamonds of the board's middle row, left to right.
    std::vector<Point> middleRow() const {
        const GameState& g = *currentGame;
        std::vector<Point> points;
        const int row = g.height / 2;
        for (int c = 0; c < g.width; ++c) points.push_back(game.elementCentre(diamond, row * g.width + c));
        return points;
    }

    // A point of the options column level with `p`, a little inside its
    // right edge (over the column, not over the board).
    Point columnPointBeside(Point p) const {
        const pixel_point edge = lattice_to_pixel(optionpillar, optionpillar.columns - 1.0, 0.0);
        return Point{game.windowOrigin().x + edge.x - 12, p.y};
    }

    // Walks the paths every window size shares: a glide along the middle
    // row, onto the options column and back, over a control of the column.
    void sharedPaths() {
        const std::vector<Point> row = middleRow();
        ASSERT_GE(row.size(), 2u);
        glide(row);
        compare("glide along the middle row");
        glide({row.front(), columnPointBeside(row.front())});
        compare("glide onto the options column");
        glide({columnPointBeside(row.front()), row.front(), row[1]});
        compare("glide back onto the board");
        both([&](GameSession& s) { s.moveTo(row.front()); });
        both([&](GameSession& s) { s.moveTo(columnPointBeside(row.front())); });
        compare("jump from a cell onto the column");
        const Point format = game.latticePoint(optionpillar, 8.0, 23.5);
        glide({row[1], row.front(), format});
        compare("glide onto a control of the column");
    }

    GameSession game;
    GameSession reference;
    int shots = 0;
};

// Windowed at 1280 x 720 on a larger screen, where the pointer can leave the
// window: the hover marks go with it.
TEST_F(WindowTruthTest, WindowedPathsShowWhatAWholeRepaintShows) {
    startBoth(1920, 1080);
    // Both clicks first: the game's mirror follows its new window.
    both([&](GameSession& s) { s.click(s.elementCentre(pillarincdec, kScreenMode)); });
    both([&](GameSession& s) { ASSERT_TRUE(s.followNewWindow()) << "no window after the screen-mode toggle"; });
    ASSERT_EQ(game.gameWidth(), 1280);
    ASSERT_EQ(reference.gameWidth(), 1280);
    ASSERT_EQ(game.windowOrigin().x, reference.windowOrigin().x);
    ASSERT_EQ(game.windowOrigin().y, reference.windowOrigin().y);
    compare("windowed, at rest");

    sharedPaths();

    const std::vector<Point> row = middleRow();
    const Point outside{game.windowOrigin().x + game.gameWidth() + 80, row.back().y};
    glide({row.front(), row.back()});
    compare("glide to the right-most cell");
    // A quick hand leaves in one motion event from the cell.
    both([&](GameSession& s) { s.moveTo(outside); });
    compare("leave the window to the right");
    glide({outside, row.back()});
    compare("enter the window again");
    const Point below{row.back().x, game.windowOrigin().y + game.gameHeight() + 60};
    glide({row.back(), below});
    compare("leave the window downwards");
    glide({below, row[row.size() / 2]});
    compare("enter onto the middle cell");

    both([&](GameSession& s) { ASSERT_TRUE(s.resizeWindow(1000, 600)) << "the window kept its size"; });
    compare("resized to 1000 x 600");
    const std::vector<Point> smallRow = middleRow();
    glide({smallRow.front(), smallRow.back()});
    compare("glide in the resized window");
    both([&](GameSession& s) { ASSERT_TRUE(s.resizeWindow(1280, 720)) << "the window kept its size"; });
    compare("resized back to 1280 x 720");
    game.finish();
    reference.finish();
}

// Full-screen at 1920 x 1080: the pointer cannot leave the screen, but a
// window over the game takes it from the game as well.
TEST_F(WindowTruthTest, FullScreenPathsShowWhatAWholeRepaintShows) {
    startBoth(1920, 1080);
    compare("full screen, at rest");
    sharedPaths();

    const std::vector<Point> row = middleRow();
    const Point cell = row[row.size() / 2];
    glide({row.front(), cell});
    compare("glide to the middle cell");
    // A small window of another program appears beside the cell; the pointer
    // moves onto it and leaves the game's window without leaving its area.
    std::vector<Display*> displays;
    std::vector<Window> covers;
    both([&](GameSession& s) {
        Display* d = XOpenDisplay(s.displayName().c_str());
        ASSERT_NE(d, nullptr);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
        const Window w = XCreateWindow(d, DefaultRootWindow(d), cell.x + 40, cell.y - 40, 120, 80, 0,
                                       CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(d, w);
        XSync(d, False);
        displays.push_back(d);
        covers.push_back(w);
    });
    glide({cell, Point{cell.x + 100, cell.y}});
    compare("onto a window over the game");
    glide({Point{cell.x + 100, cell.y}, cell});
    compare("back onto the game's window");
    for (size_t i = 0; i < displays.size(); ++i) {
        XDestroyWindow(displays[i], covers[i]);
        XCloseDisplay(displays[i]);
    }
    compare("the other window gone");

    both([&](GameSession& s) { ASSERT_TRUE(s.resizeWindow(1600, 900)) << "the window kept its size"; });
    compare("resized to 1600 x 900");
    both([&](GameSession& s) { ASSERT_TRUE(s.resizeWindow(1920, 1080)) << "the window kept its size"; });
    compare("resized back to 1920 x 1080");
    game.finish();
    reference.finish();
}

}  // namespace
