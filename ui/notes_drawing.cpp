// Notes and live-check marks over the board. Both are read from the board
// as it stands each frame; the rule check behind the marks runs again only
// when a number changed.
#include "ui/notes_drawing.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "engine/rule_breaks.h"
#include "engine/settings.h"
#include "render/segments.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_marks.h"
#include "ui/notes_input.h"
#include "ui/ui_state.h"

namespace {

// Lattice units around a cell's centre: a diamond reaches 3 along each
// axis (|x| + |y| <= 3), an octagon 4 (and |x| + |y| <= 5).
constexpr float kDiamondReach = 3.0f;
constexpr float kOctagonReach = 4.0f;
constexpr float kOctagonCorner = 5.0f;
constexpr float kNotePadding = 0.3f;     // kept clear inside the outline
constexpr float kLineSpacing = 1.02f;    // line height over the font's pixel size
// Smaller than this many pixels a note stops being legible; the lines then
// end in "+n" instead of shrinking further.
constexpr float kMinNotePixels = 10.0f;
constexpr float kScales[] = {1.0f, 0.88f, 0.76f, 0.66f, 0.58f};
constexpr int kMaxTokens = kNoteBits;
constexpr int kMaxLines = 12;
constexpr int kTokenSize = 24;

struct NoteLayout {
    float scale = 1.0f;
    int lineCount = 0;
    char lines[kMaxLines][160] = {};
};

textbox noteStyle, pendingStyle;

void setStyle(textbox& box, float r, float g, float b) {
    box = textbox{};
    box.align_x = 0.0f;
    box.align_y = 0.35f;
    for (auto& corner : box.corner_colour) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = 1.0f;
    }
}

// Runs of three or more neighbouring values shrink to "low-high".
int tokensOf(const int32_t* values, int count, char (*tokens)[kTokenSize]) {
    int n = 0;
    for (int i = 0; i < count;) {
        int j = i;
        while (j + 1 < count && values[j + 1] == values[j] + 1) ++j;
        if (j - i >= 2) {
            std::snprintf(tokens[n++], kTokenSize, values[i] < 0 ? "%d..%d" : "%d-%d", values[i], values[j]);
        } else {
            for (int k = i; k <= j; ++k) std::snprintf(tokens[n++], kTokenSize, "%d", values[k]);
        }
        i = j + 1;
    }
    return n;
}

float pixelsPerColumn() { return grid1.column_step / grid1.zoom * 0.5f * windowWidth; }
float pixelsPerRow() { return grid1.row_step / grid1.zoom * 0.5f * windowHeight; }

// Half the width, in lattice columns, a line may take whose band reaches
// `edge` rows from the centre.
float halfWidthAt(bool isDiamond, float edge) {
    const float half = isDiamond ? kDiamondReach - edge : std::fmin(kOctagonReach, kOctagonCorner - edge);
    return half - kNotePadding;
}

// Fills `layout` with tokens[first..] in `lines` lines at `scale`; returns
// how many tokens went in.
int fillLines(bool isDiamond, char (*tokens)[kTokenSize], int count, int lines, float scale, float lineRows,
              NoteLayout& layout) {
    const float pxColumn = pixelsPerColumn();
    const int space = text_advance(boardNoteFont, " ", scale);
    int next = 0;
    layout.lineCount = lines;
    layout.scale = scale;
    for (int k = 0; k < lines; ++k) {
        const float centre = (static_cast<float>(k) - (lines - 1) / 2.0f) * lineRows;
        const float room = 2.0f * halfWidthAt(isDiamond, std::fabs(centre) + lineRows / 2.0f) * pxColumn;
        char* line = layout.lines[k];
        line[0] = '\0';
        int used = 0;
        while (next < count) {
            const int width = text_advance(boardNoteFont, tokens[next], scale);
            const int needed = used == 0 ? width : used + space + width;
            if (needed > room) break;
            if (used > 0) std::strncat(line, " ", 159 - std::strlen(line));
            std::strncat(line, tokens[next], 159 - std::strlen(line));
            used = needed;
            ++next;
        }
    }
    return next;
}

// The largest legible layout that shows every token; failing that, the
// smallest legible one, its last token giving way to "+n".
void layOutNotes(bool isDiamond, const int32_t* values, int count, NoteLayout& layout) {
    static char tokens[kMaxTokens][kTokenSize];
    const int tokenCount = tokensOf(values, count, tokens);
    const float size = static_cast<float>(boardNoteFont.size);
    const float reach = isDiamond ? kDiamondReach : kOctagonReach;
    float lastScale = kScales[0];
    for (float scale : kScales) {
        if (scale != kScales[0] && size * scale < kMinNotePixels) break;
        lastScale = scale;
        const float lineRows = size * scale * kLineSpacing / pixelsPerRow();
        const int most = static_cast<int>((2.0f * (reach - kNotePadding)) / lineRows);
        for (int lines = 1; lines <= most && lines <= kMaxLines; ++lines)
            if (fillLines(isDiamond, tokens, tokenCount, lines, scale, lineRows, layout) == tokenCount) return;
    }
    // Not all fit: keep what fits, and say how many values are left out.
    const float lineRows = size * lastScale * kLineSpacing / pixelsPerRow();
    int lines = static_cast<int>((2.0f * (reach - kNotePadding)) / lineRows);
    lines = lines < 1 ? 1 : (lines > kMaxLines ? kMaxLines : lines);
    for (int keep = tokenCount - 1; keep >= 0; --keep) {
        int shownValues = 0;
        for (int t = 0; t < keep; ++t) {
            int a = 0, b = 0;
            const char* dash = std::strstr(tokens[t] + 1, tokens[t][0] == '-' ? ".." : "-");
            if (dash && std::sscanf(tokens[t], "%d", &a) == 1 &&
                std::sscanf(dash + (tokens[t][0] == '-' ? 2 : 1), "%d", &b) == 1)
                shownValues += b - a + 1;
            else
                ++shownValues;
        }
        static char trimmed[kMaxTokens][kTokenSize];
        for (int t = 0; t < keep; ++t) std::memcpy(trimmed[t], tokens[t], kTokenSize);
        std::snprintf(trimmed[keep], kTokenSize, "+%d", count - shownValues);
        if (fillLines(isDiamond, trimmed, keep + 1, lines, lastScale, lineRows, layout) == keep + 1) return;
    }
    layout.lineCount = 0;
}

void drawNotesOf(int cell, const lattice_cell& at, bool isDiamond) {
    static int32_t values[kNoteBits];
    const int count = listNotes(boardNotes, *currentGame, cell, values, kNoteBits);
    if (count <= 0) return;
    static NoteLayout layout;
    layOutNotes(isDiamond, values, count, layout);
    const float lineRows = boardNoteFont.size * layout.scale * kLineSpacing / pixelsPerRow();
    noteStyle.scale = layout.scale;
    for (int k = 0; k < layout.lineCount; ++k) {
        if (layout.lines[k][0] == '\0') continue;
        // Line 0 is the top one.
        const float offset = ((layout.lineCount - 1) / 2.0f - static_cast<float>(k)) * lineRows;
        placeTextAt(noteStyle, grid1, static_cast<float>(at.column), static_cast<float>(at.row) + offset);
        std::snprintf(ui.textScratch, sizeof ui.textScratch, "%s", layout.lines[k]);
        draw_text(boardNoteFont, ui.textScratch, noteStyle);
    }
}

// Digits typed towards a note, shown by the cell's lower tip until they
// name a value.
void drawPending() {
    const int cell = notesUi.pendingCell;
    const GameState& g = *currentGame;
    if (notesUi.pending[0] == '\0' || cell < 0 || cell >= boardCellCount(g)) return;
    const bool isDiamond = cell < g.diamondCount;
    const object& shape = isDiamond ? diamond : octagon;
    const int index = isDiamond ? cell : cell - g.diamondCount;
    if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) return;
    const lattice_cell& at = shape.instance_cells[index];
    const float below = (isDiamond ? kDiamondReach : kOctagonReach) - 0.9f;
    placeTextAt(pendingStyle, grid1, static_cast<float>(at.column), static_cast<float>(at.row) - below);
    std::snprintf(ui.textScratch, sizeof ui.textScratch, "%s+", notesUi.pending);
    draw_text(boardNoteFont, ui.textScratch, pendingStyle);
}

// ---- Live checking ------------------------------------------------------------

struct LiveCheck {
    uint64_t madeFor = 0;  // the board the marks were found on
    bool known = false;
    int32_t cells[kMaxCells] = {};
    int count = 0;
};
LiveCheck live;

uint64_t boardFingerprint() {
    const GameState& g = *currentGame;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    mix(g.width);
    mix(g.height);
    mix(g.numMin);
    mix(g.numCount);
    mix(g.sumTrimLow);
    mix(g.sumTrimHigh);
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = boardEntry(g, c);
        mix(e && e->filled ? e->value : INT64_MIN);
    }
    return h;
}

void refreshLiveCheck() {
    const uint64_t now = boardFingerprint();
    if (live.known && live.madeFor == now) return;
    live.count = findRuleBreaks(*currentGame, NoteBoard{diamondEntries, octagonEntries}, live.cells, kMaxCells);
    if (live.count > kMaxCells) live.count = kMaxCells;
    live.madeFor = now;
    live.known = true;
}

line_segment zigzags[kMaxSegmentsPerDraw];
constexpr int kZigzagTeeth = 6;
constexpr float kZigzagHalf = 1.3f;    // half its length under a diamond's number
constexpr float kZigzagRow = -1.35f;   // rows under the centre
constexpr float kZigzagDepth = 0.32f;  // rows from crest to trough

}  // namespace

void drawBoardNotes() {
    const GameState& g = *currentGame;
    if (!notesFitGame(boardNotes, g) && notesUi.pending[0] == '\0') return;
    setStyle(noteStyle, 0.05f, 0.12f, 0.42f);
    setStyle(pendingStyle, 0.72f, 0.25f, 0.0f);
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const bool isDiamond = c < g.diamondCount;
        const object& shape = isDiamond ? diamond : octagon;
        const int index = isDiamond ? c : c - g.diamondCount;
        if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) continue;
        const GridEntry* own = boardEntry(g, c);
        if (!own) continue;
        const GridEntry shown = shownEntry(c, *own);
        if (shown.filled) continue;
        // A number being typed into the cell covers its notes.
        const bool typing = ui.editMode && ui.editText && ui.editText[0] != '\0' && ui.editIntTarget == own;
        if (typing) continue;
        drawNotesOf(c, shape.instance_cells[index], isDiamond);
    }
    drawPending();
}

void drawLiveMarks() {
    if (!notesUi.liveCheck || searchBusy || !currentGame) return;
    refreshLiveCheck();
    const GameState& g = *currentGame;
    int n = 0;
    for (int k = 0; k < live.count; ++k) {
        const int cell = live.cells[k];
        const bool isDiamond = cell < g.diamondCount;
        const object& shape = isDiamond ? diamond : octagon;
        const int index = isDiamond ? cell : cell - g.diamondCount;
        if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) continue;
        const lattice_cell& at = shape.instance_cells[index];
        const float half = kZigzagHalf * (isDiamond ? 1.0f : 1.3f);
        const float step = 2.0f * half / kZigzagTeeth;
        for (int t = 0; t < kZigzagTeeth && n < kMaxSegmentsPerDraw; ++t) {
            const float x0 = -half + t * step, x1 = x0 + step;
            const float y0 = kZigzagRow + (t % 2 ? -kZigzagDepth : 0.0f);
            const float y1 = kZigzagRow + (t % 2 ? 0.0f : -kZigzagDepth);
            zigzags[n++] = {at.column + x0, at.row + y0, at.column + x1, at.row + y1};
        }
    }
    if (n == 0) return;
    draw_segments(grid1, zigzags, n, 0.5f, 1.0f, 1.0f, 1.0f, 0.8f);
    draw_segments(grid1, zigzags, n, 0.26f, 0.85f, 0.0f, 0.0f, 1.0f);
}

int liveMarkedCells(int* cells, int capacity) {
    if (!notesUi.liveCheck || !currentGame) return 0;
    refreshLiveCheck();
    int n = 0;
    for (int k = 0; k < live.count && n < capacity; ++k) cells[n++] = live.cells[k];
    return n;
}
