// The input callbacks. Their step order matters: a key first serves the
// help page and a running search, then the credits page, then the board;
// a click first reads what lies under the cursor, ends any typing, and only
// then runs the control's action.
#include "ui/callbacks.h"

#include <GLFW/glfw3.h>

#include <cstdio>

#include "engine/gamestate.h"
#include "engine/reduction.h"
#include "game/commands.h"
#include "persistence/campaign_level.h"
#include "persistence/slot_file.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "persistence/catalogue.h"
#include "engine/board_history.h"
#include "engine/hint.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "scene/scene.h"
#include "ui/actions.h"
#include "ui/board_interaction.h"
#include "ui/board_marks.h"
#include "ui/finish_message.h"
#include "ui/frame.h"
#include "ui/notes_input.h"
#include "ui/panel_actions.h"
#include "ui/screenshot.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"

InputRecords inputRecordsOf(GLFWwindow* window) {
    InputRecords records;
    if (window) {
        if (const auto* installed = static_cast<const InputRecords*>(glfwGetWindowUserPointer(window)))
            records = *installed;
    }
    if (!records.game) records.game = currentGame;
    if (!records.ui) records.ui = &ui;
    return records;
}

namespace {

bool isBoardObject(const object* o) { return o == &diamond || o == &octagon; }

// The board entry of the selected cell, or null when no board cell is
// selected.
GridEntry* selectedBoardEntry(Game& game, const UiState& uiState) {
    if (!isBoardObject(uiState.selectedObject)) return nullptr;
    const int i = uiState.selectedIndex;
    if (uiState.selectedObject == &diamond)
        return i >= 0 && i < kDiamondEntries ? &game.diamondEntries[i] : nullptr;
    return i >= 0 && i < kOctagonEntries ? &game.octagonEntries[i] : nullptr;
}

// How the change an event makes joins the steps before it.
enum class StepGrouping {
    kTyping,   // the keys of one typing session in one cell make one step
    kAlone,    // a step of its own: a selection that takes a red mark away
    kHeldKey,  // a held key's repeats join the step its press made
};

// Two marks for held keys, taken in turn at each press: a new press never
// joins the hold before it, even when that one's release got lost.
char heldKeyMarks[2];
int heldKeyMark = 0;

int boardEventDepth = 0;  // events nest while a search pumps them

// Brackets an input event for the board's history and its finish.
struct BoardEvent {
    Game& game;
    UiState& uiState;
    StepGrouping grouping = StepGrouping::kTyping;
    bool playerMove = false;  // the event may have changed a number of the board
    BoardEvent(Game& eventGame, UiState& eventUi) : game(eventGame), uiState(eventUi) {
        ++boardEventDepth;
        historyBeginEvent(game);
        notesEventBegan();
    }
    ~BoardEvent() {
        notesEventEnded(game, uiState);  // notes a placed number rules out go in the same step
        if (--boardEventDepth == 0) noteFinish(game, uiState, playerMove);
        const void* session = nullptr;
        if (grouping == StepGrouping::kHeldKey) session = &heldKeyMarks[heldKeyMark];
        else if (grouping == StepGrouping::kTyping && uiState.editMode) session = uiState.editIntTarget;
        historyEndEvent(game, session);
    }
    BoardEvent(const BoardEvent&) = delete;
    BoardEvent& operator=(const BoardEvent&) = delete;
};

// Up and Down step a number: a hold is one step, however long. The keys
// that select a cell (and F1, which picks one) clear its red mark, and that
// is a step apart from what is typed there next.
StepGrouping keyGrouping(int key, int action) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return StepGrouping::kTyping;
    switch (key) {
    case GLFW_KEY_UP:
    case GLFW_KEY_DOWN:
        if (action == GLFW_PRESS) heldKeyMark = 1 - heldKeyMark;
        return StepGrouping::kHeldKey;
    case GLFW_KEY_W:
    case GLFW_KEY_A:
    case GLFW_KEY_S:
    case GLFW_KEY_D:
    case GLFW_KEY_TAB:
    case GLFW_KEY_F1: return StepGrouping::kAlone;
    default: return StepGrouping::kTyping;
    }
}

bool pressOrRepeat(int action) { return action == GLFW_PRESS || action == GLFW_REPEAT; }

// Where the pointer was when the event being handled happened: the last
// position the event stream delivered before it. Asking the window system
// instead gives where the pointer is now, which on a slow frame may be far
// from the click. Before any cursor event the window system is asked.
void eventCursor(const UiState& uiState, GLFWwindow* window, double* x, double* y) {
    if (uiState.eventCursorKnown) {
        *x = uiState.eventCursorX;
        *y = uiState.eventCursorY;
        return;
    }
    inputWindow.cursorPosition(window, x, y);
}

void refreshTooltip(const Game& game, UiState& uiState) {
    uiState.tooltipObject = uiState.hoverObject;
    uiState.tooltipIndex = uiState.hoverIndex;
    updateTooltip(uiState, game);
}

// Step 1 of the key callback: V, H and Space fit the grid last clicked.
void fitPressedGrid(const UiState& uiState, int key, int action) {
    if (!uiState.pressedGrid || action != GLFW_PRESS || !uiState.pressedGrid->zoomable) return;
    if (key == GLFW_KEY_V) fitView(*uiState.pressedGrid, FitKind::kHeight);
    else if (key == GLFW_KEY_H) fitView(*uiState.pressedGrid, FitKind::kWidth);
    else if (key == GLFW_KEY_SPACE) fitView(*uiState.pressedGrid, FitKind::kDefault);
}

void boardKey(Game& game, UiState& uiState, int key, int action) {
    if (key == GLFW_KEY_P || key == GLFW_KEY_PRINT_SCREEN) {
        if (action == GLFW_PRESS) takeScreenshot(uiState, game);
        return;
    }
    if (!pressOrRepeat(action) || !isBoardObject(uiState.selectedObject)) return;
    switch (key) {
    case GLFW_KEY_UP:
    case GLFW_KEY_DOWN: {
        const GridEntry* entry = selectedBoardEntry(game, uiState);
        if (entry && !entry->given) stepEntryValue(game, uiState, key == GLFW_KEY_UP ? 1 : -1);
        break;
    }
    case GLFW_KEY_D: stepSelection(game, uiState, SelectionStep::kRight); break;
    case GLFW_KEY_A: stepSelection(game, uiState, SelectionStep::kLeft); break;
    case GLFW_KEY_W: stepSelection(game, uiState, SelectionStep::kUp); break;
    case GLFW_KEY_S: stepSelection(game, uiState, SelectionStep::kDown); break;
    case GLFW_KEY_TAB: switchBoardGrid(game, uiState); break;
    default: break;
    }
}

// Steps 14 and 15 of a click: what the open panels list comes from files.
// Ctrl+Z undoes the last change to the board, Ctrl+Y and Ctrl+Shift+Z redo
// it. A number being typed is committed first, so it is a step of its own.
bool historyKey(Game& game, UiState& uiState, int key, int action, int mods) {
    if (!pressOrRepeat(action) || !(mods & GLFW_MOD_CONTROL)) return false;
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;
    if (key != GLFW_KEY_Z && key != GLFW_KEY_Y) return false;
    endEdit(game, uiState);
    const bool redo = key == GLFW_KEY_Y || shift;
    const bool done = redo ? ::redo(game) : ::undo(game);
    notesFollowBoard(game);
    if (!done) setMessage("%s", redo ? "nothing to redo" : "nothing to undo");
    countStains();
    return true;
}

// F1: one step a person could take, in the message line; the cell it decides
// (or the wrong number) is selected, ready for typing. With a panel over the
// board the step is only told: nothing is selected or typed into unseen.
bool hintKey(Game& game, UiState& uiState, int key, int action) {
    if (key != GLFW_KEY_F1 || action != GLFW_PRESS) return false;
    const Hint hint = giveHint(game);
    markHint(hint);
    if (uiState.savePanelOpen || uiState.campaignPanelOpen || uiState.helpOpen) return true;
    endEdit(game, uiState);
    if (hint.cell >= 0 && hint.cell < game.cellCount) {
        const bool isDiamond = hint.cell < game.diamondCount;
        uiState.selectedObject = isDiamond ? &diamond : &octagon;
        uiState.selectedIndex = isDiamond ? hint.cell : hint.cell - game.diamondCount;
        const GridEntry* entry = boardEntry(game, hint.cell);
        if (entry && !entry->given) beginEdit(game, uiState, 1);
    }
    return true;
}

// F2: the second solution when solve found the solution not unique, and
// back; F3: clues and wrong numbers marked by shape as well as colour.
bool markKey(Game& game, UiState& uiState, int key, int action) {
    if (action != GLFW_PRESS || (key != GLFW_KEY_F2 && key != GLFW_KEY_F3)) return false;
    if (key == GLFW_KEY_F3) {
        toggleColourFreeMarks();
        return true;
    }
    endEdit(game, uiState);
    toggleSecondSolution();
    countStains();
    return true;
}

// Escape closes the save or the campaign panel as its close button does,
// the one drawn on top first.
bool panelKey(Game& game, UiState& uiState, int key, int action) {
    if (key != GLFW_KEY_ESCAPE || action != GLFW_PRESS) return false;
    if (uiState.campaignPanelOpen) return panelAction(game, uiState, kIdCampClose, 0) != 0;
    if (uiState.savePanelOpen) return panelAction(game, uiState, kIdSaveClose, 0) != 0;
    return false;
}

void refreshPanelFiles(Game& game, const UiState& uiState) {
    if (uiState.savePanelOpen) readSlotSummaries();
    if (uiState.campaignPanelOpen && uiState.campaignMode) {
        const LevelEntry* entry = catalogueEntry(uiState.campaignTab, uiState.campaignLevel);
        if (entry && entry->exists) previewLevel(game, uiState.campaignTab, uiState.campaignLevel);
    }
}

}  // namespace

void keyCallback(GLFWwindow* window, int key, int, int action, int mods) {
    const InputRecords records = inputRecordsOf(window);
    Game& game = *records.game;
    UiState& uiState = *records.ui;
    BoardEvent event(game, uiState);
    event.grouping = keyGrouping(key, action);
    const bool fitKey = key == GLFW_KEY_V || key == GLFW_KEY_H || key == GLFW_KEY_SPACE;
    if (fitKey) {
        fitPressedGrid(uiState, key, action);
    } else if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS && uiState.helpOpen) {
        // The help page closes first; a search under it goes on.
        uiState.helpOpen = 0;
        return;
    }
    if (searchBusy()) {
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) stopRequested() = 1;
        return;
    }
    if (uiState.creditsShown) {
        uiState.creditsShown = 0;
        return;
    }
    if (panelKey(game, uiState, key, action)) return;
    if (historyKey(game, uiState, key, action, mods) || hintKey(game, uiState, key, action) ||
        markKey(game, uiState, key, action))
        return;
    if (notesKey(game, uiState, key, action, mods)) return;
    event.playerMove = true;
    boardKey(game, uiState, key, action);
    editKey(game, uiState, key, action);
}

int characterTypeable(const UiState& uiState, unsigned int codepoint) {
    if (searchBusy() || !uiState.selectedObject || !uiState.selectedObject->allowed_chars) return 0;
    if (codepoint >= 256) return 0;
    return uiState.selectedObject->allowed_chars[codepoint] ? 1 : 0;
}

void characterCallback(GLFWwindow* window, unsigned int codepoint, int mods) {
    const InputRecords records = inputRecordsOf(window);
    Game& game = *records.game;
    UiState& uiState = *records.ui;
    BoardEvent event(game, uiState);
    if (searchBusy() || notesCharacter(game, uiState, codepoint, mods)) return;
    event.playerMove = true;
    if (characterTypeable(uiState, codepoint)) insertChar(game, uiState, codepoint);
}

void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods) {
    const InputRecords records = inputRecordsOf(window);
    Game& game = *records.game;
    UiState& uiState = *records.ui;
    // A click selects: what it changes (a red mark gone, a drop, a pin, a
    // control's action) is a step apart from the typing that follows.
    BoardEvent event(game, uiState);
    event.grouping = StepGrouping::kAlone;
    // Side buttons (3 to 7) mean nothing to the game.
    if (button < GLFW_MOUSE_BUTTON_LEFT || button > GLFW_MOUSE_BUTTON_MIDDLE) return;

    // 1. What lies under the cursor where the button went down.
    double x = 0.0, y = 0.0;
    eventCursor(uiState, window, &x, &y);
    cursorX = static_cast<float>(x);
    cursorY = windowHeight - 1.0f - static_cast<float>(y);
    inputWindow.pickAt(uiState, cursorX, cursorY);

    const bool press = action == GLFW_PRESS;
    const bool left = button == GLFW_MOUSE_BUTTON_LEFT;
    const bool right = button == GLFW_MOUSE_BUTTON_RIGHT;

    // 2, 3. The press state.
    if (press && right && uiState.creditsShown) {
        uiState.creditsShown = 0;
        return;
    }
    if (press) clearPressState(uiState);
    if (press && left && uiState.hoverGrid) {
        uiState.pressedGrid = uiState.hoverGrid;
        uiState.selectedObject = uiState.hoverObject;
        uiState.selectedIndex = uiState.hoverIndex;
    }

    // Drops and auto sums happen on the board; the controls beside it fill
    // or clear boards of the game's own.
    event.playerMove = uiState.hoverGrid == &grid1 || uiState.pressedGrid == &grid1;

    // 4. The tooltip follows the click.
    refreshTooltip(game, uiState);

    // 5. Drags, pans and the slider.
    if (left && press) {
        beginPress(game, uiState);
        if (uiState.pressedGrid && uiState.selectedObject && uiState.selectedObject->track_pixels != 0.0f)
            uiState.sliderHeld = 1;
    } else if (left && action == GLFW_RELEASE) {
        dropNumber(game, uiState);
        uiState.sliderHeld = 0;
    }

    // 6. The controls that answer during a search.
    if (uiState.pressedGrid) busyAction(game, uiState, window, button, action, mods);

    // 7. A click on the board shows hidden numbers again.
    if (uiState.pressedGrid == &grid1) game.valuesHidden = 0;

    // 8. Any press hides the check result and the solved-level tick.
    if (press) {
        game.checkShown = 0;
        campaignPlay().levelCompleteShown = 0;
    }

    // 9. Nothing else happens during a search.
    if (searchBusy()) return;

    // 10, 11. Typing ends with every press; a left press may start it again.
    if (press) {
        endHoldRepeat();
        endEdit(game, uiState);
        if (left) {
            beginEdit(game, uiState, 2);
            if (mods == GLFW_MOD_ALT) togglePin(game, uiState);
        } else if (right) {
            autoSumOctagon(game, uiState);
        }
    }

    // 12. The control's own action, after the typing has been committed.
    if (uiState.pressedGrid) dispatchAction(game, uiState, window, button, action, mods);

    // 13 to 15.
    countStains();
    refreshPanelFiles(game, uiState);
}

void cursorPositionCallback(GLFWwindow* window, double x, double y) {
    const InputRecords records = inputRecordsOf(window);
    Game& game = *records.game;
    UiState& uiState = *records.ui;
    // The hover values are those of the last frame's picking; the next
    // frame's pick sets the tooltip again from where this move went.
    tooltipFollowsHover(uiState, game);
    uiState.eventCursorKnown = 1;
    uiState.eventCursorX = x;
    uiState.eventCursorY = y;
    cursorX = static_cast<float>(x);
    cursorY = windowHeight - 1.0f - static_cast<float>(y);
    updatePan(uiState);
    if (searchBusy()) return;

    object* slider = uiState.selectedObject;
    if (slider && slider->object_id == kIdPillarSlider && uiState.sliderHeld && game.puzzleReady) {
        const double fraction =
            slider->pixel_width > 0.0f
                ? (static_cast<double>(cursorX) - slider->pixel_left) / slider->pixel_width
                : 0.0;
        setExtraFraction(game, fraction);
    }
}

void scrollCallback(GLFWwindow* window, double, double yoffset) {
    // A sideways notch (a tilted wheel, a touchpad's swipe) means nothing here.
    if (yoffset == 0.0) return;
    const InputRecords records = inputRecordsOf(window);
    Game& game = *records.game;
    UiState& uiState = *records.ui;
    BoardEvent event(game, uiState);
    event.playerMove = true;
    double x = 0.0, y = 0.0;
    eventCursor(uiState, window, &x, &y);
    const float ndcX = static_cast<float>((x * 2.0 + 1.0) / windowWidth - 1.0);
    const float ndcY = static_cast<float>(((windowHeight - 1.0 - y) * 2.0 + 1.0) / windowHeight - 1.0);

    const bool ctrl = inputWindow.keyDown(window, GLFW_KEY_LEFT_CONTROL) ||
                      inputWindow.keyDown(window, GLFW_KEY_RIGHT_CONTROL);
    if (ctrl) {
        // Zooms the grid last clicked, wherever the cursor is now.
        if (uiState.pressedGrid && uiState.pressedGrid->zoomable)
            zoomAtCursor(*uiState.pressedGrid, yoffset, ndcX, ndcY);
        return;
    }
    const GridEntry* entry = selectedBoardEntry(game, uiState);
    if (entry && !entry->given) stepEntryValueByWheel(game, uiState, yoffset);
}

// A minimised window reports 0 x 0; the layout keeps its last real size.
void framebufferSizeCallback(GLFWwindow* window, int width, int height) {
    if (width == 0 || height == 0) return;
    if (static_cast<float>(width) == windowWidth && static_cast<float>(height) == windowHeight)
        return;
    inputWindow.setViewport(width, height);
    inputRecordsOf(window).ui->layoutDirty = 1;
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
}

void dropCallback(GLFWwindow*, int count, const char** paths) {
    for (int i = 0; i < count; ++i) printf("  %i: \"%s\"\n", i, paths[i]);
}

namespace {
bool pointerInside = true;
}  // namespace

void cursorEnterCallback(GLFWwindow* window, int entered) {
    pointerInside = entered != 0;
    if (pointerInside) return;
    UiState& uiState = *inputRecordsOf(window).ui;
    // What was under the pointer is under it no more. The tooltip line is
    // left as it is, until the pointer moves over the window again.
    uiState.hoverGrid = nullptr;
    uiState.hoverObject = nullptr;
    uiState.hoverIndex = 0;
}

bool pointerOverWindow() { return pointerInside; }

void forgetEventCursor(UiState& uiState) {
    uiState.eventCursorKnown = 0;
    pointerInside = true;
}

void windowCloseCallback(GLFWwindow*) {
    if (searchBusy()) stopRequested() = 1;
}
