// Placeholder: the panel actions come with the panels.
#include "ui/panel_actions.h"

int panelAction(int32_t, int32_t) { return 0; }
