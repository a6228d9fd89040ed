// Scene setup: turns the rows of scene_data.h into the named records, in
// the order the pick ids depend on, once per pass of the restart loop.
#include "scene/scene.h"

#include <GL/glew.h>

#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/texture.h"
#include "render/window_state.h"

// ---- The records -------------------------------------------------------------

#define VANTILE_DEFINE_GRID(record, index) gridinitiate record;
#define VANTILE_DEFINE_OBJECT(record, index) object record;
#define VANTILE_DEFINE_FONT(record, index) font record;
#define VANTILE_DEFINE_TEXT_STYLE(record, index) textbox record;
// Each list macro expands its X once per row, so every record named in scene_data.h gets one
// definition here. These match the extern declarations scene.h builds from the same lists.
VANTILE_SCENE_GRIDS(VANTILE_DEFINE_GRID)
VANTILE_SCENE_OBJECTS(VANTILE_DEFINE_OBJECT)
VANTILE_SCENE_FONTS(VANTILE_DEFINE_FONT)
VANTILE_SCENE_TEXT_STYLES(VANTILE_DEFINE_TEXT_STYLE)
#undef VANTILE_DEFINE_GRID
#undef VANTILE_DEFINE_OBJECT
#undef VANTILE_DEFINE_FONT
#undef VANTILE_DEFINE_TEXT_STYLE

// The same records by table index: row i of each list is entry i.
#define VANTILE_ADDRESS(record, index) &record,
gridinitiate* const sceneGrids[kSceneGridCount] = {VANTILE_SCENE_GRIDS(VANTILE_ADDRESS)};
// The initialisers come from the same list that numbers the enum, so sceneObjects[kObjectOctagon]
// is &octagon. The setup functions rely on this when they index these arrays by enum value.
object* const sceneObjects[kSceneObjectCount] = {VANTILE_SCENE_OBJECTS(VANTILE_ADDRESS)};
font* const sceneFonts[kSceneFontCount] = {VANTILE_SCENE_FONTS(VANTILE_ADDRESS)};
textbox* const sceneTextStyles[kSceneTextStyleCount] = {VANTILE_SCENE_TEXT_STYLES(VANTILE_ADDRESS)};
#undef VANTILE_ADDRESS

// Indexed by SceneTexture. kTextureNone (-1) is never used as an index, because textureOf maps it
// to 0 first.
uint32_t sceneTextures[kSceneTextureCount];
// setUpGrid and setUpObject reserve ids from these, so the order of the setup loops decides which
// ids each record receives.
select_allocator gridIds, interfaceObjectIds, boardShapeIds;
// buildScene puts both back to these defaults when its loop reaches the help grid, so each pass of
// the restart loop starts the help page from the same origin.
int helpLeftColumn = helpLeftColumnDefault;
int helpTopRow = helpTopRowDefault;

namespace {

// The shape vertices the objects point at; create_objectvao writes their
// texture coordinates, so they are copies of the constant table.
shape_vertex objectVertices[kSceneObjectCount][kMaxShapePoints];

// Any value outside the three cases falls through to GL_LINEAR.
GLint glFilter(TextureFilter filter) {
    switch (filter) {
        case kFilterNearest: return GL_NEAREST;
        case kFilterLinear: return GL_LINEAR;
        case kFilterTrilinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

// Passes the slot sceneTextures[which] to load_texture with the row's path and filters, so a GL
// context must be current. hasAlpha chooses RGBA or RGB.
void loadSceneTexture(SceneTexture which) {
    const TextureSpec& t = textureTable[which];
    load_texture(sceneTextures[which], t.path, t.hasAlpha ? GL_RGBA : GL_RGB,
                 glFilter(t.minFilter), glFilter(t.magFilter), t.mipmaps);
}

// A slot whose texture has not been loaded in this pass still holds the 0 that resetScene wrote.
uint32_t textureOf(SceneTexture which) {
    return which == kTextureNone ? 0u : sceneTextures[which];
}

// Assigns a grid's values from its row and reserves its pick id.
void setUpGrid(SceneGrid which) {
    const GridSpec& s = gridTable[which];
    gridinitiate& g = *sceneGrids[which];
    snprintf(g.name, sizeof g.name, "%s", s.name);
    // The game grid ignores its row's size and follows the puzzle. A 4-wide board gives
    // ((4-1)*4+3)*2+3 = 33 columns.
    if (which == kGridGame) {
        g.columns = static_cast<float>(gameGridLines(currentGame->width));
        g.rows = static_cast<float>(gameGridLines(currentGame->height));
    } else {
        g.columns = s.columns;
        g.rows = s.rows;
    }
    // kAspectOfWindow (-1) selects the window's width-to-height ratio, read once at setup.
    g.cell_aspect = s.cellAspect == kAspectOfWindow ? windowWidth / windowHeight : s.cellAspect;
    g.region_left = s.regionLeft;
    g.region_bottom = s.regionBottom;
    g.region_right = s.regionRight;
    g.region_top = s.regionTop;
    g.anchor_x = s.anchorX;
    g.anchor_y = s.anchorY;
    g.pannable = s.pannable;
    g.zoomable = s.zoomable;
    // widthFit can only switch width fitting on. With 0, fit_mode and auto_fit keep the values
    // resetScene gave them.
    if (s.widthFit) {
        g.fit_mode = 1;
        g.auto_fit = 0;
    }
    g.texture = textureOf(s.texture);
    // Unless the row keeps the defaults, all four corners get the same colour and alpha.
    if (!s.defaultColours) {
        for (int corner = 0; corner < 4; ++corner) {
            for (int c = 0; c < 4; ++c) g.corner_colour[corner][c] = s.colour[c];
            g.corner_alpha[corner] = s.alpha;
        }
    }
    register_gridselectcolorsub(gridIds, g, 1);
}

// Assigns an object's values from its row and reserves its pick ids.
void setUpObject(SceneObject which) {
    const ObjectSpec& s = objectTable[which];
    const ShapeSpec& shape = *s.shape;
    object& o = *sceneObjects[which];
    snprintf(o.name, sizeof o.name, "%s", s.name);
    o.object_id = s.objectId;
    o.grid = sceneGrids[s.grid];

    shape_vertex* vertices = objectVertices[which];
    // pointCount must not exceed kMaxShapePoints (9), the row size of objectVertices.
    for (int i = 0; i < shape.pointCount; ++i) {
        const ShapePoint& p = shape.points[i];
        // Zeroing first means fields not copied from the point start at zero on every pass.
        vertices[i] = shape_vertex{};
        vertices[i].x = p.x;
        vertices[i].y = p.y;
        vertices[i].alpha = p.alpha;
        vertices[i].r = p.r;
        vertices[i].g = p.g;
        vertices[i].b = p.b;
        vertices[i].a = p.a;
        vertices[i].shade = p.shade;
    }
    o.vertices = vertices;
    o.vertex_count = static_cast<uint32_t>(shape.pointCount);
    // The index arrays are pointed at inside the constant shape table rather than copied.
    o.fill_indices = shape.fillIndices;
    o.fill_count = shape.fillCount;
    o.border_indices = shape.borderIndices;
    o.border_count = shape.borderCount;
    o.fill_primitive = static_cast<int32_t>(shape.fillPrimitive);
    o.border_primitive = static_cast<int32_t>(shape.borderPrimitive);
    o.texture = textureOf(s.texture);

    // A cell list takes precedence. The pattern fields are read only when cells is null.
    if (s.cells) {
        o.cells = s.cells;
        o.cell_count = s.cellCount;
    } else {
        o.instance_columns = s.patternColumns;
        o.instance_rows = s.patternRows;
        o.first_column = s.firstColumn;
        o.first_row = s.firstRow;
        o.column_stride = s.columnStride;
        o.row_stride = s.rowStride;
    }

    if (which == kObjectPillarSlider) {
        o.track_pixels = 1;
        o.extent_left = kSliderExtentLeft;
        o.extent_right = kSliderExtentRight;
    }
    if (which == kObjectOctagon || which == kObjectDiamond) {
        // The pattern's size follows the puzzle (diamonds w x h, octagons one
        // less each way); rebuild_game_grid keeps it current.
        const int less = which == kObjectOctagon ? 1 : 0;
        // For a 5x5 puzzle, diamonds get 5x5 instances and octagons 4x4.
        o.instance_columns = currentGame->width - less;
        o.instance_rows = currentGame->height - less;
        o.text_kind = kBoardTextKind;
        o.text_max_length = kBoardTextMaxLength;
        // This points at boardNumberFont's wanted table, which buildScene's font loop fills only
        // after the objects are set up. Until then it holds resetScene's zeroes.
        o.allowed_chars = boardNumberFont.wanted;
        o.entries = which == kObjectOctagon ? currentGame->octagonEntries : currentGame->diamondEntries;
    }

    // Board rows draw ids from 1101-2100; every other row draws from 101-1100.
    select_allocator& ids = s.block == kBlockBoard ? boardShapeIds : interfaceObjectIds;
    register_objectselectcolorsub(ids, o, static_cast<uint32_t>(s.pickCount));
}

void setUpFont(SceneFont which) {
    const FontSpec& s = fontTable[which];
    font& f = *sceneFonts[which];
    // A null path keeps the record's default path. snprintf cuts a longer path to fit f.path.
    if (s.path) snprintf(f.path, sizeof f.path, "%s", s.path);
    f.relative_size = s.relativeSize;
    f.size_grid = sceneGrids[s.sizeGrid];
    if (s.wantedText)
        for (const char* c = s.wantedText; *c; ++c) f.wanted[static_cast<unsigned char>(*c)] = 1;
    for (int i = 0; i < s.rangeCount; ++i)
        for (int code = s.ranges[i].first; code <= s.ranges[i].last; ++code) f.wanted[code] = 1;
    // The glyphs are built by the first frame that draws the font, at the
    // size the laid-out window gives it: building them is the costly part
    // of start-up, and before the layout every size is wrong.
}

void setUpTextStyle(SceneTextStyle which) {
    const TextStyleSpec& s = textStyleTable[which];
    textbox& t = *sceneTextStyles[which];
    t.align_x = s.alignX;
    t.align_y = s.alignY;
    t.texture = textureOf(s.texture);
    // Colours are taken per corner, but all four corners share cornerAlpha.
    for (int corner = 0; corner < 4; ++corner) {
        for (int c = 0; c < 4; ++c) t.corner_colour[corner][c] = s.cornerColour[corner][c];
        t.corner_alpha[corner] = s.cornerAlpha;
    }
}

}  // namespace

// Records return to their defaults and texture slots to 0. The pick tables are then cleared and
// the three allocators restart at their blocks, so the next build hands out ids from 1, 101 and
// 1101 again.
void resetScene() {
    for (gridinitiate* g : sceneGrids) *g = gridinitiate{};
    for (object* o : sceneObjects) *o = object{};
    for (font* f : sceneFonts) *f = font{};
    for (textbox* t : sceneTextStyles) *t = textbox{};
    for (uint32_t& t : sceneTextures) t = 0;
    clear_pick_tables();
    init_select_allocator(gridIds, gridIdBlock.first, gridIdBlock.last);
    init_select_allocator(interfaceObjectIds, interfaceIdBlock.first, interfaceIdBlock.last);
    init_select_allocator(boardShapeIds, boardIdBlock.first, boardIdBlock.last);
    gameGridLayout = game_grid_layout{};
}

// Must follow resetScene. The credit and logo grids are set up here first, so they take the first
// grid ids in list order.
void buildLogoGrids() {
    loadSceneTexture(kTextureLogoHorizontal);
    setUpGrid(kGridCredit);
    rebuild_grid(creditgrid);
    setUpGrid(kGridLogo);
    rebuild_grid(logogrid);
}

void buildScene() {
    // Starts past the logo texture, which buildLogoGrids has already loaded.
    for (int t = kTextureLogoHorizontal + 1; t < kSceneTextureCount; ++t)
        loadSceneTexture(static_cast<SceneTexture>(t));

    // Starts at kGridSave because buildLogoGrids has already set up the credit and logo grids.
    for (int g = kGridSave; g < kSceneGridCount; ++g) {
        if (g == kGridHelp) {
            helpLeftColumn = helpLeftColumnDefault;
            helpTopRow = helpTopRowDefault;
        }
        if (g == kGridGame) currentGame->gameGrid = &grid1;
        setUpGrid(static_cast<SceneGrid>(g));
        // Of the grids set up here, only the background is rebuilt at once.
        if (g == kGridBackground) rebuild_grid(background);
    }

    for (int o = 0; o < kSceneObjectCount; ++o) setUpObject(static_cast<SceneObject>(o));
    // The board's grids are linked to the current game once the objects are set up.
    currentGame->octagonGrid = &octagon;
    currentGame->diamondGrid = &diamond;

    for (int f = 0; f < kSceneFontCount; ++f) setUpFont(static_cast<SceneFont>(f));
    // The tick over a solved level grows with the board.
    gameGridLayout.board_scaled_font = &levelTickFont;

    // Text styles come last, after every texture their rows may name has been loaded.
    for (int t = 0; t < kSceneTextStyleCount; ++t) setUpTextStyle(static_cast<SceneTextStyle>(t));
}
