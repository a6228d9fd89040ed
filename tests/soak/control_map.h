// Where the game's controls are on screen, so that part of the soak's
// clicks land on buttons, slot lines and board cells instead of empty
// panel backgrounds. Worked out like the game does it: the same scene
// built and laid out in a hidden window of the game's size.
#pragma once

#include <string>
#include <vector>

struct object;

struct ControlPoint {
    int x = 0, y = 0;  // window pixels from the top-left
    const object* control = nullptr;
    int element = 0;
    bool closesGame = false;
};

// The centre of every element of every clickable object, laid out for a
// window of width x height. Needs the game's data folders in the working
// folder and a display in DISPLAY. Empty, with `problem` set, on failure.
std::vector<ControlPoint> mapControls(int width, int height, std::string& problem);

// Closes the hidden window and the display connection of the map.
void closeControlMap();

// The point of one element, or null when the map has none.
const ControlPoint* findControl(const std::vector<ControlPoint>& map, const object& control,
                                int element);
