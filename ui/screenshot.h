// Screenshots: "screenshots/vantile01.bmp" to "...07.bmp" in rotation.
#pragma once

struct Game;
struct UiState;

// Saves the window's pixels as the next numbered BMP file in "screenshots"
// of the player's folder (created when missing; game_folders.h), reports the
// outcome in `game`'s message line and moves ui.screenshotNumber on to the
// next number, from 7 back to 1.
void takeScreenshot(UiState& ui, Game& game);
