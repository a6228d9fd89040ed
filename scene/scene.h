// The named records of the scene (ten grids, twenty-three objects,
// eighteen fonts, nineteen text styles), the textures they use and the
// three pick-id blocks. Every pass of the restart loop resets them and
// builds them again in a new GL context.
#pragma once

#include <cstdint>

#include "render/grid.h"
#include "render/pick.h"
#include "render/text.h"
#include "scene/scene_data.h"

// The records themselves, one per row of the lists in scene_data.h.
#define VANTILE_DECLARE_GRID(record, index) extern gridinitiate record;
#define VANTILE_DECLARE_OBJECT(record, index) extern object record;
#define VANTILE_DECLARE_FONT(record, index) extern font record;
#define VANTILE_DECLARE_TEXT_STYLE(record, index) extern textbox record;
VANTILE_SCENE_GRIDS(VANTILE_DECLARE_GRID)
VANTILE_SCENE_OBJECTS(VANTILE_DECLARE_OBJECT)
VANTILE_SCENE_FONTS(VANTILE_DECLARE_FONT)
VANTILE_SCENE_TEXT_STYLES(VANTILE_DECLARE_TEXT_STYLE)
#undef VANTILE_DECLARE_GRID
#undef VANTILE_DECLARE_OBJECT
#undef VANTILE_DECLARE_FONT
#undef VANTILE_DECLARE_TEXT_STYLE

// The same records by table index (scene_data.h), in the order of setup.
extern gridinitiate* const sceneGrids[kSceneGridCount];
extern object* const sceneObjects[kSceneObjectCount];
extern font* const sceneFonts[kSceneFontCount];
extern textbox* const sceneTextStyles[kSceneTextStyleCount];

// Texture names of the current window, 0 until loaded.
extern uint32_t sceneTextures[kSceneTextureCount];

// The pick-id blocks: grids 1-100, interface objects 101-1100, board shapes
// 1101-2100.
extern select_allocator gridIds, interfaceObjectIds, boardShapeIds;

// Text origin of the help page, assigned with "helpgrid".
extern int helpLeftColumn;
extern int helpTopRow;

// Every scene record back to its defaults, fresh pick-id blocks and empty
// pick tables. Touches neither the game state nor the interface state.
void resetScene();
// Loads the logo and builds "creditgrid" and "logogrid" for the splash.
void buildLogoGrids();
// Loads the other textures and sets up the other grids, every object, font
// and text style, and links the board records to the current game.
void buildScene();
