// The actions of the save panel, the campaign panels, the campaign switch
// of the options column and the close buttons of the panels.
#pragma once

#include <cstdint>

struct Game;
struct UiState;

// Runs the control table's action of element `element` of the object with
// `objectId` when the object is one of the save panel's, the campaign
// panels' or the campaign switch: returns 1 for these (an element without a
// control does nothing), 0 for any other object.
int panelAction(Game& game, UiState& uiState, int32_t objectId, int32_t element);

// The campaign's "reset" erases every best time only at a second click
// within this many seconds of the first; the first one asks in the message
// line, and a click anywhere else takes the question back.
constexpr double kResetConfirmSeconds = 4.0;
constexpr const char* kResetAskText = "click reset again within 4 s to erase best times";
constexpr const char* kResetDoneText = "all best times erased";
// Forgets a pending "reset" question; the dispatcher calls it for every
// click on anything but "reset".
void forgetResetQuestion(UiState& uiState);
