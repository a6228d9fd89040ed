// The actions the control table names, one per control (or run of like
// controls). Those of the options column, the option bar, the title and the
// help page are in actions.cpp; those of the save panel, the campaign
// switch and the campaign's panels in panel_actions.cpp. An action that
// takes an element is told which one was pressed. Each is handed the game
// and the interface record it acts on.
#pragma once

#include <cstdint>

struct Game;
struct GLFWwindow;
struct UiState;

namespace controls {

// The window of the press being handled (closing and minimising act on it).
extern GLFWwindow* actionWindow;

// "pillarincdec"
void widthDown(Game&, UiState&);
void widthUp(Game&, UiState&);
void heightDown(Game&, UiState&);
void heightUp(Game&, UiState&);
void numMinDown(Game&, UiState&);
void numMinUp(Game&, UiState&);
void numCountDown(Game&, UiState&);
void numCountUp(Game&, UiState&);
void typePrevious(Game&, UiState&);
void typeNext(Game&, UiState&);
void removeClue(Game&, UiState&);
void addClue(Game&, UiState&);
void restartPuzzle(Game&, UiState&);
void closeGame(Game&, UiState&);
void minimise(Game&, UiState&);
void switchScreenMode(Game&, UiState&);
void toggleHiddenNumbers(Game&, UiState&);
void toggleHelp(Game&, UiState&);
void toggleSavePanel(Game&, UiState&);
void toggleAdvancedOptions(Game&, UiState&);
void sumLowDown(Game&, UiState&);
void sumLowUp(Game&, UiState&);
void sumHighDown(Game&, UiState&);
void sumHighUp(Game&, UiState&);
void presetPrevious(Game&, UiState&);
void presetNext(Game&, UiState&);
void remainderDown(Game&, UiState&);
void remainderUp(Game&, UiState&);
void divisorDown(Game&, UiState&);
void divisorUp(Game&, UiState&);
void comparisonPrevious(Game&, UiState&);
void comparisonNext(Game&, UiState&);
void diamondWeightDown(Game&, UiState&);
void diamondWeightUp(Game&, UiState&);
void octagonWeightDown(Game&, UiState&);
void octagonWeightUp(Game&, UiState&);
template <int rule> void ruleSwitch(Game&, UiState&);
template <int rule> void ruleModePrevious(Game&, UiState&);
template <int rule> void ruleModeNext(Game&, UiState&);
template <int rule> void ruleCountDown(Game&, UiState&);
template <int rule> void ruleCountUp(Game&, UiState&);
void resetForRetry(Game&, UiState&);
void deleteRedNumbers(Game&, UiState&);

// "pillarswitch4x1", "optionbar1x1", "pillaropen" (by element)
void switchAction(Game&, UiState&, int element);
void optionBarAction(Game&, UiState&, int element);
void pillarOpenAction(Game&, UiState&, int element);

// The single controls of the column and the help page.
void pressSlider(Game&, UiState&);
void randomPuzzle(Game&, UiState&);
void toggleCredits(Game&, UiState&);
void helpCloseAction(Game&, UiState&);
void stopSearch(Game&, UiState&);

// The save panel, the campaign switch and the campaign's two panels.
void enterCampaign(Game&, UiState&);
void selectSlotLine(Game&, UiState&, int32_t element);
void saveButton(Game&, UiState&, int32_t element);
void closeSavePanel(Game&, UiState&);
void closeCampaignPanel(Game&, UiState&);
void chooseTab(Game&, UiState&, int32_t element);
void chooseLevel(Game&, UiState&, int32_t element);
void campButton(Game&, UiState&, int32_t element);
void campInfoButton(Game&, UiState&, int32_t element);
void campInfoArrow(Game&, UiState&, int32_t element);

}  // namespace controls
