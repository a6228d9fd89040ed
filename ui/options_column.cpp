// The options column and the option bar. Every text and glyph of the column
// is a row of one table below: where it sits, in which font, what it shows,
// when it is shown and what fades it.
#include "ui/options_column.h"

#include <cstdint>
#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/draw.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/elements.h"
#include "scene/scene.h"
#include "ui/controls.h"
#include "ui/status_block.h"
#include "ui/ui_state.h"

namespace {

// ---- Elements of "pillarincdec" and "pillarswitch4x1" the column treats
// apart from the rest.
constexpr int kIncDecAlwaysActive = IncDecElement::kFirstAdvanced;  // work without advanced options
// Without advanced options only the first kIncDecAlwaysActive elements are picked (see
// pickOptionsColumn), but all kIncDecOptionRows are still drawn, so the advanced step buttons stay
// visible yet cannot be clicked.
constexpr int kIncDecOptionRows = IncDecElement::kFirstRuleButton;  // the ones before are always drawn
// Rule k's buttons start at kFirstRuleElement + kButtonsPerRule * k; conditionalIncDec draws and
// picks each block only while its rule is on and advanced options are on.
constexpr int kFirstRuleElement = IncDecElement::kFirstRuleButton;  // four per repeat rule
constexpr int kRetryElement = IncDecElement::kRetry;
// The delete-red-numbers and retry buttons are one element each, added by conditionalIncDec only
// while deleteStainsOffered or retryOffered hold.
constexpr int kDeleteStainsElement = IncDecElement::kDeleteRed;
// These three elements get no hover border while no puzzle is ready (see drawHoverBorders).
constexpr int kRemoveClueElement = IncDecElement::kRemoveClue;
constexpr int kInsertClueElement = IncDecElement::kAddClue;
constexpr int kRestartElement = IncDecElement::kRestartPuzzle;
// The puzzle switch gets no hover border while formatResult is 0.
constexpr int kPuzzleSwitch = SwitchElement::kPuzzle;

// Alpha for rows faded by Fade::kAdvanced and the per-rule fades; the rule tick uses the lighter
// kRuleMarkFaded so it stays readable.
constexpr float kFaded = 0.1f;
constexpr float kRuleMarkFaded = 0.3f;

// ---- The table --------------------------------------------------------------

enum class Face : uint8_t { kTitle, kText, kArrow, kIcon, kMark, kCheck };

// What a row shows besides fixed text or a glyph.
enum class Value : uint8_t {
    // kNone marks a row that shows fixed text or a glyph; columnTextsSound demands exactly one of
    // text, glyph and value per row.
    kNone,
    kWidth, kHeight, kNumLow, kNumHigh, kSumLow, kSumHigh,
    kPreset, kType, kRemainder, kComparison, kComparisonBar, kDivisor,
    kDiamondWeight, kOctagonWeight, kClues, kSolveLabel,
    // The four modes and the four counts must stay consecutive and in rule order: ruleOf subtracts
    // the first of each run to find the index into repeat.
    kRuleMode0, kRuleMode1, kRuleMode2, kRuleMode3,
    kRuleCount0, kRuleCount1, kRuleCount2, kRuleCount3,
};

// When a row is drawn at all.
enum class When : uint8_t {
    // Each value is tested in isShown; a row whose When is false is skipped entirely, not faded.
    kAlways, kFullscreen, kWindowed, kValuesHidden, kValuesShown, kAdvanced,
    kStains, kRetry, kRuleOn0, kRuleOn1, kRuleOn2, kRuleOn3,
};

// What fades a row while it does not apply.
enum class Fade : uint8_t {
    kNone,
    kAdvanced,                          // advanced options are off
    // Must stay consecutive: alphaOf subtracts kRule0 to find which ruleOn entry to read.
    kRule0, kRule1, kRule2, kRule3,     // the rule or advanced options are off
    kRuleMark,                          // the rule's tick, while advanced options are off
};

// drawAt passes these straight to the style's align_x, so L, C and R are the alignment values
// themselves.
constexpr int8_t L = -1, C = 0, R = 1;  // text starts at, is centred on, ends at the point

// One row of the column: column and row are lattice coordinates in optionpillar, and exactly one
// of text, glyph or value is set.
struct ColumnText {
    float column, row;
    Face face;
    int8_t align;
    const char* text;  // fixed text, or null
    int16_t glyph;     // glyph code when there is no text and no value, else 0
    Value value;
    When when;
    Fade fade;
};

constexpr int16_t kLeft = 95;   // arrow pointing left: decrease, previous
constexpr int16_t kRight = 96;  // arrow pointing right: increase, next

// Each macro fills the fields a row does not use with null, 0 or kNone; VALUE always uses the text
// face, which columnTextsSound requires.
#define TEXT(col, row, face, align, text, when, fade) {col, row, face, align, text, 0, Value::kNone, when, fade}
#define GLYPH(col, row, face, align, code, when, fade) {col, row, face, align, nullptr, code, Value::kNone, when, fade}
#define VALUE(col, row, align, value, when, fade) {col, row, Face::kText, align, nullptr, 0, value, when, fade}

using F = Face;
using V = Value;
using W = When;
using D = Fade;

// clang-format off
// Every pair of step buttons shows the left arrow on its decrease (or
// previous) button and the right arrow on its increase (or next) button.
constexpr ColumnText kColumnTexts[] = {
    //     column  row     face     align  text / glyph / value         when              fade
    TEXT  (1.0f,   39.36f, F::kTitle, L,   kGameTitle,                  W::kAlways,       D::kNone),
    GLYPH (10.5f,  40.28f, F::kIcon,  C,   86,                          W::kAlways,       D::kNone),
    GLYPH (12.5f,  40.28f, F::kIcon,  C,   19,                          W::kAlways,       D::kNone),
    GLYPH (13.5f,  40.28f, F::kIcon,  C,   21,                          W::kFullscreen,   D::kNone),
    GLYPH (13.5f,  40.28f, F::kIcon,  C,   20,                          W::kWindowed,     D::kNone),
    GLYPH (14.5f,  40.28f, F::kIcon,  C,   85,                          W::kAlways,       D::kNone),
    // size
    TEXT  (1.0f,   37.28f, F::kText,  L,   "size:",                     W::kAlways,       D::kNone),
    VALUE (7.0f,   37.28f,            C,   V::kWidth,                   W::kAlways,       D::kNone),
    TEXT  (10.0f,  37.28f, F::kText,  C,   "x",                         W::kAlways,       D::kNone),
    VALUE (13.0f,  37.28f,            C,   V::kHeight,                  W::kAlways,       D::kNone),
    GLYPH (5.5f,   37.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kNone),
    GLYPH (8.5f,   37.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kNone),
    GLYPH (11.5f,  37.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kNone),
    GLYPH (14.5f,  37.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kNone),
    // num
    TEXT  (1.0f,   35.28f, F::kText,  L,   "num:",                      W::kAlways,       D::kNone),
    VALUE (7.0f,   35.28f,            C,   V::kNumLow,                  W::kAlways,       D::kNone),
    TEXT  (10.0f,  35.28f, F::kText,  C,   "to",                        W::kAlways,       D::kNone),
    VALUE (13.0f,  35.28f,            C,   V::kNumHigh,                 W::kAlways,       D::kNone),
    GLYPH (5.5f,   35.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kNone),
    GLYPH (8.5f,   35.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kNone),
    GLYPH (11.5f,  35.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kNone),
    GLYPH (14.5f,  35.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kNone),
    // sum
    TEXT  (1.0f,   33.28f, F::kText,  L,   "sum:",                      W::kAlways,       D::kAdvanced),
    VALUE (7.0f,   33.28f,            C,   V::kSumLow,                  W::kAlways,       D::kAdvanced),
    TEXT  (10.0f,  33.28f, F::kText,  C,   "to",                        W::kAlways,       D::kAdvanced),
    VALUE (13.0f,  33.28f,            C,   V::kSumHigh,                 W::kAlways,       D::kAdvanced),
    GLYPH (5.5f,   33.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (8.5f,   33.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    GLYPH (11.5f,  33.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (14.5f,  33.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    // preset
    VALUE (10.0f,  31.28f,            C,   V::kPreset,                  W::kAlways,       D::kAdvanced),
    GLYPH (5.5f,   31.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (14.5f,  31.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    // type
    TEXT  (1.0f,   29.28f, F::kText,  L,   "type:",                     W::kAlways,       D::kNone),
    VALUE (10.0f,  29.28f,            C,   V::kType,                    W::kAlways,       D::kNone),
    GLYPH (5.5f,   29.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kNone),
    GLYPH (14.5f,  29.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kNone),
    // remainder, comparison, divisor
    TEXT  (1.0f,   27.28f, F::kText,  L,   "rem.  div.",                W::kAlways,       D::kAdvanced),
    VALUE (7.0f,   27.28f,            C,   V::kRemainder,               W::kAlways,       D::kAdvanced),
    VALUE (10.0f,  27.28f,            C,   V::kComparison,              W::kAlways,       D::kAdvanced),
    VALUE (10.0f,  27.28f,            C,   V::kComparisonBar,           W::kAlways,       D::kAdvanced),
    VALUE (13.0f,  27.28f,            C,   V::kDivisor,                 W::kAlways,       D::kAdvanced),
    GLYPH (5.5f,   27.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (8.5f,   27.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    GLYPH (11.5f,  27.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (14.5f,  27.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    GLYPH (9.5f,   28.28f, F::kArrow, C,   49,                          W::kAlways,       D::kAdvanced),
    GLYPH (10.5f,  28.28f, F::kArrow, C,   50,                          W::kAlways,       D::kAdvanced),
    // weights
    TEXT  (1.0f,   25.28f, F::kText,  L,   "num:sum",                   W::kAlways,       D::kAdvanced),
    VALUE (7.0f,   25.28f,            C,   V::kDiamondWeight,           W::kAlways,       D::kAdvanced),
    TEXT  (10.0f,  25.28f, F::kText,  C,   ":",                         W::kAlways,       D::kAdvanced),
    VALUE (13.0f,  25.28f,            C,   V::kOctagonWeight,           W::kAlways,       D::kAdvanced),
    GLYPH (5.5f,   25.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (8.5f,   25.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    GLYPH (11.5f,  25.28f, F::kArrow, C,   kLeft,                       W::kAlways,       D::kAdvanced),
    GLYPH (14.5f,  25.28f, F::kArrow, C,   kRight,                      W::kAlways,       D::kAdvanced),
    // create
    TEXT  (1.0f,   23.28f, F::kText,  L,   "create:",                   W::kAlways,       D::kNone),
    GLYPH (5.52f,  23.0f,  F::kMark,  C,   39,                          W::kValuesHidden, D::kNone),
    GLYPH (5.52f,  23.0f,  F::kMark,  C,   43,                          W::kValuesShown,  D::kNone),
    TEXT  (8.0f,   23.28f, F::kText,  C,   "format",                    W::kAlways,       D::kNone),
    GLYPH (10.5f,  23.28f, F::kArrow, C,   62,                          W::kAlways,       D::kNone),
    TEXT  (13.0f,  23.28f, F::kText,  C,   "puzzle",                    W::kAlways,       D::kNone),
    // difficulty (the slider knob is drawn apart: it sits at a pixel)
    TEXT  (2.0f,   20.28f, F::kText,  L,   "hard",                      W::kAlways,       D::kNone),
    GLYPH (4.0f,   20.28f, F::kArrow, L,   23,                          W::kAlways,       D::kNone),
    TEXT  (5.0f,   20.28f, F::kText,  L,   "easy",                      W::kAlways,       D::kNone),
    VALUE (15.0f,  20.28f,            R,   V::kClues,                   W::kAlways,       D::kNone),
    GLYPH (1.5f,   21.18f, F::kCheck, C,   189,                         W::kAlways,       D::kNone),
    GLYPH (14.5f,  21.18f, F::kCheck, C,   190,                         W::kAlways,       D::kNone),
    // random, campaign, restart
    TEXT  (3.0f,   18.28f, F::kText,  C,   "random",                    W::kAlways,       D::kNone),
    TEXT  (8.5f,   18.28f, F::kText,  C,   "campaign",                  W::kAlways,       D::kNone),
    GLYPH (11.52f, 18.0f,  F::kMark,  C,   84,                          W::kAlways,       D::kNone),
    // clear, check, solve
    TEXT  (3.0f,   16.28f, F::kText,  C,   "clear",                     W::kAlways,       D::kNone),
    TEXT  (8.0f,   16.28f, F::kText,  C,   "check",                     W::kAlways,       D::kNone),
    GLYPH (10.5f,  16.28f, F::kArrow, C,   62,                          W::kAlways,       D::kNone),
    VALUE (13.0f,  16.28f,            C,   V::kSolveLabel,              W::kAlways,       D::kNone),
    // delete red numbers, reset input for retry
    GLYPH (14.52f, 12.0f,  F::kCheck, C,   5,                           W::kStains,       D::kNone),
    GLYPH (14.52f, 11.0f,  F::kMark,  C,   84,                          W::kRetry,        D::kNone),
    // stop
    TEXT  (13.0f,  8.28f,  F::kText,  C,   "stop",                      W::kAlways,       D::kNone),
    // save and load, advanced options
    GLYPH (1.54f,  6.0f,   F::kCheck, C,   19,                          W::kAlways,       D::kNone),
    GLYPH (2.54f,  6.0f,   F::kCheck, C,   31,                          W::kAlways,       D::kNone),
    GLYPH (4.52f,  6.05f,  F::kMark,  C,   42,                          W::kAlways,       D::kNone),
    GLYPH (5.5f,   6.0f,   F::kCheck, C,   57,                          W::kAdvanced,     D::kNone),
    // repeat rules
    TEXT  (1.0f,   4.28f,  F::kText,  L,   "num:  row:",                W::kAlways,       D::kRule0),
    VALUE (8.5f,   4.28f,             C,   V::kRuleMode0,               W::kAlways,       D::kRule0),
    VALUE (13.0f,  4.28f,             C,   V::kRuleCount0,              W::kAlways,       D::kRule0),
    GLYPH (6.5f,   4.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule0),
    GLYPH (10.5f,  4.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule0),
    GLYPH (11.5f,  4.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule0),
    GLYPH (14.5f,  4.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule0),
    GLYPH (5.5f,   4.28f,  F::kCheck, C,   57,                          W::kRuleOn0,      D::kRuleMark),
    TEXT  (1.0f,   3.28f,  F::kText,  L,   "num:  col.:",               W::kAlways,       D::kRule1),
    VALUE (8.5f,   3.28f,             C,   V::kRuleMode1,               W::kAlways,       D::kRule1),
    VALUE (13.0f,  3.28f,             C,   V::kRuleCount1,              W::kAlways,       D::kRule1),
    GLYPH (6.5f,   3.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule1),
    GLYPH (10.5f,  3.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule1),
    GLYPH (11.5f,  3.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule1),
    GLYPH (14.5f,  3.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule1),
    GLYPH (5.5f,   3.28f,  F::kCheck, C,   57,                          W::kRuleOn1,      D::kRuleMark),
    TEXT  (1.0f,   2.28f,  F::kText,  L,   "sum:  row:",                W::kAlways,       D::kRule2),
    VALUE (8.5f,   2.28f,             C,   V::kRuleMode2,               W::kAlways,       D::kRule2),
    VALUE (13.0f,  2.28f,             C,   V::kRuleCount2,              W::kAlways,       D::kRule2),
    GLYPH (6.5f,   2.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule2),
    GLYPH (10.5f,  2.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule2),
    GLYPH (11.5f,  2.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule2),
    GLYPH (14.5f,  2.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule2),
    GLYPH (5.5f,   2.28f,  F::kCheck, C,   57,                          W::kRuleOn2,      D::kRuleMark),
    TEXT  (1.0f,   1.28f,  F::kText,  L,   "sum:  col.:",               W::kAlways,       D::kRule3),
    VALUE (8.5f,   1.28f,             C,   V::kRuleMode3,               W::kAlways,       D::kRule3),
    VALUE (13.0f,  1.28f,             C,   V::kRuleCount3,              W::kAlways,       D::kRule3),
    GLYPH (6.5f,   1.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule3),
    GLYPH (10.5f,  1.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule3),
    GLYPH (11.5f,  1.28f,  F::kArrow, C,   kLeft,                       W::kAlways,       D::kRule3),
    GLYPH (14.5f,  1.28f,  F::kArrow, C,   kRight,                      W::kAlways,       D::kRule3),
    GLYPH (5.5f,   1.28f,  F::kCheck, C,   57,                          W::kRuleOn3,      D::kRuleMark),
};
// clang-format on
#undef TEXT
#undef GLYPH
#undef VALUE

// Pinning the count forces this assert to be updated whenever a row is added or removed, so a
// table change is always a deliberate one.
constexpr int kColumnTextCount = sizeof kColumnTexts / sizeof kColumnTexts[0];
// A row added or removed must be counted here too.
static_assert(kColumnTextCount == 114, "every text and glyph of the options column");

// Each row shows exactly one thing, within the column's 17 x 42 lattice,
// and only the two faces meant for pictures carry wide glyph codes.
constexpr bool columnTextsSound() {
    for (const ColumnText& t : kColumnTexts) {
        // A TEXT row with a null text, or a GLYPH row with code 0, counts zero things shown and
        // fails the check.
        const int shown = (t.text ? 1 : 0) + (t.glyph ? 1 : 0) + (t.value != Value::kNone ? 1 : 0);
        if (shown != 1) return false;
        if (t.column < 0 || t.column > 17 || t.row < 0 || t.row > 42) return false;
        // Glyph codes are later cast to a single char16_t in drawAt; the check keeps them within 0
        // to 255.
        if (t.glyph < 0 || t.glyph > 255) return false;
        // Value text is always drawn with the text face's font, so a value row in any other face
        // is rejected.
        if (t.value != Value::kNone && t.face != Face::kText) return false;
    }
    return true;
}
static_assert(columnTextsSound(), "options column rows");

// ---- The option bar's glyphs --------------------------------------------------

struct BarGlyph {
    // Coordinates are fractions of the bar's cells, so several glyphs can share one cell, e.g. the
    // four at 1.27 and 1.73 by 0.27 and 0.73.
    float column, row;  // in the bar's cells
    int16_t glyph;
    // drawOptionBar skips a glyph with this set unless grid1.pannable.
    bool check;         // the move switch's tick (only while the board can move)
};

// clang-format off
constexpr BarGlyph kBarGlyphs[] = {
    // column  row    glyph  tick
    {0.5f,     0.5f,  57,    true},
    {1.27f,    0.27f, 91,    false},
    {1.73f,    0.27f, 92,    false},
    {1.27f,    0.73f, 93,    false},
    {1.73f,    0.73f, 94,    false},
    {2.5f,     0.73f, 83,    false},
    {2.5f,     0.27f, 84,    false},
    {3.27f,    0.5f,  87,    false},
    {3.73f,    0.5f,  88,    false},
};
// clang-format on
static_assert(sizeof kBarGlyphs / sizeof kBarGlyphs[0] == 9, "the bar's nine glyphs");

// Applied to barTextStyle only while the bar's glyphs are drawn, then the style's own value is
// restored.
constexpr float kBarAlignY = 0.35f;

// ---- Helpers ----------------------------------------------------------------

const char* const kPresetNames[4] = {"Custom", "sum unique", "sum not unique", "only sum unique"};
const char* const kTypeNames[3] = {"Custom", "Odd", "Even"};
const char* const kModeNames[3] = {"atmost", "equal", "atleast"};
const char* const kComparisons[3] = {"<", "=", ">"};

// An index outside the table gives the empty string, so an unexpected value draws nothing: e.g.
// type 3 with a three-name table shows "".
const char* nameOf(const char* const* names, int count, int32_t index) {
    return index >= 0 && index < count ? names[index] : "";
}

// The distance within a run of consecutive values: ruleOf(kRuleCount0, kRuleCount2) is 2,
// selecting repeat[2].
int ruleOf(Value first, Value v) { return static_cast<int>(v) - static_cast<int>(first); }

// Reads currentGame on each call, so it must point at a game before the column is drawn.
bool isShown(When when) {
    const GameState& g = *currentGame;
    switch (when) {
        case When::kAlways: return true;
        case When::kFullscreen: return fullscreen != 0;
        case When::kWindowed: return fullscreen == 0;
        case When::kValuesHidden: return currentGame->valuesHidden != 0;
        case When::kValuesShown: return currentGame->valuesHidden == 0;
        case When::kAdvanced: return currentGame->advancedOptions != 0;
        // Uses the same predicates as conditionalIncDec, so a button's glyph appears exactly when
        // the button itself is drawn and clickable.
        case When::kStains: return deleteStainsOffered();
        case When::kRetry: return retryOffered();
        case When::kRuleOn0: return g.ruleOn[0] != 0;
        case When::kRuleOn1: return g.ruleOn[1] != 0;
        case When::kRuleOn2: return g.ruleOn[2] != 0;
        case When::kRuleOn3: return g.ruleOn[3] != 0;
    }
    return false;
}

// The opacity of a row as the game stands now; rows without a fade are always fully opaque.
float alphaOf(Fade fade) {
    const GameState& g = *currentGame;
    switch (fade) {
        case Fade::kNone: return 1.0f;
        case Fade::kAdvanced: return currentGame->advancedOptions ? 1.0f : kFaded;
        case Fade::kRule0:
        case Fade::kRule1:
        case Fade::kRule2:
        case Fade::kRule3: {
            // Rule fades are full only with advanced options on and that rule on: e.g. advanced on
            // and ruleOn[1] off draws kRule1 rows at 0.1.
            const int k = static_cast<int>(fade) - static_cast<int>(Fade::kRule0);
            return currentGame->advancedOptions && g.ruleOn[k] ? 1.0f : kFaded;
        }
        // The tick row is shown only while its rule is on (its When), so this fade only has to
        // react to advanced options.
        case Fade::kRuleMark: return currentGame->advancedOptions ? 1.0f : kRuleMarkFaded;
    }
    return 1.0f;
}

// Writes the text of a value into `out` and returns it.
const char* valueText(Value value, char* out, size_t size) {
    const GameState& g = *currentGame;
    // Cleared first so kNone, and any case that writes nothing, yields an empty string rather than
    // old scratch contents.
    out[0] = '\0';
    switch (value) {
        case Value::kNone: break;
        case Value::kWidth: snprintf(out, size, "%d", g.width); break;
        case Value::kHeight: snprintf(out, size, "%d", g.height); break;
        case Value::kNumLow: snprintf(out, size, "%d", g.numMin); break;
        // The highest num is derived from the range start and size: numMin 1 and numCount 9 show
        // "9".
        case Value::kNumHigh: snprintf(out, size, "%d", g.numMin + g.numCount - 1); break;
        // Sum bounds are shown after trimming: sumMin 10 with sumTrimLow 2 shows 12, and the high
        // end drops by sumTrimHigh the same way.
        case Value::kSumLow: snprintf(out, size, "%d", g.sumMin + g.sumTrimLow); break;
        case Value::kSumHigh: snprintf(out, size, "%d", g.sumMax - g.sumTrimHigh); break;
        case Value::kPreset: snprintf(out, size, "%s", nameOf(kPresetNames, 4, g.preset)); break;
        case Value::kType: snprintf(out, size, "%s", nameOf(kTypeNames, 3, g.type)); break;
        case Value::kRemainder: snprintf(out, size, "%d", g.remainder); break;
        case Value::kComparison: snprintf(out, size, "%s", nameOf(kComparisons, 3, g.typeMode)); break;
        // Drawn at the same lattice point as kComparison, so the underscore lands under "<"
        // (typeMode 0) or ">" (typeMode 2) and nothing is added for "=".
        case Value::kComparisonBar:
            // "<" and ">" stand over a bar: at most, at least.
            snprintf(out, size, "%s", g.typeMode == 0 || g.typeMode == 2 ? "_" : "");
            break;
        case Value::kDivisor: snprintf(out, size, "%d", g.divisor); break;
        case Value::kDiamondWeight: snprintf(out, size, "%d", g.diamondWeight); break;
        case Value::kOctagonWeight: snprintf(out, size, "%d", g.octagonWeight); break;
        // Normally needed plus extra clues; while reducing, the flagged clueNeeded cells are
        // counted instead, capped at both cellCount and kMaxCells, giving e.g. "12/30".
        case Value::kClues: {
            int clues = g.neededClues + g.extraClues;
            if (g.reducing) {
                clues = 0;
                for (int i = 0; i < kMaxCells && i < g.cellCount; ++i) clues += g.clueNeeded[i] ? 1 : 0;
            }
            snprintf(out, size, "%d/%d", clues, g.cellCount);
            break;
        }
        // Any formatResult below 1 keeps the label "solve"; 1 or more switches it to "answer".
        case Value::kSolveLabel: snprintf(out, size, "%s", g.formatResult < 1 ? "solve" : "answer"); break;
        case Value::kRuleMode0:
        case Value::kRuleMode1:
        case Value::kRuleMode2:
        case Value::kRuleMode3:
            snprintf(out, size, "%s", nameOf(kModeNames, 3, g.repeat[ruleOf(Value::kRuleMode0, value)].mode));
            break;
        case Value::kRuleCount0:
        case Value::kRuleCount1:
        case Value::kRuleCount2:
        case Value::kRuleCount3:
            snprintf(out, size, "%d", g.repeat[ruleOf(Value::kRuleCount0, value)].count);
            break;
    }
    return out;
}

// The return after the switch only covers a Face value outside the enum.
font& fontOf(Face face) {
    switch (face) {
        case Face::kTitle: return pillarTitleFont;
        case Face::kText: return pillarTextFont;
        case Face::kArrow: return pillarArrowFont;
        case Face::kIcon: return pillarIconFont;
        case Face::kMark: return pillarMarkFont;
        case Face::kCheck: return pillarCheckFont;
    }
    return pillarTextFont;
}

// Only the title and arrow faces own a style; text, icon, mark and check rows all share
// pillarTextStyle, so the alpha set for one row carries to the next row using it until reset.
textbox& styleOf(Face face) {
    if (face == Face::kTitle) return pillarTitleStyle;
    if (face == Face::kArrow) return pillarArrowStyle;
    return pillarTextStyle;
}

// All four corners get the same alpha, so the row fades evenly.
void setAlpha(textbox& box, float alpha) {
    for (float& a : box.corner_alpha) a = alpha;
}

// Draws a text or one glyph at a lattice point of a grid with the given
// alignment; the style's own alignment is left as it was.
void drawAt(font& f, textbox& box, const gridinitiate& grid, float column, float row, float alignX,
            const char* text, int glyph) {
    const float keptAlign = box.align_x;
    box.align_x = alignX;
    placeTextAt(box, grid, column, row);
    if (text) {
        draw_text(f, text, box);
    } else {
        const char16_t wide[2] = {static_cast<char16_t>(glyph), 0};
        draw_wide_text(f, wide, box);
    }
    box.align_x = keptAlign;
}

// Alpha is set on the shared style before each row and all three styles are reset to 1 at the end;
// drawSliderKnob runs right after with pillarArrowStyle and would otherwise inherit the last row's
// fade.
void drawColumnTexts() {
    // One scratch buffer serves every value row: valueText rewrites it and drawAt consumes it
    // before the next row.
    char valueScratch[kTextScratchSize];
    for (const ColumnText& t : kColumnTexts) {
        if (!isShown(t.when)) continue;
        textbox& box = styleOf(t.face);
        setAlpha(box, alphaOf(t.fade));
        // Fixed text first, then the value's text; null leaves drawAt to draw the row's glyph.
        const char* text = t.text ? t.text : t.value != Value::kNone ? valueText(t.value, valueScratch, sizeof valueScratch) : nullptr;
        drawAt(fontOf(t.face), box, optionpillar, t.column, t.row, t.align, text, t.glyph);
    }
    setAlpha(pillarTextStyle, 1.0f);
    setAlpha(pillarArrowStyle, 1.0f);
    setAlpha(pillarTitleStyle, 1.0f);
}

// The difficulty knob: a glyph over the slider at the share of the extra
// clues, while there is a puzzle to make easier or harder.
void drawSliderKnob() {
    // No knob while no puzzle is ready, matching the slider's hover border, which also waits for
    // puzzleReady.
    if (!currentGame->puzzleReady) return;
    track_object_pixels(pillarslider);
    textbox& box = pillarArrowStyle;
    const float keptAlign = box.align_x;
    box.align_x = -0.22f;
    // The knob sits at the extra-clue share of the slider's pixel width from its left edge:
    // extraFraction 0.5, pixel_left 100 and pixel_width 200 place it at x 200.
    box.x = currentGame->extraFraction * pillarslider.pixel_width + pillarslider.pixel_left;
    // Only the y of lattice row 21.28 is used; x was already set in pixels above.
    box.y = static_cast<float>(lattice_to_pixel(optionpillar, 0.0, 21.28).y);
    // The glyph is drawn as a one-character wide string ending in 0.
    const char16_t knob[2] = {84, 0};
    draw_wide_text(pillarArrowFont, knob, box);
    // Restored because pillarArrowStyle also draws the column's arrow rows.
    box.align_x = keptAlign;
}

// drawRange and pickRange draw count elements starting at first, in the visible and the picking
// pass respectively, so both passes can share conditionalIncDec.
void drawRange(object& o, int32_t first, int32_t count) {
    draw_object(o, kDrawRange, 0, first, 0, count, 1);
}
void pickRange(object& o, int32_t first, int32_t count) {
    draw_object(o, kDrawPickRange, 0, first, 0, count, 1);
}
// A border around one element of the object.
void borderOf(object& o, int32_t element, float r, float g, float b, float a, float width) {
    draw_objectborder(o, kDrawRange, 0, element, 0, 1, 1, r, g, b, a, width);
}

// Hover state comes from the global ui, not a parameter; the second form also matches the hovered
// element index.
bool hovered(const object& o) { return ui.hoverObject == &o; }
bool hovered(const object& o, int32_t element) {
    return ui.hoverObject == &o && ui.hoverIndex == element;
}

// "pillarincdec" elements shown or clickable beyond the first ones: the
// step buttons of the rules that are on (with advanced options), the
// delete-red-numbers and retry buttons while they apply.
template <typename DrawFn>
void conditionalIncDec(DrawFn drawFn) {
    // Called with drawRange and with pickRange, so the conditional buttons are clickable exactly
    // when they are visible.
    if (currentGame->advancedOptions)
        for (int k = 0; k < kRepeatRules; ++k)
            if (currentGame->ruleOn[k])
                drawFn(pillarincdec, kFirstRuleElement + IncDecElement::kButtonsPerRule * k, IncDecElement::kButtonsPerRule);
    if (deleteStainsOffered()) drawFn(pillarincdec, kDeleteStainsElement, 1);
    if (retryOffered()) drawFn(pillarincdec, kRetryElement, 1);
}

// The opener of the column: drawn once, and three more times while hovered,
// each pass over the translucent shape making it brighter.
void drawOpener(int32_t element) {
    // Four passes while hovered, one otherwise.
    const int passes = hovered(pillaropen, element) ? 4 : 1;
    for (int i = 0; i < passes; ++i) drawRange(pillaropen, element, 1);
}

constexpr float kGold[3] = {1.0f, 0.8f, 0.4f};
constexpr float kStillWorks[3] = {0.0f, 0.8f, 0.4f};

void drawHoverBorders() {
    // During a search only rows not marked kWaits get a green border, with gold over it when
    // hovered; the early return skips every ordinary hover border.
    if (searchBusy()) {
        // Only the controls that work during a search are marked.
        auto mark = [](object& o, int32_t element) {
            borderOf(o, element, kStillWorks[0], kStillWorks[1], kStillWorks[2], 1, 1);
            if (hovered(o, element)) borderOf(o, element, kGold[0], kGold[1], kGold[2], 1, 1);
        };
        // The control table says which: "stop" and the column's window,
        // help and hidden-number buttons.
        for (int i = 0; i < controlRowCount; ++i) {
            const ControlRow& row = controlRows[i];
            if (row.duringSearch == DuringSearch::kWaits) continue;
            // Rows naming any other object are skipped, and only a row's first element is marked.
            object* o = row.objectId == kIdPillarIncDec      ? &pillarincdec
                        : row.objectId == kIdPillarSwitch4x1 ? &pillarswitch4x1
                                                             : nullptr;
            if (o) mark(*o, row.firstElement);
        }
        return;
    }
    const GameState& g = *currentGame;
    if (hovered(vtname))
        draw_objectborder(vtname, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 1, 1);
    // The puzzle switch gets no gold border while formatResult is 0, the same condition noted for
    // kPuzzleSwitch.
    if (hovered(pillarswitch4x1) && !(ui.hoverIndex == kPuzzleSwitch && g.formatResult == 0))
        borderOf(pillarswitch4x1, ui.hoverIndex, kGold[0], kGold[1], kGold[2], 1, 1);
    if (hovered(pillarincdec)) {
        const int32_t e = ui.hoverIndex;
        // Removing or adding a clue and restarting need a puzzle, so their border waits for
        // puzzleReady.
        const bool needsPuzzle = e == kRemoveClueElement || e == kInsertClueElement || e == kRestartElement;
        if (!(needsPuzzle && !g.puzzleReady))
            borderOf(pillarincdec, e, kGold[0], kGold[1], kGold[2], 1, 1);
    }
    if (hovered(pillarquickswitch))
        draw_objectborder(pillarquickswitch, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 1, 2);
    if (hovered(pillarcampaignswitch))
        draw_objectborder(pillarcampaignswitch, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 1, 2);
    if (hovered(pillarslider) && g.puzzleReady)
        draw_objectborder(pillarslider, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 1, 1);
}

}  // namespace

// Offered once the question is solved, unless formatResult is -1.
bool retryOffered() { return currentGame->formatResult != -1 && currentGame->questionSolved != 0; }
// Offered while any stains are counted.
bool deleteStainsOffered() { return ui.stainCount != 0; }

// Writes the picking pass: closed, only the opener can be hit; open, the background, the step
// buttons, the switches, the slider, the name and the closer.
void pickOptionsColumn() {
    if (!ui.optionsColumnOpen) {
        pickRange(pillaropen, OpenerElement::kOpenColumn, 1);
        return;
    }
    draw_grid_background(optionpillar, kDrawPickAll, 0, 0, 0, 0, 0);
    // With advanced options all kIncDecOptionRows elements are pickable, otherwise only the first
    // kIncDecAlwaysActive, even though drawOptionsColumn draws them all.
    pickRange(pillarincdec, 0, currentGame->advancedOptions ? kIncDecOptionRows : kIncDecAlwaysActive);
    conditionalIncDec(pickRange);
    // These objects are picked whole, every element at once.
    for (object* o : {&pillarswitch4x1, &pillarquickswitch, &pillarcampaignswitch, &pillarslider, &vtname})
        draw_object(*o, kDrawPickAll, 0, 0, 0, 0, 0);
    pickRange(pillaropen, OpenerElement::kCloseColumn, 1);
}

void drawOptionBar() {
    draw_grid_background(optionbar, kDrawAll, 0, 0, 0, 0, 0);
    draw_object(optionbar1x1, kDrawAll, 0, 0, 0, 0, 0);

    // barTextStyle's align_y is saved, changed to kBarAlignY for the glyphs and restored
    // afterwards.
    textbox& box = barTextStyle;
    const float keptAlignY = box.align_y;
    box.align_y = kBarAlignY;
    for (const BarGlyph& b : kBarGlyphs) {
        // The move switch's tick shows only while grid1 is pannable.
        if (b.check && !grid1.pannable) continue;
        drawAt(b.check ? barCheckFont : barIconFont, box, optionbar, b.column, b.row, 0.0f, nullptr,
               b.glyph);
    }
    box.align_y = keptAlignY;

    // The bar carries the opener only while the column is closed; once open, the column draws its
    // own closer.
    if (!ui.optionsColumnOpen) drawOpener(OpenerElement::kOpenColumn);
    // A hovered bar cell gets a black border.
    if (hovered(optionbar1x1)) borderOf(optionbar1x1, ui.hoverIndex, 0, 0, 0, 1, 1);
}

// Order matters: background and row lines first, then objects and buttons, static and hover
// borders, texts over them, the knob over the slider text, and the status block last.
void drawOptionsColumn() {
    draw_grid_background(optionpillar, kDrawAll, 0, 0, 0, 0, 0);
    draw_grid_row_lines(optionpillar, kDrawAll, 0, 0, 0, 0, 0, 1, 1, 1, 0.03f, 1);
    for (object* o : {&pillarwindow, &pillarswitch4x1, &pillarquickswitch, &pillarcampaignswitch, &pillarslider})
        draw_object(*o, kDrawAll, 0, 0, 0, 0, 0);
    drawRange(pillarincdec, 0, kIncDecOptionRows);
    conditionalIncDec(drawRange);
    drawOpener(OpenerElement::kCloseColumn);
    // Faint gold outlines mark the quick and campaign switches and the window panel even when not
    // hovered; drawHoverBorders may draw brighter ones over them.
    draw_objectborder(pillarquickswitch, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 0.5f, 1);
    draw_objectborder(pillarcampaignswitch, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 0.5f, 1);
    draw_objectborder(pillarwindow, kDrawAll, 0, 0, 0, 0, 0, kGold[0], kGold[1], kGold[2], 0.2f, 1);
    drawHoverBorders();
    drawColumnTexts();
    drawSliderKnob();
    drawStatusBlock(ui, *currentGame);
}
