// Screenshots: "screenshots/vantile01.bmp" to "...07.bmp" in rotation.
#pragma once

// Saves the window's pixels as the next numbered BMP file in "screenshots"
// (created when missing), reports the outcome in the message line and
// moves on to the next number, from 7 back to 1.
void takeScreenshot();
