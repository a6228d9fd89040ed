// The panels beside and over the board that are not the options column:
// the campaign information panel, the save panel, the campaign panel and
// the help page. The frame calls each while its panel is open, in the
// visible pass; the pick pass draws their controls itself.
// Each reads what it shows from the records it is handed and writes into
// neither.
#pragma once

struct Game;
struct UiState;

// The campaign information panel with its status texts, while campaignMode.
void drawCampaignInfoPanel(const UiState& ui, const Game& game);
// The save panel with its fifteen slot lines, while savePanelOpen.
void drawSavePanel(const UiState& ui, const Game& game);
// The campaign panel with its tabs and level lines, while campaignPanelOpen.
void drawCampaignPanel(const UiState& ui, const Game& game);
// The help page, while helpOpen.
void drawHelpPage(const UiState& ui);
