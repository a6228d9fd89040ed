// One frame of the game: draw, present, process window events.
#pragma once

void renderFrame();
