// Runs the real game in this process for a few frames of one window mode and
// looks at its last frame: the pixels on screen, the pick image, and every
// text the frame drew with its style as drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/grid.h"

struct font;
struct textbox;
struct object;

// One text of the frame, copied when it was drawn.
struct LoggedText {
    const font* face = nullptr;
    const textbox* style = nullptr;
    std::u16string text;
    float alignX = 0, alignY = 0;
    float alpha[4] = {};
    float colour[4][4] = {};
    float scale = 1;
    pixel_point start, end;  // pen start and end on the baseline
    std::string ascii() const;  // codes below 128 as they are, others as '?'
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The last frame of a run, read before it was presented.
struct FrameShot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;   // rows bottom first
    std::vector<uint32_t> ids;  // pick ids, rows bottom first
    std::vector<LoggedText> texts;

    Rgb at(int x, int y) const;
    uint32_t idAt(int x, int y) const;
    // Texts drawn with this style whose characters are exactly `text`.
    std::vector<const LoggedText*> find(const textbox& style, const std::string& text) const;
    std::vector<const LoggedText*> withStyle(const textbox& style) const;
    void save(const std::string& name) const;  // BMP beside the tests, for a look
};

enum class WindowMode { kFullscreen1920, kWindowed1280 };

// Starts the game in the chosen mode, draws `frames` frames, calls `prepare`
// before the first of them is drawn and `look` on the last one (before it
// is presented), then closes. Returns the last frame. The pointer stays
// where it is: only the tests that must move it do, and they run alone.
FrameShot runFrames(WindowMode mode, int frames, const std::function<void()>& prepare,
                    const std::function<void(FrameShot&)>& look = nullptr);

// The same, calling `between` after each frame but the last with its number
// (1, 2, ...), as input arriving between frames would.
FrameShot runFramesChanging(WindowMode mode, int frames, const std::function<void()>& prepare,
                            const std::function<void(int frame)>& between,
                            const std::function<void(FrameShot&)>& look = nullptr);

// While `between` runs: the texts the frame just drawn drew.
const std::vector<LoggedText>& textsOfLastFrame();

// Puts the game and the interface back to their starting state: default
// settings, empty board, no panels but the options column, no search.
void resetGameAndInterface();

// The centre pixel of an element of an object, as laid out now.
pixel_point elementCentre(const object& o, int element, float width = 1, float height = 1);

// WCAG relative luminance of an 8-bit sRGB colour and the contrast ratio of two.
double luminance(Rgb c);
double contrast(double la, double lb);

bool haveDisplay();
