// The board's marks: which cells carry which mark, drawn as strokes around
// the number, dark ink over a light halo so they read on every tile and in
// any colour vision.
#include "ui/board_marks.h"

#include <cstdint>

#include "engine/gamestate.h"
#include "engine/hint.h"
#include "engine/second_solution.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "render/segments.h"
#include "scene/scene.h"
#include "ui/shown_state.h"

namespace {

// The shapes, in lattice units around a cell's centre (a diamond reaches 3
// from it, the number about 0.8 up and down).
enum class Mark { kUnderBar, kOverBar, kStroke, kSideBars, kBox };

constexpr float kBarHalf = 1.1f;       // half the length of a bar under or over the number
constexpr float kBarRow = 1.25f;       // rows from the centre to a bar under or over it
constexpr float kStrokeColumn = 1.5f;  // the stroke runs corner to corner of the number
constexpr float kStrokeRow = 1.2f;
constexpr float kSideColumn = 2.0f;    // columns from the centre to a side bar
constexpr float kSideHalf = 0.9f;      // half the height of a side bar
constexpr float kOctagonWidening = 1.3f;  // octagons are wider and hold longer sums
constexpr float kInkThickness = 0.24f;
constexpr float kHaloThickness = 0.46f;

line_segment strokes[kMaxSegmentsPerDraw];
int strokeCount = 0;

// What the player could change on the board: numbers, clues and its size.
struct BoardImage {
    int32_t width = 0, height = 0;
    int32_t value[kMaxCells] = {}, filled[kMaxCells] = {}, given[kMaxCells] = {};

    bool operator==(const BoardImage& o) const {
        if (width != o.width || height != o.height) return false;
        for (int c = 0; c < kMaxCells; ++c)
            if (value[c] != o.value[c] || filled[c] != o.filled[c] || given[c] != o.given[c]) return false;
        return true;
    }
};

BoardImage boardImage() {
    const GameState& g = *currentGame;
    BoardImage image;
    image.width = g.width;
    image.height = g.height;
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = boardEntry(g, c);
        if (!e) continue;
        image.value[c] = e->value;
        image.filled[c] = e->filled;
        image.given[c] = e->given;
    }
    return image;
}

struct MarkState {
    int32_t colourFree = 0;
    bool hintShown = false;
    Hint hint;
    bool secondShown = false;
    SecondSolution second;
    BoardImage madeFor;  // the board the hint and second-solution marks belong to
};
MarkState marks;

}  // namespace

void forgetStaleBoardMarks() {
    if ((marks.hintShown || marks.secondShown) && !(boardImage() == marks.madeFor)) {
        marks.hintShown = false;
        marks.secondShown = false;
    }
}

namespace {

void addStroke(const lattice_cell& at, float c0, float r0, float c1, float r1) {
    if (strokeCount >= kMaxSegmentsPerDraw) return;
    strokes[strokeCount++] = {at.column + c0, at.row + r0, at.column + c1, at.row + r1};
}

void addMark(int cell, Mark mark) {
    const GameState& g = *currentGame;
    if (cell < 0 || cell >= boardCellCount(g)) return;
    const bool isDiamond = cell < g.diamondCount;
    const object& shape = isDiamond ? diamond : octagon;
    const int index = isDiamond ? cell : cell - g.diamondCount;
    if (index < 0 || index >= static_cast<int>(shape.instance_cells.size())) return;
    const lattice_cell& at = shape.instance_cells[index];
    const float w = isDiamond ? 1.0f : kOctagonWidening;
    switch (mark) {
    case Mark::kUnderBar: addStroke(at, -kBarHalf * w, -kBarRow, kBarHalf * w, -kBarRow); break;
    case Mark::kOverBar: addStroke(at, -kBarHalf * w, kBarRow, kBarHalf * w, kBarRow); break;
    case Mark::kStroke:
        addStroke(at, -kStrokeColumn * w, -kStrokeRow, kStrokeColumn * w, kStrokeRow);
        break;
    case Mark::kSideBars:
        addStroke(at, -kSideColumn * w, -kSideHalf, -kSideColumn * w, kSideHalf);
        addStroke(at, kSideColumn * w, -kSideHalf, kSideColumn * w, kSideHalf);
        break;
    case Mark::kBox:
        // Side bars joined by bars under and over the number.
        addMark(cell, Mark::kSideBars);
        addStroke(at, -kSideColumn * w, -kSideHalf, kSideColumn * w, -kSideHalf);
        addStroke(at, -kSideColumn * w, kSideHalf, kSideColumn * w, kSideHalf);
        break;
    }
}

void collectColourFreeMarks() {
    const GameState& g = *currentGame;
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) {
        const GridEntry* own = boardEntry(g, c);
        if (!own) continue;
        const GridEntry e = shownEntry(c, *own);
        if (!e.filled) continue;
        if (e.given) addMark(c, Mark::kUnderBar);
        else if (e.stain) addMark(c, Mark::kStroke);
    }
}

void collectHintMarks() {
    const Hint& h = marks.hint;
    const bool wrong = h.kind == HintKind::kWrong || h.kind == HintKind::kBroken;
    addMark(h.cell, wrong ? Mark::kStroke : Mark::kBox);
    for (int k = 0; k < h.reasonCount && k < kHintReasonCells; ++k) addMark(h.reasons[k], Mark::kOverBar);
}

}  // namespace

void addBoardMarkState(StateFingerprint& f) { f.add(marks); }

void toggleColourFreeMarks() { marks.colourFree = (marks.colourFree + 1) % 2; }

void markHint(const Hint& hint) {
    marks.hint = hint;
    marks.hintShown = hint.cell >= 0;
    if (marks.hintShown) marks.madeFor = boardImage();
    marks.secondShown = false;
}

void toggleSecondSolution() {
    forgetStaleBoardMarks();
    if (marks.secondShown) {
        marks.secondShown = false;
        setMessage("%s", "first solution");
        return;
    }
    GameState& g = *currentGame;
    const bool notUnique =
        g.formatResult > 0 && g.alternateResult > 0 && currentGame->questionSolved && g.solutionDifference != 0;
    if (!notUnique) {
        setMessage("%s", "second solution: solve finds none to show");
        return;
    }
    int32_t first[kMaxCells];
    const int cells = boardCellCount(g);
    for (int c = 0; c < cells; ++c) first[c] = g.cells[c].value;
    const int result = findSecondSolution(g, g.cells, first, marks.second, currentGame->workspace);
    if (result == 1) {
        marks.secondShown = true;
        marks.madeFor = boardImage();
        setMessage("second solution: %d %s", marks.second.differingCount,
                   marks.second.differingCount == 1 ? "cell differs" : "cells differ");
    } else if (result == kResultStopped) {
        setMessage("%s", "second solution: stopped");
    } else {
        setMessage("%s", "second solution: none fits the clues");
    }
}

GridEntry shownEntry(int cell, const GridEntry& own) {
    if (!marks.secondShown || cell < 0 || cell >= marks.second.cellCount) return own;
    return GridEntry{marks.second.second[cell], 1, own.given, 0};
}

void drawBoardMarks() {
    strokeCount = 0;
    if (marks.colourFree) collectColourFreeMarks();
    if (marks.hintShown) collectHintMarks();
    if (marks.secondShown)
        for (int k = 0; k < marks.second.differingCount; ++k) addMark(marks.second.differing[k], Mark::kSideBars);
    if (strokeCount == 0) return;
    draw_segments(grid1, strokes, strokeCount, kHaloThickness, 1.0f, 1.0f, 1.0f, 0.7f);
    draw_segments(grid1, strokes, strokeCount, kInkThickness, 0.08f, 0.08f, 0.08f, 1.0f);
}
