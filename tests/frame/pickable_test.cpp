// What of the options column can be clicked in which state: the pick image
// under each control's centre names that control only while it is active,
// and the column's texts fade exactly where its controls are inactive.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace {

// Pick id a "pillarincdec" element has when it is clickable.
uint32_t incDecId(int element) { return pillarincdec.select_range.select_first + element; }

// Reads the pick id under the element's centre pixel and compares it with the object's first id
// plus the element index, so element 59 of pillarincdec counts only when idAt returns select_first
// + 59; a control that is covered, disabled or falling through to what lies beneath reads as
// false.
bool pickable(const FrameShot& f, const object& o, int element) {
    const pixel_point p = elementCentre(o, element);
    return f.idAt(p.x, p.y) == o.select_range.select_first + static_cast<uint32_t>(element);
}

// Fixture for the options-column tests: each test starts from a reset game and interface, so
// values written by one test's frames do not carry into the next.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the reset runs only when a display is there, and the
        // test body is not run at all without one.
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
};

// ---- Delete red numbers (element 59) -----------------------------------------

struct StainCase {
    const char* name;
    // Brace order follows the table header below: value, filled, given, stain.
    GridEntry diamond0;   // the first diamond
    GridEntry octagon0;   // the first octagon
    // Expected value of ui.stainCount after countStains runs on this board.
    int stains;           // what countStains finds
};
// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const StainCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const StainCase kStainCases[] = {
    // name                diamond 0 {value, filled, given, stain}   octagon 0        stains
    {"Clean",              {3, 1, 0, 0},                             {12, 1, 0, 0},   0},
    {"StainedZero",        {0, 1, 0, 1},                             {0, 1, 0, 1},    0},
    {"StainedDiamond",     {3, 1, 0, 1},                             {12, 1, 0, 0},   1},
    {"StainedOctagon",     {3, 1, 0, 0},                             {-4, 1, 0, 1},   1},
    {"BothStained",        {7, 1, 0, 1},                             {12, 1, 0, 1},   2},
};
// clang-format on

class DeleteStainsButton : public FrameTest, public ::testing::WithParamInterface<StainCase> {};

// Each case writes the first diamond and octagon and also puts a stained 9 in the last octagon
// slot, which must not be counted. "StainedZero" shows that a stain on a value of 0 does not count
// either, and "BothStained" gives 2. Element 59 must be clickable, and its cross glyph drawn,
// exactly when the count is above zero.
TEST_P(DeleteStainsButton, ShownOnlyWhileAStainedNumberIsOnTheBoard) {
    const StainCase& c = GetParam();
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
        currentGame->diamondEntries[0] = c.diamond0;
        currentGame->octagonEntries[0] = c.octagon0;
        // A stain past the board's last octagon is not on the board.
        currentGame->octagonEntries[kOctagonEntries - 1] = {9, 1, 0, 1};
        // Called inside the setup, after the entries are written, so the stain count is current
        // before the first frame draws the column.
        countStains();
    });
    EXPECT_EQ(ui.stainCount, c.stains);
    EXPECT_EQ(pickable(f, pillarincdec, 59), c.stains > 0);
    bool crossDrawn = false;
    for (const LoggedText& t : f.texts)
        crossDrawn = crossDrawn || (t.face == &pillarCheckFont && t.text == u"\u0005");
    EXPECT_EQ(crossDrawn, c.stains > 0);
}

// The generator names each instance after its case, e.g.
// Boards/DeleteStainsButton.ShownOnlyWhileAStainedNumberIsOnTheBoard/Clean; gtest needs these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Boards, DeleteStainsButton, ::testing::ValuesIn(kStainCases),
                         [](const ::testing::TestParamInfo<StainCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Retry (element 58) -------------------------------------------------------

TEST_F(FrameTest, RetryOnlyAfterASolvedQuestion) {
    struct Case {
        int formatResult, questionSolved;
        bool offered;
    };
    // Retry is offered only when the question is solved and formatResult is not negative: {0,1}
    // and {25,1} offer it, {-1,1} and any case with questionSolved 0 do not.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {25, 1, true}, {-1, 1, false}, {25, 0, false}};
    for (const Case& c : cases) {
        // The fixture resets only once per test, so each loop case resets again to keep the
        // previous case's frames from leaking in.
        resetGameAndInterface();
        const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
            currentGame->formatResult = c.formatResult;
            currentGame->questionSolved = c.questionSolved;
        });
        // Attaches this case's values to any failure reported in the rest of the iteration.
        SCOPED_TRACE(testing::Message() << "formatResult " << c.formatResult << ", questionSolved "
                                        << c.questionSolved);
        EXPECT_EQ(pickable(f, pillarincdec, 58), c.offered);
    }
}

// ---- Advanced options and repeat rules ------------------------------------------

// Elements 22..41 belong to the advanced rows (sum, preset, remainder and
// divisor, weights, rule switches), 42..57 to the rules' step buttons.
TEST_F(FrameTest, AdvancedRowsAreNotClickableWhileAdvancedOptionsAreOff) {
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [] {
        currentGame->advancedOptions = 0;
        for (int& on : currentGame->ruleOn) on = 1;
    });
    // Elements 0..21 stay clickable even with advanced options off and every rule on.
    for (int e = 0; e < 22; ++e) EXPECT_TRUE(pickable(f, pillarincdec, e)) << "element " << e;
    for (int e = 22; e < 58; ++e) {
        EXPECT_FALSE(pickable(f, pillarincdec, e)) << "element " << e;
        // The click falls through to the column itself.
        const pixel_point p = elementCentre(pillarincdec, e);
        // With the control disabled, the pixel under its centre must carry the column's own first
        // id, not the background's or a neighbour's.
        EXPECT_EQ(f.idAt(p.x, p.y), optionpillar.select_range.select_first) << "element " << e;
    }
}

TEST_F(FrameTest, ARuleThatIsOffKeepsOnlyItsSwitch) {
    // Rules 1 and 3 are off, so their step buttons 46..49 and 54..57 must not be clickable, while
    // those of rules 0 and 2 (42..45, 50..53) are; the rule switches among 22..41 stay clickable
    // either way.
    const int ruleOn[kRepeatRules] = {1, 0, 1, 0};
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
        currentGame->advancedOptions = 1;
        for (int k = 0; k < kRepeatRules; ++k) currentGame->ruleOn[k] = ruleOn[k];
    });
    for (int e = 22; e < 42; ++e) EXPECT_TRUE(pickable(f, pillarincdec, e)) << "element " << e;
    for (int k = 0; k < kRepeatRules; ++k)
        for (int e = 42 + 4 * k; e < 46 + 4 * k; ++e)
            EXPECT_EQ(pickable(f, pillarincdec, e), ruleOn[k] == 1) << "rule " << k << " element " << e;
}

// Alpha of the one text of a style with these characters, or -1.
float alphaOf(const FrameShot& f, const textbox& style, const std::string& text) {
    const auto found = f.find(style, text);
    // Returns -1 when there are no matches or several, so the caller's exact comparison with 0.1
    // or 1.0 fails rather than checking an arbitrary match; only the first alpha channel is read.
    return found.size() == 1 ? found[0]->alpha[0] : -1.0f;
}

// Brightest luminance inside a text's line box.
double brightest(const FrameShot& f, const LoggedText& t, int lineHeight) {
    double best = 0;
    // Scans from a quarter line before the text's start row to a full line after it, across the
    // text's logged width, keeping the largest luminance; an empty box gives 0.
    for (int y = t.start.y - lineHeight / 4; y < t.start.y + lineHeight; ++y)
        for (int x = t.start.x; x < t.end.x; ++x) best = std::max(best, luminance(f.at(x, y)));
    return best;
}

TEST_F(FrameTest, AdvancedRowsFadeWhileTheyDoNotApply) {
    struct Label {
        const char* text;
        bool advanced;  // faded while advanced options are off
        int rule;       // also faded while this rule is off (-1: none)
    };
    const Label labels[] = {
        {"size:", false, -1},     {"num:", false, -1},        {"sum:", true, -1},
        {"sum not unique", true, -1}, {"type:", false, -1},   {"rem.  div.", true, -1},
        {"num:sum", true, -1},    {"create:", false, -1},     {"hard", false, -1},
        {"num:  row:", true, 0},  {"num:  col.:", true, 1},   {"sum:  row:", true, 2},
        {"sum:  col.:", true, 3},
    };
    const int ruleOn[kRepeatRules] = {1, 0, 1, 0};
    for (int advanced : {0, 1}) {
        resetGameAndInterface();
        const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
            currentGame->advancedOptions = advanced;
            for (int k = 0; k < kRepeatRules; ++k) currentGame->ruleOn[k] = ruleOn[k];
            currentGame->preset = 2;
        });
        // One lattice row of the column in pixels, used to size the scanned box for every label.
        const int lineHeight = lattice_to_pixel(optionpillar, 0, 1).y - lattice_to_pixel(optionpillar, 0, 0).y;
        const LoggedText* plain = f.find(pillarTextStyle, "size:").at(0);
        const double plainLight = brightest(f, *plain, lineHeight);
        for (const Label& l : labels) {
            // For example "num:  col.:" (rule 1, which is off) is faded in both passes, while
            // "sum:" is faded only while advanced is 0.
            const bool faded = (l.advanced && !advanced) || (l.rule >= 0 && !ruleOn[l.rule]);
            SCOPED_TRACE(testing::Message() << "\"" << l.text << "\" advanced " << advanced);
            EXPECT_FLOAT_EQ(alphaOf(f, pillarTextStyle, l.text), faded ? 0.1f : 1.0f);
            const auto found = f.find(pillarTextStyle, l.text);
            ASSERT_EQ(found.size(), 1u);
            const double light = brightest(f, *found[0], lineHeight);
            // Faded text must reach less than half of the plain label's contrast and unfaded text
            // more than 0.8 of it, leaving a gap so rounding at glyph edges cannot pass either
            // way.
            if (faded) EXPECT_LT(contrast(light, 0), 0.5 * contrast(plainLight, 0));
            else EXPECT_GT(contrast(light, 0), 0.8 * contrast(plainLight, 0));
        }
        // The ticks of the rules that are on are dimmed, not hidden.
        int ticks = 0;
        for (const LoggedText& t : f.texts)
            if (t.face == &pillarCheckFont && t.text == u"\u0039" && t.start.y < lattice_to_pixel(optionpillar, 0, 5).y) {
                ++ticks;
                EXPECT_FLOAT_EQ(t.alpha[0], advanced ? 1.0f : 0.3f);
            }
        // Rules 0 and 2 are on, so exactly two ticks are expected in both passes.
        EXPECT_EQ(ticks, 2);
    }
}

// Every pair of step buttons shows the left-pointing arrow on the button
// that lowers (or goes back) and the right-pointing one on the button that
// raises (or goes on).
TEST_F(FrameTest, ArrowsPointTheWayTheirButtonsStep) {
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [] {
        currentGame->advancedOptions = 1;
        for (int& on : currentGame->ruleOn) on = 1;
    });
    // Each list pairs up in order with the one below: an element here and its neighbour one higher
    // form one step-button pair.
    const std::vector<int> lower = {0, 2, 4, 6, 8, 22, 24, 26, 28, 30, 34, 36, 42, 44, 46, 48, 50, 52, 54, 56};
    const std::vector<int> raise = {1, 3, 5, 7, 9, 23, 25, 27, 29, 31, 35, 37, 43, 45, 47, 49, 51, 53, 55, 57};
    // Indexed by element 0..59; 0 means no arrow glyph was found over that element.
    std::vector<int> arrowOn(60, 0);  // glyph over each element
    for (const LoggedText& t : f.texts) {
        if (t.face != &pillarArrowFont || t.text.size() != 1) continue;
        const char16_t glyph = t.text[0];
        // Only the two arrow glyphs under test are kept; every other glyph of the arrow font is
        // skipped.
        if (glyph != 95 && glyph != 96) continue;
        // The middle of the glyph's advance, just above its baseline.
        const int x = (t.start.x + t.end.x) / 2, y = t.start.y + 2;
        const uint32_t id = f.idAt(x, y);
        ASSERT_GE(id, incDecId(0));
        // Both bounds keep id - incDecId(0) inside arrowOn's 60 slots before it is used as an
        // index.
        ASSERT_LT(id, incDecId(60));
        arrowOn[id - incDecId(0)] = glyph;
    }
    for (int e : lower) EXPECT_EQ(arrowOn[e], 95) << "element " << e << " lowers its value";
    for (int e : raise) EXPECT_EQ(arrowOn[e], 96) << "element " << e << " raises its value";
}

// ---- Column closed ------------------------------------------------------------

TEST_F(FrameTest, AClosedColumnLeavesOnlyItsOpener) {
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [] { ui.optionsColumnOpen = 0; });
    EXPECT_TRUE(pickable(f, pillaropen, 1));
    EXPECT_FALSE(pickable(f, pillaropen, 0));
    // A sample of elements from across the column; none may stay clickable once it is closed.
    for (int e : {0, 13, 17, 21}) EXPECT_FALSE(pickable(f, pillarincdec, e)) << "element " << e;
    EXPECT_TRUE(f.find(pillarTextStyle, "size:").empty());
    EXPECT_TRUE(f.withStyle(pillarStatusStyle).empty());
    // Clicks beside the board land on the background, to the window's edges.
    const uint32_t background_id = background.select_range.select_first;
    // Three samples: the left edge halfway up, the far corner, and a point an eighth across and a
    // third up.
    for (const pixel_point p : {pixel_point{0, f.height / 2}, pixel_point{f.width - 1, f.height - 1},
                                pixel_point{f.width / 8, f.height / 3}})
        EXPECT_EQ(f.idAt(p.x, p.y), background_id) << p.x << ", " << p.y;
    // With nothing beside it the board is centred in the window.
    const pixel_point first = elementCentre(diamond, 0, 0, 0);
    const pixel_point last = elementCentre(diamond, object_instance_count(diamond) - 1, 0, 0);
    // The midpoint of the first and last diamond centres must lie within 2% of the window's width
    // of its middle, i.e. within 25.6 pixels of 640 at 1280 wide.
    EXPECT_NEAR((first.x + last.x) / 2.0, f.width / 2.0, f.width * 0.02);
}

// ---- Credits --------------------------------------------------------------------

TEST_F(FrameTest, CreditsCoverTheWholeWindow) {
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [] {
        ui.creditsShown = 1;
        // A given number on the board would appear in the text log under givenTextStyle if the
        // board were still drawn beneath the credits.
        currentGame->diamondEntries[0] = {3, 1, 1, 0};
    });
    const uint32_t credit = creditgrid.select_range.select_first;
    const uint32_t logo = logogrid.select_range.select_first;
    int other = 0, logoPixels = 0, notWhite = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t id = f.idAt(x, y);
            if (id == logo) ++logoPixels;
            else if (id != credit) ++other;
            // The central box from 20% to 80% of the width and 30% to 70% of the height is left
            // out of the white check, since the logo is drawn there.
            const bool inLogo = x >= 0.2 * f.width && x < 0.8 * f.width && y >= 0.3 * f.height && y < 0.7 * f.height;
            const Rgb c = f.at(x, y);
            if (!inLogo && (c.r < 250 || c.g < 250 || c.b < 250)) ++notWhite;
        }
    EXPECT_EQ(other, 0) << "pixels where a click would reach something else";
    // The logo must own more than a tenth of all pixels, so an empty or tiny logo id fails.
    EXPECT_GT(logoPixels, f.width * f.height / 10);
    EXPECT_EQ(notWhite, 0) << "pixels outside the logo that are not the page's white";
    // Nothing of the board or the column is drawn beneath.
    EXPECT_TRUE(f.withStyle(givenTextStyle).empty());
    EXPECT_TRUE(f.withStyle(pillarTextStyle).empty());
}

}  // namespace


// ---- The pick image follows every change ---------------------------------------

namespace {

struct ChangeCase {
    const char* name;
    // Runs between two frames; it may touch game state, interface state or the grid's pan and
    // zoom.
    void (*change)();                      // applied between two frames
    // Judges the frame after the change from its pick image alone and returns true when that image
    // already shows the change.
    bool (*after)(const FrameShot& f);     // what the next pick image must show
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

pixel_point diamondCentre(int k) { return elementCentre(diamond, k, 0, 0); }

// clang-format off
const ChangeCase kChanges[] = {
    {"AdvancedOptionsOn",  [] { currentGame->advancedOptions = 1; },
                           [](const FrameShot& f) { return pickable(f, pillarincdec, 22); }},
    {"StainAppears",       [] { currentGame->diamondEntries[0] = {4, 1, 0, 1}; countStains(); },
                           [](const FrameShot& f) { return pickable(f, pillarincdec, 59); }},
    {"ColumnCloses",       [] { ui.optionsColumnOpen = 0; },
                           [](const FrameShot& f) { return !pickable(f, pillarincdec, 0) && pickable(f, pillaropen, 1); }},
    {"CreditsOpen",        [] { ui.creditsShown = 1; },
                           [](const FrameShot& f) { return f.idAt(1, 1) == creditgrid.select_range.select_first; }},
    {"BoardPans",          [] { grid1.move_x += 0.5f; },
                           [](const FrameShot& f) { const pixel_point p = diamondCentre(5);
                                                    // The centre is computed after the pan, so the check
                                                    // passes only if the pick image was painted with the
                                                    // new offset.
                                                    return f.idAt(p.x, p.y) == diamond.select_range.select_first + 5; }},
    {"BoardZooms",         [] { grid1.zoom *= 1.4f; },
                           [](const FrameShot& f) { const pixel_point p = diamondCentre(15);
                                                    return f.idAt(p.x, p.y) == diamond.select_range.select_first + 15; }},
    {"BoardGrows",         [] { currentGame->width = 6; applySettings(*currentGame); rebuild_game_grid(*currentGame); },
                           [](const FrameShot& f) { const pixel_point p = diamondCentre(23);
                                                    // After the width is set to 6, the settings are
                                                    // applied and the grid rebuilt, so element 23's
                                                    // centre is read from the rebuilt grid.
                                                    return f.idAt(p.x, p.y) == diamond.select_range.select_first + 23; }},
};
// clang-format on

class PickImageFollows : public FrameTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PickImageFollows, TheChangeOfTheFrameBefore) {
    const ChangeCase& c = GetParam();
    // Four frames with the change applied at frame 2; the shot is taken from the last frame, so a
    // stale pick image from before the change fails the check.
    const FrameShot f = runFramesChanging(WindowMode::kWindowed1280, 4, nullptr, [&](int frame) {
        if (frame == 2) c.change();
    });
    EXPECT_TRUE(c.after(f));
}

// Names each instance after its case, e.g.
// Changes/PickImageFollows.TheChangeOfTheFrameBefore/BoardZooms.
INSTANTIATE_TEST_SUITE_P(Changes, PickImageFollows, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
