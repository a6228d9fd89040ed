// Text that reads: at 1280 x 720 every board number and every active text of
// the options column stands out from its halo by a WCAG contrast of at least
// 3:1, and clues, entries and red numbers keep clearly different colours; on
// the panels every text stands out by 4.5:1 from what lies behind it (the
// same frame drawn without texts), at both window sizes. Glyph pixels are
// found from the font's own coverage bitmaps at the positions the drawer
// reported.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/text.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

// A glyph's coverage bitmap, read back from its texture.
struct Bitmap {
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;
    int at(int i, int j) const {
        if (i < 0 || j < 0 || i >= width || j >= rows) return 0;
        return coverage[static_cast<size_t>(j) * width + i];
    }
};

Bitmap readGlyph(const font& f, int code) {
    Bitmap b;
    const glyph_metric& m = f.glyph_metrics[code];
    b.width = m.width;
    b.rows = m.rows;
    b.coverage.assign(static_cast<size_t>(b.width) * b.rows, 0);
    if (b.coverage.empty()) return b;
    glBindTexture(GL_TEXTURE_2D, f.glyph_textures[code]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, b.coverage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return b;
}

// Coverage of every pixel a horizontal text's glyphs fall on (0..255).
struct Footprint {
    std::map<std::pair<int, int>, int> coverage;
    int get(int x, int y) const {
        const auto it = coverage.find({x, y});
        return it == coverage.end() ? 0 : it->second;
    }
};

// A text drawn smaller than its font (its scale below 1) covers each
// bitmap texel's centre, scaled about the pen.
Footprint footprintOf(const LoggedText& t) {
    Footprint fp;
    const double k = t.scale;
    int pen = t.start.x;
    for (char16_t unit : t.text) {
        const int code = unit;
        const glyph_metric& m = t.face->glyph_metrics[code];
        const Bitmap b = readGlyph(*t.face, code);
        for (int j = 0; j < b.rows; ++j)
            for (int i = 0; i < b.width; ++i) {
                const int x = pen + static_cast<int>(std::floor((m.left + i + 0.5) * k));
                const int y = t.start.y + static_cast<int>(std::floor((m.top - j - 0.5) * k));
                int& c = fp.coverage[{x, y}];
                c = std::max(c, b.at(i, j));
            }
        pen += k == 1.0 ? m.advance : static_cast<int>(std::lround(m.advance * k));
    }
    return fp;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct Legibility {
    double letter = -1;  // median luminance of the letters' solid pixels
    double around = -1;  // median luminance of the pixels touching them
    double behind = -1;  // median luminance there in the frame without texts
    Rgb letterColour;    // mean colour of the solid pixels
    int solid = 0;
    // Letters must stand out from their own halo and from whatever the
    // text is drawn over: a halo too thin to read by does not count.
    double ratio() const {
        const double halo = contrast(letter, around);
        return behind < 0 ? halo : std::min(halo, contrast(letter, behind));
    }
};

// Solid pixels are mostly covered; the pixels around them are uncovered and
// touch a pixel that is at least half covered. `bare` is the same frame
// drawn without any text: what lies behind the letters.
Legibility measure(const FrameShot& f, const LoggedText& t, const FrameShot* bare = nullptr) {
    const Footprint fp = footprintOf(t);
    std::vector<double> letter, around;
    long r = 0, g = 0, b = 0;
    std::map<std::pair<int, int>, bool> ring;
    for (const auto& [p, c] : fp.coverage) {
        if (c >= 178) {
            const Rgb px = f.at(p.first, p.second);
            letter.push_back(luminance(px));
            r += px.r, g += px.g, b += px.b;
        }
        if (c < 128) continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (fp.get(p.first + dx, p.second + dy) == 0) ring[{p.first + dx, p.second + dy}] = true;
    }
    for (const auto& [p, unused] : ring) around.push_back(luminance(f.at(p.first, p.second)));
    std::vector<double> behind;
    if (bare)
        for (const auto& [p, c] : fp.coverage)
            if (c >= 178) behind.push_back(luminance(bare->at(p.first, p.second)));
    Legibility l;
    l.solid = static_cast<int>(letter.size());
    l.letter = median(letter);
    l.around = median(around);
    l.behind = bare ? median(behind) : -1;
    if (l.solid > 0) l.letterColour = {static_cast<int>(r / l.solid), static_cast<int>(g / l.solid), static_cast<int>(b / l.solid)};
    return l;
}

bool blank(const LoggedText& t) {
    for (char16_t c : t.text)
        if (c != ' ') return false;
    return true;
}

// A 12 x 12 board with every kind of number: clues, entries and red numbers
// on diamonds and octagons.
void fillBoard() {
    Game& g = *currentGame;
    g.width = 12;
    g.height = 12;
    applySettings(g);
    for (int i = 0; i < g.diamondCount; ++i) currentGame->diamondEntries[i] = {i % 9 + 1, 1, i % 3 == 0, i % 3 == 2};
    for (int i = 0; i < g.cellCount - g.diamondCount; ++i)
        currentGame->octagonEntries[i] = {10 + i % 20, 1, i % 3 == 0, i % 3 == 2};
}

// Draws the same frames twice, the second time with every text style
// invisible, and hands both last frames to `look`. The pointer stays where
// it is, so both show the same hover.
void withBareFrame(WindowMode mode, const std::function<void()>& prepare,
                   const std::function<void(FrameShot& shown, const FrameShot& bare)>& look) {
    FrameShot bare = runFramesChanging(mode, 3, prepare, [](int) {
        for (textbox* style : sceneTextStyles)
            for (float& a : style->corner_alpha) a = 0.0f;
    });
    runFrames(mode, 3, prepare, [&](FrameShot& shown) { look(shown, bare); });
}

class Legible : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
};

TEST_F(Legible, BoardNumbersAndColumnTextsStandOutAt1280x720) {
    std::vector<std::pair<std::string, Legibility>> board, column;
    int columnTexts = 0;
    runFrames(WindowMode::kWindowed1280, 3, [] {
        fillBoard();
        // Every row of the column active.
        currentGame->advancedOptions = 1;
        for (int& on : currentGame->ruleOn) on = 1;
        setMessage("%s", "not possible, try different settings");
        snprintf(ui.tooltip, sizeof ui.tooltip, "%s", "generate format as per settings");
    }, [&](FrameShot& f) {
        f.save("legible1280");
        const textbox* boardStyles[] = {&givenTextStyle, &diamondTextStyle, &octagonTextStyle, &stainTextStyle};
        const textbox* columnStyles[] = {&pillarTitleStyle, &pillarTextStyle, &pillarArrowStyle, &pillarStatusStyle,
                                         &pillarRedTextStyle, &pillarCyanTextStyle};
        for (const LoggedText& t : f.texts) {
            if (blank(t) || t.alpha[0] < 1.0f) continue;
            for (const textbox* s : boardStyles)
                if (t.style == s) board.push_back({t.ascii(), measure(f, t)});
            for (const textbox* s : columnStyles)
                if (t.style == s) {
                    ++columnTexts;
                    column.push_back({t.ascii(), measure(f, t)});
                }
        }
    });
    ASSERT_EQ(board.size(), 144u + 121u);
    ASSERT_GT(columnTexts, 90);
    for (const auto* list : {&board, &column})
        for (const auto& [text, l] : *list) {
            if (l.solid == 0) continue;  // a glyph too thin to have solid pixels
            EXPECT_GE(l.ratio(), 3.0) << "\"" << text << "\": letters " << l.letter << ", around " << l.around;
        }
    double lowest[2] = {1e9, 1e9};
    for (int k = 0; k < 2; ++k)
        for (const auto& [text, l] : k == 0 ? board : column)
            if (l.solid > 0) lowest[k] = std::min(lowest[k], l.ratio());
    RecordProperty("lowest_board_contrast", std::to_string(lowest[0]));
    RecordProperty("lowest_column_contrast", std::to_string(lowest[1]));
    int solidBoard = 0;
    for (const auto& [text, l] : board) solidBoard += l.solid > 0;
    EXPECT_EQ(solidBoard, static_cast<int>(board.size())) << "every board number has solid pixels";
}

// Mean letter colour of each kind of number; clues, entries and red numbers
// differ clearly on both shapes, and red numbers are red.
TEST_F(Legible, CluesEntriesAndRedNumbersLookDifferent) {
    std::map<const textbox*, std::vector<Rgb>> colours;
    runFrames(WindowMode::kWindowed1280, 3, fillBoard, [&](FrameShot& f) {
        for (const LoggedText& t : f.texts) {
            const Legibility l = measure(f, t);
            if (l.solid > 0) colours[t.style].push_back(l.letterColour);
        }
    });
    auto mean = [&](const textbox& s) {
        const auto& list = colours[&s];
        long r = 0, g = 0, b = 0;
        for (const Rgb& c : list) r += c.r, g += c.g, b += c.b;
        const long n = list.empty() ? 1 : static_cast<long>(list.size());
        return Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    };
    auto distance = [](Rgb a, Rgb b) {
        return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
    };
    const Rgb clue = mean(givenTextStyle), red = mean(stainTextStyle);
    const Rgb diamondEntry = mean(diamondTextStyle), octagonEntry = mean(octagonTextStyle);
    for (const textbox* s : {&givenTextStyle, &stainTextStyle, &diamondTextStyle, &octagonTextStyle})
        ASSERT_GT(colours[s].size(), 20u);
    EXPECT_GT(distance(clue, diamondEntry), 60);
    EXPECT_GT(distance(clue, octagonEntry), 60);
    EXPECT_GT(distance(red, diamondEntry), 60);
    EXPECT_GT(distance(red, octagonEntry), 60);
    EXPECT_GT(distance(clue, red), 60);
    EXPECT_GT(red.r, 2 * std::max(red.g, red.b)) << "red numbers are red";
}

// Every text of the help page, the save panel and the two campaign panels
// stands out from what lies behind it by at least 4.5:1 (the letters of a
// text without a halo against the panel they are drawn on), at both window
// sizes. The message and tooltip lines an open panel shows over the options
// column read whole: they are drawn on the panel, after it, and end inside
// it.
struct PanelCase {
    const char* name;
    WindowMode mode;
    int panel;  // 0 help, 1 save, 2 campaign
};

class LegiblePanels : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
};

constexpr const char* kPanelMessage = "error: file maybe corrupted";
constexpr const char* kPanelTooltip = "select save slot first!";

TEST_P(LegiblePanels, TextsStandOutFromWhatLiesBehindThem) {
    const PanelCase& c = GetParam();
    const gridinitiate* panelGrids[] = {&helpgrid, &savegrid, &campgrid};
    std::vector<std::pair<std::string, Legibility>> texts, lines;
    int lineEnds = 0;
    withBareFrame(c.mode, [&] {
        fillBoard();
        fillCatalogue();
        setMessage("%s", kPanelMessage);
        snprintf(ui.tooltip, sizeof ui.tooltip, "%s", kPanelTooltip);
        if (c.panel == 0) ui.helpOpen = 1;
        if (c.panel == 1) ui.savePanelOpen = 1;
        if (c.panel == 2) {
            // The list and the information panel, on a level with hints.
            ui.optionsColumnOpen = 0;
            ui.campaignMode = 1;
            ui.campaignPanelOpen = 1;
            ui.campaignTab = campaignPlay().playedTab = 0;
            ui.campaignLevel = campaignPlay().playedLevel = 10;
        }
    }, [&](FrameShot& f, const FrameShot& bare) {
        f.save(std::string("legible_") + c.name);
        const gridinitiate& panel = *panelGrids[c.panel];
        const int panelRight = lattice_to_pixel(panel, static_cast<int>(panel.columns) - 1, 0).x;
        for (const LoggedText& t : f.texts) {
            if (blank(t) || t.alpha[0] < 1.0f) continue;
            const bool panelText = c.panel == 0 ? t.face == &helpFont
                                   : c.panel == 1 ? t.face == &saveTextFont
                                                  : t.face == &campTextFont || t.face == &infoTextFont;
            if (panelText) texts.push_back({t.ascii(), measure(f, t, &bare)});
            if (c.panel > 0 && (t.ascii() == kPanelMessage || t.ascii() == kPanelTooltip) &&
                t.start.x > lattice_to_pixel(panel, 0, 0).x) {
                lines.push_back({t.ascii(), measure(f, t)});  // outlined: read by their halo
                if (t.end.x < panelRight) ++lineEnds;
            }
        }
    });
    ASSERT_GT(texts.size(), c.panel == 0 ? 45u : 20u);
    double lowest = 1e9;
    for (const auto& [text, l] : texts)
        if (l.solid > 0) lowest = std::min(lowest, l.ratio());
    RecordProperty("lowest_contrast", std::to_string(lowest));
    for (const auto& [text, l] : texts) {
        if (l.solid == 0) continue;  // a glyph too thin to have solid pixels
        EXPECT_GE(l.ratio(), 4.5) << "\"" << text << "\": letters " << l.letter << ", around " << l.around
                                  << ", behind " << l.behind;
    }
    if (c.panel == 0) return;
    ASSERT_EQ(lines.size(), 2u) << "the panel shows the message and the tooltip";
    EXPECT_EQ(lineEnds, 2) << "both end inside the panel";
    for (const auto& [text, l] : lines) EXPECT_GE(l.ratio(), 4.5) << "\"" << text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LegiblePanels,
    ::testing::Values(PanelCase{"help1280", WindowMode::kWindowed1280, 0},
                      PanelCase{"help1920", WindowMode::kFullscreen1920, 0},
                      PanelCase{"save1280", WindowMode::kWindowed1280, 1},
                      PanelCase{"save1920", WindowMode::kFullscreen1920, 1},
                      PanelCase{"campaign1280", WindowMode::kWindowed1280, 2},
                      PanelCase{"campaign1920", WindowMode::kFullscreen1920, 2}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
