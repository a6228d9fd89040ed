// The campaign's hint lines in the information panel: every line of every
// level, at both window sizes, lies whole inside the panel's inner frame
// and reads exactly as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/grid.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

// The inner frame line of the panel's image lies 19 of its 512 texels in
// from each side; a text must end a texel short of it.
constexpr double kFrameInset = 20.0 / 512.0;

struct Level {
    int tab, position;
};

std::vector<Level> levelsWithHints() {
    std::vector<Level> levels;
    for (int tab = 0; tab < kCampaignTabs; ++tab)
        for (int position = 0; position < kLevelsPerTab; ++position) {
            const LevelEntry* entry = catalogueEntry(tab, position);
            if (entry && entry->exists) levels.push_back({tab, position});
        }
    return levels;
}

void play(const Level& level) {
    campaignPlay().playedTab = level.tab;
    campaignPlay().playedLevel = level.position;
}

class CampaignHints : public ::testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
        fillCatalogue();
    }
};

TEST_P(CampaignHints, EveryHintLineFitsInsideTheInnerFrame) {
    const std::vector<Level> levels = levelsWithHints();
    ASSERT_EQ(levels.size(), 16u);
    int checked = 0;
    // One level per frame: the texts of each frame are looked at before the
    // next level is put in place.
    auto lookAt = [&](const Level& level, const std::vector<LoggedText>& texts) {
        const LevelEntry* entry = catalogueEntry(level.tab, level.position);
        const double left = lattice_to_pixel(campinfogrid, 0, 0).x;
        const double right = lattice_to_pixel(campinfogrid, static_cast<int>(campinfogrid.columns) - 1, 0).x;
        const double innerLeft = left + kFrameInset * (right - left);
        const double innerRight = right - kFrameInset * (right - left);
        for (int line = 0; line < kHintLines; ++line) {
            const std::string hint = entry->hints[line];
            if (hint.empty()) continue;
            SCOPED_TRACE(testing::Message() << entry->title << ", hint " << line + 1 << ": " << hint);
            int found = 0;
            for (const LoggedText& t : texts) {
                if (t.style != &infoTextStyle || t.ascii() != hint) continue;
                ++found;
                EXPECT_GE(t.start.x, innerLeft);
                EXPECT_LE(t.end.x, innerRight) << "by " << t.end.x - innerRight << " px";
            }
            EXPECT_EQ(found, 1) << "the line is drawn once, as written";
            ++checked;
        }
    };
    size_t next = 0;
    runFramesChanging(GetParam(), static_cast<int>(levels.size()) + 1,
                      [&] {
                          ui.optionsColumnOpen = 0;
                          ui.campaignMode = 1;
                          play(levels[next]);
                      },
                      [&](int frame) {
                          // The first window is thrown away by the restart loop.
                          if (frame < 2) return;
                          lookAt(levels[next], textsOfLastFrame());
                          if (++next < levels.size()) play(levels[next]);
                      });
    EXPECT_EQ(next, levels.size() - 1);
    EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, CampaignHints,
                         ::testing::Values(WindowMode::kWindowed1280, WindowMode::kFullscreen1920),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::kWindowed1280 ? "Windowed1280" : "Fullscreen1920";
                         });

}  // namespace
