// What the tooltip line says about each control, and the help page's lines.
// Both are tables: a control's row names its object and element range and
// how its text is chosen; the help page lists each line's pieces in order.
#include "ui/tooltips.h"

#include <cstddef>
#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/ui_state.h"

namespace {

constexpr int32_t kAnyElement = 1 << 30;
constexpr int kRowTexts = 4;

struct TooltipRow;
// Picks the row's text that applies now and fills in its numbers.
using TooltipWriter = void (*)(const TooltipRow& row, int32_t element, char* out, size_t size);

struct TooltipRow {
    int32_t objectId;
    int32_t firstElement, lastElement;
    TooltipWriter write;
    int32_t rule;  // repeat rule the row is about, -1 for none
    const char* texts[kRowTexts];
};

const char* pick(const char* const (&names)[3], int32_t value) {
    return value >= 0 && value < 3 ? names[value] : "";
}
const char* const kComparisons[3] = {"<=", "=", ">="};
const char* const kModeNames[3] = {"atmost", "equal", "atleast"};

// The writers, one per way of choosing.
void plain(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, "%s", row.texts[0]);
}
void whilePuzzleReady(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, "%s", currentGame->puzzleReady ? row.texts[0] : row.texts[1]);
}
void whileFormatMade(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, "%s", currentGame->formatResult > 0 ? row.texts[0] : row.texts[1]);
}
void whileFullscreen(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, "%s", fullscreen ? row.texts[0] : row.texts[1]);
}
void byType(const TooltipRow& row, int32_t, char* out, size_t size) {
    const GameState& g = *currentGame;
    if (g.type == 0)
        snprintf(out, size, row.texts[0], g.divisor, pick(kComparisons, g.typeMode), g.remainder);
    else
        snprintf(out, size, "%s", g.type == 1 ? row.texts[1] : g.type == 2 ? row.texts[2] : "");
}
void byPreset(const TooltipRow& row, int32_t, char* out, size_t size) {
    const int32_t preset = currentGame->preset;
    snprintf(out, size, "%s", preset >= 0 && preset < kRowTexts ? row.texts[preset] : "");
}
void advancedYesNo(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, row.texts[0], currentGame->advancedOptions ? "yes" : "no");
}
void ruleOnOff(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, row.texts[0], currentGame->ruleOn[row.rule] ? "on" : "off");
}
void ruleSentence(const TooltipRow& row, int32_t, char* out, size_t size) {
    const RepeatSetting& r = currentGame->repeat[row.rule];
    snprintf(out, size, row.texts[0], pick(kModeNames, r.mode), r.count, r.count < 2 ? "time" : "times");
}
void boardPannableYesNo(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, row.texts[0], grid1.pannable ? "yes" : "no");
}
void hideOrShowColumn(const TooltipRow& row, int32_t, char* out, size_t size) {
    snprintf(out, size, row.texts[0], ui.optionsColumnOpen ? "hide" : "show");
}
void slotOfLine(const TooltipRow& row, int32_t element, char* out, size_t size) {
    snprintf(out, size, row.texts[0], 15 - element);
}
void chosenSlot(const TooltipRow& row, int32_t, char* out, size_t size) {
    if (ui.selectedSlot == 0) snprintf(out, size, "%s", row.texts[1]);
    else snprintf(out, size, row.texts[0], ui.selectedSlot);
}

constexpr const char* kTypeTexts[] = {"remainder of (sum / %d)  %s  %d", "all sum are odd numbers",
                                      "all sum are even numbers", nullptr};
constexpr const char* kNoPuzzle = "create puzzle first!";
constexpr const char* kNoSlot = "select save slot first!";

// clang-format off
constexpr TooltipRow kTooltips[] = {
    // object               elements         writer              rule  texts
    {kIdPillarIncDec,         0,  3,           plain,              -1,   {"click and hold,  for rapid click"}},
    {kIdPillarIncDec,         4,  7,           plain,              -1,   {"numbers in diamonds"}},
    {kIdPillarIncDec,         8,  9,           byType,             -1,   {kTypeTexts[0], kTypeTexts[1], kTypeTexts[2]}},
    {kIdPillarIncDec,         10, 10,          whilePuzzleReady,   -1,   {"remove number from puzzle", kNoPuzzle}},
    {kIdPillarIncDec,         11, 11,          whilePuzzleReady,   -1,   {"insert number to puzzle", kNoPuzzle}},
    {kIdPillarIncDec,         12, 12,          whilePuzzleReady,   -1,   {"restart current puzzle", kNoPuzzle}},
    {kIdPillarIncDec,         13, 13,          plain,              -1,   {"close game"}},
    {kIdPillarIncDec,         14, 14,          plain,              -1,   {"minimize to taskbar"}},
    {kIdPillarIncDec,         15, 15,          whileFullscreen,    -1,   {"restart in windowed mode", "restart in fullscreen mode"}},
    {kIdPillarIncDec,         16, 16,          plain,              -1,   {"hide or show integers in puzzle"}},
    {kIdPillarIncDec,         17, 17,          plain,              -1,   {"open or close help"}},
    {kIdPillarIncDec,         18, 19,          plain,              -1,   {"save or load game"}},
    {kIdPillarIncDec,         20, 21,          advancedYesNo,      -1,   {"allow advance options: %s"}},
    {kIdPillarIncDec,         22, 25,          plain,              -1,   {"sum of four adjacent diamonds"}},
    {kIdPillarIncDec,         26, 27,          byPreset,           -1,   {"based on settings shown below",
                                                                          "num & sum can't repeat in row, column",
                                                                          "num can't, sum can repeat in row, col.",
                                                                          "num can, sum can't repeat in row, col."}},
    {kIdPillarIncDec,         28, 33,          byType,             -1,   {kTypeTexts[0], kTypeTexts[1], kTypeTexts[2]}},
    {kIdPillarIncDec,         34, 37,          plain,              -1,   {"approx-ratio in puzzle generated"}},
    {kIdPillarIncDec,         38, 38,          ruleOnOff,          0,    {"num row repeat option: %s"}},
    {kIdPillarIncDec,         39, 39,          ruleOnOff,          1,    {"num column repeat option: %s"}},
    {kIdPillarIncDec,         40, 40,          ruleOnOff,          2,    {"sum row repeat option: %s"}},
    {kIdPillarIncDec,         41, 41,          ruleOnOff,          3,    {"sum column repeat option: %s"}},
    {kIdPillarIncDec,         42, 45,          ruleSentence,       0,    {"num in row, repeat %s %d %s"}},
    {kIdPillarIncDec,         46, 49,          ruleSentence,       1,    {"num in column, repeat %s %d %s"}},
    {kIdPillarIncDec,         50, 53,          ruleSentence,       2,    {"sum in row, repeat %s %d %s"}},
    {kIdPillarIncDec,         54, 57,          ruleSentence,       3,    {"sum in column, repeat %s %d %s"}},
    {kIdPillarIncDec,         58, 58,          plain,              -1,   {"reset user input for retry"}},
    {kIdPillarIncDec,         59, 59,          plain,              -1,   {"delete all red numbers"}},
    {kIdPillarSwitch4x1,      0,  0,           plain,              -1,   {"generate format as per settings"}},
    {kIdPillarSwitch4x1,      1,  1,           whileFormatMade,    -1,   {"create puzzle out of format", "create format first!"}},
    {kIdPillarSwitch4x1,      2,  2,           plain,              -1,   {"clear/reset everything"}},
    {kIdPillarSwitch4x1,      3,  3,           whileFormatMade,    -1,   {"compare input with generated format", "check user input as per settings"}},
    {kIdPillarSwitch4x1,      4,  4,           whileFormatMade,    -1,   {"show answer", "solve user input as per settings"}},
    {kIdPillarSwitch4x1,      5,  5,           plain,              -1,   {"stop generating,   hotkey: escape"}},
    {kIdOptionBar1x1,         0,  0,           boardPannableYesNo, -1,   {"allow game grid to move: %s"}},
    {kIdOptionBar1x1,         1,  1,           plain,              -1,   {"default game grid zoom,   hotkey: space"}},
    {kIdOptionBar1x1,         2,  2,           plain,              -1,   {"fit game grid vertically,   hotkey: v"}},
    {kIdOptionBar1x1,         3,  3,           plain,              -1,   {"fit game grid horizontally,   hotkey: h"}},
    {kIdPillarQuickSwitch,    0,  kAnyElement, plain,              -1,   {"create random puzzle"}},
    {kIdPillarCampaignSwitch, 0,  kAnyElement, plain,              -1,   {"campaign, tutorial"}},
    {kIdPillarSlider,         0,  kAnyElement, whilePuzzleReady,   -1,   {"change puzzle difficulty", kNoPuzzle}},
    {kIdPillarOpen,           0,  kAnyElement, hideOrShowColumn,   -1,   {"%s options column"}},
    {kIdVtName,               0,  kAnyElement, plain,              -1,   {"show credit"}},
    {kIdHelpClose,            0,  kAnyElement, plain,              -1,   {"close help"}},
    {kIdSaveClose,            0,  kAnyElement, plain,              -1,   {"close save/load"}},
    {kIdSaveBar,              0,  14,          slotOfLine,         -1,   {"slot no. %d"}},
    {kIdSaveButton,           0,  0,           chosenSlot,         -1,   {"load file from slot no. %d", kNoSlot}},
    {kIdSaveButton,           1,  1,           chosenSlot,         -1,   {"delete file in slot no. %d", kNoSlot}},
    {kIdSaveButton,           2,  2,           chosenSlot,         -1,   {"save file to slot no. %d", kNoSlot}},
};
// clang-format on
constexpr int kTooltipRowCount = sizeof kTooltips / sizeof kTooltips[0];
static_assert(kTooltipRowCount == 48, "every tooltip row of the controls");

// No two rows of one object claim the same element, every rule row names a
// repeat rule, and every row has its first text.
constexpr bool tooltipRowsSound() {
    for (int i = 0; i < kTooltipRowCount; ++i) {
        const TooltipRow& a = kTooltips[i];
        if (a.firstElement > a.lastElement || a.texts[0] == nullptr || a.write == nullptr) return false;
        if (a.rule >= kRepeatRules) return false;
        if ((a.write == ruleOnOff || a.write == ruleSentence) && a.rule < 0) return false;
        for (int j = i + 1; j < kTooltipRowCount; ++j) {
            const TooltipRow& b = kTooltips[j];
            if (a.objectId == b.objectId && a.firstElement <= b.lastElement && b.firstElement <= a.lastElement)
                return false;
        }
    }
    return true;
}
static_assert(tooltipRowsSound(), "tooltip rows overlap or lack a text");

}  // namespace

void updateTooltip() {
    ui.tooltip[0] = '\0';
    if (ui.hoverObject == nullptr || currentGame == nullptr) return;
    const int32_t id = ui.hoverObject->object_id;
    const int32_t element = ui.hoverIndex;
    for (const TooltipRow& row : kTooltips) {
        if (row.objectId != id || element < row.firstElement || element > row.lastElement) continue;
        row.write(row, element, ui.tooltip, sizeof ui.tooltip);
        return;
    }
}

// ---- Help page --------------------------------------------------------------

namespace {
// Pads the second type line so that "[type: Even]" starts under "[type: Odd]".
constexpr char kUnderTypeOdd[] =
    "                                                                     ";
static_assert(sizeof kUnderTypeOdd == 69 + 1, "69 spaces");
}  // namespace

// clang-format off
constexpr HelpLine helpLines[kHelpLineCount] = {
    // column row    centred  pieces: {text, emphasis}
    // The close button's "X" is drawn dark: green letters on the bronze
    // button fall below a 3:1 contrast.
    {76.0f, 75.5f, 1, {{"X", 1}}},
    {2.2f,  75.4f, 0, {{"Vantile is a math-and-logic based, number placement puzzle created by Orvandel studio.", 0}}},
    {4.2f,  72.4f, 0, {{"Diamond contain digit from ", 0}, {"[num: x to y]", 1}, {". No repeats are allowed in row/column.", 0}}},
    {4.2f,  69.4f, 0, {{"Octagon contain sum of four adjacent diamonds.  ", 0}, {"[type: Odd]", 1}, {" all sum are odd.", 0}}},
    {4.2f,  67.4f, 0, {{kUnderTypeOdd, 0}, {"[type: Even]", 1}, {" all sum are Even.", 0}}},
    {4.2f,  64.4f, 0, {{"[sum not unique]", 1}, {"  number in diamond can't repeat, sum in octagon can repeat in row/column.", 0}}},
    {4.2f,  62.4f, 0, {{"[only sum unique]", 1}, {"  number in diamond can repeat, sum in octagon can't repeat in row/column.", 0}}},
    {4.2f,  60.4f, 0, {{"[sum unique]", 1}, {"  number in both diamond & octagon can't repeat in row/column.", 0}}},
    {2.2f,  57.4f, 0, {{"[random]", 1}, {"  creates random puzzle with unique solution.", 0}}},
    {2.2f,  54.4f, 0, {{"How to generate user puzzle:", 1}}},
    {6.2f,  52.4f, 0, {{"1) set required size, range, type etc.", 0}}},
    {6.2f,  50.4f, 0, {{"2) press ", 0}, {"[format]", 1}, {", once complete press ", 0}, {"[puzzle]", 1}, {" to create question from completed format.", 0}}},
    {6.2f,  48.4f, 0, {{"3) press ", 0}, {"[puzzle]", 1}, {" again to create different question from same format with same answer.", 0}}},
    {2.2f,  45.4f, 0, {{"User question: user can also input their own question.", 1}}},
    {6.2f,  43.4f, 0, {{"1) press ", 0}, {"[clear]", 1}, {", input question and then press ", 0}, {"[solve]", 1}, {".", 0}}},
    {2.2f,  40.4f, 0, {{"Controls:", 1}}},
    {6.2f,  38.4f, 0, {{"'space'", 1}, {" default zoom", 0}}},
    {6.2f,  36.4f, 0, {{"'ctrl' + 'mouse wheel'", 1}, {" zoom in/out", 0}}},
    {30.2f, 38.4f, 0, {{"'V'", 1}, {" vertical fit", 0}}},
    {30.2f, 36.4f, 0, {{"'H'", 1}, {" horizontal fit", 0}}},
    {44.2f, 38.4f, 0, {{"'WASD'", 1}, {" move in game grid", 0}}},
    {44.2f, 36.4f, 0, {{"'Tab'", 1}, {" shift between diamond & octagon.", 0}}},
    {6.2f,  33.4f, 0, {{"'mouse wheel' or 'up & down'", 1}, {" increase and decrease value in game grid.", 0}}},
    {6.2f,  31.4f, 0, {{"'right click on octagon'", 1}, {" does auto sum/subtract    1) sum = n + n + n + n    2) n = sum - n - n - n.", 0}}},
    {6.2f,  29.4f, 0, {{"'P' or 'PrintScreen'", 1}, {"  takes screenshot & saves it in vantile...dir/screenshots/vantile##.bmp", 0}}},
};
// clang-format on
static_assert(helpLines[kHelpLineCount - 1].pieces[0].text != nullptr, "every help line is listed");

// Every key the game answers, worded from what it does. The column starts
// right of the longest description line and ends at the page's edge, so a
// line holds at most about 24 characters; its lines are a little closer
// than the page's others to fit above the controls' long lines.
constexpr float kKeyColumn = 63.5f;
// clang-format off
constexpr HelpLine helpKeyLines[kHelpKeyLineCount] = {
    {kKeyColumn, 74.4f, 0, {{"Keys:", 1}}},
    {kKeyColumn, 72.5f, 0, {{"'F1'", 1}, {"  hint: the next step", 0}}},
    {kKeyColumn, 70.6f, 0, {{"'F2'", 1}, {"  second solution", 0}}},
    {kKeyColumn, 68.7f, 0, {{"'F3'", 1}, {"  marks by shape", 0}}},
    {kKeyColumn, 66.8f, 0, {{"'F4'", 1}, {"  live checking on/off", 0}}},
    {kKeyColumn, 64.9f, 0, {{"'N'", 1}, {"  note mode on/off", 0}}},
    {kKeyColumn, 63.0f, 0, {{"'shift' + num", 1}, {"  one note", 0}}},
    {kKeyColumn, 61.1f, 0, {{"'M'", 1}, {"  fill in all notes", 0}}},
    {kKeyColumn, 59.2f, 0, {{"'shift' + 'M'", 1}, {"  automatic", 0}}},
    {kKeyColumn + 2.0f, 57.3f, 0, {{"note removal on/off", 0}}},
    {kKeyColumn, 55.4f, 0, {{"'ctrl' + 'Z'", 1}, {"  undo", 0}}},
    {kKeyColumn, 53.5f, 0, {{"'ctrl' + 'Y'", 1}, {"  redo", 0}}},
    {kKeyColumn, 51.6f, 0, {{"'esc'", 1}, {"  stop / close help", 0}}},
    {kKeyColumn, 49.7f, 0, {{"'alt' + click", 1}, {"  pin a clue", 0}}},
    {kKeyColumn, 47.8f, 0, {{"drag & drop", 1}, {"  copy it", 0}}},
    {kKeyColumn, 45.9f, 0, {{"drop off board", 1}, {"  delete", 0}}},
    {kKeyColumn, 44.0f, 0, {{"'space' 'V' 'H'", 1}, {"  fit view", 0}}},
    {kKeyColumn, 42.1f, 0, {{"'P'", 1}, {"  screenshot", 0}}},
};
// clang-format on
static_assert(helpKeyLines[kHelpKeyLineCount - 1].pieces[0].text != nullptr, "every key line is listed");

// Character 169 first; the font builds it together with plain ASCII.
const char16_t helpWideText[] = u"\u00a9 Vantile: free to play, to copy and to share with friends.";
