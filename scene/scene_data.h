// The fixed scene of the game as plain data: the textures, the ten grids,
// the twenty-three objects with their shapes and cells, the seventeen fonts
// and the nineteen text styles, each table in the order scene setup walks
// it. Nothing here touches GL; scene.cpp turns the rows into records.
#pragma once

#include <cstdint>

#include "render/grid.h"  // lattice_cell (no GL in it)

// ---- Layout constants shared with the frame and the options column -------

// The board lattice: a diamond is 2 x board_margin wide, neighbouring
// diamonds sit 2 x board_spacing apart and an octagon fills the gap.
constexpr int board_margin = 3;
constexpr int board_spacing = 4;
constexpr int pillarColumn = 1;
constexpr int pillarTopRow = 37;
constexpr int columnStep[4] = {4, 7, 10, 13};
// Text columns halfway between neighbouring value columns.
constexpr int columnMidpoint[3] = {(columnStep[0] + columnStep[1] + 1) / 2,
                                   (columnStep[1] + columnStep[2] + 1) / 2,
                                   (columnStep[2] + columnStep[3] + 1) / 2};
static_assert(columnMidpoint[0] == 6 && columnMidpoint[1] == 9 && columnMidpoint[2] == 12,
              "options column text columns");
// Offsets of the two switch columns; pillarColumn is added to them.
constexpr int switchColumn[2] = {5, 10};
constexpr int helpLeftColumnDefault = 2;
constexpr int helpTopRowDefault = 75;

// Columns (or rows) of the game grid for a board side of `diamonds`.
constexpr int gameGridLines(int diamonds) {
    return ((diamonds - 1) * board_spacing + board_margin) * 2 + 3;
}
static_assert(gameGridLines(4) == 33 && gameGridLines(12) == 97, "board lattice size");

// ---- Textures --------------------------------------------------------------

enum SceneTexture {
    kTextureNone = -1,
    kTextureLogoHorizontal,
    kTextureGoldGrain,
    kTextureSilver,
    kTextureFontGold,
    kTextureSwitch,
    kTextureSaveBackground,
    kTextureInfo,
    kTextureGears,
    kSceneTextureCount
};

enum TextureFilter { kFilterNearest, kFilterLinear, kFilterTrilinear };

struct TextureSpec {
    const char* path;
    int hasAlpha;          // 1: RGBA, 0: RGB
    TextureFilter minFilter;
    TextureFilter magFilter;
    int mipmaps;
};

extern const TextureSpec textureTable[kSceneTextureCount];

// ---- Grids -----------------------------------------------------------------

// The ten grids, in the order of setup (they hold pick ids 1 to 10 in this
// order): the record's name and its index in gridTable. The enum, the
// records, their declarations and sceneGrids all come from this one list;
// gridTable's rows are checked against it by name.
#define VANTILE_SCENE_GRIDS(X)          \
    X(creditgrid, kGridCredit)          \
    X(logogrid, kGridLogo)              \
    X(savegrid, kGridSave)              \
    X(campgrid, kGridCamp)              \
    X(campinfogrid, kGridCampInfo)      \
    X(optionpillar, kGridOptionPillar)  \
    X(optionbar, kGridOptionBar)        \
    X(helpgrid, kGridHelp)              \
    X(background, kGridBackground)      \
    X(grid1, kGridGame)

#define VANTILE_ENUMERATOR(record, index) index,
enum SceneGrid { VANTILE_SCENE_GRIDS(VANTILE_ENUMERATOR) kSceneGridCount };

constexpr float kAspectOfWindow = -1.0f;  // cell_aspect = windowWidth / windowHeight at setup
constexpr float kSizeOfPuzzle = -1.0f;    // columns / rows follow the current puzzle

struct GridSpec {
    const char* name;
    float columns, rows;
    float cellAspect;
    float regionLeft, regionBottom, regionRight, regionTop;
    float anchorX, anchorY;
    int pannable, zoomable;
    int widthFit;          // 1: fit_mode 1 with auto_fit 0; 0: auto fit
    SceneTexture texture;
    int defaultColours;    // 1: corner colours and alpha keep the record's defaults
    float colour[4];
    float alpha;
};

extern const GridSpec gridTable[kSceneGridCount];

// ---- Objects ---------------------------------------------------------------

// The twenty-three objects, in the order of setup (the pick ids follow it):
// the record's name and its index in objectTable. The enum, the records,
// their declarations and sceneObjects all come from this one list;
// objectTable's rows are checked against it by name.
#define VANTILE_SCENE_OBJECTS(X)                            \
    X(vtname, kObjectVtName)                                \
    X(helpclose, kObjectHelpClose)                          \
    X(saveclose, kObjectSaveClose)                          \
    X(campclose, kObjectCampClose)                          \
    X(savebar, kObjectSaveBar)                              \
    X(campbar, kObjectCampBar)                              \
    X(camptab, kObjectCampTab)                              \
    X(campbutton, kObjectCampButton)                        \
    X(campinfobutton, kObjectCampInfoButton)                \
    X(campinfo1x1, kObjectCampInfo1x1)                      \
    X(savebutton, kObjectSaveButton)                        \
    X(pillarwindow, kObjectPillarWindow)                    \
    X(pillarslider, kObjectPillarSlider)                    \
    X(pillarquickswitch, kObjectPillarQuickSwitch)          \
    X(pillarcampaignswitch, kObjectPillarCampaignSwitch)    \
    X(pillarswitch4x1, kObjectPillarSwitch4x1)              \
    X(pillaropen, kObjectPillarOpen)                        \
    X(pillarincdec, kObjectPillarIncDec)                    \
    X(optionbar1x1, kObjectOptionBar1x1)                    \
    X(octagon, kObjectOctagon)                              \
    X(diamond, kObjectDiamond)                              \
    X(helpoct, kObjectHelpOct)                              \
    X(helpdia, kObjectHelpDia)

enum SceneObject { VANTILE_SCENE_OBJECTS(VANTILE_ENUMERATOR) kSceneObjectCount };

// The object_id of each object: what the interface's switches, tooltips and
// panels act on. The board's shapes and the help's samples have none.
enum ObjectId : int32_t {
    kIdNone = -1,
    kIdPillarIncDec = 0,
    kIdPillarSwitch4x1 = 1,
    kIdPillarSlider = 2,
    kIdPillarWindow = 3,
    kIdPillarQuickSwitch = 5,
    kIdVtName = 6,
    kIdHelpClose = 7,
    kIdOptionBar1x1 = 8,
    kIdPillarCampaignSwitch = 9,
    kIdSaveBar = 10,
    kIdSaveButton = 11,
    kIdSaveClose = 12,
    kIdPillarOpen = 13,
    kIdCampClose = 14,
    kIdCampTab = 15,
    kIdCampButton = 16,
    kIdCampBar = 17,
    kIdCampInfoButton = 18,
    kIdCampInfo1x1 = 19,
};

constexpr unsigned kPrimitiveLines = 0x0001;      // GL_LINES
constexpr unsigned kPrimitiveLineLoop = 0x0002;   // GL_LINE_LOOP
constexpr unsigned kPrimitiveTriangleFan = 0x0006;  // GL_TRIANGLE_FAN

// One corner of a shape: position in lattice units, colour, the alpha
// factor and the shade.
struct ShapePoint {
    float x, y;
    float r, g, b, a;
    float alpha;
    float shade;
};

constexpr int kMaxShapePoints = 9;
constexpr int kMaxShapeIndices = 10;

struct ShapeSpec {
    int pointCount;
    ShapePoint points[kMaxShapePoints];
    int fillCount;
    uint32_t fillIndices[kMaxShapeIndices];
    int borderCount;
    uint32_t borderIndices[kMaxShapeIndices];
    unsigned fillPrimitive;
    unsigned borderPrimitive;
};

using LatticeCell = lattice_cell;

enum PickBlock { kBlockInterface, kBlockBoard };

struct ObjectSpec {
    const char* name;
    ObjectId objectId;
    SceneGrid grid;
    const ShapeSpec* shape;
    SceneTexture texture;
    const LatticeCell* cells;  // null: the rectangular pattern below
    int cellCount;
    int patternColumns, patternRows;
    int firstColumn, firstRow;
    int columnStride, rowStride;
    int pickCount;
    PickBlock block;
};

extern const ObjectSpec objectTable[kSceneObjectCount];

// The 60 element cells of "pillarincdec"; its list has room for 70.
constexpr int kIncDecCellCount = 60;
constexpr int kIncDecCellCapacity = 70;
extern const LatticeCell incDecCells[kIncDecCellCapacity];

// Pixel tracking of "pillarslider" (lattice columns from column 0).
constexpr float kSliderExtentLeft = 2.35f;
constexpr float kSliderExtentRight = 13.65f;
// The board objects' editable text binding.
constexpr int kBoardTextKind = 2;
constexpr int kBoardTextMaxLength = 9;

// Whether two names are the same text; the tables check their rows' names
// against the lists above with it.
constexpr bool sameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// ---- Pick-id blocks --------------------------------------------------------

struct PickBlockSpec {
    uint32_t first, last, count;
};
constexpr PickBlockSpec gridIdBlock = {1, 100, 100};
constexpr PickBlockSpec interfaceIdBlock = {101, 1100, 1000};
constexpr PickBlockSpec boardIdBlock = {1101, 2100, 1000};

// ---- Fonts -----------------------------------------------------------------

// The eighteen fonts, in the order of setup: the record's name and its
// index in fontTable. The enum, the records, their declarations and
// sceneFonts all come from this one list.
#define VANTILE_SCENE_FONTS(X)            \
    X(pillarTitleFont, kFontPillarTitle)  \
    X(levelTickFont, kFontLevelTick)      \
    X(pillarCheckFont, kFontPillarCheck)  \
    X(pillarIconFont, kFontPillarIcon)    \
    X(pillarMarkFont, kFontPillarMark)    \
    X(pillarArrowFont, kFontPillarArrow)  \
    X(barCheckFont, kFontBarCheck)        \
    X(barIconFont, kFontBarIcon)          \
    X(helpFont, kFontHelp)                \
    X(saveTextFont, kFontSaveText)        \
    X(saveSymbolFont, kFontSaveSymbol)    \
    X(boardHiddenFont, kFontBoardHidden)  \
    X(boardNumberFont, kFontBoardNumber)  \
    X(pillarTextFont, kFontPillarText)    \
    X(infoGlyphFont, kFontInfoGlyph)      \
    X(infoTextFont, kFontInfoText)        \
    X(campTextFont, kFontCampText)        \
    X(boardNoteFont, kFontBoardNote)  /* the candidate notes in the board's cells */

enum SceneFont { VANTILE_SCENE_FONTS(VANTILE_ENUMERATOR) kSceneFontCount };

struct CodeRange {
    int first, last;
};
constexpr int kMaxCodeRanges = 12;

struct FontSpec {
    const char* name;       // the record's name
    const char* path;       // null: the record's default path
    float relativeSize;
    SceneGrid sizeGrid;
    const char* wantedText;  // every character of this text is wanted (may be null)
    int rangeCount;
    CodeRange ranges[kMaxCodeRanges];
};

extern const FontSpec fontTable[kSceneFontCount];

// ---- Text styles -----------------------------------------------------------

// The nineteen text styles, in the order of setup: the record's name and
// its index in textStyleTable. The enum, the records, their declarations
// and sceneTextStyles all come from this one list.
#define VANTILE_SCENE_TEXT_STYLES(X)              \
    X(levelTickStyle, kStyleLevelTick)            \
    X(infoTextStyle, kStyleInfoText)              \
    X(previewTextStyle, kStylePreviewText)        \
    X(campListStyle, kStyleCampList)              \
    X(saveTextStyle, kStyleSaveText)              \
    X(pillarStatusStyle, kStylePillarStatus)      \
    X(pillarRedTextStyle, kStylePillarRedText)    \
    X(pillarCyanTextStyle, kStylePillarCyanText)  \
    X(pillarTitleStyle, kStylePillarTitle)        \
    X(pillarArrowStyle, kStylePillarArrow)        \
    X(pillarTextStyle, kStylePillarText)          \
    X(barTextStyle, kStyleBarText)                \
    X(helpTextStyle, kStyleHelpText)              \
    X(helpHeadingStyle, kStyleHelpHeading)        \
    X(helpWideTextStyle, kStyleHelpWideText)      \
    X(stainTextStyle, kStyleStainText)            \
    X(givenTextStyle, kStyleGivenText)            \
    X(octagonTextStyle, kStyleOctagonText)        \
    X(diamondTextStyle, kStyleDiamondText)

enum SceneTextStyle { VANTILE_SCENE_TEXT_STYLES(VANTILE_ENUMERATOR) kSceneTextStyleCount };
#undef VANTILE_ENUMERATOR

struct TextStyleSpec {
    const char* name;  // the record's name
    float alignX, alignY;
    SceneTexture texture;
    float cornerColour[4][4];
    float cornerAlpha;
};

extern const TextStyleSpec textStyleTable[kSceneTextStyleCount];

// The title drawn at the top of the options column.
constexpr const char* kGameTitle = "Vantile";
