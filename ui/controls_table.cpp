// Every control of the game in one table: the object and its element (or a
// run of like elements), the action a press runs, the repeat interval while
// held, whether it works during a search, and its tooltip. The checks below
// the table hold it to the scene: each element of each control object has
// exactly one row.
#include "engine/gamestate.h"  // the repeat rules
#include "ui/actions.h"        // the hold intervals
#include "ui/control_actions.h"
#include "ui/controls.h"

namespace {

using namespace controls;
namespace In = IncDecElement;
namespace Sw = SwitchElement;
namespace Bar = OptionBarElement;
namespace Open = OpenerElement;
namespace Save = SaveButtonElement;
namespace Camp = CampButtonElement;
namespace Info = CampInfoButtonElement;
namespace Arrow = CampInfoArrowElement;

// A hold interval of zero means the press acts once and never repeats. holdsSound accepts only
// this value and the two named intervals from actions.h.
constexpr double kOnce = 0.0;
// Short aliases so the search column of the table stays narrow. Every row uses one of these three.
constexpr DuringSearch kWaits = DuringSearch::kWaits;
constexpr DuringSearch kWorks = DuringSearch::kWorks;
constexpr DuringSearch kStops = DuringSearch::kStopsSearch;
// The rule a tooltip names when its text reads no repeat rule. tooltipsSound requires exactly this
// value on every row whose kind is neither kRuleOnOff nor kRuleSentence.
constexpr int32_t kNoRule = -1;

// Tooltips by how their text is chosen.
constexpr Tooltip noTip() { return {TipKind::kNone, kNoRule, {}}; }
// One text in texts[0]. The other three entries are value-initialised to null, which is the shape
// tooltipsSound demands of every kind that reads one text.
constexpr Tooltip tip(const char* text) { return {TipKind::kPlain, kNoRule, {text}}; }
// Two texts for the kinds that choose between texts[0] and texts[1]. When the second argument is
// left out, texts[1] stays null. That suits one-text kinds such as kAdvancedYesNo, but it would
// fail the tooltip check for kWhilePuzzleReady, which reads two.
constexpr Tooltip tip(TipKind kind, const char* text, const char* otherwise = nullptr) {
    return {kind, kNoRule, {text, otherwise}};
}
// Tooltip for the rule kinds: one text plus the rule index its on/off word or mode, count and
// "time(s)" are taken from. The index must lie in [0, kRepeatRules).
constexpr Tooltip ruleTip(TipKind kind, int32_t rule, const char* text) { return {kind, rule, {text}}; }

// Shared by the width and height buttons, which repeat slowly while held.
constexpr const char* kHoldTip = "click and hold,  for rapid click";
constexpr const char* kNumTip = "numbers in diamonds";
constexpr const char* kSumTip = "sum of four adjacent diamonds";
constexpr const char* kWeightTip = "approx-ratio in puzzle generated";
constexpr const char* kNoPuzzle = "create puzzle first!";
constexpr const char* kNoSlot = "select save slot first!";
// One tooltip for the type arrows and the remainder, divisor and comparison buttons. texts[type]
// is chosen. The first text's three conversions take divisor, comparison and remainder in that
// order. kByType reads exactly three texts, so texts[3] stays null.
constexpr Tooltip kTypeTip = {TipKind::kByType, kNoRule,
                              {"remainder of (sum / %d)  %s  %d", "all sum are odd numbers", "all sum are even numbers"}};
// kByPreset reads all four texts, one per preset, so every slot of kTipTexts is filled.
constexpr Tooltip kPresetTip = {TipKind::kByPreset, kNoRule,
                                {"based on settings shown below", "num & sum can't repeat in row, column",
                                 "num can't, sum can repeat in row, col.", "num can, sum can't repeat in row, col."}};
// The save icon and the load icon open the same panel, so both rows share this tooltip.
constexpr Tooltip kSaveTip = tip("save or load game");
// The advanced icon and its tick share this. The single %s takes "yes" or "no".
constexpr Tooltip kAdvancedTip = tip(TipKind::kAdvancedYesNo, "allow advance options: %s");

// The four buttons of repeat rule `rule`, their elements from `first`.
#define RULE_BUTTONS(first, rule, sentence)                                                                   \
    {kIdPillarIncDec, first,     first,     ruleModePrevious<rule>, kOnce,     kWaits, ruleTip(TipKind::kRuleSentence, rule, sentence)}, \
    {kIdPillarIncDec, first + 1, first + 1, ruleModeNext<rule>,     kOnce,     kWaits, ruleTip(TipKind::kRuleSentence, rule, sentence)}, \
    {kIdPillarIncDec, first + 2, first + 2, ruleCountDown<rule>,    kHoldSlow, kWaits, ruleTip(TipKind::kRuleSentence, rule, sentence)}, \
    {kIdPillarIncDec, first + 3, first + 3, ruleCountUp<rule>,      kHoldSlow, kWaits, ruleTip(TipKind::kRuleSentence, rule, sentence)}

// clang-format off
constexpr ControlRow kControls[] = {
    // object                  first element              last element            action                     hold       search  tooltip
    // ---- the options column's small buttons ("pillarincdec")
    {kIdPillarIncDec,          In::kWidthDown,            In::kWidthDown,         widthDown,                 kHoldSlow, kWaits, tip(kHoldTip)},
    {kIdPillarIncDec,          In::kWidthUp,              In::kWidthUp,           widthUp,                   kHoldSlow, kWaits, tip(kHoldTip)},
    {kIdPillarIncDec,          In::kHeightDown,           In::kHeightDown,        heightDown,                kHoldSlow, kWaits, tip(kHoldTip)},
    {kIdPillarIncDec,          In::kHeightUp,             In::kHeightUp,          heightUp,                  kHoldSlow, kWaits, tip(kHoldTip)},
    {kIdPillarIncDec,          In::kNumMinDown,           In::kNumMinDown,        numMinDown,                kHoldFast, kWaits, tip(kNumTip)},
    {kIdPillarIncDec,          In::kNumMinUp,             In::kNumMinUp,          numMinUp,                  kHoldFast, kWaits, tip(kNumTip)},
    {kIdPillarIncDec,          In::kNumCountDown,         In::kNumCountDown,      numCountDown,              kHoldSlow, kWaits, tip(kNumTip)},
    {kIdPillarIncDec,          In::kNumCountUp,           In::kNumCountUp,        numCountUp,                kHoldSlow, kWaits, tip(kNumTip)},
    {kIdPillarIncDec,          In::kTypePrevious,         In::kTypePrevious,      typePrevious,              kOnce,     kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kTypeNext,             In::kTypeNext,          typeNext,                  kOnce,     kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kRemoveClue,           In::kRemoveClue,        removeClue,                kHoldSlow, kWaits, tip(TipKind::kWhilePuzzleReady, "remove number from puzzle", kNoPuzzle)},
    {kIdPillarIncDec,          In::kAddClue,              In::kAddClue,           addClue,                   kHoldSlow, kWaits, tip(TipKind::kWhilePuzzleReady, "insert number to puzzle", kNoPuzzle)},
    {kIdPillarIncDec,          In::kRestartPuzzle,        In::kRestartPuzzle,     restartPuzzle,             kOnce,     kWaits, tip(TipKind::kWhilePuzzleReady, "restart current puzzle", kNoPuzzle)},
    {kIdPillarIncDec,          In::kCloseGame,            In::kCloseGame,         closeGame,                 kOnce,     kWorks, tip("close game")},
    {kIdPillarIncDec,          In::kMinimise,             In::kMinimise,          minimise,                  kOnce,     kWorks, tip("minimize to taskbar")},
    {kIdPillarIncDec,          In::kScreenMode,           In::kScreenMode,        switchScreenMode,          kOnce,     kWaits, tip(TipKind::kWhileFullscreen, "restart in windowed mode", "restart in fullscreen mode")},
    {kIdPillarIncDec,          In::kHideNumbers,          In::kHideNumbers,       toggleHiddenNumbers,       kOnce,     kWorks, tip("hide or show integers in puzzle")},
    {kIdPillarIncDec,          In::kHelp,                 In::kHelp,              toggleHelp,                kOnce,     kWorks, tip("open or close help")},
    {kIdPillarIncDec,          In::kSaveIcon,             In::kSaveIcon,          toggleSavePanel,           kOnce,     kWaits, kSaveTip},
    {kIdPillarIncDec,          In::kLoadIcon,             In::kLoadIcon,          toggleSavePanel,           kOnce,     kWaits, kSaveTip},
    {kIdPillarIncDec,          In::kAdvancedIcon,         In::kAdvancedIcon,      toggleAdvancedOptions,     kOnce,     kWaits, kAdvancedTip},
    {kIdPillarIncDec,          In::kAdvancedTick,         In::kAdvancedTick,      toggleAdvancedOptions,     kOnce,     kWaits, kAdvancedTip},
    {kIdPillarIncDec,          In::kSumLowDown,           In::kSumLowDown,        sumLowDown,                kHoldFast, kWaits, tip(kSumTip)},
    {kIdPillarIncDec,          In::kSumLowUp,             In::kSumLowUp,          sumLowUp,                  kHoldFast, kWaits, tip(kSumTip)},
    {kIdPillarIncDec,          In::kSumHighDown,          In::kSumHighDown,       sumHighDown,               kHoldFast, kWaits, tip(kSumTip)},
    {kIdPillarIncDec,          In::kSumHighUp,            In::kSumHighUp,         sumHighUp,                 kHoldFast, kWaits, tip(kSumTip)},
    {kIdPillarIncDec,          In::kPresetPrevious,       In::kPresetPrevious,    presetPrevious,            kOnce,     kWaits, kPresetTip},
    {kIdPillarIncDec,          In::kPresetNext,           In::kPresetNext,        presetNext,                kOnce,     kWaits, kPresetTip},
    {kIdPillarIncDec,          In::kRemainderDown,        In::kRemainderDown,     remainderDown,             kHoldSlow, kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kRemainderUp,          In::kRemainderUp,       remainderUp,               kHoldSlow, kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kDivisorDown,          In::kDivisorDown,       divisorDown,               kHoldSlow, kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kDivisorUp,            In::kDivisorUp,         divisorUp,                 kHoldSlow, kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kComparisonPrevious,   In::kComparisonPrevious, comparisonPrevious,       kOnce,     kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kComparisonNext,       In::kComparisonNext,    comparisonNext,            kOnce,     kWaits, kTypeTip},
    {kIdPillarIncDec,          In::kDiamondWeightDown,    In::kDiamondWeightDown, diamondWeightDown,         kHoldSlow, kWaits, tip(kWeightTip)},
    {kIdPillarIncDec,          In::kDiamondWeightUp,      In::kDiamondWeightUp,   diamondWeightUp,           kHoldSlow, kWaits, tip(kWeightTip)},
    {kIdPillarIncDec,          In::kOctagonWeightDown,    In::kOctagonWeightDown, octagonWeightDown,         kHoldSlow, kWaits, tip(kWeightTip)},
    {kIdPillarIncDec,          In::kOctagonWeightUp,      In::kOctagonWeightUp,   octagonWeightUp,           kHoldSlow, kWaits, tip(kWeightTip)},
    {kIdPillarIncDec,          In::kNumRowSwitch,         In::kNumRowSwitch,      ruleSwitch<kNumRow>,       kOnce,     kWaits, ruleTip(TipKind::kRuleOnOff, kNumRow, "num row repeat option: %s")},
    {kIdPillarIncDec,          In::kNumColumnSwitch,      In::kNumColumnSwitch,   ruleSwitch<kNumColumn>,    kOnce,     kWaits, ruleTip(TipKind::kRuleOnOff, kNumColumn, "num column repeat option: %s")},
    {kIdPillarIncDec,          In::kSumRowSwitch,         In::kSumRowSwitch,      ruleSwitch<kSumRow>,       kOnce,     kWaits, ruleTip(TipKind::kRuleOnOff, kSumRow, "sum row repeat option: %s")},
    {kIdPillarIncDec,          In::kSumColumnSwitch,      In::kSumColumnSwitch,   ruleSwitch<kSumColumn>,    kOnce,     kWaits, ruleTip(TipKind::kRuleOnOff, kSumColumn, "sum column repeat option: %s")},
    RULE_BUTTONS(In::kNumRowModePrevious,    kNumRow,    "num in row, repeat %s %d %s"),
    RULE_BUTTONS(In::kNumColumnModePrevious, kNumColumn, "num in column, repeat %s %d %s"),
    RULE_BUTTONS(In::kSumRowModePrevious,    kSumRow,    "sum in row, repeat %s %d %s"),
    RULE_BUTTONS(In::kSumColumnModePrevious, kSumColumn, "sum in column, repeat %s %d %s"),
    {kIdPillarIncDec,          In::kRetry,                In::kRetry,             resetForRetry,             kOnce,     kWaits, tip("reset user input for retry")},
    {kIdPillarIncDec,          In::kDeleteRed,            In::kDeleteRed,         deleteRedNumbers,          kOnce,     kWaits, tip("delete all red numbers")},
    // ---- the big switches ("pillarswitch4x1")
    {kIdPillarSwitch4x1,       Sw::kFormat,               Sw::kFormat,            switchAction,              kOnce,     kWaits, tip("generate format as per settings")},
    {kIdPillarSwitch4x1,       Sw::kPuzzle,               Sw::kPuzzle,            switchAction,              kOnce,     kWaits, tip(TipKind::kWhileFormatMade, "create puzzle out of format", "create format first!")},
    {kIdPillarSwitch4x1,       Sw::kClear,                Sw::kClear,             switchAction,              kOnce,     kWaits, tip("clear/reset everything")},
    {kIdPillarSwitch4x1,       Sw::kCheck,                Sw::kCheck,             switchAction,              kOnce,     kWaits, tip(TipKind::kWhileFormatMade, "compare input with generated format", "check user input as per settings")},
    {kIdPillarSwitch4x1,       Sw::kSolve,                Sw::kSolve,             switchAction,              kOnce,     kWaits, tip(TipKind::kWhileFormatMade, "show answer", "solve user input as per settings")},
    {kIdPillarSwitch4x1,       Sw::kStop,                 Sw::kStop,              switchAction,              kOnce,     kStops, tip("stop generating,   hotkey: escape")},
    // ---- the column's other controls
    {kIdPillarQuickSwitch,     0,                         kAnyElement,            randomPuzzle,              kOnce,     kWaits, tip("create random puzzle")},
    {kIdPillarCampaignSwitch,  0,                         kAnyElement,            enterCampaign,             kOnce,     kWaits, tip("campaign, tutorial")},
    {kIdPillarSlider,          0,                         kAnyElement,            pressSlider,               kOnce,     kWaits, tip(TipKind::kWhilePuzzleReady, "change puzzle difficulty", kNoPuzzle)},
    {kIdVtName,                0,                         kAnyElement,            toggleCredits,             kOnce,     kWaits, tip("show credit")},
    // The gears: kCloseColumn on the column, kOpenColumn on the option bar.
    {kIdPillarOpen,            Open::kCloseColumn,        kAnyElement,            pillarOpenAction,          kOnce,     kWaits, tip(TipKind::kHideOrShowColumn, "%s options column")},
    // ---- the option bar ("optionbar1x1")
    {kIdOptionBar1x1,          Bar::kMoveSwitch,          Bar::kMoveSwitch,       optionBarAction,           kOnce,     kWorks, tip(TipKind::kBoardPannable, "allow game grid to move: %s")},
    {kIdOptionBar1x1,          Bar::kDefaultZoom,         Bar::kDefaultZoom,      optionBarAction,           kOnce,     kWorks, tip("default game grid zoom,   hotkey: space")},
    {kIdOptionBar1x1,          Bar::kVerticalFit,         Bar::kVerticalFit,      optionBarAction,           kOnce,     kWorks, tip("fit game grid vertically,   hotkey: v")},
    {kIdOptionBar1x1,          Bar::kHorizontalFit,       Bar::kHorizontalFit,    optionBarAction,           kOnce,     kWorks, tip("fit game grid horizontally,   hotkey: h")},
    // ---- the help page
    {kIdHelpClose,             0,                         kAnyElement,            helpCloseAction,           kOnce,     kWorks, tip("close help")},
    // ---- the save panel
    {kIdSaveClose,             0,                         kAnyElement,            closeSavePanel,            kOnce,     kWaits, tip("close save/load")},
    {kIdSaveBar,               0,                         SaveLineElement::kCount - 1, selectSlotLine,       kOnce,     kWaits, tip(TipKind::kSlotOfLine, "slot no. %d")},
    {kIdSaveButton,            Save::kLoad,               Save::kLoad,            saveButton,                kOnce,     kWaits, tip(TipKind::kChosenSlot, "load file from slot no. %d", kNoSlot)},
    {kIdSaveButton,            Save::kDelete,             Save::kDelete,          saveButton,                kOnce,     kWaits, tip(TipKind::kChosenSlot, "delete file in slot no. %d", kNoSlot)},
    {kIdSaveButton,            Save::kSave,               Save::kSave,            saveButton,                kOnce,     kWaits, tip(TipKind::kChosenSlot, "save file to slot no. %d", kNoSlot)},
    // ---- the campaign panel
    {kIdCampClose,             0,                         kAnyElement,            closeCampaignPanel,        kOnce,     kWaits, noTip()},
    {kIdCampTab,               0,                         CampTabElement::kCount - 1, chooseTab,             kOnce,     kWaits, noTip()},
    {kIdCampBar,               0,                         LevelLineElement::kCount - 1, chooseLevel,         kOnce,     kWaits, noTip()},
    {kIdCampButton,            Camp::kExit,               Camp::kExit,            campButton,                kOnce,     kWaits, noTip()},
    {kIdCampButton,            Camp::kReset,              Camp::kReset,           campButton,                kOnce,     kWaits, noTip()},
    {kIdCampButton,            Camp::kPlay,               Camp::kPlay,            campButton,                kOnce,     kWaits, noTip()},
    // ---- the campaign information panel
    {kIdCampInfoButton,        Info::kCampaignList,       Info::kCampaignList,    campInfoButton,            kOnce,     kWaits, noTip()},
    {kIdCampInfoButton,        Info::kCheck,              Info::kCheck,           campInfoButton,            kOnce,     kWaits, noTip()},
    {kIdCampInfoButton,        Info::kRestart,            Info::kRestart,         campInfoButton,            kOnce,     kWaits, noTip()},
    {kIdCampInfo1x1,           Arrow::kPrevious,          Arrow::kPrevious,       campInfoArrow,             kOnce,     kWaits, noTip()},
    {kIdCampInfo1x1,           Arrow::kNext,              Arrow::kNext,           campInfoArrow,             kOnce,     kWaits, noTip()},
    {kIdCampInfo1x1,           Arrow::kDeleteRed,         Arrow::kDeleteRed,      campInfoArrow,             kOnce,     kWaits, noTip()},
};
// clang-format on
#undef RULE_BUTTONS

// The row count, taken from the array itself so the checks and findControl never go past its end.
constexpr int kControlCount = sizeof kControls / sizeof kControls[0];

// ---- What the compiler checks -------------------------------------------------

// Each row has an action and a sound element range, and no two rows of one
// object share an element.
constexpr bool rowsSound() {
    // Each pair of rows is compared once: j starts after i, so comparing n rows costs n(n-1)/2
    // checks, all done at compile time.
    for (int i = 0; i < kControlCount; ++i) {
        const ControlRow& a = kControls[i];
        // A row must start at element 0 or above and must not end before it starts. A
        // single-element row has equal ends.
        if (a.firstElement < 0 || a.firstElement > a.lastElement) return false;
        // Kind::kNone is left only by the default constructor, so this catches a row with no
        // function. The kind is read instead of the pointers because comparing a function address
        // with null is not a constant expression everywhere.
        if (a.action.kind == ControlAction::Kind::kNone) return false;
        for (int j = i + 1; j < kControlCount; ++j) {
            const ControlRow& b = kControls[j];
            // Two closed ranges overlap exactly when each starts no later than the other ends. For
            // example, [0,3] and [3,5] share element 3 (0<=5 and 3<=3), while [0,2] and [3,5] do
            // not (3<=2 is false). Only rows of the same object are compared.
            if (a.objectId == b.objectId && a.firstElement <= b.lastElement && b.firstElement <= a.lastElement)
                return false;
        }
    }
    // Reached only when no row failed, so every element resolves to at most one row.
    return true;
}
// A broken row stops the build instead of leaving a button that does nothing or two actions
// fighting over one element.
static_assert(rowsSound(), "every row acts, and no element has two rows");

// Every element of every control object (elements.h, itself checked against
// the scene's cells) has its row; a control of one element answers on all
// of it.
constexpr bool rowsOfElement(int32_t objectId, int32_t element) {
    // Counts every row that covers the element. Exactly one is required, so both a gap and an
    // overlap fail.
    int rows = 0;
    for (const ControlRow& row : kControls)
        if (row.objectId == objectId && element >= row.firstElement && element <= row.lastElement) ++rows;
    return rows == 1;
}
constexpr bool everyElementHasItsRow() {
    // Walks the scene's element list for each control object and requires a row for every element
    // from 0 to count-1.
    for (const ObjectElements& o : kObjectElements) {
        for (int32_t e = 0; e < o.count; ++e)
            if (!rowsOfElement(o.objectId, e)) return false;
        // A one-element object must also answer a query for kAnyElement. This is why those rows
        // run from 0 through kAnyElement instead of stopping at 0.
        if (o.count == 1 && !rowsOfElement(o.objectId, kAnyElement)) return false;
    }
    // The reverse direction: a row whose object has no elements in kObjectElements (a count of 0)
    // is rejected, so the table cannot name an object the scene lacks.
    for (const ControlRow& row : kControls)
        if (elementCountOf(row.objectId) == 0) return false;
    return true;
}
static_assert(everyElementHasItsRow(), "one row for each element of each control object");

// A held button repeats a step of its own, and only outside a search; what
// works during a search acts at once.
constexpr bool holdsSound() {
    // Walks every row and applies both hold rules below to each.
    for (const ControlRow& row : kControls) {
        // A repeating row must be a plain step, because a repeat carries no element, and it must
        // wait during a search. For example, widthDown with kHoldSlow, a step and kWaits passes,
        // while switchAction with a hold interval would fail as an element action.
        if (row.hold > 0.0 && (row.action.kind != ControlAction::Kind::kStep || row.duringSearch != kWaits)) return false;
        // Intervals are compared by exact value, so any interval other than the three named ones,
        // even a close one, fails the build.
        if (row.hold != kOnce && row.hold != kHoldSlow && row.hold != kHoldFast) return false;
    }
    return true;
}
static_assert(holdsSound(), "hold intervals");

// Each tooltip has the texts its kind reads, and a rule where it reads one.
constexpr int textsRead(TipKind kind) {
    // How many leading entries of texts a tooltip kind uses. Three, four or two for the choosing
    // kinds, and one for every other kind, which reaches the default branch.
    switch (kind) {
        // An empty tooltip line reads no text, so every text of a noTip() row must stay null.
        case TipKind::kNone: return 0;
        case TipKind::kByType: return 3;
        case TipKind::kByPreset: return 4;
        case TipKind::kWhilePuzzleReady:
        case TipKind::kWhileFormatMade:
        case TipKind::kWhileFullscreen:
        // kChosenSlot reads two texts: texts[1] is used when no slot is chosen.
        case TipKind::kChosenSlot: return 2;
        // The default branch covers kPlain, kAdvancedYesNo, kRuleOnOff, kRuleSentence,
        // kBoardPannable, kHideOrShowColumn and kSlotOfLine.
        default: return 1;
    }
}
constexpr bool tooltipsSound() {
    for (const ControlRow& row : kControls) {
        const Tooltip& t = row.tooltip;
        // The filled texts must be exactly the first textsRead(kind) entries. For kChosenSlot,
        // texts[0] and texts[1] must be non-null and texts[2] and texts[3] null. A missing text or
        // a stray extra one fails.
        for (int i = 0; i < kTipTexts; ++i)
            if ((t.texts[i] != nullptr) != (i < textsRead(t.kind))) return false;
        const bool readsRule = t.kind == TipKind::kRuleOnOff || t.kind == TipKind::kRuleSentence;
        // The rule kinds need an index inside the repeat-rule range. Every other kind must carry
        // exactly kNoRule (-1), not some other unused number.
        if (readsRule ? t.rule < 0 || t.rule >= kRepeatRules : t.rule != kNoRule) return false;
    }
    return true;
}
// A tooltip that would read a null text or an out-of-range rule index is caught here at build
// time, not when the pointer hovers over it.
static_assert(tooltipsSound(), "tooltip texts and rules");

// During a search only the column's window buttons, help, hidden numbers,
// "stop", the option bar and the help page's close button answer.
constexpr int rowsWorkingDuringSearch() {
    // Counts the rows that either work during a search or stop it. Only kWaits rows are left out.
    int count = 0;
    // Rows marked kStops are counted with the kWorks rows, because both differ from kWaits.
    for (const ControlRow& row : kControls) count += row.duringSearch != kWaits ? 1 : 0;
    return count;
}
// Four kWorks rows in the column (close, minimise, hidden numbers, help), the one kStops row, one
// row per option-bar element and the help page's close button. Marking any other row kWorks or
// kStops breaks this count and the build.
static_assert(rowsWorkingDuringSearch() == 4 + 1 + OptionBarElement::kCount + 1,
              "the controls that work during a search");
// The options column frames each of its own such controls, one element each.
constexpr bool columnSearchRowsSingle() {
    // Only rows of the two column objects are checked. A run there would leave the column unsure
    // which element to frame during a search.
    for (const ControlRow& row : kControls)
        if (row.duringSearch != kWaits && (row.objectId == kIdPillarIncDec || row.objectId == kIdPillarSwitch4x1) &&
            row.firstElement != row.lastElement)
            return false;
    return true;
}
// Rows of other objects, such as the option bar, are not limited by this check.
static_assert(columnSearchRowsSingle(), "one element per row the column frames during a search");

}  // namespace

// The table is exported as a pointer plus a count, so walkers outside this file can read it
// without the array's type or size.
const ControlRow* const controlRows = kControls;
const int controlRowCount = kControlCount;

// Linear search that returns the first row covering the element. rowsSound allows at most one
// match per object and element, so the order of rows does not change the result.
const ControlRow* findControl(int32_t objectId, int32_t element) {
    // Both ends of a range are inclusive. A query for kAnyElement matches the rows that run up to
    // kAnyElement, such as those of the single-element objects.
    for (const ControlRow& row : kControls)
        if (row.objectId == objectId && element >= row.firstElement && element <= row.lastElement) return &row;
    // Returned for an element that no row covers, or for an object that is not in the table at
    // all. Callers must check for null before running the action.
    return nullptr;
}
