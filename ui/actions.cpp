// The actions behind the controls: the options column's sixty small
// buttons, the big switches, the slider, the option bar and the window
// buttons, the hold-to-repeat loop, and the handful of controls that still
// answer while a search runs. The save and campaign panels act through
// panelAction.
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
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/grid.h"
#include "render/pick.h"
#include "render/texture.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_interaction.h"
#include "ui/frame.h"
#include "ui/panel_actions.h"
#include "ui/ui_state.h"

namespace {

constexpr int kCampReset = 1;  // element of "campbutton"

// Elements of "pillarincdec" that also work during a search.
enum IncDecElement {
    kCloseGame = 13,
    kMinimise = 14,
    kHideNumbers = 16,
    kHelp = 17,
};

// Elements of "pillarswitch4x1".
enum SwitchElement { kFormat, kPuzzle, kClear, kCheck, kSolve, kStop };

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

struct IncDecButton {
    int element;
    void (*step)();
    double hold;  // repeat interval while held; 0 acts once per click
};

constexpr double kOnce = 0.0;

// The sixty small buttons of the options column, by element.
constexpr IncDecButton kIncDecButtons[] = {
    { 0, widthDown,                     kHoldSlow},
    { 1, widthUp,                       kHoldSlow},
    { 2, heightDown,                    kHoldSlow},
    { 3, heightUp,                      kHoldSlow},
    { 4, numMinDown,                    kHoldFast},
    { 5, numMinUp,                      kHoldFast},
    { 6, numCountDown,                  kHoldSlow},
    { 7, numCountUp,                    kHoldSlow},
    { 8, typePrevious,                  kOnce    },
    { 9, typeNext,                      kOnce    },
    {10, removeClue,                    kHoldSlow},
    {11, addClue,                       kHoldSlow},
    {12, restartPuzzle,                 kOnce    },
    {13, closeGame,                     kOnce    },
    {14, minimise,                      kOnce    },
    {15, switchScreenMode,              kOnce    },
    {16, toggleHiddenNumbers,           kOnce    },
    {17, toggleHelp,                    kOnce    },
    {18, toggleSavePanel,               kOnce    },
    {19, toggleSavePanel,               kOnce    },
    {20, toggleAdvancedOptions,         kOnce    },
    {21, toggleAdvancedOptions,         kOnce    },
    {22, sumLowDown,                    kHoldFast},
    {23, sumLowUp,                      kHoldFast},
    {24, sumHighDown,                   kHoldFast},
    {25, sumHighUp,                     kHoldFast},
    {26, presetPrevious,                kOnce    },
    {27, presetNext,                    kOnce    },
    {28, remainderDown,                 kHoldSlow},
    {29, remainderUp,                   kHoldSlow},
    {30, divisorDown,                   kHoldSlow},
    {31, divisorUp,                     kHoldSlow},
    {32, comparisonPrevious,            kOnce    },
    {33, comparisonNext,                kOnce    },
    {34, diamondWeightDown,             kHoldSlow},
    {35, diamondWeightUp,               kHoldSlow},
    {36, octagonWeightDown,             kHoldSlow},
    {37, octagonWeightUp,               kHoldSlow},
    {38, ruleSwitch<kNumRow>,           kOnce    },
    {39, ruleSwitch<kNumColumn>,        kOnce    },
    {40, ruleSwitch<kSumRow>,           kOnce    },
    {41, ruleSwitch<kSumColumn>,        kOnce    },
    {42, ruleModePrevious<kNumRow>,     kOnce    },
    {43, ruleModeNext<kNumRow>,         kOnce    },
    {44, ruleCountDown<kNumRow>,        kHoldSlow},
    {45, ruleCountUp<kNumRow>,          kHoldSlow},
    {46, ruleModePrevious<kNumColumn>,  kOnce    },
    {47, ruleModeNext<kNumColumn>,      kOnce    },
    {48, ruleCountDown<kNumColumn>,     kHoldSlow},
    {49, ruleCountUp<kNumColumn>,       kHoldSlow},
    {50, ruleModePrevious<kSumRow>,     kOnce    },
    {51, ruleModeNext<kSumRow>,         kOnce    },
    {52, ruleCountDown<kSumRow>,        kHoldSlow},
    {53, ruleCountUp<kSumRow>,          kHoldSlow},
    {54, ruleModePrevious<kSumColumn>,  kOnce    },
    {55, ruleModeNext<kSumColumn>,      kOnce    },
    {56, ruleCountDown<kSumColumn>,     kHoldSlow},
    {57, ruleCountUp<kSumColumn>,       kHoldSlow},
    {58, resetForRetry,                 kOnce    },
    {59, deleteRedNumbers,              kOnce    },
};
constexpr int kIncDecButtonCount = sizeof(kIncDecButtons) / sizeof(kIncDecButtons[0]);
static_assert(kIncDecButtonCount == 60, "one row per element of pillarincdec");

constexpr bool rowsInElementOrder() {
    for (int i = 0; i < kIncDecButtonCount; ++i)
        if (kIncDecButtons[i].element != i) return false;
    return true;
}
static_assert(rowsInElementOrder(), "row i is element i");

void incDecAction(GLFWwindow* window, int button, int element) {
    if (element < 0 || element >= kIncDecButtonCount) return;
    const IncDecButton& row = kIncDecButtons[element];
    if (row.hold > 0.0) repeatWhileHeld(window, button, row.step, row.hold);
    else row.step();
}

// ---- The other controls ---------------------------------------------------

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
    const int element = ui.selectedIndex;
    actionWindow = window;
    if (control->object_id != kIdCampButton || element != kCampReset) forgetResetQuestion();
    switch (control->object_id) {
    case kIdPillarIncDec: incDecAction(window, button, element); break;
    case kIdPillarSwitch4x1: switchAction(element); break;
    case kIdPillarSlider: sliderAction(*control); break;
    case kIdPillarQuickSwitch: randomPuzzle(game()); break;
    case kIdVtName: ui.creditsShown = toggled(ui.creditsShown); break;
    case kIdHelpClose: helpCloseAction(); break;
    case kIdOptionBar1x1: optionBarAction(element); break;
    case kIdPillarOpen: pillarOpenAction(element); break;
    default:
        // The save panel, the campaign panels and the campaign switch;
        // panelAction leaves every other object alone.
        panelAction(control->object_id, element);
        break;
    }
}

void busyAction(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (!pressOfLeftOrRight(button, action)) return;
    currentGame->message[0] = '\0';
    if (!searchBusy) return;
    object* control = ui.selectedObject;
    if (!control || !currentGame) return;
    const int element = ui.selectedIndex;
    actionWindow = window;
    switch (control->object_id) {
    case kIdOptionBar1x1: optionBarAction(element); break;
    case kIdHelpClose: helpCloseAction(); break;
    case kIdPillarIncDec:
        if (element == kCloseGame) closeGame();
        else if (element == kMinimise) minimise();
        else if (element == kHideNumbers) toggleHiddenNumbers();
        else if (element == kHelp) toggleHelp();
        break;
    case kIdPillarSwitch4x1:
        if (element == kStop) stopRequested = 1;
        break;
    default: break;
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
