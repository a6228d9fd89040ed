// What the save panel, the two campaign panels and the campaign switch do.
// The campaign runs in three steps: the switch enters it (the options column
// gives way to the information panel and the level list), "play" and the
// arrows load levels, and "exit" (or opening the options column, which the
// dispatcher handles) leaves it and forgets the active level, so that a
// later check records nothing.
#include "ui/panel_actions.h"

#include "engine/gamestate.h"
#include "game/commands.h"
#include "scene/scene_data.h"
#include "engine/settings.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/catalogue.h"
#include "engine/notes.h"
#include "persistence/notes_file.h"
#include "ui/control_actions.h"
#include "ui/controls.h"
#include "ui/ui_state.h"

// The control table names these; see control_actions.h.
namespace controls {

bool levelExists(int tab, int position) {
    const LevelEntry* entry = catalogueEntry(tab, position);
    return entry != nullptr && entry->exists;
}

void saveButton(Game& game, UiState& uiState, int32_t element) {
    uiState.panActive = 0;
    if (uiState.selectedSlot < 1 || uiState.selectedSlot > kSlotCount) {
        setMessage("%s", "select save slot first!");
        return;
    }
    switch (element) {
    case SaveButtonElement::kLoad: loadSlot(game, uiState.selectedSlot); break;
    case SaveButtonElement::kDelete: deleteSlot(game, uiState.selectedSlot); break;
    case SaveButtonElement::kSave: saveSlot(game, uiState.selectedSlot); break;
    default: break;
    }
}

void leaveCampaign(Game&, UiState& uiState) {
    uiState.optionsColumnOpen = 1;
    uiState.campaignPanelOpen = 0;
    uiState.campaignMode = 0;
    campaignPlay().levelActive = 0;
    // The board takes the room the information panel gives back.
    uiState.layoutDirty = 1;
}

// Best times are the player's record of many hours: one stray click must
// not wipe them.
void resetOnSecondClick(Game& game, UiState& uiState) {
    const double now = uiNow();
    const double asked = uiState.resetAskedAt;
    if (asked >= 0.0 && now >= asked && now - asked <= kResetConfirmSeconds) {
        uiState.resetAskedAt = -1.0;
        resetBestTimes(game);
        if (game.message[0] == '\0') setMessage("%s", kResetDoneText);
        return;
    }
    uiState.resetAskedAt = now;
    setMessage("%s", kResetAskText);
}

void campButton(Game& game, UiState& uiState, int32_t element) {
    uiState.panActive = 0;
    switch (element) {
    case CampButtonElement::kExit: leaveCampaign(game, uiState); break;
    case CampButtonElement::kReset: resetOnSecondClick(game, uiState); break;
    case CampButtonElement::kPlay:
        if (levelExists(uiState.campaignTab, uiState.campaignLevel))
            startLevel(game, uiState.campaignTab, uiState.campaignLevel);
        uiState.campaignPanelOpen = 0;
        break;
    default: break;
    }
}

// The previous or next level of the one being played, when there is one.
void stepLevel(Game& game, UiState& uiState, int step) {
    const int tab = campaignPlay().playedTab;
    const int target = campaignPlay().playedLevel + step;
    uiState.campaignTab = tab;
    uiState.campaignLevel = campaignPlay().playedLevel;
    if (target < 0 || target >= kLevelsPerTab || !levelExists(tab, target)) return;
    uiState.campaignLevel = target;
    startLevel(game, tab, target);
}

void campInfoArrow(Game& game, UiState& uiState, int32_t element) {
    uiState.panActive = 0;
    switch (element) {
    case CampInfoArrowElement::kPrevious: stepLevel(game, uiState, -1); break;
    case CampInfoArrowElement::kNext: stepLevel(game, uiState, +1); break;
    case CampInfoArrowElement::kDeleteRed: deleteRedNumbers(game); break;
    default: break;
    }
}

void campInfoButton(Game& game, UiState& uiState, int32_t element) {
    uiState.panActive = 0;
    switch (element) {
    case CampInfoButtonElement::kCampaignList: uiState.campaignPanelOpen = uiState.campaignPanelOpen ? 0 : 1; break;
    case CampInfoButtonElement::kCheck: checkLevel(game); break;
    case CampInfoButtonElement::kRestart: restartLevel(game, uiNow()); break;
    default: break;
    }
}

void enterCampaign(Game& game, UiState& uiState) {
    uiState.campaignPanelOpen = 1;
    uiState.campaignMode = 1;
    uiState.optionsColumnOpen = 0;
    uiState.layoutDirty = 1;
    if (levelExists(uiState.campaignTab, uiState.campaignLevel))
        startLevel(game, uiState.campaignTab, uiState.campaignLevel);
    readBestTimes(game);
}

// The controls whose work panelAction used to do in place.
void selectSlotLine(Game&, UiState& uiState, int32_t element) {
    if (element >= 0 && element < kSlotCount) uiState.selectedSlot = kSlotCount - element;
}
void closeSavePanel(Game&, UiState& uiState) {
    uiState.savePanelOpen = uiState.savePanelOpen ? 0 : 1;
    uiState.selectedSlot = 0;
    uiState.panActive = 0;
}
void closeCampaignPanel(Game&, UiState& uiState) {
    uiState.campaignPanelOpen = 0;
    uiState.panActive = 0;
}
void chooseTab(Game&, UiState& uiState, int32_t element) {
    if (element >= 0 && element < kCampaignTabs) {
        uiState.campaignTab = element;
        uiState.campaignLevel = 0;
    }
}
void chooseLevel(Game&, UiState& uiState, int32_t element) {
    if (levelExists(uiState.campaignTab, element)) uiState.campaignLevel = element;
}

}  // namespace controls

namespace {

static_assert(kSlotCount == SaveLineElement::kCount, "one save line per slot");
static_assert(kCampaignTabs == CampTabElement::kCount && kLevelsPerTab == LevelLineElement::kCount,
              "one tab per group of levels, one line per level");

// The objects of the save panel and the campaign's panels (those on their
// grids), and the switch that opens the campaign.
bool panelObject(int32_t objectId) {
    if (objectId == kIdPillarCampaignSwitch) return true;
    for (const ObjectSpec& spec : objectTable)
        if (objectId != kIdNone && spec.objectId == objectId)
            return spec.grid == kGridSave || spec.grid == kGridCamp || spec.grid == kGridCampInfo;
    return false;
}

}  // namespace

void forgetResetQuestion(UiState& uiState) { uiState.resetAskedAt = -1.0; }

int panelAction(Game& game, UiState& uiState, int32_t objectId, int32_t element) {
    if (!panelObject(objectId)) return 0;
    if (const ControlRow* row = findControl(objectId, element)) row->action.run(game, uiState, element);
    return 1;
}
