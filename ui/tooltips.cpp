// What the tooltip line says about the control under the cursor, and the
// help page's lines. The controls' texts are in their rows of the control
// table (controls_table.cpp); here each kind of tooltip picks the text that
// applies now and fills in its numbers. The help page lists each line's
// pieces in order.
#include "ui/tooltips.h"

#include <cstddef>
#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/controls.h"
#include "ui/ui_state.h"

namespace {

const char* pick(const char* const (&names)[3], int32_t value) {
    return value >= 0 && value < 3 ? names[value] : "";
}
const char* const kComparisons[3] = {"<=", "=", ">="};
const char* const kModeNames[3] = {"atmost", "equal", "atleast"};

// Writes the tooltip `t` of element `element` as `g` and `ui` stand.
void writeTooltip(const UiState& ui, const Game& g, const Tooltip& t, int32_t element, char* out, size_t size) {
    switch (t.kind) {
    case TipKind::kNone: break;
    case TipKind::kPlain: snprintf(out, size, "%s", t.texts[0]); break;
    case TipKind::kWhilePuzzleReady: snprintf(out, size, "%s", g.puzzleReady ? t.texts[0] : t.texts[1]); break;
    case TipKind::kWhileFormatMade: snprintf(out, size, "%s", g.formatResult > 0 ? t.texts[0] : t.texts[1]); break;
    case TipKind::kWhileFullscreen: snprintf(out, size, "%s", fullscreen ? t.texts[0] : t.texts[1]); break;
    case TipKind::kByType:
        if (g.type == 0)
            snprintf(out, size, t.texts[0], g.divisor, pick(kComparisons, g.typeMode), g.remainder);
        else
            snprintf(out, size, "%s", g.type == 1 ? t.texts[1] : g.type == 2 ? t.texts[2] : "");
        break;
    case TipKind::kByPreset:
        snprintf(out, size, "%s", g.preset >= 0 && g.preset < kTipTexts ? t.texts[g.preset] : "");
        break;
    case TipKind::kAdvancedYesNo: snprintf(out, size, t.texts[0], g.advancedOptions ? "yes" : "no"); break;
    case TipKind::kRuleOnOff: snprintf(out, size, t.texts[0], g.ruleOn[t.rule] ? "on" : "off"); break;
    case TipKind::kRuleSentence: {
        const RepeatSetting& r = g.repeat[t.rule];
        snprintf(out, size, t.texts[0], pick(kModeNames, r.mode), r.count, r.count < 2 ? "time" : "times");
        break;
    }
    case TipKind::kBoardPannable: snprintf(out, size, t.texts[0], grid1.pannable ? "yes" : "no"); break;
    case TipKind::kHideOrShowColumn: snprintf(out, size, t.texts[0], ui.optionsColumnOpen ? "hide" : "show"); break;
    case TipKind::kSlotOfLine: snprintf(out, size, t.texts[0], SaveLineElement::kCount - element); break;
    case TipKind::kChosenSlot:
        if (ui.selectedSlot == 0) snprintf(out, size, "%s", t.texts[1]);
        else snprintf(out, size, t.texts[0], ui.selectedSlot);
        break;
    }
}

}  // namespace

void tooltipText(const UiState& ui, const Game& game, char* out, size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (ui.hoverObject == nullptr) return;
    const int32_t element = ui.hoverIndex;
    if (const ControlRow* row = findControl(ui.hoverObject->object_id, element))
        writeTooltip(ui, game, row->tooltip, element, out, size);
}

void updateTooltip(UiState& ui, const Game& game) {
    char text[kTooltipSize];
    tooltipText(ui, game, text, sizeof text);
    snprintf(ui.tooltip, sizeof ui.tooltip, "%s", text);
}

bool tooltipFollowsHover(UiState& ui, const Game& game) {
    const bool same = ui.hoverObject == ui.tooltipObject && (ui.hoverObject == nullptr || ui.hoverIndex == ui.tooltipIndex);
    if (same) return false;
    ui.tooltipObject = ui.hoverObject;
    ui.tooltipIndex = ui.hoverIndex;
    updateTooltip(ui, game);
    return true;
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
