// The help page, the credits page and the tooltip line end to end: the
// help page opens from its icon with every line where its pieces put it
// and closes with Escape; the credits page opens from the title and any key
// closes it; hovering controls shows their tooltips, formatted ones
// included, as the game's state changes.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "tests/e2e/driver.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"

namespace {

using e2e::GameSession;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum Control { kTypeNext = 9, kHelpIcon = 17, kAdvancedA = 20, kAdvancedB = 21, kRuleCountDown = 44, kRuleCountUp = 45, kPresetPrevious = 26 };

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start(1280, 720)) << game.problem();
        game.rest();
        resting = game.settledShot();
    }
    void press(object& control, int element) {
        game.click(game.elementCentre(control, element));
        game.rest();
        // The press acts where it happened, so the pointer may leave at
        // once; the helper returns when the picture has settled.
        game.settledShot();
    }
    // The game's part of the screen right of the options column.
    Rect rightOfColumn() {
        const int left = game.latticePoint(optionpillar, 16.9, 0).x + 1;
        const e2e::Point o = game.windowOrigin();
        return Rect{left, o.y, o.x + game.gameWidth() - left, game.gameHeight() - 20};
    }

    GameSession game;
    Shot resting;
};

// Where a line of text lands: the box of the pixels it darkens.
Rect textBox(const Shot& shot, Rect band, const uint8_t* background, int threshold) {
    int x0 = band.left + band.width, y0 = band.top + band.height, x1 = -1, y1 = -1;
    for (int y = band.top; y < band.top + band.height; ++y)
        for (int x = band.left; x < band.left + band.width; ++x) {
            const uint8_t* p = shot.at(x, y);
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(p[c]) - int(background[c])));
            if (diff <= threshold) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return Rect{};
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The colour most of a region has (per channel median): the paper under a
// line of text.
void medianColour(const Shot& shot, Rect r, uint8_t (&out)[3]) {
    for (int c = 0; c < 3; ++c) {
        std::vector<uint8_t> values;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) values.push_back(shot.at(x, y)[c]);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        out[c] = values[values.size() / 2];
    }
}

struct HelpText {
    double column, row;
    std::vector<TextPiece> pieces;
    bool key;  // a line of the keys column
};

HelpText helpText(const HelpLine& line, bool key) {
    HelpText t{line.column, line.row, {}, key};
    for (const HelpPiece& piece : line.pieces)
        if (piece.text) t.pieces.push_back(TextPiece{&helpFont, piece.emphasis ? &helpHeadingStyle : &helpTextStyle, piece.text});
    return t;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Every line of the open help page in `help` where its pieces put it: each
// line drawn alone on white gives the box its pieces cover, and the page
// must darken that same box on its parchment. The keys column must fit in
// the window beside the other lines, touching none of them.
void expectHelpLines(GameSession& game, const Shot& help) {
    Shot white;
    white.width = help.width;
    white.height = help.height;
    white.rgb.assign(help.rgb.size(), 255);
    const uint8_t whiteColour[3] = {255, 255, 255};
    std::vector<HelpText> lines;
    for (int i = 1; i < kHelpLineCount; ++i) lines.push_back(helpText(helpLines[i], false));
    for (const HelpLine& line : helpKeyLines) lines.push_back(helpText(line, true));
    // The closing line: its first character is a wide one, the rest ASCII.
    HelpText closing{kHelpWideColumn, kHelpWideRow, {}, false};
    TextPiece sign{&helpFont, &helpWideTextStyle, ""};
    sign.wide = true;
    sign.glyph = helpWideText[0];
    closing.pieces.push_back(sign);
    closing.pieces.push_back(TextPiece{&helpFont, &helpWideTextStyle, std::string(helpWideText + 1, helpWideText + std::char_traits<char16_t>::length(helpWideText))});
    lines.push_back(closing);

    const int windowRight = game.windowOrigin().x + game.gameWidth();
    std::vector<Rect> boxes;
    for (const HelpText& line : lines) {
        line.pieces[0].style->align_x = -1;
        const Shot alone = game.predictText(white, helpgrid, line.column, line.row, line.pieces);
        const Rect area = game.latticeRect(helpgrid, line.column - 1.0, line.row - 0.7, 79.0, line.row + 1.2);
        const Rect expected = textBox(alone, area, whiteColour, 60);
        ASSERT_FALSE(expected.empty()) << line.pieces[0].text;
        boxes.push_back(expected);
        // A little room around the line, clear of the example shapes on its
        // left and of other texts.
        const Rect band{expected.left - 1, expected.top - 4, expected.width + (line.key ? 4 : 21),
                        expected.height + 8};
        uint8_t paper[3];
        medianColour(help, band, paper);
        const Rect seen = textBox(help, band, paper, 70);
        SCOPED_TRACE(testing::Message() << "help line at row " << line.row << ": " << line.pieces.back().text);
        EXPECT_NEAR(seen.left, expected.left, 3);
        EXPECT_NEAR(seen.left + seen.width, expected.left + expected.width, 3);
        if (line.key) {
            EXPECT_LE(expected.left + expected.width, windowRight - 4) << "inside the window";
        }
    }
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (!lines[i].key && !lines[j].key) continue;
            const Rect a{boxes[i].left - 6, boxes[i].top, boxes[i].width + 12, boxes[i].height};
            EXPECT_FALSE(overlap(a, boxes[j])) << lines[i].pieces.back().text << " touches "
                                              << lines[j].pieces.back().text;
        }
}

TEST_F(PagesTest, HelpPageLinesAndEscape) {
    press(pillarincdec, kHelpIcon);
    ui.helpOpen = 1;
    game.relayout();
    const Shot help = game.settledShot();
    EXPECT_GT(e2e::changedPixels(help, resting, rightOfColumn()), rightOfColumn().width * rightOfColumn().height / 2);
    expectHelpLines(game, help);

    game.key("Escape");
    ui.helpOpen = 0;
    game.relayout();
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, resting, rightOfColumn()) == 0; }, 10.0));
    game.finish();
}

// The keys column fits beside the descriptions at full HD as well.
TEST(HelpPageFullHdTest, EveryLineFitsAt1920x1080) {
    GameSession game;
    ASSERT_TRUE(game.start(1920, 1080)) << game.problem();
    game.rest();
    game.click(game.elementCentre(pillarincdec, kHelpIcon));
    game.rest();
    ui.helpOpen = 1;
    game.relayout();
    expectHelpLines(game, game.settledShot());
    game.finish();
}

TEST_F(PagesTest, CreditsOpenFromTheTitleAndAnyKeyClosesThem) {
    const e2e::Point o = game.windowOrigin();
    const Rect logo{o.x + game.gameWidth() / 2 - 100, o.y + game.gameHeight() / 2 - 50, 200, 100};
    press(vtname, 0);
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, resting, logo) > logo.width * logo.height / 4; }, 10.0));
    game.key("a");
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, resting, rightOfColumn()) == 0; }, 10.0));
    game.finish();
}

TEST_F(PagesTest, TooltipsFollowTheHoveredControlAndTheState) {
    const Rect row = game.latticeRect(optionpillar, 1.0, 9.0, 16.0, 10.0);
    // Hovers a control until its tooltip reads `text`. The cursor callback
    // compares with the hover of the frame before, so a mouse that jumps
    // onto a control is nudged a pixel now and then, as a hand does.
    auto hoverShows = [&](object& control, int element, const std::string& text) {
        const e2e::Point p = game.elementCentre(control, element);
        pillarCyanTextStyle.align_x = -1;
        for (int attempt = 0; attempt < 40; ++attempt) {
            game.moveTo(e2e::Point{p.x + attempt % 2, p.y});
            if (game.waitFor([&](const Shot& s) {
                    const int m = game.textMismatch(s, resting, optionpillar, 1.25, 9.28,
                                                    {TextPiece{&pillarTextFont, &pillarCyanTextStyle, text}}, row);
                    return m >= 0 && m < 5;
                }, 0.5))
                return true;
        }
        return false;
    };

    EXPECT_TRUE(hoverShows(pillarincdec, kAdvancedA, "allow advance options: no"));
    press(pillarincdec, kAdvancedA);
    EXPECT_TRUE(hoverShows(pillarincdec, kAdvancedB, "allow advance options: yes"));

    EXPECT_TRUE(hoverShows(pillarincdec, kRuleCountDown, "num in row, repeat atmost 1 time"));
    press(pillarincdec, kRuleCountUp);
    EXPECT_TRUE(hoverShows(pillarincdec, kRuleCountDown, "num in row, repeat atmost 2 times"));
    // Changing a rule makes the preset custom.
    EXPECT_TRUE(hoverShows(pillarincdec, kPresetPrevious, "based on settings shown below"));

    EXPECT_TRUE(hoverShows(pillarincdec, kTypeNext, "all sum are odd numbers"));
    EXPECT_TRUE(hoverShows(pillarswitch4x1, 1, "create format first!"));
    EXPECT_TRUE(hoverShows(pillarcampaignswitch, 0, "campaign, tutorial"));
    EXPECT_TRUE(hoverShows(pillaropen, 0, "hide options column"));
    game.finish();
}

}  // namespace
