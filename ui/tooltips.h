// The one-line tooltip of the control under the cursor, and the help texts.
#pragma once

#include <cstddef>
#include <cstdint>

struct Game;
struct UiState;

// The tooltip of the control under the cursor (ui.hoverObject and
// ui.hoverIndex) as `game` stands; empty over no control.
void tooltipText(const UiState& ui, const Game& game, char* out, size_t size);
// Stores that text as ui.tooltip, the line the status block shows.
void updateTooltip(UiState& ui, const Game& game);
// Works the tooltip out again when what is under the cursor (ui.hoverObject
// and ui.hoverIndex) is not what it was last worked out for; every spot over
// no control counts as the same, with the same empty line. The frame calls
// it right after its pick, so the line always names what that frame shows,
// whatever pointer events came before or after the pick. True when the line
// was worked out.
bool tooltipFollowsHover(UiState& ui, const Game& game);

// The help page, line by line. A line starts at a lattice point of
// "helpgrid"; each piece after the first starts where the one before ended,
// in the plain or the emphasised style.
constexpr int kHelpPiecesPerLine = 5;

struct HelpPiece {
    const char* text;
    int32_t emphasis;  // 1: helpHeadingStyle, 0: helpTextStyle
};

struct HelpLine {
    float column, row;
    int32_t centred;  // 1 only for the close button's "X"
    HelpPiece pieces[kHelpPiecesPerLine];  // ended by a null text
};

constexpr int kHelpLineCount = 25;
extern const HelpLine helpLines[kHelpLineCount];

// The keys of the game, a section of its own in the page's right column,
// beside the descriptions: one key (emphasised) and what it does per line.
constexpr int kHelpKeyLineCount = 18;
extern const HelpLine helpKeyLines[kHelpKeyLineCount];

// The closing line of the help page, drawn in helpWideTextStyle from the
// lattice point (kHelpWideColumn, kHelpWideRow).
extern const char16_t helpWideText[];
constexpr float kHelpWideColumn = 6.2f;
constexpr float kHelpWideRow = 25.4f;
