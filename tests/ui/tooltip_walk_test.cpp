// Every tooltip of every control, in every state that picks between texts,
// against the texts the game showed before the controls were gathered into
// one table (tooltip_golden.inc). Each state's expected lines list only what
// differs from the plain state; every pair not listed must leave the line
// empty. Set VANTILE_PRINT_TOOLTIPS=1 to print the table this walk sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_game.h"
#include "tests/support/fresh_interface.h"

namespace {

constexpr int kFirstId = -1, kLastId = 21;
// Past the 70 ids "pillarincdec" reserves, and one far beyond.
constexpr int kFirstElement = -1, kLastElement = 71, kFarElement = 100000;

// Elements first..last of the object read `text` in `state`.
struct GoldenTooltip {
    const char* state;
    int objectId;
    int firstElement, lastElement;
    const char* text;
};

const GoldenTooltip kGolden[] = {
#include "tooltip_golden.inc"
};

struct WalkState {
    const char* name;
    std::function<void(GameState&)> setUp;
};

// Every state a tooltip writer reads, one change at a time from the plain
// state (fullscreen, the board fixed, advanced options off, no slot chosen).
const WalkState kStates[] = {
    {"plain", [](GameState&) {}},
    {"puzzle_ready", [](GameState& g) { g.puzzleReady = 1; }},
    {"format_made", [](GameState& g) { g.formatResult = 25; }},
    {"format_failed", [](GameState& g) { g.formatResult = -1; }},
    {"windowed", [](GameState&) { fullscreen = 0; }},
    {"type_custom_at_most", [](GameState& g) { g.type = 0; g.divisor = 5; g.typeMode = 0; g.remainder = -2; }},
    {"type_custom_equal", [](GameState& g) { g.type = 0; g.divisor = 4; g.typeMode = 1; g.remainder = 3; }},
    {"type_custom_at_least", [](GameState& g) { g.type = 0; g.divisor = 9; g.typeMode = 2; g.remainder = 0; }},
    {"type_odd", [](GameState& g) { g.type = 1; }},
    {"type_even", [](GameState& g) { g.type = 2; }},
    {"preset_0", [](GameState& g) { g.preset = 0; }},
    {"preset_1", [](GameState& g) { g.preset = 1; }},
    {"preset_2", [](GameState& g) { g.preset = 2; }},
    {"preset_3", [](GameState& g) { g.preset = 3; }},
    {"advanced", [](GameState&) { currentGame->advancedOptions = 1; }},
    {"rules_off", [](GameState& g) { for (int32_t& on : g.ruleOn) on = 0; }},
    {"rules_on", [](GameState& g) { for (int32_t& on : g.ruleOn) on = 1; }},
    {"repeats_once", [](GameState& g) { for (int k = 0; k < kRepeatRules; ++k) g.repeat[k] = {0, 0, 1}; }},
    {"repeats_mixed",
     [](GameState& g) {
         g.repeat[0] = {1, 1, 2};
         g.repeat[1] = {1, 2, 5};
         g.repeat[2] = {0, 0, 12};
         g.repeat[3] = {1, 2, 1};
     }},
    {"board_pannable", [](GameState&) { grid1.pannable = 1; }},
    {"column_closed", [](GameState&) { ui.optionsColumnOpen = 0; }},
    {"slot_7", [](GameState&) { ui.selectedSlot = 7; }},
};


using Key = std::pair<int, int>;
using Tooltips = std::map<Key, std::string>;

class TooltipWalk : public ::testing::Test {
protected:
    void SetUp() override {
        keptFullscreen = fullscreen;
        keptPannable = grid1.pannable;
        currentGame = &theGameState();
    }
    void TearDown() override {
        freshInterface();
        currentGame->advancedOptions = 0;
        fullscreen = keptFullscreen;
        grid1.pannable = keptPannable;
    }
    // The tooltip of every object id and element, in one state.
    Tooltips walk(const WalkState& state) {
        freshGame();
        applySettings(*currentGame);
        freshInterface();
        currentGame->advancedOptions = 0;
        fullscreen = 1;
        grid1.pannable = 0;
        state.setUp(*currentGame);
        Tooltips shown;
        object control;
        for (int id = kFirstId; id <= kLastId; ++id) {
            for (int element = kFirstElement; element <= kLastElement + 1; ++element) {
                if (element == kLastElement + 1) element = kFarElement;
                control.object_id = id;
                ui.hoverObject = &control;
                ui.hoverIndex = element;
                snprintf(ui.tooltip, sizeof ui.tooltip, "stale text");
                updateTooltip(ui, *currentGame);
                shown[{id, element}] = ui.tooltip;
            }
        }
        return shown;
    }
    int keptFullscreen = 0;
    int32_t keptPannable = 0;
};

// What a state shows that the plain state does not (all of it for "plain").
Tooltips changedFrom(const Tooltips& plain, const Tooltips& shown, bool isPlain) {
    Tooltips changed;
    for (const auto& [key, text] : shown)
        if (isPlain ? !text.empty() : plain.at(key) != text) changed[key] = text;
    return changed;
}

// Prints one golden line per run of neighbouring elements with one text.
void printRuns(const char* state, const Tooltips& changed) {
    auto run = changed.begin();
    while (run != changed.end()) {
        auto last = run, next = std::next(run);
        while (next != changed.end() && next->first.first == run->first.first &&
               (next->first.second == last->first.second + 1 ||
                (next->first.second == kFarElement && last->first.second == kLastElement)) &&
               next->second == run->second) {
            last = next;
            ++next;
        }
        const std::string lastElement =
            last->first.second == kFarElement ? "kFarElement" : std::to_string(last->first.second);
        printf("    {\"%s\", %d, %d, %s, \"%s\"},\n", state, run->first.first, run->first.second,
               lastElement.c_str(), run->second.c_str());
        run = next;
    }
}

TEST_F(TooltipWalk, EveryControlReadsAsBefore) {
    const bool print = std::getenv("VANTILE_PRINT_TOOLTIPS") != nullptr;
    const Tooltips plain = walk(kStates[0]);
    for (const WalkState& state : kStates) {
        const bool isPlain = &state == &kStates[0];
        const Tooltips changed = changedFrom(plain, walk(state), isPlain);
        Tooltips expected;
        for (const GoldenTooltip& g : kGolden) {
            if (std::string(g.state) != state.name) continue;
            for (int element = g.firstElement; element <= g.lastElement; ++element) {
                if (element == kLastElement + 1) element = kFarElement;
                expected[{g.objectId, element}] = g.text;
            }
        }
        if (print) {
            printRuns(state.name, changed);
            continue;
        }
        EXPECT_EQ(changed, expected) << state.name;
    }
}

// The golden list covers every control the table gives a tooltip: the
// options column, the option bar, the title, the help and save panels.
TEST(TooltipGolden, CoversEveryControlWithATooltip) {
    std::map<int, int> elementsPerId;
    for (const GoldenTooltip& g : kGolden)
        if (std::string(g.state) == "plain")
            elementsPerId[g.objectId] += std::min(g.lastElement, kLastElement) - g.firstElement + 1;
    const std::map<int, int> expected = {
        {kIdPillarIncDec, 60}, {kIdPillarSwitch4x1, 6}, {kIdPillarSlider, 1}, {kIdPillarQuickSwitch, 1},
        {kIdVtName, 1},        {kIdHelpClose, 1},       {kIdOptionBar1x1, 4}, {kIdPillarCampaignSwitch, 1},
        {kIdSaveBar, 15},      {kIdSaveButton, 3},      {kIdSaveClose, 1},    {kIdPillarOpen, 2},
    };
    // A switch of one element answers for any element it is hovered at.
    std::map<int, int> atLeast = expected;
    for (const auto& [id, count] : elementsPerId) {
        ASSERT_TRUE(atLeast.count(id)) << id;
        EXPECT_GE(count, atLeast[id]) << id;
    }
    EXPECT_EQ(elementsPerId.size(), expected.size());
}

}  // namespace
