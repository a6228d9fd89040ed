// The help page: what the puzzle is, what the settings mean, how to make a
// puzzle and the controls, beside two small example shapes, and every key
// of the game in a column of its own.
#include "scene/scene.h"
#include "ui/panel_drawing.h"
#include "ui/panels.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"

using namespace panel_drawing;

namespace {

void helpLine(const HelpLine& line) {
    helpTextStyle.align_x = helpHeadingStyle.align_x = line.centred ? kCentre : kLeft;
    placeTextAt(helpTextStyle, helpgrid, line.column, line.row);
    pixel_point pen{static_cast<int32_t>(helpTextStyle.x), static_cast<int32_t>(helpTextStyle.y)};
    // The one centred line is the close button's "X", on a dark face.
    static textbox buttonLabel;
    buttonLabel = darkButtonLabel(helpHeadingStyle);
    for (const HelpPiece& piece : line.pieces) {
        if (piece.text == nullptr) break;
        textbox& style = line.centred ? buttonLabel : piece.emphasis ? helpHeadingStyle : helpTextStyle;
        style.x = static_cast<float>(pen.x);
        style.y = static_cast<float>(pen.y);
        pen = draw_text(helpFont, piece.text, style);
    }
}

}  // namespace

void drawHelpPage(const UiState& ui) {
    draw_grid_background(helpgrid, kDrawAll, 0, 0, 0, 0, 0);
    fillAll(helpclose);
    fillAll(helpdia);
    fillAll(helpoct);
    if (ui.hoverObject == &helpclose) borderElement(helpclose, ui.hoverIndex, 0, 0.6f, 0.3f, 1, 1);
    for (const HelpLine& line : helpLines) helpLine(line);
    for (const HelpLine& line : helpKeyLines) helpLine(line);
    helpWideTextStyle.align_x = kLeft;
    placeTextAt(helpWideTextStyle, helpgrid, kHelpWideColumn, kHelpWideRow);
    draw_wide_text(helpFont, helpWideText, helpWideTextStyle);
}
