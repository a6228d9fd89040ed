// The twenty-three objects of the scene: their shapes, cells and pick ids,
// in the order of setup. The pick-id sums at the end pin the ids the
// interface relies on (interface objects 101-353, board shapes to 1429).
#include "scene/elements.h"
#include "scene/scene_data.h"

namespace {

// A colour passed whole to point(), so the shape builders take one argument per colour instead of
// four.
struct Rgba {
    float r, g, b, a;
};

// Packs a position, a colour, and the separate alpha and shade values into one ShapePoint; rect
// gives all four corners the caller's alpha and shade 1.
constexpr ShapePoint point(float x, float y, Rgba c, float alpha, float shade) {
    return ShapePoint{x, y, c.r, c.g, c.b, c.a, alpha, shade};
}

// A w x h rectangle from the origin, filled as a fan and bordered as a loop.
constexpr ShapeSpec rect(float w, float h, Rgba c, float alpha) {
    // Value-initialised, so points and indices beyond the counts stay zero.
    ShapeSpec s{};
    s.pointCount = 4;
    // Corners run (0, 0), (w, 0), (w, h), (0, h), counter-clockwise with y up, so rect(4, 1, ...)
    // spans x 0 to 4 and y 0 to 1.
    s.points[0] = point(0, 0, c, alpha, 1);
    s.points[1] = point(w, 0, c, alpha, 1);
    s.points[2] = point(w, h, c, alpha, 1);
    s.points[3] = point(0, h, c, alpha, 1);
    s.fillCount = 4;
    s.borderCount = 4;
    // Fill and border share the order 0 to 3: a fan of four points makes two triangles, and a loop
    // over the same four closes the outline back at point 0.
    for (uint32_t i = 0; i < 4; ++i) s.fillIndices[i] = s.borderIndices[i] = i;
    s.fillPrimitive = kPrimitiveTriangleFan;
    s.borderPrimitive = kPrimitiveLineLoop;
    return s;
}

// The switch band: darker along the middle of its left and right edges.
constexpr ShapeSpec band(float w) {
    constexpr Rgba middle = {0, 0, 0, 0.7f};
    constexpr Rgba corner = {0, 0, 0, 0.5f};
    ShapeSpec s{};
    s.pointCount = 6;
    // Point 0, the middle of the left edge, is the fan's hub; triangles 0-1-2, 0-2-3, 0-3-4 and
    // 0-4-5 tile the whole w x 1 band, and the two middle points carry alpha 0.7 against 0.5 at
    // the corners.
    s.points[0] = point(0, 0.5f, middle, 1, 1);
    s.points[1] = point(0, 0, corner, 1, 1);
    s.points[2] = point(w, 0, corner, 1, 1);
    s.points[3] = point(w, 0.5f, middle, 1, 1);
    s.points[4] = point(w, 1, corner, 1, 1);
    s.points[5] = point(0, 1, corner, 1, 1);
    s.fillCount = 6;
    s.borderCount = 6;
    for (uint32_t i = 0; i < 6; ++i) s.fillIndices[i] = s.borderIndices[i] = i;
    s.fillPrimitive = kPrimitiveTriangleFan;
    s.borderPrimitive = kPrimitiveLineLoop;
    return s;
}

// The board octagon, scaled: its short diagonal edges meet the diamonds.
constexpr ShapeSpec octagonShape(float scale, Rgba centre, Rgba rim) {
    // Rim points come from board_margin and board_spacing alone and are then scaled, so the help
    // page's quarter-size octagon keeps the board octagon's proportions.
    constexpr float m = board_margin, s = board_spacing;
    const float xy[9][2] = {{0, 0},      {m - s, s},  {-s, s - m}, {-s, m - s}, {m - s, -s},
                            {s - m, -s}, {s, m - s},  {s, s - m},  {s - m, s}};
    ShapeSpec o{};
    o.pointCount = 9;
    // Point 0 is the centre, with shade 1 and the centre colour; the eight rim points take shade 0
    // and the rim colour.
    for (int i = 0; i < 9; ++i)
        o.points[i] = point(xy[i][0] * scale, xy[i][1] * scale, i == 0 ? centre : rim, 1,
                            i == 0 ? 1.0f : 0.0f);
    // Ten fill indices: the centre, the eight rim points, then rim point 1 again, which closes the
    // fan's last triangle between point 8 and point 1.
    o.fillCount = 10;
    for (uint32_t i = 0; i < 9; ++i) o.fillIndices[i] = i;
    o.fillIndices[9] = 1;
    // The border skips the centre and loops over rim points 1 to 8.
    o.borderCount = 8;
    for (uint32_t i = 0; i < 8; ++i) o.borderIndices[i] = i + 1;
    o.fillPrimitive = kPrimitiveTriangleFan;
    o.borderPrimitive = kPrimitiveLineLoop;
    return o;
}

// The board diamond, shrunk by `divisor` (divided, not multiplied by its
// reciprocal, so the help page's small diamond reaches exactly 3 / 3.5);
// `axis` colours vertices 0, 1, 3 and `side` 2, 4.
constexpr ShapeSpec diamondShape(float divisor, Rgba axis, Rgba side) {
    constexpr float m = board_margin;
    // The centre, then the top, left, bottom and right tips at board_margin before division, so a
    // divisor of 1 gives the board diamond.
    const float xy[5][2] = {{0, 0}, {0, m}, {-m, 0}, {0, -m}, {m, 0}};
    ShapeSpec d{};
    d.pointCount = 5;
    for (int i = 0; i < 5; ++i)
        d.points[i] = point(xy[i][0] / divisor, xy[i][1] / divisor,
                            (i == 2 || i == 4) ? side : axis, 1, i == 0 ? 1.0f : 0.0f);
    // The fan runs from the centre through tips 1 to 4, then back to tip 1 to close the fourth
    // triangle; the border loops over the four tips alone.
    const uint32_t fill[6] = {0, 1, 2, 3, 4, 1};
    d.fillCount = 6;
    for (int i = 0; i < 6; ++i) d.fillIndices[i] = fill[i];
    d.borderCount = 4;
    for (uint32_t i = 0; i < 4; ++i) d.borderIndices[i] = i + 1;
    d.fillPrimitive = kPrimitiveTriangleFan;
    d.borderPrimitive = kPrimitiveLineLoop;
    return d;
}

// The name plate: filled as a fan, bordered by its bottom edge alone.
constexpr ShapeSpec namePlate() {
    constexpr Rgba c = {0.27f, 0.27f, 0.27f, 0.95f};
    // Starts as a 6 x 2 rectangle whose left corners then move to x = -0.2, so the plate reaches
    // slightly past the left of its cell.
    ShapeSpec s = rect(6, 2, c, 0.85f);
    s.points[0].x = -0.2f;
    s.points[3].x = -0.2f;
    // Two border indices under kPrimitiveLines draw one segment, between points 0 and 1: the
    // bottom edge from (-0.2, 0) to (6, 0).
    s.borderCount = 2;
    s.borderPrimitive = kPrimitiveLines;
    return s;
}

// The options window: a 14 x 7 rectangle listed from its top-left corner.
constexpr ShapeSpec windowPane() {
    constexpr Rgba c = {0.2f, 0.2f, 0.2f, 0.4f};
    // rect supplies the counts, indices and primitives, and only the four points are replaced.
    ShapeSpec s = rect(14, 7, c, 1);
    // Top-left, bottom-left, bottom-right, top-right keeps a single winding, so the fan and loop
    // indices 0 to 3 taken from rect still trace the rectangle.
    s.points[0] = point(0, 7, c, 1, 1);
    s.points[1] = point(0, 0, c, 1, 1);
    s.points[2] = point(14, 0, c, 1, 1);
    s.points[3] = point(14, 7, c, 1, 1);
    return s;
}

// The difficulty slider, red at its left end and green at its right.
constexpr ShapeSpec sliderBar() {
    constexpr Rgba red = {1, 0, 0, 0.4f};
    constexpr Rgba green = {0, 1, 0, 0.4f};
    // Same point order as windowPane; the two left points are red and the two right points green,
    // so the colour differs along the bar's 12 units.
    ShapeSpec s = rect(12, 1, red, 1);
    s.points[0] = point(0, 1, red, 1, 1);
    s.points[1] = point(0, 0, red, 1, 1);
    s.points[2] = point(12, 0, green, 1, 1);
    s.points[3] = point(12, 1, green, 1, 1);
    return s;
}

// A colour with zero alpha; the shapes built from it differ only in the separate alpha argument:
// 1, 0.8, 0.6 or 0.25.
constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kDarkBar = {0.15f, 0.14f, 0.12f, 1};
constexpr Rgba kPaleBar = {1, 0.93f, 0.7f, 1};
constexpr Rgba kShadow = {0, 0, 0, 0.6f};
constexpr Rgba kBrass = {0.5f, 0.4f, 0.2f, 1};
constexpr Rgba kHelpShape = {0, 0, 0, 0.5f};

// Built at compile time with static storage, because objectTable stores their addresses, and a
// constant expression can only take the address of a static object.
constexpr ShapeSpec vtnameShape = namePlate();
constexpr ShapeSpec rect2x2Clear = rect(2, 2, kClear, 1);
constexpr ShapeSpec rect1x1Clear = rect(1, 1, kClear, 1);
constexpr ShapeSpec savebarShape = rect(30, 1, kDarkBar, 0.8f);
constexpr ShapeSpec campbarShape = rect(24, 1, kPaleBar, 0.2f);
constexpr ShapeSpec camptabShape = rect(6, 1, kPaleBar, 0.2f);
constexpr ShapeSpec rect4x1Shadow = rect(4, 1, kShadow, 0.8f);
constexpr ShapeSpec rect4x1Clear = rect(4, 1, kClear, 0.6f);
constexpr ShapeSpec rect1x1ClearDim = rect(1, 1, kClear, 0.8f);
constexpr ShapeSpec pillarwindowShape = windowPane();
constexpr ShapeSpec pillarsliderShape = sliderBar();
constexpr ShapeSpec quickswitchShape = band(4);
constexpr ShapeSpec campaignswitchShape = band(5);
constexpr ShapeSpec switch4x1Shape = rect(4, 1, kClear, 0.25f);
constexpr ShapeSpec pillaropenShape = rect(2, 2, kBrass, 0.5f);
constexpr ShapeSpec rect1x1Faint = rect(1, 1, kClear, 0.25f);
constexpr ShapeSpec octagonBoardShape =
    octagonShape(1, Rgba{0.8f, 1, 1, 0.6f}, Rgba{1, 1, 0.8f, 0.8f});
constexpr ShapeSpec diamondBoardShape =
    diamondShape(1, Rgba{1, 1, 0.7f, 0.4f}, Rgba{0.7f, 1, 1, 0.4f});
// The help page's samples: the octagon scaled to a quarter and the diamond divided by 3.5, both in
// one half-transparent black.
constexpr ShapeSpec helpoctShape = octagonShape(0.25f, kHelpShape, kHelpShape);
constexpr ShapeSpec helpdiaShape = diamondShape(3.5f, kHelpShape, kHelpShape);

// One cell per instance. panelCloseCells and panelButtonCells each serve both the save panel and
// the campaign panel, whose objects sit in different grids.
constexpr LatticeCell helpcloseCells[] = {{75, 75}};
constexpr LatticeCell panelCloseCells[] = {{30, 19}};
// Fifteen cells in one column, with the second coordinate falling from 17 to 3, matching the 15
// level lines that LevelLineElement counts.
constexpr LatticeCell campbarCells[] = {{7, 17}, {7, 16}, {7, 15}, {7, 14}, {7, 13},
                                        {7, 12}, {7, 11}, {7, 10}, {7, 9},  {7, 8},
                                        {7, 7},  {7, 6},  {7, 5},  {7, 4},  {7, 3}};
constexpr LatticeCell camptabCells[] = {{1, 17}, {1, 16}, {1, 15}, {1, 14}};
constexpr LatticeCell panelButtonCells[] = {{1, 1}, {14, 1}, {27, 1}};
constexpr LatticeCell campinfobuttonCells[] = {{5, 27}, {8, 10}, {2, 10}};
constexpr LatticeCell campinfo1x1Cells[] = {{1, 25}, {12, 25}, {11, 9}};
constexpr LatticeCell vtnameCells[] = {{1, 39}};
constexpr LatticeCell pillarwindowCells[] = {{1, 8}};
constexpr LatticeCell pillarsliderCells[] = {{2, 21}};
constexpr LatticeCell quickswitchCells[] = {{1, 18}};
constexpr LatticeCell campaignswitchCells[] = {{6, 18}};
// Six cells listed in the order of SwitchElement's six names; elementsMatchInstances below holds
// the count to SwitchElement::kCount.
constexpr LatticeCell switch4x1Cells[] = {{6, 23}, {11, 23}, {1, 16}, {6, 16}, {11, 16}, {11, 8}};
constexpr LatticeCell pillaropenCells[] = {{16, 39}, {0, 39}};
constexpr LatticeCell optionbar1x1Cells[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr LatticeCell helpoctCells[] = {{3, 70}};
constexpr LatticeCell helpdiaCells[] = {{3, 73}};

// Deduces a list's length from its array type, so CELLS needs no hand count; a pointer does not
// match the parameter and fails to compile.
template <int N>
constexpr int countOf(const LatticeCell (&)[N]) {
    return N;
}

}  // namespace

// Cell i places IncDecElement i, sixty in all from kWidthDown to kDeleteRed: kSaveIcon (18) sits
// at {1, 6} and kRetry (58) at {14, 11}. The array is sized by kIncDecCellCapacity and handed over
// with kIncDecCellCount, and the element check below compares that count with
// IncDecElement::kCount.
constexpr LatticeCell incDecCells[kIncDecCellCapacity] = {
    {5, 37},  {8, 37},  {11, 37}, {14, 37}, {5, 35},  {8, 35},  {11, 35}, {14, 35}, {5, 29},  {14, 29},  //  0- 9
    {1, 21},  {14, 21}, {11, 18}, {14, 40}, {12, 40}, {13, 40}, {5, 23},  {10, 40}, {1, 6},   {2, 6},    // 10-19
    {4, 6},   {5, 6},   {5, 33},  {8, 33},  {11, 33}, {14, 33}, {5, 31},  {14, 31}, {5, 27},  {8, 27},   // 20-29
    {11, 27}, {14, 27}, {9, 28},  {10, 28}, {5, 25},  {8, 25},  {11, 25}, {14, 25}, {5, 4},   {5, 3},    // 30-39
    {5, 2},   {5, 1},   {6, 4},   {10, 4},  {11, 4},  {14, 4},  {6, 3},   {10, 3},  {11, 3},  {14, 3},   // 40-49
    {6, 2},   {10, 2},  {11, 2},  {14, 2},  {6, 1},   {10, 1},  {11, 1},  {14, 1},  {14, 11}, {14, 12},  // 50-59
};

// FIRST_CELLS fills the cell pointer and count and zeroes the six pattern fields; CELLS counts its
// list itself; PATTERN sets no cells and gives columns, rows, a first position and the steps
// between instances.
#define FIRST_CELLS(list, count) list, count, 0, 0, 0, 0, 0, 0
#define CELLS(list) FIRST_CELLS(list, countOf(list))
#define PATTERN(cols, rows, c0, r0, dc, dr) nullptr, 0, cols, rows, c0, r0, dc, dr

// Each row gives a name, object id, grid, shape, texture, instances (a cell list or a pattern), a
// pick-id count and a pick block. A row's first id is its block's first id plus the pick counts of
// the earlier rows in that block, so moving or resizing a row shifts every id after it, and the
// sums at the end catch that. The board rows use 0 x 0 patterns and kIdNone.
constexpr ObjectSpec objectTable[kSceneObjectCount] = {
    // name                 object id                grid               shape                  texture                 instances                                  ids  block
    {"vtname",               kIdVtName,               kGridOptionPillar, &vtnameShape,          kTextureNone,           CELLS(vtnameCells),                        1,   kBlockInterface},
    {"helpclose",            kIdHelpClose,            kGridHelp,         &rect2x2Clear,         kTextureSwitch,         CELLS(helpcloseCells),                     5,   kBlockInterface},
    {"saveclose",            kIdSaveClose,            kGridSave,         &rect1x1Clear,         kTextureSwitch,         CELLS(panelCloseCells),                    5,   kBlockInterface},
    {"campclose",            kIdCampClose,            kGridCamp,         &rect1x1Clear,         kTextureSwitch,         CELLS(panelCloseCells),                    5,   kBlockInterface},
    {"savebar",              kIdSaveBar,              kGridSave,         &savebarShape,         kTextureNone,           PATTERN(1, 15, 1, 3, 8, 1),                30,  kBlockInterface},
    {"campbar",              kIdCampBar,              kGridCamp,         &campbarShape,         kTextureNone,           CELLS(campbarCells),                       30,  kBlockInterface},
    {"camptab",              kIdCampTab,              kGridCamp,         &camptabShape,         kTextureNone,           CELLS(camptabCells),                       30,  kBlockInterface},
    {"campbutton",           kIdCampButton,           kGridCamp,         &rect4x1Shadow,        kTextureSwitch,         CELLS(panelButtonCells),                   10,  kBlockInterface},
    {"campinfobutton",       kIdCampInfoButton,       kGridCampInfo,     &rect4x1Clear,         kTextureSwitch,         CELLS(campinfobuttonCells),                10,  kBlockInterface},
    {"campinfo1x1",          kIdCampInfo1x1,          kGridCampInfo,     &rect1x1ClearDim,      kTextureSwitch,         CELLS(campinfo1x1Cells),                   10,  kBlockInterface},
    {"savebutton",           kIdSaveButton,           kGridSave,         &rect4x1Shadow,        kTextureSwitch,         CELLS(panelButtonCells),                   10,  kBlockInterface},
    {"pillarwindow",         kIdPillarWindow,         kGridOptionPillar, &pillarwindowShape,    kTextureNone,           CELLS(pillarwindowCells),                  5,   kBlockInterface},
    {"pillarslider",         kIdPillarSlider,         kGridOptionPillar, &pillarsliderShape,    kTextureGoldGrain,      CELLS(pillarsliderCells),                  5,   kBlockInterface},
    {"pillarquickswitch",    kIdPillarQuickSwitch,    kGridOptionPillar, &quickswitchShape,     kTextureSilver,         CELLS(quickswitchCells),                   1,   kBlockInterface},
    {"pillarcampaignswitch", kIdPillarCampaignSwitch, kGridOptionPillar, &campaignswitchShape,  kTextureSilver,         CELLS(campaignswitchCells),                1,   kBlockInterface},
    {"pillarswitch4x1",      kIdPillarSwitch4x1,      kGridOptionPillar, &switch4x1Shape,       kTextureSwitch,         CELLS(switch4x1Cells),                     10,  kBlockInterface},
    {"pillaropen",           kIdPillarOpen,           kGridOptionPillar, &pillaropenShape,      kTextureGears,          CELLS(pillaropenCells),                    5,   kBlockInterface},
    {"pillarincdec",         kIdPillarIncDec,         kGridOptionPillar, &rect1x1Faint,         kTextureSwitch,         FIRST_CELLS(incDecCells, kIncDecCellCount),  70,  kBlockInterface},
    {"optionbar1x1",         kIdOptionBar1x1,         kGridOptionBar,    &rect1x1Faint,         kTextureSwitch,         CELLS(optionbar1x1Cells),                  10,  kBlockInterface},
    {"octagon",              kIdNone,                 kGridGame,         &octagonBoardShape,    kTextureGoldGrain,      PATTERN(0, 0, 8, 8, 8, 8),                 133, kBlockBoard},
    {"diamond",              kIdNone,                 kGridGame,         &diamondBoardShape,    kTextureGoldGrain,      PATTERN(0, 0, 4, 4, 8, 8),                 186, kBlockBoard},
    {"helpoct",              kIdNone,                 kGridHelp,         &helpoctShape,         kTextureSilver,         CELLS(helpoctCells),                       5,   kBlockBoard},
    {"helpdia",              kIdNone,                 kGridHelp,         &helpdiaShape,         kTextureSilver,         CELLS(helpdiaCells),                       5,   kBlockBoard},
};
#undef CELLS
#undef FIRST_CELLS
#undef PATTERN

static_assert(sizeof(objectTable) / sizeof(objectTable[0]) == kSceneObjectCount,
              "one row per object");

// Row i is the object the list in scene_data.h names at index i.
#define VANTILE_ROW_NAMED(record, index) sameName(objectTable[index].name, #record) &&
// The same ordering check, run over the object list.
static_assert(VANTILE_SCENE_OBJECTS(VANTILE_ROW_NAMED) true, "objectTable rows follow the object list");
#undef VANTILE_ROW_NAMED

// Every object id the interface acts on belongs to exactly one object.
constexpr int objectsWithId(ObjectId id) {
    int count = 0;
    for (const ObjectSpec& spec : objectTable) count += spec.objectId == id ? 1 : 0;
    return count;
}
// Walks every value from kIdPillarIncDec to kIdCampInfo1x1: each must name exactly one row, except
// 4, which must name none. A duplicated id or a value with no row fails.
constexpr bool everyIdOnce() {
    for (int id = kIdPillarIncDec; id <= kIdCampInfo1x1; ++id)
        if (id != 4 && objectsWithId(static_cast<ObjectId>(id)) != 1) return false;
    return objectsWithId(static_cast<ObjectId>(4)) == 0;
}
static_assert(everyIdOnce(), "each object id names one object");

// Every object the interface acts on has as many instances as its elements
// are named in elements.h; only the status block's frame has an id and no
// controls.
constexpr int instancesOf(const ObjectSpec& spec) {
    // A cell list, when present, sets the count; otherwise the pattern's columns times rows does,
    // so savebar's 1 x 15 pattern gives 15 and the 0 x 0 board patterns give 0.
    return spec.cells ? spec.cellCount : spec.patternColumns * spec.patternRows;
}
// Rows with kIdNone are skipped. pillarwindow is absent from kObjectElements, so elementCountOf
// gives 0 for it and 0 is required; every other id needs its named count to equal its instances,
// as with 6 cells against SwitchElement::kCount.
constexpr bool elementsMatchInstances() {
    for (const ObjectSpec& spec : objectTable) {
        if (spec.objectId == kIdNone) continue;
        const int32_t named = elementCountOf(spec.objectId);
        if (spec.objectId == kIdPillarWindow ? named != 0 : named != instancesOf(spec)) return false;
    }
    return true;
}
static_assert(elementsMatchInstances(), "the named elements of each control object are its instances");

namespace {

// Sums the pick counts of the rows in one block that come before row `before`, the whole table by
// default; added to the block's first id, this gives the first id of that row.
constexpr int pickIdsOf(PickBlock block, int before = kSceneObjectCount) {
    int total = 0;
    for (int i = 0; i < before; ++i)
        if (objectTable[i].block == block) total += objectTable[i].pickCount;
    return total;
}

// Only cell lists are checked, each needing at least one pick id per cell, as pillarincdec has 60
// cells in 70 ids; pattern rows have no fixed count here.
constexpr bool instancesFitIds() {
    for (const ObjectSpec& o : objectTable)
        if (o.cells && o.cellCount > o.pickCount) return false;
    return true;
}

}  // namespace

// The interface objects hold ids 101-353 and "pillarincdec" starts at 274;
// the board shapes use the board block up to 1429.
static_assert(interfaceIdBlock.first + pickIdsOf(kBlockInterface) - 1 == 353, "interface ids");
// The interface pick counts total 253, so 101 + 253 - 1 = 353; the 17 rows before pillarincdec
// take 173, so its ids start at 101 + 173 = 274.
static_assert(interfaceIdBlock.first + pickIdsOf(kBlockInterface, kObjectPillarIncDec) == 274,
              "pillarincdec ids");
// The board pick counts are 133 + 186 + 5 + 5 = 329, so the block must start at 1101 for its last
// id to be 1429.
static_assert(boardIdBlock.first + pickIdsOf(kBlockBoard) - 1 == 1429, "board ids");
// The board patterns are sized only by the check that follows: 144 of 186 diamond ids and 121 of
// 133 octagon ids.
static_assert(instancesFitIds(), "every instance has its own pick id");
// The largest board fits its id blocks: 12 x 12 diamonds, 11 x 11 octagons.
static_assert(objectTable[kObjectDiamond].pickCount >= 12 * 12 &&
                  objectTable[kObjectOctagon].pickCount >= 11 * 11,
              "board id blocks");
