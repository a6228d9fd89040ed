// The control table: one row per control (an element, or a run of like
// elements, of one object) with what a press does, whether it repeats while
// held, whether it still works during a search and what its tooltip says.
// The dispatcher, the busy-time handler, the panels' actions, the tooltips
// and the options column's search-time borders all read it.
#pragma once

#include <cstdint>

#include "scene/elements.h"
#include "scene/scene_data.h"

struct Game;
struct UiState;

// What a press runs on the game and the interface record: a step that needs
// nothing more, or an action told which element was pressed. A row names the function; the constructor from
// either kind keeps the table to one column.
struct ControlAction {
    // Which of the two the row names. The table's checks read this, not the
    // pointers: comparing a function's address with null is no constant
    // expression for every compiler (not under the sanitizers).
    enum class Kind : uint8_t { kNone, kStep, kOnElement };
    void (*step)(Game&, UiState&) = nullptr;
    void (*onElement)(Game&, UiState&, int32_t element) = nullptr;
    Kind kind = Kind::kNone;
    constexpr ControlAction() = default;
    constexpr ControlAction(void (*s)(Game&, UiState&)) : step(s), kind(Kind::kStep) {}
    constexpr ControlAction(void (*a)(Game&, UiState&, int32_t)) : onElement(a), kind(Kind::kOnElement) {}
    void run(Game& game, UiState& uiState, int32_t element) const {
        if (step) step(game, uiState);
        else if (onElement) onElement(game, uiState, element);
    }
};

// What a control does while a search runs.
enum class DuringSearch : uint8_t {
    kWaits,        // nothing: the dispatcher refuses to start anything
    kWorks,        // its action, at once
    kStopsSearch,  // only asks the search to stop
};

// How the tooltip's text is chosen among the row's texts and filled in.
enum class TipKind : uint8_t {
    kNone,              // the line stays empty
    kPlain,             // texts[0]
    kWhilePuzzleReady,  // texts[0] with a puzzle, else texts[1]
    kWhileFormatMade,   // texts[0] with a format, else texts[1]
    kWhileFullscreen,   // texts[0] in fullscreen, else texts[1]
    kByType,            // texts[type]; texts[0] takes divisor, comparison, remainder
    kByPreset,          // texts[preset]
    kAdvancedYesNo,     // texts[0] with "yes" or "no"
    kRuleOnOff,         // texts[0] with "on" or "off" for the row's rule
    kRuleSentence,      // texts[0] with the rule's mode, count and "time(s)"
    kBoardPannable,     // texts[0] with "yes" or "no"
    kHideOrShowColumn,  // texts[0] with "hide" or "show"
    kSlotOfLine,        // texts[0] with the slot of the hovered line
    kChosenSlot,        // texts[0] with the chosen slot, texts[1] without one
};

constexpr int kTipTexts = 4;

struct Tooltip {
    TipKind kind;
    int32_t rule;  // the repeat rule the text is about, -1 for none
    const char* texts[kTipTexts];
};

struct ControlRow {
    ObjectId objectId;
    int32_t firstElement, lastElement;
    ControlAction action;
    double hold;  // repeat interval while held, seconds; 0 acts once per press
    DuringSearch duringSearch;
    Tooltip tooltip;
};

// The row of element `element` of the object with `objectId`, or null.
const ControlRow* findControl(int32_t objectId, int32_t element);

// Every row, for walks (tests, the search-time borders).
extern const ControlRow* const controlRows;
extern const int controlRowCount;
