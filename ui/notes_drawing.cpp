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
#include "game/game.h"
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
constexpr float kNotePadding = 0.2f;     // kept clear inside the outline
constexpr float kLineSpacing = 1.02f;    // line height over the font's pixel size
// Notes are drawn at most kNoteShare of the glyphs' built size (well
// under a number's), and never smaller than kMinNotePixels: below that a
// note stops being legible, and the lines end in "+n" instead.
constexpr float kNoteShare = 0.65f;
constexpr float kMinNotePixels = 11.0f;
constexpr float kShrinkStep = 0.9f;
constexpr int kMaxTokens = kNoteBits;
constexpr int kMaxLines = 12;
constexpr int kTokenSize = 24;

// The entry of a cell of `game`'s board. boardEntry hands out writable
// entries; drawing only reads them.
const GridEntry* entryOf(const Game& game, int cell) {
    Game& board = const_cast<Game&>(game);
    return boardEntry(game, BoardEntries{board.diamondEntries, board.octagonEntries}, cell);
}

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

// The scale notes are drawn at when they fit without shrinking.
float preferredScale() {
    const float size = static_cast<float>(boardNoteFont.size);
    return size > 0.0f ? std::fmax(std::fmin(1.0f, kMinNotePixels / size), kNoteShare) : 1.0f;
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

// How many values a token stands for: "4-9" six, "12" one.
int valuesIn(const char* token) {
    int a = 0, b = 0;
    const bool negative = token[0] == '-';
    const char* dash = std::strstr(token + 1, negative ? ".." : "-");
    if (dash && std::sscanf(token, "%d", &a) == 1 && std::sscanf(dash + (negative ? 2 : 1), "%d", &b) == 1)
        return b - a + 1;
    return 1;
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
    const float floor = std::fmin(1.0f, kMinNotePixels / size);
    float scale = preferredScale();
    for (;;) {
        const float lineRows = size * scale * kLineSpacing / pixelsPerRow();
        const int most = static_cast<int>((2.0f * (reach - kNotePadding)) / lineRows);
        for (int lines = 1; lines <= most && lines <= kMaxLines; ++lines)
            if (fillLines(isDiamond, tokens, tokenCount, lines, scale, lineRows, layout) == tokenCount) return;
        if (scale * kShrinkStep < floor) break;
        scale *= kShrinkStep;
    }
    // Not all fit at the smallest legible size: the layout that shows most
    // values, its last token giving way to "+n", the count of the others.
    const float lineRows = size * scale * kLineSpacing / pixelsPerRow();
    int most = static_cast<int>((2.0f * (reach - kNotePadding)) / lineRows);
    most = most < 1 ? 1 : (most > kMaxLines ? kMaxLines : most);
    static char trimmed[kMaxTokens][kTokenSize];
    static NoteLayout best;
    int bestShown = -1;
    for (int lines = 1; lines <= most; ++lines) {
        int shownValues = 0;
        for (int keep = 0; keep < tokenCount; ++keep) {
            std::memcpy(trimmed[keep], tokens[keep], kTokenSize);
            std::snprintf(trimmed[keep + 1], kTokenSize, "+%d", count - (shownValues + valuesIn(tokens[keep])));
            if (fillLines(isDiamond, trimmed, keep + 2, lines, scale, lineRows, layout) != keep + 2) break;
            shownValues += valuesIn(tokens[keep]);
            if (shownValues > bestShown) {
                bestShown = shownValues;
                best = layout;
            }
        }
        if (bestShown < 0) {
            std::snprintf(trimmed[0], kTokenSize, "+%d", count);
            if (fillLines(isDiamond, trimmed, 1, lines, scale, lineRows, layout) == 1) {
                bestShown = 0;
                best = layout;
            }
        }
    }
    if (bestShown >= 0) layout = best;
    else layout.lineCount = 0;
}

void drawNotesOf(const Game& game, int cell, const lattice_cell& at, bool isDiamond) {
    static int32_t values[kNoteBits];
    const int count = listNotes(game.boardNotes, game, cell, values, kNoteBits);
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
        draw_text(boardNoteFont, layout.lines[k], noteStyle);
    }
}

// Digits typed towards a note, shown by the cell's lower tip until they
// name a value.
void drawPending(const Game& g) {
    const int cell = notesUi.pendingCell;
    if (notesUi.pending[0] == '\0' || cell < 0 || cell >= boardCellCount(g)) return;
    const bool isDiamond = cell < g.diamondCount;
    const object& shape = isDiamond ? diamond : octagon;
    const int index = isDiamond ? cell : cell - g.diamondCount;
    if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) return;
    const lattice_cell& at = shape.instance_cells[index];
    const float below = (isDiamond ? kDiamondReach : kOctagonReach) - 0.9f;
    placeTextAt(pendingStyle, grid1, static_cast<float>(at.column), static_cast<float>(at.row) - below);
    char text[sizeof notesUi.pending + 1];
    std::snprintf(text, sizeof text, "%s_", notesUi.pending);
    draw_text(boardNoteFont, text, pendingStyle);
}

// ---- Live checking ------------------------------------------------------------

struct LiveCheck {
    uint64_t madeFor = 0;  // the board the marks were found on
    bool known = false;
    int32_t cells[kMaxCells] = {};
    int count = 0;
};
LiveCheck live;
// The live check's own scratch: drawing reads the game and writes nothing
// into it, not even into the scratch of the game's workspace.
LiveCheckWorkspace liveScratch;

uint64_t boardFingerprint(const Game& g) {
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
        const GridEntry* e = entryOf(g, c);
        mix(e && e->filled ? e->value : INT64_MIN);
    }
    return h;
}

void refreshLiveCheck(const Game& game) {
    const uint64_t now = boardFingerprint(game);
    if (live.known && live.madeFor == now) return;
    live.count = findRuleBreaks(game, NoteBoard{game.diamondEntries, game.octagonEntries}, live.cells, kMaxCells, liveScratch);
    if (live.count > kMaxCells) live.count = kMaxCells;
    live.madeFor = now;
    live.known = true;
}

line_segment zigzags[kMaxSegmentsPerDraw];
constexpr int kZigzagTeeth = 6;  // strokes, alternately down and up
constexpr float kZigzagHalf = 1.6f;    // half its length under a diamond's number
constexpr float kZigzagRow = -1.35f;   // rows under the centre
constexpr float kZigzagDepth = 0.42f;  // rows from crest to trough

}  // namespace

textbox& noteTextStyle() {
    // Pale letters in a dark halo, as the other texts over pictures.
    setStyle(noteStyle, 0.93f, 0.97f, 1.0f);
    noteStyle.outlined = 1;
    noteStyle.scale = preferredScale();
    return noteStyle;
}

void drawBoardNotes(const UiState& ui, const Game& g) {
    // Hidden numbers hide the notes too: they would give the numbers away.
    if (g.valuesHidden || (!notesFitGame(g.boardNotes, g) && notesUi.pending[0] == '\0')) return;
    noteTextStyle();
    setStyle(pendingStyle, 1.0f, 0.75f, 0.3f);
    pendingStyle.outlined = 1;
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const bool isDiamond = c < g.diamondCount;
        const object& shape = isDiamond ? diamond : octagon;
        const int index = isDiamond ? c : c - g.diamondCount;
        if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) continue;
        const GridEntry* own = entryOf(g, c);
        if (!own) continue;
        const GridEntry shown = shownEntry(c, *own);
        if (shown.filled) continue;
        // A number being typed into the cell covers its notes.
        const bool typing = ui.editMode && ui.editText && ui.editText[0] != '\0' && ui.editIntTarget == own;
        if (typing) continue;
        drawNotesOf(g, c, shape.instance_cells[index], isDiamond);
    }
    drawPending(g);
}

void drawLiveMarks(const Game& g) {
    if (!notesUi.liveCheck || searchBusy()) return;
    refreshLiveCheck(g);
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

int liveMarkedCells(const Game& game, int* cells, int capacity) {
    if (!notesUi.liveCheck) return 0;
    refreshLiveCheck(game);
    int n = 0;
    for (int k = 0; k < live.count && n < capacity; ++k) cells[n++] = live.cells[k];
    return n;
}
