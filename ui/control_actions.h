// The actions the control table names, one per control (or run of like
// controls). Those of the options column, the option bar, the title and the
// help page are in actions.cpp; those of the save panel, the campaign
// switch and the campaign's panels in panel_actions.cpp. An action that
// takes an element is told which one was pressed.
#pragma once

#include <cstdint>

struct GLFWwindow;

namespace controls {

// The window of the press being handled (closing and minimising act on it).
extern GLFWwindow* actionWindow;

// "pillarincdec"
void widthDown();
void widthUp();
void heightDown();
void heightUp();
void numMinDown();
void numMinUp();
void numCountDown();
void numCountUp();
void typePrevious();
void typeNext();
void removeClue();
void addClue();
void restartPuzzle();
void closeGame();
void minimise();
void switchScreenMode();
void toggleHiddenNumbers();
void toggleHelp();
void toggleSavePanel();
void toggleAdvancedOptions();
void sumLowDown();
void sumLowUp();
void sumHighDown();
void sumHighUp();
void presetPrevious();
void presetNext();
void remainderDown();
void remainderUp();
void divisorDown();
void divisorUp();
void comparisonPrevious();
void comparisonNext();
void diamondWeightDown();
void diamondWeightUp();
void octagonWeightDown();
void octagonWeightUp();
template <int rule> void ruleSwitch();
template <int rule> void ruleModePrevious();
template <int rule> void ruleModeNext();
template <int rule> void ruleCountDown();
template <int rule> void ruleCountUp();
void resetForRetry();
void deleteRedNumbers();

// "pillarswitch4x1", "optionbar1x1", "pillaropen" (by element)
void switchAction(int element);
void optionBarAction(int element);
void pillarOpenAction(int element);

// The single controls of the column and the help page.
void pressSlider();
void randomPuzzle();
void toggleCredits();
void helpCloseAction();
void stopSearch();

// The save panel, the campaign switch and the campaign's two panels.
void enterCampaign();
void selectSlotLine(int32_t element);
void saveButton(int32_t element);
void closeSavePanel();
void closeCampaignPanel();
void chooseTab(int32_t element);
void chooseLevel(int32_t element);
void campButton(int32_t element);
void campInfoButton(int32_t element);
void campInfoArrow(int32_t element);

}  // namespace controls
