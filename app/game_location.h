// Start-up: the data folder becomes the working folder, wherever the game
// was started from, and the player's folder is chosen (game_folders.h).
#pragma once

// The shaders, textures, fonts and levels are then read relative to the
// working folder; the saves, profile and screenshots go to the player's
// folder. Leaves the working folder alone when the executable's own path
// cannot be read.
void enterGameFolders();
