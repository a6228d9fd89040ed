// The textures and the ten grids of the scene, in the order of setup.
#include "scene/scene_data.h"

// Each row gives a file path, an alpha flag (1 for each .png file, 0 for each .jpg), the minifying
// and magnifying filters, and whether mipmaps are generated. Rows are reached through kTexture
// indices, as kTextureGears in the check below shows, so their order must match those names.
constexpr TextureSpec textureTable[kSceneTextureCount] = {
    // path                           alpha  min               mag            mipmaps
    {"textures/logohorizontal.png",   1,     kFilterLinear,    kFilterLinear,  0},  // logo
    {"textures/goldgrain.jpg",        0,     kFilterNearest,   kFilterNearest, 0},  // board
    {"textures/silver.jpg",           0,     kFilterNearest,   kFilterLinear,  0},  // silver
    {"textures/fontgold.jpg",         0,     kFilterNearest,   kFilterLinear,  0},  // gold letters
    {"textures/switch.png",           1,     kFilterNearest,   kFilterLinear,  0},  // buttons
    {"textures/savebackground.jpg",   0,     kFilterNearest,   kFilterLinear,  0},  // panels
    {"textures/info.png",             1,     kFilterLinear,    kFilterLinear,  0},  // info panel
    {"textures/gears.png",            1,     kFilterTrilinear, kFilterLinear,  1},  // gears
};
static_assert(sizeof(textureTable) / sizeof(textureTable[0]) == kSceneTextureCount,
              "one row per texture");
// Pins the gears row to generated mipmaps together with the trilinear minifying filter, which
// samples between mipmap levels and so needs them.
static_assert(textureTable[kTextureGears].mipmaps == 1 &&
                  textureTable[kTextureGears].minFilter == kFilterTrilinear,
              "only the gears have mipmaps");

// Short aliases that keep gridTable's columns narrow: grid1 takes P for both its column and row
// counts, and creditgrid and background take A as their aspect.
constexpr float A = kAspectOfWindow;
constexpr float P = kSizeOfPuzzle;

// Each row gives a name, columns, rows, aspect, the left, bottom, right and top edges (all within
// -1 to 1 here), two anchor values, the pan, zoom and wfit flags, a texture, the dflt flag, a
// colour and an alpha. Only grid1 sets dflt and only helpgrid sets wfit.
constexpr GridSpec gridTable[kSceneGridCount] = {
    // name            cols rows  aspect      left   bottom right  top     anchor    pan zoom wfit texture                 dflt colour                alpha
    {"creditgrid",     40,  40,   A,          -1,    -1,    1,     1,      1,  1,    0,  0,   0,   kTextureNone,           0, {0, 0, 0, 0},          1},
    {"logogrid",       2,   2,    3.3583333f, -0.6f, -0.4f, 0.6f,  0.4f,   0,  0,    0,  0,   0,   kTextureLogoHorizontal, 0, {1, 1, 1, 1},          1},
    {"savegrid",       33,  21,   1,          -0.9f, -0.9f, 0.9f,  0.9f,   0,  0,    1,  1,   0,   kTextureSaveBackground, 0, {1, 0.9f, 0.6f, 0.5f}, 1},
    {"campgrid",       33,  21,   1,          -0.5f, -0.9f, 0.85f, 0.9f,   0,  0,    1,  1,   0,   kTextureSaveBackground, 0, {1, 0.9f, 0.6f, 0.5f}, 1},
    {"campinfogrid",   15,  30,   1,          -0.99f,-0.99f,-0.5f, 0.9f,   -1, 0,    1,  1,   0,   kTextureInfo,           0, {0, 0, 0, 0},          1},
    {"optionpillar",   17,  42,   1,          -1,    -1,    0,     1,      -1, 1,    0,  0,   0,   kTextureNone,           0, {0, 0, 0, 1},          0.7f},
    {"optionbar",      5,   2,    1,          -1,    -1,    1,     -0.945f,1,  -1,   0,  0,   0,   kTextureNone,           0, {1, 1, 1, 1},          0.6f},
    {"helpgrid",       80,  80,   1,          -1,    -1,    1,     1,      -1, 1,    1,  1,   1,   kTextureSaveBackground, 0, {1, 0.95f, 0.7f, 0.6f},1},
    {"background",     2,   2,    A,          -1,    -1,    1,     1,      0,  0,    0,  0,   0,   kTextureGoldGrain,      0, {1, 1, 1, 0.8f},       1},
    {"grid1",          P,   P,    1,          -1,    -1,    1,     1,      0,  0,    0,  1,   0,   kTextureGoldGrain,      1, {0, 0, 0, 0},          0},
};
static_assert(sizeof(gridTable) / sizeof(gridTable[0]) == kSceneGridCount, "one row per grid");

// Row i is the grid the list in scene_data.h names at index i.
#define VANTILE_ROW_NAMED(record, index) sameName(gridTable[index].name, #record) &&
// Row order is checked against the grid list in scene_data.h, as for the fonts.
static_assert(VANTILE_SCENE_GRIDS(VANTILE_ROW_NAMED) true, "gridTable rows follow the grid list");
#undef VANTILE_ROW_NAMED
