// Candidate notes and live checking at the keyboard:
// - N turns note mode on and off: typed nums then toggle notes of the
//   selected cell instead of changing its number;
// - Shift held while typing a num toggles one note without note mode;
// - M fills every empty diamond with the values the rules still allow;
//   Shift+M turns the automatic removal of notes off and on (on at start);
// - F4 turns live checking on and off (off at start).
// A num with more digits than one is typed digit by digit: it is toggled
// as soon as no longer value of the cell's range starts with the digits
// typed, else by Enter, by a digit that continues no value (which then
// starts the next num), by letting go of Shift, or by leaving the cell.
#pragma once

#include <cstdint>

struct Game;
struct UiState;

struct NotesUi {
    int32_t noteMode = 0;
    int32_t autoRemove = 1;
    int32_t liveCheck = 0;
    char pending[8] = "";    // digits typed towards a note, not yet toggled
    int32_t pendingCell = -1;  // the cell they go to (engine numbering)
    int32_t pendingShift = 0;  // typed with Shift held: toggled when it is let go
};
extern NotesUi notesUi;

// Key callback: handles the keys above; true when the key was taken.
bool notesKey(Game& game, const UiState& uiState, int key, int action, int mods);
// Character callback: true when the character went into a note (or was
// kept from changing the number while note mode is on).
bool notesCharacter(Game& game, const UiState& uiState, unsigned int codepoint, int mods);

// Brackets an input event like the board's history does; at the end of the
// outermost event a number the player placed takes its value from the
// notes of the cells where it can no longer stand.
void notesEventBegan();
void notesEventEnded(Game& game, const UiState& uiState);
// The board was put back (undo, redo): what is on it is taken as it is.
void notesFollowBoard(const Game& game);

// The cell (engine numbering) selected on the board, or -1.
int selectedBoardCell(const Game& game, const UiState& uiState);
