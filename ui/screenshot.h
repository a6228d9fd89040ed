// Screenshots: "screenshots/vantile01.bmp" to "...07.bmp" in rotation.
#pragma once

// Saves the window's pixels as the next numbered BMP file in "screenshots"
// of the player's folder (created when missing; game_folders.h), reports the outcome in the message line and
// moves on to the next number, from 7 back to 1.
void takeScreenshot();
