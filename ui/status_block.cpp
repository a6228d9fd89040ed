// The status block of the options column: what the engine is doing and has
// done, in words, plus the clocks, the message and the tooltip.
#include "ui/status_block.h"

#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/text.h"
#include "scene/scene.h"
#include "ui/puzzle_rating.h"
#include "ui/ui_state.h"

namespace {

// Lattice columns of "optionpillar": status lines start at 1.25 and the clocks end at 15.0, so the
// span between them is the room that a line is fitted into.
constexpr float kLineColumn = 1.25f;
constexpr float kClockColumn = 15.0f;
// The right end of "'esc' or", drawn right-aligned on the version text's row.
constexpr float kEscColumn = 10.8f;
// The project version (CMakeLists.txt), as --version shows it.
constexpr const char* kVersionText = "free version " VANTILE_VERSION;

// Draws a text at a point of the options column; align -1 starts there,
// 1 ends there. Returns the pen's end.
pixel_point drawLine(font& f, textbox& box, float column, float row, float alignX, const char* text) {
    // The style is shared with other lines, so its alignment is put back after drawing.
    const float keptAlign = box.align_x;
    box.align_x = alignX;
    placeTextAt(box, optionpillar, column, row);
    const pixel_point end = draw_text(f, text, box);
    box.align_x = keptAlign;
    return end;
}

// Continues a line where the last piece ended, in another font.
pixel_point continueLine(font& f, textbox& box, pixel_point at, const char16_t* text) {
    const float keptAlign = box.align_x;
    // Left alignment and a y alignment of 0 make the piece start exactly at the pen end that the
    // previous draw returned; both are restored for the style's other users.
    const float keptY = box.align_y;
    box.align_x = -1.0f;
    box.align_y = 0.0f;
    box.x = static_cast<float>(at.x);
    box.y = static_cast<float>(at.y);
    const pixel_point end = draw_wide_text(f, text, box);
    box.align_x = keptAlign;
    box.align_y = keptY;
    return end;
}
pixel_point continueLine(font& f, textbox& box, pixel_point at, const char* text) {
    const float keptAlign = box.align_x;
    const float keptY = box.align_y;
    box.align_x = -1.0f;
    box.align_y = 0.0f;
    box.x = static_cast<float>(at.x);
    box.y = static_cast<float>(at.y);
    const pixel_point end = draw_text(f, text, box);
    box.align_x = keptAlign;
    box.align_y = keptY;
    return end;
}

void drawClock(float row, int hours, int minutes, int seconds) {
    char text[kTextScratchSize];
    // "%2d" pads with spaces, so 1 h 5 min 7 s shows as " 1: 5: 7".
    snprintf(text, sizeof text, "%2d:%2d:%2d", hours, minutes, seconds);
    drawLine(pillarTextFont, pillarTextStyle, kClockColumn, row, 1.0f, text);
}

void drawFittedLine(font& f, textbox& box, float row, const char* text) {
    const float kept = box.scale;
    // The scale is set only for this one draw and then restored.
    box.scale = fittedLineScale(f, text);
    drawLine(f, box, kLineColumn, row, -1.0f, text);
    box.scale = kept;
}

// formatResult below 1 means no complete format exists, so what the board holds is taken as the
// player's own question.
bool askedByPlayer(const Game& g) { return g.formatResult < 1 || g.questionSolved; }

}  // namespace

float fittedLineScale(const font& f, const char* text) {
    // Both x positions are taken at row 0, so the room is the pixel width between the line column
    // and the clock column.
    const float start = static_cast<float>(lattice_to_pixel(optionpillar, kLineColumn, 0).x);
    const float end = static_cast<float>(lattice_to_pixel(optionpillar, kClockColumn, 0).x);
    const float room = end - start;
    const int32_t width = text_advance(f, text);
    float scale = 1.0f;
    if (room > 0 && width > room) {
        // The ratio is a first guess; the loop then steps down by 0.005 while the measured width
        // at that scale still passes the room. It only steps while above 0.5, so a text over twice
        // the room keeps its ratio. Example: room 300, width 400 starts at 0.75.
        scale = room / static_cast<float>(width);
        while (scale > 0.5f && text_advance(f, text, scale) > room) scale -= 0.005f;
    }
    return scale;
}

// Negative counts fall to 45 like zero, but drawStatusBlock asks only for counts of 0 or more.
int errsGlyph(int errs) { return errs < 1 ? 45 : errs == 1 ? 46 : 47; }

void formatLineText(const Game& game, char* out, size_t size) {
    const int32_t r = game.formatResult;
    // kResultImpossible is tested before the general r < 0, so that result gets its own words; a
    // result of 0 reads "creating..." only while a search runs.
    const char* state = r > 0                 ? "complete"
                        : r == kResultImpossible ? "not possible"
                        : r < 0                ? "incomplete"
                        : searchBusy()           ? "creating..."
                                               : "null";
    snprintf(out, size, "format: %s", state);
}

void puzzleLineText(const Game& g, char* out, size_t size) {
    if (g.puzzleReady)
        snprintf(out, size, "puzzle: complete");
    else if (g.reducing)
        snprintf(out, size, "puzzle: creating...   %d/%d", g.reductionProgress, g.cellCount);
    else
        snprintf(out, size, "puzzle: null");
}

void checkLinePrefix(const Game& game, char* out, size_t size) {
    if (searchBusy())
        snprintf(out, size, "check busy...");
    else
        snprintf(out, size, "%s", askedByPlayer(game) ? "check: question" : "check: answer");
}

void solveLineText(const Game& g, char* out, size_t size) {
    const char* first = searchBusy()            ? "solve busy..."
                        : askedByPlayer(g)    ? "solve: user input"
                                              : "show answer:";
    const char* second = "";
    // A running solve names its task. Otherwise the uniqueness verdict appears only once a format
    // is complete, an alternate search has a positive result and the question is solved, e.g.
    // "solve: user input, solution unique".
    if (g.solvingQuestion)
        second = g.findingAlternate ? "finding alternate solution" : "solving user question";
    else if (g.formatResult > 0 && g.alternateResult > 0 && g.questionSolved)
        second = g.solutionDifference ? ", solution not unique" : ", solution unique";
    snprintf(out, size, "%s%s", first, second);
}

void drawStatusBlock(const UiState& ui, const Game& g) {
    // Drawing only reads: every line is formatted here, not in the records.
    char text[kTextScratchSize];
    const size_t size = sizeof text;

    // Rows descend from the play clock at 18.28 to the run clock at 6.28, one lattice row per
    // line.
    drawClock(18.28f, ui.playHours, ui.playMinutes, ui.playSeconds);

    formatLineText(g, text, size);
    drawLine(pillarTextFont, pillarStatusStyle, kLineColumn, 14.28f, -1.0f, text);
    puzzleLineText(g, text, size);
    // The pen end is kept so that the rating continues on the same line.
    const pixel_point puzzleEnd = drawLine(pillarTextFont, pillarStatusStyle, kLineColumn, 13.28f, -1.0f, text);
    // The puzzle's difficulty follows its line.
    char rating[64];
    puzzleRatingText(g, rating, sizeof rating);
    // An empty rating text draws nothing after the puzzle line.
    if (rating[0]) {
        snprintf(text, size, "   %s", rating);
        // Shrunk as a whole where it would pass the clocks' right edge.
        const float room =
            static_cast<float>(lattice_to_pixel(optionpillar, kClockColumn, 0).x) - static_cast<float>(puzzleEnd.x);
        const int32_t width = text_advance(pillarTextFont, text);
        float scale = 1.0f;
        if (room > 0 && width > room) {
            scale = room / static_cast<float>(width);
            while (scale > 0.5f && text_advance(pillarTextFont, text, scale) > room) scale -= 0.005f;
        }
        const float kept = pillarCyanTextStyle.scale;
        pillarCyanTextStyle.scale = scale;
        continueLine(pillarTextFont, pillarCyanTextStyle, puzzleEnd, text);
        pillarCyanTextStyle.scale = kept;
    }

    checkLinePrefix(g, text, size);
    pixel_point end = drawLine(pillarTextFont, pillarStatusStyle, kLineColumn, 12.28f, -1.0f, text);
    // The err part is built from three pieces in two fonts: ", ", the face glyph in the check
    // font, and the count. For example, one err gives ", ", glyph 46 and " 1 err!".
    if (g.checkShown && g.errs >= 0) {
        end = continueLine(pillarTextFont, pillarStatusStyle, end, ", ");
        const char16_t face[2] = {static_cast<char16_t>(errsGlyph(g.errs)), 0};
        end = continueLine(pillarCheckFont, pillarStatusStyle, end, face);
        if (g.errs > 0)
            snprintf(text, size, " %d %s!", g.errs, g.errs < 2 ? "err" : "errs");
        else
            snprintf(text, size, " no err!");
        continueLine(pillarTextFont, pillarStatusStyle, end, text);
    }

    solveLineText(g, text, size);
    drawLine(pillarTextFont, pillarStatusStyle, kLineColumn, 11.28f, -1.0f, text);

    // Copying into the scratch buffer cuts the text to kTextScratchSize - 1 characters.
    snprintf(text, size, "%s", g.message);
    drawFittedLine(pillarTextFont, pillarRedTextStyle, 10.28f, text);
    snprintf(text, size, "%s", ui.tooltip);
    drawLine(pillarTextFont, pillarCyanTextStyle, kLineColumn, 9.28f, -1.0f, text);

    // The hint ends at column 10.8 on the row where the version text starts at 1.25.
    if (searchBusy()) drawLine(pillarTextFont, pillarCyanTextStyle, kEscColumn, 8.28f, 1.0f, "'esc' or");
    drawLine(pillarTextFont, pillarTextStyle, kLineColumn, 8.28f, -1.0f, kVersionText);

    drawClock(6.28f, ui.runHours, ui.runMinutes, ui.runSeconds);
}

void drawMessageLines(const char* message, const char* tooltip, const gridinitiate& grid, float column,
                      float messageRow, float tooltipRow) {
    char text[kTextScratchSize];
    const size_t size = sizeof text;
    const struct {
        const char* line;
        textbox* style;
        float row;
    } lines[] = {{message, &pillarRedTextStyle, messageRow}, {tooltip, &pillarCyanTextStyle, tooltipRow}};
    for (const auto& l : lines) {
        if (l.line[0] == '\0') continue;
        snprintf(text, size, "%s", l.line);
        // The alignment of the shared style is set for this draw and restored.
        const float keptAlign = l.style->align_x;
        l.style->align_x = -1.0f;
        placeTextAt(*l.style, grid, column, l.row);
        draw_text(pillarTextFont, text, *l.style);
        l.style->align_x = keptAlign;
    }
}
