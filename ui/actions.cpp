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

Game& game() { return *currentGame; }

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
void pickFrameImage(float x, float y) {
    read_pick(framePickTarget(), x, y, ui.hoverGrid, ui.hoverObject, ui.hoverIndex);
}
void setWindowViewport(int width, int height) { glViewport(0, 0, width, height); }

}  // namespace

// The control table names these; see control_actions.h.
namespace controls {

// ---- "pillarincdec" --------------------------------------------------------

// A size step changes the board's lattice: the next frame lays the scene
// out again so the board fits the space beside the column.
void widthDown() { if (stepWidth(game(), -1)) ui.layoutDirty = 1; }
void widthUp() { if (stepWidth(game(), +1)) ui.layoutDirty = 1; }
void heightDown() { if (stepHeight(game(), -1)) ui.layoutDirty = 1; }
void heightUp() { if (stepHeight(game(), +1)) ui.layoutDirty = 1; }
void numMinDown() { stepNumMin(game(), -1); }
void numMinUp() { stepNumMin(game(), +1); }
void numCountDown() { stepNumCount(game(), -1); }
void numCountUp() { stepNumCount(game(), +1); }
void typePrevious() { stepType(game(), -1); }
void typeNext() { stepType(game(), +1); }
void removeClue() { stepExtraClues(game(), -1); }  // "hard"
void addClue() { stepExtraClues(game(), +1); }     // "easy"
void restartPuzzle() { ::restartPuzzle(game(), engineClock()); }
void closeGame();
void minimise();
void switchScreenMode() {
    recreateWindow = 1;
    ui.layoutDirty = 1;
}
void toggleHiddenNumbers() { currentGame->valuesHidden = toggled(currentGame->valuesHidden); }
void toggleHelp() { ui.helpOpen = toggled(ui.helpOpen); }
void toggleSavePanel() {
    ui.savePanelOpen = toggled(ui.savePanelOpen);
    ui.selectedSlot = 0;
}
void toggleAdvancedOptions() { setAdvancedOptions(game(), toggled(currentGame->advancedOptions)); }
// The low trim cuts sums off the bottom of the range: "-" lowers the range's
// start, "+" raises it. The high trim the other way round.
void sumLowDown() { stepSumTrimLow(game(), -1); }
void sumLowUp() { stepSumTrimLow(game(), +1); }
void sumHighDown() { stepSumTrimHigh(game(), +1); }
void sumHighUp() { stepSumTrimHigh(game(), -1); }
void presetPrevious() { stepPreset(game(), -1); }
void presetNext() { stepPreset(game(), +1); }
void remainderDown() { stepRemainder(game(), -1); }
void remainderUp() { stepRemainder(game(), +1); }
void divisorDown() { stepDivisor(game(), -1); }
void divisorUp() { stepDivisor(game(), +1); }
void comparisonPrevious() { stepTypeMode(game(), -1); }
void comparisonNext() { stepTypeMode(game(), +1); }
void diamondWeightDown() { stepDiamondWeight(game(), -1); }
void diamondWeightUp() { stepDiamondWeight(game(), +1); }
void octagonWeightDown() { stepOctagonWeight(game(), -1); }
void octagonWeightUp() { stepOctagonWeight(game(), +1); }
template <int rule> void ruleSwitch() { toggleRule(game(), rule); }
template <int rule> void ruleModePrevious() { stepRepeatMode(game(), rule, -1); }
template <int rule> void ruleModeNext() { stepRepeatMode(game(), rule, +1); }
template <int rule> void ruleCountDown() { stepRepeatCount(game(), rule, -1); }
template <int rule> void ruleCountUp() { stepRepeatCount(game(), rule, +1); }
// Takes the board back to the player's question: no givens, no answer.
void resetForRetry() { retryQuestion(game()); }
void deleteRedNumbers() { ::deleteRedNumbers(game()); }

GLFWwindow* actionWindow = nullptr;  // the window of the click being handled
void closeGame() {
    // A running search stops first; the main loop ends when it returns.
    stopRequested = 1;
    inputWindow.requestClose(actionWindow);
}
void minimise() { inputWindow.iconify(actionWindow); }

// ---- The other controls ---------------------------------------------------

// The switch's elements by name (kFormat ... kStop), as switchAction reads them.
using namespace SwitchElement;

void switchAction(int element) {
    switch (element) {
    case kFormat: formatBoard(game()); break;
    case kPuzzle: makePuzzle(game()); break;
    case kClear: clearBoard(game()); break;
    case kCheck: check(game()); break;
    case kSolve: solve(game()); break;
    case kStop:
        game().questionSolved = 0;
        game().checkShown = 0;
        stopRequested = 1;
        break;
    default: break;
    }
}

// The option bar acts on the game grid, zoomable or not.
void optionBarAction(int element) {
    gridinitiate* board = &grid1;
    switch (element) {
    case 0: board->pannable = toggled(board->pannable); break;
    case 1: fitView(*board, FitKind::kDefault); break;
    case 2: fitView(*board, FitKind::kHeight); break;
    case 3: fitView(*board, FitKind::kWidth); break;
    default: break;
    }
}

void helpCloseAction() {
    ui.helpOpen = toggled(ui.helpOpen);
    ui.panActive = 0;
}

// The slider sets the share of the removable clues shown again from where
// it was pressed; the knob and the clue count follow.
void sliderAction(object& slider) {
    if (!game().puzzleReady) {
        setMessage("create puzzle first!");
        return;
    }
    track_object_pixels(slider);
    const double fraction =
        slider.pixel_width > 0.0f
            ? (static_cast<double>(cursorX) - slider.pixel_left) / slider.pixel_width
            : 0.0;
    setExtraFraction(game(), fraction);
}

// Both ways the board gets more or less room: the next frame's layout pass
// places it beside whatever is open.
void pillarOpenAction(int element) {
    if (element == 0) {
        ui.optionsColumnOpen = 0;
        ui.layoutDirty = 1;
    } else if (element == 1) {
        ui.optionsColumnOpen = 1;
        ui.campaignPanelOpen = 0;
        ui.campaignMode = 0;
        campaignPlay.levelActive = 0;
        ui.layoutDirty = 1;
    }
}

// The controls whose work the dispatcher used to do in place.
void pressSlider() { sliderAction(*ui.selectedObject); }
void randomPuzzle() { ::randomPuzzle(game()); }
void toggleCredits() { ui.creditsShown = toggled(ui.creditsShown); }
void stopSearch() { stopRequested = 1; }

// The rule buttons the control table names, for each of the four rules.
#define VANTILE_RULE_BUTTONS(rule)              \
    template void ruleSwitch<rule>();          \
    template void ruleModePrevious<rule>();    \
    template void ruleModeNext<rule>();        \
    template void ruleCountDown<rule>();       \
    template void ruleCountUp<rule>();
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
    void (*step)() = nullptr;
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

void dispatchAction(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (!pressOfLeftOrRight(button, action)) return;
    currentGame->message[0] = '\0';
    if (searchBusy) return;
    object* control = ui.selectedObject;
    if (!control || !currentGame) return;
    const int32_t element = ui.selectedIndex;
    controls::actionWindow = window;
    if (control->object_id != kIdCampButton || element != CampButtonElement::kReset) forgetResetQuestion();
    const ControlRow* row = findControl(control->object_id, element);
    if (!row) return;
    if (row->hold > 0.0 && row->action.step) repeatWhileHeld(window, button, row->action.step, row->hold);
    else row->action.run(element);
}

void busyAction(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (!pressOfLeftOrRight(button, action)) return;
    currentGame->message[0] = '\0';
    if (!searchBusy) return;
    object* control = ui.selectedObject;
    if (!control || !currentGame) return;
    const int32_t element = ui.selectedIndex;
    controls::actionWindow = window;
    const ControlRow* row = findControl(control->object_id, element);
    if (!row) return;
    switch (row->duringSearch) {
    case DuringSearch::kWaits: break;
    case DuringSearch::kWorks: row->action.run(element); break;
    case DuringSearch::kStopsSearch: controls::stopSearch(); break;
    }
}

void endHoldRepeat() { holdLoop.step = nullptr; }

void repeatWhileHeld(GLFWwindow* window, int button, void (*step)(), double interval) {
    if (searchBusy || !step) return;
    if (holdLoop.running) {
        // A press delivered by a frame of the loop already running: a quick
        // second click. It steps at once and the running loop carries on
        // for this press, so a click is never lost and no loop nests.
        const double now = uiNow();
        ui.pressTime = now;
        ui.lastRepeatTime = now;
        ui.repeatPending = 0;
        holdLoop.step = step;
        holdLoop.button = button;
        holdLoop.interval = interval;
        step();
        return;
    }
    holdLoop.running = true;
    holdLoop.step = step;
    holdLoop.button = button;
    holdLoop.interval = interval;
    ui.pressTime = uiNow();
    ui.repeatPending = 1;
    for (;;) {
        const double now = uiNow();
        if (ui.repeatPending ||
            (now - ui.pressTime > kHoldDelay && now - ui.lastRepeatTime > holdLoop.interval)) {
            ui.lastRepeatTime = now;
            ui.repeatPending = 0;
            holdLoop.step();
        }
        // The frame delivers the input events, the button's release among them.
        inputWindow.renderFrame();
        if (!holdLoop.step || !inputWindow.mouseButtonDown(window, holdLoop.button)) break;
    }
    holdLoop = HoldLoop{};
}
