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

void saveButton(int32_t element) {
    ui.panActive = 0;
    if (ui.selectedSlot < 1 || ui.selectedSlot > kSlotCount) {
        setMessage("%s", "select save slot first!");
        return;
    }
    switch (element) {
    case 0: loadSlot(*currentGame, ui.selectedSlot); break;
    case 1: deleteSlot(*currentGame, ui.selectedSlot); break;
    case 2: saveSlot(*currentGame, ui.selectedSlot); break;
    default: break;
    }
}

void leaveCampaign() {
    ui.optionsColumnOpen = 1;
    ui.campaignPanelOpen = 0;
    ui.campaignMode = 0;
    campaignPlay.levelActive = 0;
    // The board takes the room the information panel gives back.
    ui.layoutDirty = 1;
}

// Best times are the player's record of many hours: one stray click must
// not wipe them.
void resetOnSecondClick() {
    const double now = uiNow();
    const double asked = ui.resetAskedAt;
    if (asked >= 0.0 && now >= asked && now - asked <= kResetConfirmSeconds) {
        ui.resetAskedAt = -1.0;
        resetProfile();
        writeProfile(*currentGame);
        if (currentGame->message[0] == '\0') setMessage("%s", kResetDoneText);
        return;
    }
    ui.resetAskedAt = now;
    setMessage("%s", kResetAskText);
}

void campButton(int32_t element) {
    ui.panActive = 0;
    switch (element) {
    case 0: leaveCampaign(); break;
    case 1: resetOnSecondClick(); break;
    case 2:
        if (levelExists(ui.campaignTab, ui.campaignLevel))
            startLevel(*currentGame, ui.campaignTab, ui.campaignLevel);
        ui.campaignPanelOpen = 0;
        break;
    default: break;
    }
}

// The previous or next level of the one being played, when there is one.
void stepLevel(int step) {
    const int tab = campaignPlay.playedTab;
    const int target = campaignPlay.playedLevel + step;
    ui.campaignTab = tab;
    ui.campaignLevel = campaignPlay.playedLevel;
    if (target < 0 || target >= kLevelsPerTab || !levelExists(tab, target)) return;
    ui.campaignLevel = target;
    startLevel(*currentGame, tab, target);
}

void campInfoArrow(int32_t element) {
    ui.panActive = 0;
    switch (element) {
    case 0: stepLevel(-1); break;
    case 1: stepLevel(+1); break;
    case 2: deleteRedNumbers(*currentGame); break;
    default: break;
    }
}

void campInfoButton(int32_t element) {
    ui.panActive = 0;
    switch (element) {
    case 0: ui.campaignPanelOpen = ui.campaignPanelOpen ? 0 : 1; break;
    case 1: recordLevelComplete(*currentGame, currentGame->campaignPlay); break;
    case 2:
        clearEntries(*currentGame);
        clearNotes(currentGame->boardNotes, *currentGame);
        currentGame->startTime = static_cast<float>(uiNow());
        break;
    default: break;
    }
}

void enterCampaign() {
    ui.campaignPanelOpen = 1;
    ui.campaignMode = 1;
    ui.optionsColumnOpen = 0;
    ui.layoutDirty = 1;
    if (levelExists(ui.campaignTab, ui.campaignLevel)) startLevel(*currentGame, ui.campaignTab, ui.campaignLevel);
    readProfile(*currentGame);
}

// The controls whose work panelAction used to do in place.
void selectSlotLine(int32_t element) {
    if (element >= 0 && element < kSlotCount) ui.selectedSlot = kSlotCount - element;
}
void closeSavePanel() {
    ui.savePanelOpen = ui.savePanelOpen ? 0 : 1;
    ui.selectedSlot = 0;
    ui.panActive = 0;
}
void closeCampaignPanel() {
    ui.campaignPanelOpen = 0;
    ui.panActive = 0;
}
void chooseTab(int32_t element) {
    if (element >= 0 && element < kCampaignTabs) {
        ui.campaignTab = element;
        ui.campaignLevel = 0;
    }
}
void chooseLevel(int32_t element) {
    if (levelExists(ui.campaignTab, element)) ui.campaignLevel = element;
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

void forgetResetQuestion() { ui.resetAskedAt = -1.0; }

int panelAction(int32_t objectId, int32_t element) {
    if (!panelObject(objectId)) return 0;
    if (const ControlRow* row = findControl(objectId, element)) row->action.run(element);
    return 1;
}
