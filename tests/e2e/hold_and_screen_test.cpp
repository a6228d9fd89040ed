// Holding a button and the screen end to end: a held width button grows the
// board one column at a time and stops at 12; P writes a screenshot beside
// the program and says where; the screen-mode toggle keeps the puzzle.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Shot;

enum SmallButton { kWidthMinus = 0, kWidthPlus = 1, kScreenMode = 15 };
enum Switch { kFormat = 0, kPuzzle = 1, kClear = 2 };

// The part of the window right of the options column and above the option
// bar, where the board lies.
e2e::Rect boardArea(const e2e::GameSession& game) {
    const int left = game.latticePoint(optionpillar, 17.0, 0.0).x;
    const e2e::Point origin = game.windowOrigin();
    return e2e::Rect{left, origin.y, origin.x + game.gameWidth() - left,
                     game.gameHeight() - game.gameHeight() / 15};
}

TEST(HoldTest, HeldWidthButtonGrowsTheBoardStepByStepAndStopsAtTwelve) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    const e2e::Rect area = boardArea(game);

    // The board at every width, one click at a time.
    std::vector<Shot> boardAt(13);
    boardAt[4] = game.settledShot(area);
    for (int width = 5; width <= 12; ++width) {
        const Shot before = game.shot();
        game.click(game.elementCentre(pillarincdec, kWidthPlus));
        game.rest();
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::changedPixels(s, before, area) > 1000; }, 10.0));
        boardAt[width] = game.settledShot(area);
    }
    for (int width = 11; width >= 4; --width) {
        game.click(game.elementCentre(pillarincdec, kWidthMinus));
        game.rest();
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::changedPixels(s, boardAt[width], area) == 0; },
            10.0))
            << "width " << width << " does not look as it did on the way up";
    }

    // Width of the board a picture shows, 0 when none matches (a frame
    // caught half drawn).
    const auto widthShown = [&](const Shot& s) {
        for (int width = 4; width <= 12; ++width)
            if (e2e::changedPixels(s, boardAt[width], area) == 0) return width;
        return 0;
    };
    // Holding: a step at once, the next after half a second, then one every
    // 0.13 s; held until the board shows 12 (however long a loaded machine
    // takes), then a little longer: it stays at 12.
    std::vector<int> seen;
    game.press(game.elementCentre(pillarincdec, kWidthPlus));
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            const int width = widthShown(s);
            if (width && (seen.empty() || seen.back() != width)) seen.push_back(width);
            return width == 12;
        },
        60.0));
    EXPECT_FALSE(game.waitFor([&](const Shot& s) { return widthShown(s) != 12 && widthShown(s) != 0; }, 1.0))
        << "holding on at 12 changes nothing";
    game.release();
    game.rest();
    const Shot held = game.settledShot(area);
    EXPECT_EQ(widthShown(held), 12);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 12);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "widths went back";
    // Step by step: the picture showed several of the widths on the way.
    EXPECT_GE(seen.size(), 4u);
    game.finish();
}

}  // namespace

namespace {

struct Bmp {
    int width = 0, height = 0, bitsPerPixel = 0;
    std::vector<uint8_t> rgb;  // rows from the top
};

uint32_t little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Reads an uncompressed 24- or 32-bit BMP, rows bottom-up on disk.
bool readBmp(const std::string& path, Bmp& out) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offset = little(b, 10, 4);
    out.width = static_cast<int32_t>(little(b, 18, 4));
    const int32_t height = static_cast<int32_t>(little(b, 22, 4));
    out.height = height < 0 ? -height : height;
    out.bitsPerPixel = static_cast<int>(little(b, 28, 2));
    if (little(b, 30, 4) != 0 || (out.bitsPerPixel != 24 && out.bitsPerPixel != 32)) return false;
    const size_t pixelBytes = out.bitsPerPixel / 8;
    const size_t rowBytes = (out.width * pixelBytes + 3) / 4 * 4;
    if (offset + rowBytes * out.height > b.size()) return false;
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        const int fileRow = height < 0 ? y : out.height - 1 - y;
        for (int x = 0; x < out.width; ++x) {
            const size_t at = offset + fileRow * rowBytes + x * pixelBytes;
            uint8_t* p = &out.rgb[(static_cast<size_t>(y) * out.width + x) * 3];
            p[0] = b[at + 2], p[1] = b[at + 1], p[2] = b[at];
        }
    }
    return true;
}

// The game's window region of a screen shot as a shot of its own.
Shot windowPart(const e2e::GameSession& game, const Shot& screen) {
    Shot part;
    part.width = game.gameWidth();
    part.height = game.gameHeight();
    part.rgb.resize(static_cast<size_t>(part.width) * part.height * 3);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const uint8_t* p = screen.at(game.windowOrigin().x + x, game.windowOrigin().y + y);
            uint8_t* q = &part.rgb[(static_cast<size_t>(y) * part.width + x) * 3];
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
        }
    return part;
}

const std::vector<std::string> kNums = {"1", "2", "3", "4", "5"};

// Which diamonds show which num: "" where a diamond shows none.
std::vector<std::string> readDiamonds(e2e::GameSession& game, const Shot& now,
                                      const Shot& emptyBoard) {
    std::vector<std::string> values;
    for (int i = 0; i < currentGame->width * currentGame->height; ++i)
        values.push_back(e2e::readCell(game, now, emptyBoard, {&diamond, i}, kNums));
    return values;
}

TEST(ScreenTest, ScreenshotFileAndTheScreenModeToggleKeepThePuzzle) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1920, 1080)) << game.problem();
    game.rest();
    const Shot emptyFull = game.settledShot();

    // A puzzle, full-screen.
    game.click(game.elementCentre(pillarswitch4x1, kFormat));
    game.rest();
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyFull)) == 25;
        },
        30.0));
    game.click(game.elementCentre(pillarswitch4x1, kPuzzle));
    game.rest();
    const e2e::Rect slider = game.latticeRect(optionpillar, 2.0, 21.0, 14.0, 22.0);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, emptyFull, slider) > 20; }, 30.0));
    const Shot puzzle = game.settledShot(boardArea(game));
    const std::vector<bool> clues = e2e::cellsShowingNumbers(game, puzzle, emptyFull);
    const std::vector<std::string> diamonds = readDiamonds(game, puzzle, emptyFull);
    ASSERT_GT(e2e::countShowing(clues), 0);
    ASSERT_LT(e2e::countShowing(clues), 25);

    // P: the first screenshot of the run is number 01, beside the program.
    const e2e::Rect message = e2e::statusRowRect(game, e2e::kMessageRow);
    ASSERT_EQ(e2e::changedPixels(puzzle, emptyFull, message), 0) << "the message line is not empty";
    game.key("p");
    ASSERT_TRUE(game.waitForFile("screenshots/vantile01.bmp", 20.0));
    Shot said;
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(
                e2e::messageMismatch(game, s, puzzle, "saved ...screenshots/vantile01.bmp"));
        },
        10.0, &said))
        << "message mismatch "
        << e2e::messageMismatch(game, said, puzzle, "saved ...screenshots/vantile01.bmp");
    // The reading tells the number apart.
    EXPECT_FALSE(e2e::textShown(
        e2e::messageMismatch(game, said, puzzle, "saved ...screenshots/vantile02.bmp")));
    Bmp bmp;
    ASSERT_TRUE(readBmp(game.folder() + "/screenshots/vantile01.bmp", bmp));
    EXPECT_EQ(bmp.width, 1920);
    EXPECT_EQ(bmp.height, 1080);
    // The file holds the picture of the window: the board as it was.
    Shot file;
    file.width = bmp.width, file.height = bmp.height, file.rgb = bmp.rgb;
    const Shot window = windowPart(game, puzzle);
    const e2e::Rect board = boardArea(game);
    const int area = board.width * board.height;
    EXPECT_LT(e2e::changedPixels(file, window, board), area / 200);

    // The toggle keeps the board and the puzzle: the same clues show the
    // same nums in the 1280 x 720 window (read against the same window
    // cleared afterwards).
    game.click(game.elementCentre(pillarincdec, kScreenMode));
    ASSERT_TRUE(game.followNewWindow()) << "no window after the screen-mode toggle";
    EXPECT_EQ(game.gameWidth(), 1280);
    EXPECT_EQ(game.gameHeight(), 720);
    game.rest();
    const Shot windowed = game.settledShot(boardArea(game));
    game.click(game.elementCentre(pillarswitch4x1, kClear));
    game.rest();
    Shot emptyWindowed;
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, windowed, boardArea(game)) > 0; }, 20.0));
    emptyWindowed = game.settledShot(boardArea(game));
    EXPECT_EQ(e2e::cellsShowingNumbers(game, windowed, emptyWindowed), clues);
    EXPECT_EQ(readDiamonds(game, windowed, emptyWindowed), diamonds);
    game.finish();
}

}  // namespace
