// The named records of the scene (ten grids, twenty-three objects,
// seventeen fonts, nineteen text styles), the textures they use and the
// three pick-id blocks. Every pass of the restart loop resets them and
// builds them again in a new GL context.
#pragma once

#include <cstdint>

#include "render/grid.h"
#include "render/pick.h"
#include "render/text.h"
#include "scene/scene_data.h"

// Grids, in the order of setup (they hold pick ids 1 to 10 in this order).
extern gridinitiate creditgrid, logogrid, savegrid, campgrid, campinfogrid, optionpillar,
    optionbar, helpgrid, background, grid1;

// Objects, in the order of setup.
extern object vtname, helpclose, saveclose, campclose, savebar, campbar, camptab, campbutton,
    campinfobutton, campinfo1x1, savebutton, pillarwindow, pillarslider, pillarquickswitch,
    pillarcampaignswitch, pillarswitch4x1, pillaropen, pillarincdec, optionbar1x1, octagon,
    diamond, helpoct, helpdia;

// Fonts, in the order of setup.
extern font pillarTitleFont, levelTickFont, pillarCheckFont, pillarIconFont, pillarMarkFont,
    pillarArrowFont, barCheckFont, barIconFont, helpFont, saveTextFont, saveSymbolFont,
    boardHiddenFont, boardNumberFont, pillarTextFont, infoGlyphFont, infoTextFont, campTextFont,
    boardNoteFont;  // the candidate notes in the board's cells

// Text styles.
extern textbox levelTickStyle, infoTextStyle, previewTextStyle, campListStyle, saveTextStyle,
    pillarStatusStyle, pillarRedTextStyle, pillarCyanTextStyle, pillarTitleStyle,
    pillarArrowStyle, pillarTextStyle, barTextStyle, helpTextStyle, helpHeadingStyle,
    helpWideTextStyle, stainTextStyle, givenTextStyle, octagonTextStyle, diamondTextStyle;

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
