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

enum SceneGrid {
    kGridCredit,
    kGridLogo,
    kGridSave,
    kGridCamp,
    kGridCampInfo,
    kGridOptionPillar,
    kGridOptionBar,
    kGridHelp,
    kGridBackground,
    kGridGame,
    kSceneGridCount
};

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

enum SceneObject {
    kObjectVtName,
    kObjectHelpClose,
    kObjectSaveClose,
    kObjectCampClose,
    kObjectSaveBar,
    kObjectCampBar,
    kObjectCampTab,
    kObjectCampButton,
    kObjectCampInfoButton,
    kObjectCampInfo1x1,
    kObjectSaveButton,
    kObjectPillarWindow,
    kObjectPillarSlider,
    kObjectPillarQuickSwitch,
    kObjectPillarCampaignSwitch,
    kObjectPillarSwitch4x1,
    kObjectPillarOpen,
    kObjectPillarIncDec,
    kObjectOptionBar1x1,
    kObjectOctagon,
    kObjectDiamond,
    kObjectHelpOct,
    kObjectHelpDia,
    kSceneObjectCount
};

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

// ---- Pick-id blocks --------------------------------------------------------

struct PickBlockSpec {
    uint32_t first, last, count;
};
constexpr PickBlockSpec gridIdBlock = {1, 100, 100};
constexpr PickBlockSpec interfaceIdBlock = {101, 1100, 1000};
constexpr PickBlockSpec boardIdBlock = {1101, 2100, 1000};

// ---- Fonts -----------------------------------------------------------------

enum SceneFont {
    kFontPillarTitle,
    kFontLevelTick,
    kFontPillarCheck,
    kFontPillarIcon,
    kFontPillarMark,
    kFontPillarArrow,
    kFontBarCheck,
    kFontBarIcon,
    kFontHelp,
    kFontSaveText,
    kFontSaveSymbol,
    kFontBoardHidden,
    kFontBoardNumber,
    kFontPillarText,
    kFontInfoGlyph,
    kFontInfoText,
    kFontCampText,
    kFontBoardNote,
    kSceneFontCount
};

struct CodeRange {
    int first, last;
};
constexpr int kMaxCodeRanges = 12;

struct FontSpec {
    const char* path;       // null: the record's default path
    float relativeSize;
    SceneGrid sizeGrid;
    const char* wantedText;  // every character of this text is wanted (may be null)
    int rangeCount;
    CodeRange ranges[kMaxCodeRanges];
};

extern const FontSpec fontTable[kSceneFontCount];

// ---- Text styles -----------------------------------------------------------

enum SceneTextStyle {
    kStyleLevelTick,
    kStyleInfoText,
    kStylePreviewText,
    kStyleCampList,
    kStyleSaveText,
    kStylePillarStatus,
    kStylePillarRedText,
    kStylePillarCyanText,
    kStylePillarTitle,
    kStylePillarArrow,
    kStylePillarText,
    kStyleBarText,
    kStyleHelpText,
    kStyleHelpHeading,
    kStyleHelpWideText,
    kStyleStainText,
    kStyleGivenText,
    kStyleOctagonText,
    kStyleDiamondText,
    kSceneTextStyleCount
};

struct TextStyleSpec {
    float alignX, alignY;
    SceneTexture texture;
    float cornerColour[4][4];
    float cornerAlpha;
};

extern const TextStyleSpec textStyleTable[kSceneTextStyleCount];

// The title drawn at the top of the options column.
constexpr const char* kGameTitle = "Vantile";
