// The rows of the options column show the game's settings where their step
// buttons are: each value centred on its value column, on its row's line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

// Expected text and the lattice point of the options column where it should be centred.
struct Shown {
    float column, row;  // lattice point of "optionpillar" the text is centred on
    const char* text;
};

// A text of the column's style centred on (column, row), or null.
const LoggedText* textAt(const FrameShot& f, float column, float row) {
    // Matches only texts in the column's style and font whose start y equals the row's pixel y
    // exactly and whose centre is within 1 px. The first match is returned.
    const pixel_point p = lattice_to_pixel(optionpillar, column, row);
    for (const LoggedText& t : f.texts) {
        if (t.style != &pillarTextStyle || t.face != &pillarTextFont) continue;
        const int centre = (t.start.x + t.end.x) / 2;
        if (t.start.y == p.y && std::abs(centre - p.x) <= 1) return &t;
    }
    return nullptr;
}

// Sets every setting the column shows, applies them, then shows the advanced rows and checks each
// value at its place.
TEST(ColumnRows, ShowTheSettingsOnTheirRows) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
    resetGameAndInterface();
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [] {
        Game& g = *currentGame;
        g.width = 7;
        g.height = 5;
        g.numMin = 3;
        g.numCount = 4;
        g.type = 0;
        g.preset = 0;
        g.divisor = 3;
        g.remainder = 1;
        g.typeMode = 2;
        g.diamondWeight = 2;
        g.octagonWeight = 5;
        g.repeat[2] = {1, 2, 3};
        applySettings(g);
        // Set after applySettings so these clue counts are the ones shown; 9 needed plus 4 extra
        // gives the "13/" of the count text.
        g.neededClues = 9;
        g.extraClues = 4;
        currentGame->advancedOptions = 1;
    });
    const GameState& g = *currentGame;
    ASSERT_EQ(g.width, 7);
    ASSERT_EQ(g.numCount, 4);
    ASSERT_EQ(g.type, 0);
    ASSERT_EQ(g.typeMode, 2);
    ASSERT_EQ(g.repeat[2].mode, 2);
    // The sum range shown is the raw bounds narrowed by the two trims, not sumMin and sumMax
    // themselves.
    const std::string sumLow = std::to_string(g.sumMin + g.sumTrimLow);
    const std::string sumHigh = std::to_string(g.sumMax - g.sumTrimHigh);
    const std::string clues = "13/" + std::to_string(g.cellCount);
    const char* const presets[4] = {"Custom", "sum unique", "sum not unique", "only sum unique"};
    // These bounds keep the lookup into presets inside the four names.
    ASSERT_GE(g.preset, 0);
    ASSERT_LT(g.preset, 4);
    // Rows step down by 2 lattice units from 37.28. For example, width 7 "x" height 5 is on the
    // top row, numMin 3 "to" 6 is next (four numbers from 3), and the diamond and octagon weights
    // show as 2 ":" 5.
    const Shown shown[] = {
        {7.0f, 37.28f, "7"},         {10.0f, 37.28f, "x"},      {13.0f, 37.28f, "5"},
        {7.0f, 35.28f, "3"},         {10.0f, 35.28f, "to"},     {13.0f, 35.28f, "6"},
        {7.0f, 33.28f, sumLow.c_str()}, {13.0f, 33.28f, sumHigh.c_str()},
        {10.0f, 31.28f, presets[g.preset]},   {10.0f, 29.28f, "Custom"},
        {7.0f, 27.28f, "1"},         {10.0f, 27.28f, ">"},      {13.0f, 27.28f, "3"},
        {7.0f, 25.28f, "2"},         {10.0f, 25.28f, ":"},      {13.0f, 25.28f, "5"},
        {8.0f, 23.28f, "format"},    {13.0f, 23.28f, "puzzle"},
        {8.0f, 16.28f, "check"},     {13.0f, 16.28f, "solve"},
        {8.5f, 2.28f, "atleast"},    {13.0f, 2.28f, "3"},       {8.5f, 4.28f, "atmost"},
    };
    for (const Shown& s : shown) {
        const LoggedText* t = textAt(f, s.column, s.row);
        ASSERT_NE(t, nullptr) << "nothing centred at (" << s.column << ", " << s.row << ")";
        EXPECT_EQ(t->ascii(), s.text) << "at (" << s.column << ", " << s.row << ")";
    }
    // "at least" stands over a bar; the clue count ends at column 15.
    int bars = 0;
    // Exactly one "_" in the column's style, the bar the note above refers to.
    for (const LoggedText& t : f.texts) bars += t.style == &pillarTextStyle && t.ascii() == "_";
    EXPECT_EQ(bars, 1);
    const auto count = f.find(pillarTextStyle, clues);
    ASSERT_EQ(count.size(), 1u);
    // The clue count is placed by its right end, within 1 px of column 15 on row 20.28, not by its
    // centre.
    EXPECT_NEAR(count[0]->end.x, lattice_to_pixel(optionpillar, 15.0, 20.28).x, 1);
}

}  // namespace
