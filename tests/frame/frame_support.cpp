/*
 * Runs the game's own restart loop for a set number of frames, with a test hook in place of user
 * input. It records every text drawn and reads the last frame's colours and pick ids into a
 * FrameShot. runFramesChanging resets the shared Driver, points it at the caller's callbacks and
 * result, installs frameHook and logText, and restores the defaults once the loop returns.
 * frameHook counts frames, calls the between callback after each earlier frame, and on the last
 * one reads the pixels, copies the text log, calls look and closes the window. The Driver's
 * pointers are valid only while a run is in progress.
 */
#include "tests/frame/frame_support.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/text.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

namespace {

// frames is the frame on which to capture, and drawn counts frames so far. The pointers refer to
// the callbacks and result of the running call. log gathers the texts of the current frame.
struct Driver {
    int frames = 0;
    int drawn = 0;
    const std::function<void(FrameShot&)>* look = nullptr;
    const std::function<void(int)>* between = nullptr;
    FrameShot* shot = nullptr;
    std::vector<LoggedText> log;
};
Driver driver;

// Copies a drawn text while it is drawn, along with its style's alignment, alpha and colours at
// that moment, so later changes to a shared style do not alter the record. Narrow text is widened
// byte by byte as unsigned char, so bytes above 127 do not turn negative. A scale outside (0, 1)
// is recorded as 1.
void logText(const drawn_text& d) {
    LoggedText t;
    t.face = d.face;
    t.style = d.box;
    if (d.text)
        for (const char* p = d.text; *p; ++p) t.text.push_back(static_cast<unsigned char>(*p));
    if (d.wide_text)
        for (const char16_t* p = d.wide_text; *p; ++p) t.text.push_back(*p);
    t.alignX = d.box->align_x;
    t.alignY = d.box->align_y;
    t.scale = d.box->scale > 0.0f && d.box->scale < 1.0f ? d.box->scale : 1.0f;
    for (int i = 0; i < 4; ++i) {
        t.alpha[i] = d.box->corner_alpha[i];
        for (int c = 0; c < 4; ++c) t.colour[i][c] = d.box->corner_colour[i][c];
    }
    t.start = d.start;
    t.end = d.end;
    driver.log.push_back(t);
}

// Reads the pick framebuffer first and packs each pixel's red and green bytes into an id: red 1
// and green 2 give 1*256 + 2 = 258. It then reads the back buffer's colours. Pack alignment 1
// keeps rows of width*3 bytes packed without padding. As with any glReadPixels, the bottom row
// comes first.
void readFrame(FrameShot& f) {
    f.width = static_cast<int>(windowWidth);
    f.height = static_cast<int>(windowHeight);
    const size_t pixels = static_cast<size_t>(f.width) * f.height;
    std::vector<uint8_t> rgba(pixels * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framePickTarget().framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f.ids.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) f.ids[i] = rgba[i * 4] * 256u + rgba[i * 4 + 1];
    f.rgb.resize(pixels * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, f.width, f.height, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
}

// Runs once per drawn frame. On the capture frame, clearing recreateWindow and setting the close
// flag end the loop after this window instead of opening another.
void frameHook() {
    GLFWwindow* w = glfwGetCurrentContext();
    // The tests change the state between frames without input events: every
    // frame is drawn whole, one after the other.
    requestFrame();
    ++driver.drawn;
    if (driver.drawn == driver.frames) {
        readFrame(*driver.shot);
        driver.shot->texts = driver.log;
        if (driver.look && *driver.look) (*driver.look)(*driver.shot);
        recreateWindow = 0;
        glfwSetWindowShouldClose(w, GLFW_TRUE);
    } else if (driver.between && *driver.between) {
        (*driver.between)(driver.drawn);
    }
    // Cleared after the callbacks, so during between and look the log still holds only the frame
    // just drawn.
    driver.log.clear();
}

}  // namespace

// Returns the log as it stands: the frame just drawn while a callback runs, and the frame in
// progress otherwise.
const std::vector<LoggedText>& textsOfLastFrame() { return driver.log; }

// Any character at or above 128 becomes '?', so comparisons with plain strings fail rather than
// match by accident.
std::string LoggedText::ascii() const {
    std::string s;
    for (char16_t c : text) s.push_back(c < 128 ? static_cast<char>(c) : '?');
    return s;
}

// Off-frame points give a value-initialized Rgb instead of reading outside the buffer.
Rgb FrameShot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Off-frame points give id 0.
uint32_t FrameShot::idAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return ids[static_cast<size_t>(y) * width + x];
}

// Matches by style pointer and exact ASCII text, and returns every match so tests can check how
// many there are.
std::vector<const LoggedText*> FrameShot::find(const textbox& style, const std::string& text) const {
    std::vector<const LoggedText*> found;
    for (const LoggedText& t : texts)
        if (t.style == &style && t.ascii() == text) found.push_back(&t);
    return found;
}

std::vector<const LoggedText*> FrameShot::withStyle(const textbox& style) const {
    std::vector<const LoggedText*> found;
    for (const LoggedText& t : texts)
        if (t.style == &style) found.push_back(&t);
    return found;
}

void FrameShot::save(const std::string& name) const {
    // The picture is still in the back buffer only while `look` runs.
    const std::string path = std::string(FRAME_SCREENSHOT_DIR) + "/" + name + ".bmp";
    save_screenshot_bmp(path.c_str(), width, height);
}

FrameShot runFrames(WindowMode mode, int frames, const std::function<void()>& prepare,
                    const std::function<void(FrameShot&)>& look) {
    // A null between becomes an empty std::function, which frameHook checks for before calling.
    return runFramesChanging(mode, frames, prepare, nullptr, look);
}

// The callbacks are held by address, which is valid because each one outlives the loop run inside
// this call.
FrameShot runFramesChanging(WindowMode mode, int frames, const std::function<void()>& prepare,
                            const std::function<void(int)>& between,
                            const std::function<void(FrameShot&)>& look) {
    FrameShot shot;
    driver = Driver{};
    driver.between = &between;
    // Fewer than two frames are raised to two, since the first window is thrown away by the
    // restart loop.
    driver.frames = frames < 2 ? 2 : frames;
    driver.look = &look;
    driver.shot = &shot;
    // Runs before any window exists, and its state is what the first frame draws.
    if (prepare) prepare();
    // The first window of a run is the other mode than `fullscreen` says.
    fullscreen = mode == WindowMode::kWindowed1280 ? 1 : 0;
    recreateWindow = 1;
    firstStart = 0;
    ui.layoutDirty = 1;
    frameTestHook = frameHook;
    textDrawRecorder = logText;
    // Every frame draws all it shows, so that its texts are recorded.
    frameKeepsPicture = 0;
    runRestartLoop();
    // Restores the normal settings and removes both hooks, so code run later draws without
    // recording.
    frameKeepsPicture = 1;
    frameTestHook = nullptr;
    textDrawRecorder = nullptr;
    return shot;
}

// Resets the game, applies its default settings, resets the interface and then clears the campaign
// state, so each test starts from the same state.
void resetGameAndInterface() {
    prepareGame(*currentGame);
    freshGame();
    applySettings(*currentGame);
    freshInterface();
    campaignPlay() = CampaignPlay{};
}

// Pixel point of the middle of an element that spans width by height lattice units from its cell.
pixel_point elementCentre(const object& o, int element, float width, float height) {
    const lattice_cell& c = o.instance_cells.at(static_cast<size_t>(element));
    return lattice_to_pixel(*o.grid, c.column + width / 2.0, c.row + height / 2.0);
}

// Relative luminance from sRGB bytes, using the 0.04045 linearisation and the Rec. 709 weights:
// white gives 1 and black gives 0.
double luminance(Rgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Contrast ratio of two luminances, in either order: white on black is 1.05 / 0.05 = 21.
double contrast(double la, double lb) {
    const double hi = la > lb ? la : lb, lo = la > lb ? lb : la;
    return (hi + 0.05) / (lo + 0.05);
}

// True only when DISPLAY is set and not empty.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
