// The actions behind the controls: the options column's sixty small
// buttons, the big switches, the slider, the option bar and the window
// buttons; the dispatcher and the busy-time handler that run them from the
// control table (controls_table.cpp); and the hold-to-repeat loop. The save
// and campaign panels' actions are in panel_actions.cpp.
#include "ui/actions.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "game/commands.h"
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/notes.h"
#include "engine/random_puzzle.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/grid.h"
#include "render/pick.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_interaction.h"
#include "ui/control_actions.h"
#include "ui/controls.h"
#include "ui/frame.h"
#include "ui/panel_actions.h"
#include "ui/ui_state.h"

namespace {

int toggled(int flag) { return (flag + 1) % 2; }

// ---- The window --------------------------------------------------------

int windowMouseButtonDown(GLFWwindow* window, int button) {
    return glfwGetMouseButton(window, button) == GLFW_PRESS ? 1 : 0;
}
int windowKeyDown(GLFWwindow* window, int key) {
    return glfwGetKey(window, key) == GLFW_PRESS ? 1 : 0;
}
void windowCursor(GLFWwindow* window, double* x, double* y) { glfwGetCursorPos(window, x, y); }
void windowRequestClose(GLFWwindow* window) { glfwSetWindowShouldClose(window, GLFW_TRUE); }
void windowIconify(GLFWwindow* window) { glfwIconifyWindow(window); }
void pickFrameImage(UiState& uiState, float x, float y) {
    read_pick(framePickTarget(), x, y, uiState.hoverGrid, uiState.hoverObject, uiState.hoverIndex);
}
void setWindowViewport(int width, int height) { glViewport(0, 0, width, height); }

}  // namespace

// The control table names these; see control_actions.h.
namespace controls {

// ---- "pillarincdec" --------------------------------------------------------

// A size step changes the board's lattice: the next frame lays the scene
// out again so the board fits the space beside the column.
void widthDown(Game& game, UiState& uiState) { if (stepWidth(game, -1)) uiState.layoutDirty = 1; }
void widthUp(Game& game, UiState& uiState) { if (stepWidth(game, +1)) uiState.layoutDirty = 1; }
void heightDown(Game& game, UiState& uiState) { if (stepHeight(game, -1)) uiState.layoutDirty = 1; }
void heightUp(Game& game, UiState& uiState) { if (stepHeight(game, +1)) uiState.layoutDirty = 1; }
void numMinDown(Game& game, UiState&) { stepNumMin(game, -1); }
void numMinUp(Game& game, UiState&) { stepNumMin(game, +1); }
void numCountDown(Game& game, UiState&) { stepNumCount(game, -1); }
void numCountUp(Game& game, UiState&) { stepNumCount(game, +1); }
void typePrevious(Game& game, UiState&) { stepType(game, -1); }
void typeNext(Game& game, UiState&) { stepType(game, +1); }
void removeClue(Game& game, UiState&) { stepExtraClues(game, -1); }  // "hard"
void addClue(Game& game, UiState&) { stepExtraClues(game, +1); }     // "easy"
void restartPuzzle(Game& game, UiState&) { ::restartPuzzle(game, engineClock()); }
void closeGame(Game& game, UiState& uiState);
void minimise(Game& game, UiState& uiState);
void switchScreenMode(Game&, UiState& uiState) {
    recreateWindow = 1;
    uiState.layoutDirty = 1;
}
void toggleHiddenNumbers(Game& game, UiState&) { game.valuesHidden = toggled(game.valuesHidden); }
void toggleHelp(Game&, UiState& uiState) { uiState.helpOpen = toggled(uiState.helpOpen); }
void toggleSavePanel(Game&, UiState& uiState) {
    uiState.savePanelOpen = toggled(uiState.savePanelOpen);
    uiState.selectedSlot = 0;
}
void toggleAdvancedOptions(Game& game, UiState&) { setAdvancedOptions(game, toggled(game.advancedOptions)); }
// The low trim cuts sums off the bottom of the range: "-" lowers the range's
// start, "+" raises it. The high trim the other way round.
void sumLowDown(Game& game, UiState&) { stepSumTrimLow(game, -1); }
void sumLowUp(Game& game, UiState&) { stepSumTrimLow(game, +1); }
void sumHighDown(Game& game, UiState&) { stepSumTrimHigh(game, +1); }
void sumHighUp(Game& game, UiState&) { stepSumTrimHigh(game, -1); }
void presetPrevious(Game& game, UiState&) { stepPreset(game, -1); }
void presetNext(Game& game, UiState&) { stepPreset(game, +1); }
void remainderDown(Game& game, UiState&) { stepRemainder(game, -1); }
void remainderUp(Game& game, UiState&) { stepRemainder(game, +1); }
void divisorDown(Game& game, UiState&) { stepDivisor(game, -1); }
void divisorUp(Game& game, UiState&) { stepDivisor(game, +1); }
void comparisonPrevious(Game& game, UiState&) { stepTypeMode(game, -1); }
void comparisonNext(Game& game, UiState&) { stepTypeMode(game, +1); }
void diamondWeightDown(Game& game, UiState&) { stepDiamondWeight(game, -1); }
void diamondWeightUp(Game& game, UiState&) { stepDiamondWeight(game, +1); }
void octagonWeightDown(Game& game, UiState&) { stepOctagonWeight(game, -1); }
void octagonWeightUp(Game& game, UiState&) { stepOctagonWeight(game, +1); }
template <int rule> void ruleSwitch(Game& game, UiState&) { toggleRule(game, rule); }
template <int rule> void ruleModePrevious(Game& game, UiState&) { stepRepeatMode(game, rule, -1); }
template <int rule> void ruleModeNext(Game& game, UiState&) { stepRepeatMode(game, rule, +1); }
template <int rule> void ruleCountDown(Game& game, UiState&) { stepRepeatCount(game, rule, -1); }
template <int rule> void ruleCountUp(Game& game, UiState&) { stepRepeatCount(game, rule, +1); }
// Takes the board back to the player's question: no givens, no answer.
void resetForRetry(Game& game, UiState&) { retryQuestion(game); }
void deleteRedNumbers(Game& game, UiState&) { ::deleteRedNumbers(game); }

GLFWwindow* actionWindow = nullptr;  // the window of the click being handled
void closeGame(Game&, UiState&) {
    // A running search stops first; the main loop ends when it returns.
    stopRequested() = 1;
    inputWindow.requestClose(actionWindow);
}
void minimise(Game&, UiState&) { inputWindow.iconify(actionWindow); }

// ---- The other controls ---------------------------------------------------

// The switch's elements by name (kFormat ... kStop), as switchAction reads them.
using namespace SwitchElement;

void switchAction(Game& game, UiState&, int element) {
    switch (element) {
    case kFormat: formatBoard(game); break;
    case kPuzzle: makePuzzle(game); break;
    case kClear: clearBoard(game); break;
    case kCheck: check(game); break;
    case kSolve: solve(game); break;
    case kStop:
        game.questionSolved = 0;
        game.checkShown = 0;
        stopRequested() = 1;
        break;
    default: break;
    }
}

// The option bar acts on the game grid, zoomable or not.
void optionBarAction(Game&, UiState&, int element) {
    gridinitiate* board = &grid1;
    switch (element) {
    case OptionBarElement::kMoveSwitch: board->pannable = toggled(board->pannable); break;
    case OptionBarElement::kDefaultZoom: fitView(*board, FitKind::kDefault); break;
    case OptionBarElement::kVerticalFit: fitView(*board, FitKind::kHeight); break;
    case OptionBarElement::kHorizontalFit: fitView(*board, FitKind::kWidth); break;
    default: break;
    }
}

void helpCloseAction(Game&, UiState& uiState) {
    uiState.helpOpen = toggled(uiState.helpOpen);
    uiState.panActive = 0;
}

// The slider sets the share of the removable clues shown again from where
// it was pressed; the knob and the clue count follow.
void sliderAction(Game& game, UiState&, object& slider) {
    if (!game.puzzleReady) {
        setMessage("create puzzle first!");
        return;
    }
    track_object_pixels(slider);
    const double fraction =
        slider.pixel_width > 0.0f
            ? (static_cast<double>(cursorX) - slider.pixel_left) / slider.pixel_width
            : 0.0;
    setExtraFraction(game, fraction);
}

// Both ways the board gets more or less room: the next frame's layout pass
// places it beside whatever is open.
void pillarOpenAction(Game&, UiState& uiState, int element) {
    if (element == OpenerElement::kCloseColumn) {
        uiState.optionsColumnOpen = 0;
        uiState.layoutDirty = 1;
    } else if (element == OpenerElement::kOpenColumn) {
        uiState.optionsColumnOpen = 1;
        uiState.campaignPanelOpen = 0;
        uiState.campaignMode = 0;
        campaignPlay().levelActive = 0;
        uiState.layoutDirty = 1;
    }
}

// The controls whose work the dispatcher used to do in place.
void pressSlider(Game& game, UiState& uiState) { sliderAction(game, uiState, *uiState.selectedObject); }
void randomPuzzle(Game& game, UiState&) { ::randomPuzzle(game); }
void toggleCredits(Game&, UiState& uiState) { uiState.creditsShown = toggled(uiState.creditsShown); }
void stopSearch(Game&, UiState&) { stopRequested() = 1; }

// The rule buttons the control table names, for each of the four rules.
#define VANTILE_RULE_BUTTONS(rule)              \
    template void ruleSwitch<rule>(Game&, UiState&);       \
    template void ruleModePrevious<rule>(Game&, UiState&); \
    template void ruleModeNext<rule>(Game&, UiState&);     \
    template void ruleCountDown<rule>(Game&, UiState&);    \
    template void ruleCountUp<rule>(Game&, UiState&);
VANTILE_RULE_BUTTONS(kNumRow)
VANTILE_RULE_BUTTONS(kNumColumn)
VANTILE_RULE_BUTTONS(kSumRow)
VANTILE_RULE_BUTTONS(kSumColumn)
#undef VANTILE_RULE_BUTTONS

}  // namespace controls

namespace {

bool pressOfLeftOrRight(int button, int action) {
    return (button == GLFW_MOUSE_BUTTON_LEFT || button == GLFW_MOUSE_BUTTON_RIGHT) &&
           action == GLFW_PRESS;
}

// The one hold loop: a press that arrives inside it hands the loop its own
// step, or, for a control that does not repeat, ends it (step null).
struct HoldLoop {
    bool running = false;
    void (*step)(Game&, UiState&) = nullptr;
    int button = 0;
    double interval = 0.0;
};
HoldLoop holdLoop;

}  // namespace

InputWindow gameInputWindow() {
    InputWindow w;
    w.mouseButtonDown = windowMouseButtonDown;
    w.keyDown = windowKeyDown;
    w.cursorPosition = windowCursor;
    w.renderFrame = renderFrame;
    w.requestClose = windowRequestClose;
    w.iconify = windowIconify;
    w.pickAt = pickFrameImage;
    w.setViewport = setWindowViewport;
    w.saveScreenshot = save_screenshot_bmp;
    return w;
}

InputWindow inputWindow = gameInputWindow();

void dispatchAction(Game& game, UiState& uiState, GLFWwindow* window, int button, int action, int /*mods*/) {
    if (!pressOfLeftOrRight(button, action)) return;
    game.message[0] = '\0';
    if (searchBusy()) return;
    object* control = uiState.selectedObject;
    if (!control) return;
    const int32_t element = uiState.selectedIndex;
    controls::actionWindow = window;
    if (control->object_id != kIdCampButton || element != CampButtonElement::kReset) forgetResetQuestion(uiState);
    const ControlRow* row = findControl(control->object_id, element);
    if (!row) return;
    if (row->hold > 0.0 && row->action.step)
        repeatWhileHeld(game, uiState, window, button, row->action.step, row->hold);
    else
        row->action.run(game, uiState, element);
}

void busyAction(Game& game, UiState& uiState, GLFWwindow* window, int button, int action, int /*mods*/) {
    if (!pressOfLeftOrRight(button, action)) return;
    game.message[0] = '\0';
    if (!searchBusy()) return;
    object* control = uiState.selectedObject;
    if (!control) return;
    const int32_t element = uiState.selectedIndex;
    controls::actionWindow = window;
    const ControlRow* row = findControl(control->object_id, element);
    if (!row) return;
    switch (row->duringSearch) {
    case DuringSearch::kWaits: break;
    case DuringSearch::kWorks: row->action.run(game, uiState, element); break;
    case DuringSearch::kStopsSearch: controls::stopSearch(game, uiState); break;
    }
}

void endHoldRepeat() { holdLoop.step = nullptr; }

void repeatWhileHeld(Game& game, UiState& uiState, GLFWwindow* window, int button,
                     void (*step)(Game&, UiState&), double interval) {
    if (searchBusy() || !step) return;
    if (holdLoop.running) {
        // A press delivered by a frame of the loop already running: a quick
        // second click. It steps at once and the running loop carries on
        // for this press, so a click is never lost and no loop nests.
        const double now = uiNow();
        uiState.pressTime = now;
        uiState.lastRepeatTime = now;
        uiState.repeatPending = 0;
        holdLoop.step = step;
        holdLoop.button = button;
        holdLoop.interval = interval;
        step(game, uiState);
        return;
    }
    holdLoop.running = true;
    holdLoop.step = step;
    holdLoop.button = button;
    holdLoop.interval = interval;
    uiState.pressTime = uiNow();
    uiState.repeatPending = 1;
    for (;;) {
        const double now = uiNow();
        if (uiState.repeatPending ||
            (now - uiState.pressTime > kHoldDelay && now - uiState.lastRepeatTime > holdLoop.interval)) {
            uiState.lastRepeatTime = now;
            uiState.repeatPending = 0;
            holdLoop.step(game, uiState);
        }
        // The frame delivers the input events, the button's release among them.
        inputWindow.renderFrame();
        if (!holdLoop.step || !inputWindow.mouseButtonDown(window, holdLoop.button)) break;
    }
    holdLoop = HoldLoop{};
}
