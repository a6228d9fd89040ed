// Partial frames: the boxes of the window a frame redraws when only the
// pointer's marks or a clock changed, and the scissor that keeps every draw
// inside the box being redrawn.
#include <GL/glew.h>

#include <cstdio>
#include <cstring>

#include "render/draw.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/frame_parts.h"
#include "ui/ui_state.h"

namespace frame_parts {

PointerMarks shownMarks;

namespace {

// The band a partial frame is drawing, if any: every other clip lies
// within it.
bool drawingBand = false;
pixel_rect band;

// Margin around a cell's outline for its 3-pixel frame and rounding.
constexpr int kCellFrameMargin = 4;

// The pixels a board cell's fill and frames can touch.
pixel_rect cellBox(const object& shape, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= shape.instance_cells.size() || !shape.vertices ||
        shape.vertex_count == 0 || !shape.grid)
        return {0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)};
    float left = shape.vertices[0].x, right = left, bottom = shape.vertices[0].y, top = bottom;
    for (uint32_t i = 1; i < shape.vertex_count; ++i) {
        const shape_vertex& v = shape.vertices[i];
        left = v.x < left ? v.x : left;
        right = v.x > right ? v.x : right;
        bottom = v.y < bottom ? v.y : bottom;
        top = v.y > top ? v.y : top;
    }
    const lattice_cell& c = shape.instance_cells[static_cast<size_t>(index)];
    const pixel_point a = lattice_to_pixel(*shape.grid, c.column + left, c.row + bottom);
    const pixel_point b = lattice_to_pixel(*shape.grid, c.column + right, c.row + top);
    const int x0 = (a.x < b.x ? a.x : b.x) - kCellFrameMargin, x1 = (a.x < b.x ? b.x : a.x) + kCellFrameMargin;
    const int y0 = (a.y < b.y ? a.y : b.y) - kCellFrameMargin, y1 = (a.y < b.y ? b.y : a.y) + kCellFrameMargin;
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

pixel_rect unite(const pixel_rect& a, const pixel_rect& b) {
    const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const pixel_rect& r) {
    return r.width > 0 && r.height > 0 ? static_cast<long long>(r.width) * r.height : 0;
}

}  // namespace

void scissor(const pixel_rect& r) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width > 0 ? r.width : 0, r.height > 0 ? r.height : 0);
}

pixel_rect intersect(const pixel_rect& a, const pixel_rect& b) {
    const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const int x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Draws that follow touch only `box` (and the band being drawn) until endClip.
void clipTo(const pixel_rect& box) { scissor(drawingBand ? intersect(box, band) : box); }
void endClip() {
    if (drawingBand) scissor(band);
    else glDisable(GL_SCISSOR_TEST);
}

void beginBand(const pixel_rect& box) {
    drawingBand = true;
    band = box;
    scissor(band);
}

void endBands() {
    drawingBand = false;
    glDisable(GL_SCISSOR_TEST);
}

PointerMarks pointerMarks() {
    PointerMarks m;
    m.hoverGrid = ui.hoverGrid;
    m.hoverObject = ui.hoverObject;
    m.hoverIndex = ui.hoverIndex;
    m.disc = ui.hoverGrid == &grid1;
    if (m.disc) m.discBox = discBox();
    m.cell = isBoardShape(ui.hoverObject);
    if (m.cell) m.cellBox = cellBox(*ui.hoverObject, ui.hoverIndex);
    snprintf(m.tooltip, sizeof m.tooltip, "%s", ui.tooltip);
    return m;
}

// The boxes a frame that only followed the pointer from `before` to `after`
// must redraw; -1 when more than pointer marks changed (a control's hover
// frame, the dragged number, a tooltip over a panel), which takes a whole
// repaint.
int pointerBoxes(const PointerMarks& before, const PointerMarks& after, pixel_rect* boxes) {
    if (ui.dragActive || ui.creditsShown) return -1;
    for (const PointerMarks* m : {&before, &after})
        if (m->hoverObject != nullptr && !isBoardShape(m->hoverObject)) return -1;
    int n = 0;
    for (const PointerMarks* m : {&before, &after}) {
        if (m->disc) boxes[n++] = m->discBox;
        if (m->cell) boxes[n++] = m->cellBox;
    }
    const bool sameCell = before.hoverObject == after.hoverObject && before.hoverIndex == after.hoverIndex;
    if (ui.campaignMode && !sameCell) boxes[n++] = rowBand(campinfogrid, kCursorReadoutRow);
    if (strcmp(before.tooltip, after.tooltip) != 0) {
        if (ui.savePanelOpen || ui.campaignPanelOpen) return -1;
        if (ui.optionsColumnOpen) boxes[n++] = rowBand(optionpillar, kTooltipRow);
    }
    return n;
}

int pointerMarkBoxes(const PointerMarks& marks, pixel_rect* boxes) {
    int n = 0;
    if (marks.disc) boxes[n++] = marks.discBox;
    if (marks.cell) boxes[n++] = marks.cellBox;
    return n;
}

// Clips the boxes to the window, drops empty ones and merges any two whose
// common box is no larger than the two apart (the disc before and after a
// small move): every pass over a box draws the whole scene's calls.
int tidyBoxes(pixel_rect* boxes, int n) {
    const pixel_rect window{0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight)};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const pixel_rect r = intersect(boxes[i], window);
        if (area(r) > 0) boxes[kept++] = r;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < kept && !merged; ++i)
            for (int j = i + 1; j < kept && !merged; ++j) {
                const pixel_rect u = unite(boxes[i], boxes[j]);
                if (area(u) <= area(boxes[i]) + area(boxes[j])) {
                    boxes[i] = u;
                    boxes[j] = boxes[--kept];
                    merged = true;
                }
            }
    }
    return kept;
}

}  // namespace frame_parts
