// The save panel: fifteen slot lines with what each slot holds, the load,
// delete and save buttons and the close button.
#include "game/game.h"
#include "persistence/slot_file.h"
#include "scene/scene.h"
#include "ui/panel_drawing.h"
#include "ui/panel_texts.h"
#include "ui/panels.h"
#include "ui/status_block.h"
#include "ui/ui_state.h"

using namespace panel_drawing;

namespace {

// Columns of a slot line, in lattice units of "savegrid".
constexpr float kNumberColumn = 1.5f;
constexpr float kSizeColumn = 3.0f;
constexpr float kNumsColumn = 5.5f;
constexpr float kTypeColumn = 9.5f;
constexpr float kRemainderColumn = 10.5f;
constexpr float kComparisonColumn = 10.9f;
constexpr float kDivisorColumn = 11.3f;
constexpr float kPresetColumn = 15.9f;
// Each rule's glyph is right-aligned on its column and its count is left-aligned 0.1 units to the
// right.
constexpr float kRuleColumns[kRepeatRules] = {16.9f, 18.0f, 19.1f, 20.2f};
constexpr float kCluesColumn = 23.7f;

// `slot` counts from 1 and reads slotSummaries[slot - 1]; empty and corrupted slots return after
// their number and one text, so the blank fields of those lines are never drawn.
void slotLine(int slot, float row, float timeColumn) {
    SlotLine line;
    formatSlotLine(slot, slotSummaries[slot - 1], line);
    font& text = saveTextFont;
    font& signs = saveSymbolFont;
    textbox& style = saveTextStyle;
    textAt(text, style, savegrid, kNumberColumn, row, kLeft, line.number);
    if (line.state == SlotState::kEmpty) {
        textAt(text, style, savegrid, kSizeColumn, row, kLeft, "-");
        return;
    }
    if (line.state == SlotState::kCorrupted) {
        textAt(text, style, savegrid, kSizeColumn, row, kLeft, kCorruptedSlotText);
        return;
    }
    // The time is right-aligned on `timeColumn`, which the caller sets to the close button's
    // column.
    textAt(text, style, savegrid, timeColumn, row, kRight, line.time);
    textAt(text, style, savegrid, kSizeColumn, row, kLeft, line.size);
    textAt(text, style, savegrid, kNumsColumn, row, kLeft, line.nums);
    textAt(text, style, savegrid, kTypeColumn, row, kRight, line.typeName);
    textAt(text, style, savegrid, kRemainderColumn, row, kRight, line.remainder);
    // An empty comparison glyph has code 0, which glyphAt skips.
    glyphAt(signs, style, savegrid, kComparisonColumn, row, kCentre, line.comparison[0]);
    textAt(text, style, savegrid, kDivisorColumn, row, kLeft, line.divisor);
    textAt(text, style, savegrid, kPresetColumn, row, kRight, line.presetName);
    for (int k = 0; k < kRepeatRules; ++k) {
        const float x = kRuleColumns[k];
        if (line.rules[k].on) {
            glyphAt(signs, style, savegrid, x, row, kRight, line.rules[k].glyph[0]);
            textAt(text, style, savegrid, x + 0.1f, row, kLeft, line.rules[k].count);
        } else {
            textAt(text, style, savegrid, x, row, kCentre, "-");
        }
    }
    textAt(text, style, savegrid, kCluesColumn, row, kRight, line.clues);
}

}  // namespace

// Faces are filled first and hover and selection marks drawn over them, with all texts last so
// they stay on top.
void drawSavePanel(const UiState& ui, const Game& game) {
    draw_grid_background(savegrid, kDrawAll, 0, 0, 0, 0, 0);
    draw_grid_frame(savegrid, 1, 0, 0, 0, 0, 0, 1, 0.9f, 0.7f, 1, 2);
    fillAll(savebutton);
    fillAll(saveclose);
    if (ui.hoverObject == &savebutton) {
        // The hovered button element is filled once more before its parchment-coloured border.
        fillElement(savebutton, ui.hoverIndex);
        borderElement(savebutton, ui.hoverIndex, 1, 0.9f, 0.7f, 1, 2);
    }
    if (ui.hoverObject == &saveclose) borderElement(saveclose, ui.hoverIndex, 1, 0.9f, 0.7f, 1, 2);
    if (ui.hoverObject == &savebar) borderElement(savebar, ui.hoverIndex, 0, 0, 0, 0.2f, 1);
    // Savebar elements count from the bottom, so slot s is element kSlotCount - s; with 15 slots,
    // slot 1 is element 14. The full-black selection border is drawn after the faint hover border,
    // so it shows over it.
    if (ui.selectedSlot >= 1 && ui.selectedSlot <= kSlotCount)
        borderElement(savebar, kSlotCount - ui.selectedSlot, 0, 0, 0, 1, 1);

    // The grid's size is cut to whole units; `top` is the first slot row, the close "X" sits two
    // rows above it and the buttons sixteen rows below.
    const float columns = static_cast<float>(static_cast<int>(savegrid.columns));
    const float top = static_cast<float>(static_cast<int>(savegrid.rows)) - 3.65f;
    textbox& style = saveTextStyle;
    // Button labels use a copy, so the slot lines keep saveTextStyle's own colours.
    textbox label = darkButtonLabel(style);
    textAt(saveTextFont, label, savegrid, columns - 2.5f, top + 2, kCentre, "X");
    textAt(saveTextFont, label, savegrid, 3, top - 16, kCentre, "load");
    textAt(saveTextFont, label, savegrid, 16, top - 16, kCentre, "delete");
    textAt(saveTextFont, label, savegrid, 29, top - 16, kCentre, "save");
    // Slots run downward one row apiece, from slot 1 at `top`.
    for (int slot = 1; slot <= kSlotCount; ++slot) slotLine(slot, top - static_cast<float>(slot - 1), columns - 2.5f);
    // The panel covers the options column's message and tooltip lines.
    drawMessageLines(game.message, ui.tooltip, savegrid, kNumberColumn, top + 2, top + 1);
}
