// The actions of the save panel, the campaign panels, the campaign switch
// of the options column and the close buttons of the panels.
#pragma once

#include <cstdint>

// Runs the action of element `element` of the object with `objectId`
// (savebar 10, savebutton 11, saveclose 12, campclose 14, camptab 15,
// campbutton 16, campbar 17, campinfobutton 18, campinfo1x1 19,
// pillarcampaignswitch 9). Returns 1 when the object is one of these, 0
// when the caller must look elsewhere.
int panelAction(int32_t objectId, int32_t element);

// The campaign's "reset" erases every best time only at a second click
// within this many seconds of the first; the first one asks in the message
// line, and a click anywhere else takes the question back.
constexpr double kResetConfirmSeconds = 4.0;
constexpr const char* kResetAskText = "click reset again within 4 s to erase best times";
constexpr const char* kResetDoneText = "all best times erased";
// Forgets a pending "reset" question; the dispatcher calls it for every
// click on anything but "reset".
void forgetResetQuestion();
