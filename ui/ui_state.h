// The interface's one record: which panels are open, what lies under the
// cursor and what was pressed, the text being typed, drags, pans, the
// hold-to-repeat timing, the clocks, the tooltip and the scratch buffers
// every text is formatted into. It survives every pass of the restart loop.
// The message line, hidden numbers and advanced options live with the game
// (engine/gamestate.h), because saved games carry them.
#pragma once

#include <cstdint>

struct gridinitiate;
struct object;
struct GridEntry;

constexpr int kTextScratchSize = 512;
constexpr int kTooltipSize = 512;
constexpr int kNumberTextSize = 512;

struct UiState {
    int32_t optionsColumnOpen = 1;
    int32_t layoutDirty = 1;

    // Typing into a board cell (board_interaction.h).
    int32_t editMode = 0;
    char* editText = nullptr;          // the text being edited: numberText for a cell
    int32_t editCursor = -1;
    int32_t editMaxLength = 510;
    char numberText[kNumberTextSize] = "number Text";
    GridEntry* editIntTarget = nullptr;  // the entry receiving the typed number
    double lastEditKeyTime = 0.0;
    int32_t caretPlacement = 0;        // 1 click pending: the next frame places the caret
    float caretClickX = 0.0f;
    float caretClickY = 0.0f;

    int32_t screenshotNumber = 1;      // 1..7, next screenshot file

    object* tooltipObject = nullptr;   // element the tooltip was last computed for
    int32_t tooltipIndex = -1;
    char tooltip[kTooltipSize] = "";

    int32_t creditsShown = 0;
    int32_t selectedSlot = 0;          // 1..15, 0 none
    int32_t stainCount = 0;            // countStains
    int32_t panActive = 0;
    int32_t sliderHeld = 0;

    float elapsedSeconds = 0.0f;       // since startTime
    int32_t playHours = 0, playMinutes = 0, playSeconds = 0;
    int32_t runHours = 0, runMinutes = 0, runSeconds = 0;

    int32_t repeatPending = 0;
    double pressTime = 0.0;
    double lastRepeatTime = 0.0;

    int32_t dragActive = 0;
    int32_t dragValue = 0;
    int32_t dragFilled = 0;

    // What the pick image shows under the cursor (last frame or last press).
    gridinitiate* hoverGrid = nullptr;
    object* hoverObject = nullptr;
    int32_t hoverIndex = 0;

    // The last cursor position the event stream delivered (screen pixels
    // from the top-left): a press acts where it happened, even when the
    // pointer has moved on by the time the game handles it.
    int32_t eventCursorKnown = 0;
    double eventCursorX = 0.0, eventCursorY = 0.0;

    // What was under the cursor at the last left press.
    gridinitiate* pressedGrid = nullptr;
    object* selectedObject = nullptr;
    int32_t selectedIndex = 0;

    int32_t helpOpen = 0;
    int32_t savePanelOpen = 0;
    int32_t campaignPanelOpen = 0;
    int32_t campaignMode = 0;
    int32_t campaignTab = 0, campaignLevel = 0;  // highlighted in the campaign panel
    // Clock time of a first click on the campaign's "reset", which only asks;
    // negative when nothing is asked.
    double resetAskedAt = -1.0;
    // The level being played, whether it is active and the tick over a
    // solved level live in campaignPlay() (persistence/campaign_level.h):
    // loading and recording a level set them.

    float panStartX = 0.0f, panStartY = 0.0f;
    float panStartMoveX = 0.0f, panStartMoveY = 0.0f;

    // NDC x of the last lattice column of "optionpillar" and "campinfogrid".
    float pillarRightEdge = -1.0f;
    float infoRightEdge = -1.0f;
};

extern UiState ui;

// The interface's clock: glfwGetTime in the game. Tests of the interaction
// logic install their own so that hold timing and caret blinking can be
// stepped without a window.
extern double (*uiClock)();
double uiNow();
