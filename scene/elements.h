// What each element of the interface's objects is: a control is one element
// of one object, and these names say which. Each object's count is checked
// against its cells in object_table.cpp, and the control table checks that
// every element has its row.
#pragma once

#include <cstdint>

#include "scene/scene_data.h"

// "pillarincdec": the options column's small buttons.
namespace IncDecElement {
enum : int32_t {
    kWidthDown, kWidthUp, kHeightDown, kHeightUp,
    kNumMinDown, kNumMinUp, kNumCountDown, kNumCountUp,
    kTypePrevious, kTypeNext,
    kRemoveClue, kAddClue,  // "hard", "easy"
    kRestartPuzzle,
    kCloseGame, kMinimise, kScreenMode, kHideNumbers, kHelp,
    kSaveIcon, kLoadIcon,  // both open or close the save panel
    kAdvancedIcon, kAdvancedTick,  // both switch advanced options
    // Advanced options from here on.
    kSumLowDown, kSumLowUp, kSumHighDown, kSumHighUp,
    kPresetPrevious, kPresetNext,
    kRemainderDown, kRemainderUp, kDivisorDown, kDivisorUp,
    kComparisonPrevious, kComparisonNext,
    kDiamondWeightDown, kDiamondWeightUp, kOctagonWeightDown, kOctagonWeightUp,
    // One switch per repeat rule (num-row, num-column, sum-row, sum-column).
    kNumRowSwitch, kNumColumnSwitch, kSumRowSwitch, kSumColumnSwitch,
    // Four buttons per repeat rule, in the same order.
    kNumRowModePrevious, kNumRowModeNext, kNumRowCountDown, kNumRowCountUp,
    kNumColumnModePrevious, kNumColumnModeNext, kNumColumnCountDown, kNumColumnCountUp,
    kSumRowModePrevious, kSumRowModeNext, kSumRowCountDown, kSumRowCountUp,
    kSumColumnModePrevious, kSumColumnModeNext, kSumColumnCountDown, kSumColumnCountUp,
    kRetry,      // reset user input for retry
    kDeleteRed,  // delete all red numbers
    kCount
};
// Elements before this one work without advanced options.
constexpr int32_t kFirstAdvanced = kSumLowDown;
// The rule buttons: four per rule k from kFirstRuleButton + 4 k.
constexpr int32_t kFirstRuleButton = kNumRowModePrevious;
constexpr int32_t kButtonsPerRule = 4;
static_assert(kNumRowSwitch + 4 == kFirstRuleButton && kSumColumnCountUp + 1 == kRetry &&
                  kFirstRuleButton + 4 * kButtonsPerRule == kRetry,
              "four rule switches, then four buttons per rule");
}  // namespace IncDecElement

// "pillarswitch4x1": the big switches of the options column.
namespace SwitchElement {
enum : int32_t { kFormat, kPuzzle, kClear, kCheck, kSolve, kStop, kCount };
}

// "optionbar1x1": the option bar's four buttons.
namespace OptionBarElement {
enum : int32_t { kMoveSwitch, kDefaultZoom, kVerticalFit, kHorizontalFit, kCount };
}

// "pillaropen": the gears that close the column (on it) and open it (on the
// option bar).
namespace OpenerElement {
enum : int32_t { kCloseColumn, kOpenColumn, kCount };
}

// "savebutton".
namespace SaveButtonElement {
enum : int32_t { kLoad, kDelete, kSave, kCount };
}

// "savebar": one line per slot, slot 15 on element 0 and slot 1 on top.
namespace SaveLineElement {
constexpr int32_t kCount = 15;
}

// "camptab": one tab per group of levels.
namespace CampTabElement {
constexpr int32_t kCount = 4;
}

// "campbar": one line per level of the chosen tab.
namespace LevelLineElement {
constexpr int32_t kCount = 15;
}

// "campbutton".
namespace CampButtonElement {
enum : int32_t { kExit, kReset, kPlay, kCount };
}

// "campinfobutton".
namespace CampInfoButtonElement {
enum : int32_t { kCampaignList, kCheck, kRestart, kCount };
}

// "campinfo1x1": the level arrows and the red-number eraser.
namespace CampInfoArrowElement {
enum : int32_t { kPrevious, kNext, kDeleteRed, kCount };
}

// A control of one element answers wherever on it the press lands.
constexpr int32_t kAnyElement = 1 << 30;

// The elements of each object the interface acts on.
struct ObjectElements {
    ObjectId objectId;
    int32_t count;
};
constexpr ObjectElements kObjectElements[] = {
    {kIdPillarIncDec, IncDecElement::kCount},
    {kIdPillarSwitch4x1, SwitchElement::kCount},
    {kIdPillarSlider, 1},
    {kIdPillarQuickSwitch, 1},
    {kIdVtName, 1},
    {kIdHelpClose, 1},
    {kIdOptionBar1x1, OptionBarElement::kCount},
    {kIdPillarCampaignSwitch, 1},
    {kIdSaveBar, SaveLineElement::kCount},
    {kIdSaveButton, SaveButtonElement::kCount},
    {kIdSaveClose, 1},
    {kIdPillarOpen, OpenerElement::kCount},
    {kIdCampClose, 1},
    {kIdCampTab, CampTabElement::kCount},
    {kIdCampButton, CampButtonElement::kCount},
    {kIdCampBar, LevelLineElement::kCount},
    {kIdCampInfoButton, CampInfoButtonElement::kCount},
    {kIdCampInfo1x1, CampInfoArrowElement::kCount},
};
constexpr int kControlObjectCount = sizeof kObjectElements / sizeof kObjectElements[0];

// The element count of an object the interface acts on, 0 for any other
// (the status block's frame, the board, the help page's samples).
constexpr int32_t elementCountOf(int32_t objectId) {
    for (const ObjectElements& o : kObjectElements)
        if (o.objectId == objectId) return o.count;
    return 0;
}
