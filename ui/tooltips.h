// The one-line tooltip of the control under the cursor, and the help texts.
#pragma once

// Recomputes ui.tooltip from ui.hoverObject and ui.hoverIndex.
void updateTooltip();
