// Placeholder: the tooltip tables come with the panels.
#include "ui/tooltips.h"

#include "ui/ui_state.h"

void updateTooltip() { ui.tooltip[0] = '\0'; }
