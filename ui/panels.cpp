// Placeholder panels: drawn by the panels work, nothing yet.
#include "ui/panels.h"

void drawCampaignInfoPanel() {}
void drawSavePanel() {}
void drawCampaignPanel() {}
void drawHelpPage() {}
