// Note keys, note typing, and the removal of notes a placed number rules
// out. The notes themselves and the rules they follow are the engine's
// (engine/notes.h); this file decides when the player asked for what.
#include "ui/notes_input.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "engine/settings.h"
#include "game/game.h"
#include "game/commands.h"
#include "scene/scene.h"
#include "ui/ui_state.h"

NotesUi notesUi;

namespace {

// The board's entries as the notes read them.
NoteBoard noteBoard(Game& game) { return NoteBoard{game.diamondEntries, game.octagonEntries}; }

// True while the player types into something that is not a board cell:
// the note keys are letters and digits that text must keep.
bool typingIntoTextField(const Game& game, const UiState& uiState) {
    return uiState.editMode && uiState.editText && cellOfEntry(game, uiState.editIntTarget) < 0;
}

bool isShift(int mods) { return (mods & GLFW_MOD_SHIFT) != 0; }
bool hasCommandModifier(int mods) { return (mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER)) != 0; }

// The character a digit or minus key types, or 0.
char noteCharOfKey(int key) {
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return static_cast<char>('0' + (key - GLFW_KEY_0));
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return static_cast<char>('0' + (key - GLFW_KEY_KP_0));
    if (key == GLFW_KEY_MINUS || key == GLFW_KEY_KP_SUBTRACT) return '-';
    return 0;
}

// True when some value of the cell's range is written longer than `text`
// and starts with it: more digits could still come.
bool couldGrow(const Game& game, int cell, const char* text) {
    int32_t low = 0, high = 0;
    noteRange(game, cell, low, high);
    const size_t length = std::strlen(text);
    char written[16];
    for (int32_t v = low; v <= high; ++v) {
        std::snprintf(written, sizeof written, "%d", v);
        if (std::strlen(written) > length && std::strncmp(written, text, length) == 0) return true;
    }
    return false;
}

// The value `text` names when it is a whole number of the cell's range.
bool namesValue(const Game& game, int cell, const char* text, int32_t& value) {
    if (text[0] == '\0' || (text[0] == '-' && text[1] == '\0')) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0') return false;
    int32_t low = 0, high = 0;
    noteRange(game, cell, low, high);
    if (v < low || v > high) return false;
    value = static_cast<int32_t>(v);
    return true;
}

void clearPending() {
    notesUi.pending[0] = '\0';
    notesUi.pendingCell = -1;
    notesUi.pendingShift = 0;
}

void toggle(Game& game, int cell, int32_t value) { toggleNote(game.boardNotes, game, cell, value); }

// Toggles what the typed digits name once they can name nothing longer (or
// at once when `final`); a digit that continues no value ends the one
// before it and starts the next.
void resolvePending(Game& game, bool final) {
    const int cell = notesUi.pendingCell;
    char* text = notesUi.pending;
    if (cell < 0 || text[0] == '\0') return;
    int32_t value = 0;
    const bool whole = namesValue(game, cell, text, value);
    const bool grows = couldGrow(game, cell, text);
    if (whole && (!grows || final)) {
        toggle(game, cell, value);
        text[0] = '\0';
        return;
    }
    if (grows && !final) return;
    const size_t length = std::strlen(text);
    if (length > 1 && !final) {
        const char last = text[length - 1];
        text[length - 1] = '\0';
        if (namesValue(game, cell, text, value)) toggle(game, cell, value);
        text[0] = last;
        text[1] = '\0';
        resolvePending(game, false);
        return;
    }
    if (!(text[0] == '-' && text[1] == '\0')) {
        int32_t low = 0, high = 0;
        noteRange(game, cell, low, high);
        setMessage("notes take %d to %d only", low, high);
    }
    text[0] = '\0';
}

void commitPending(Game& game) {
    resolvePending(game, true);
    clearPending();
}

// One typed character towards a note of the selected cell.
void feedNote(Game& game, const UiState& uiState, char c, bool withShift) {
    const int cell = selectedBoardCell(game, uiState);
    if (cell < 0) return;
    const GridEntry* entry = boardEntry(game, cell);
    if (!entry || entry->given || entry->filled) {
        setMessage("%s", "notes go into empty cells");
        return;
    }
    if (notesUi.pendingCell != cell) commitPending(game);
    notesUi.pendingCell = cell;
    notesUi.pendingShift = withShift ? 1 : 0;
    size_t length = std::strlen(notesUi.pending);
    if (c == '-' && length > 0) {
        commitPending(game);
        notesUi.pendingCell = cell;
        notesUi.pendingShift = withShift ? 1 : 0;
        length = 0;
    }
    if (length + 1 >= sizeof notesUi.pending) return;
    notesUi.pending[length] = c;
    notesUi.pending[length + 1] = '\0';
    resolvePending(game, false);
}

// What the board looked like after the last event, to find the number the
// player placed in this one.
struct BoardWatch {
    int32_t width = 0, height = 0;
    int32_t value[kMaxCells] = {}, filled[kMaxCells] = {};
};
BoardWatch watch;
int eventDepth = 0;

void watchWholeBoard(const Game& game) {
    watch.width = game.width;
    watch.height = game.height;
    const int cells = boardCellCount(game);
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = boardEntry(game, c);
        watch.value[c] = e ? e->value : 0;
        watch.filled[c] = e ? e->filled : 0;
    }
}

// A number still being typed is placed once no more digits could follow.
bool stillTyping(const Game& game, const UiState& uiState, int cell) {
    if (!uiState.editMode || !uiState.editText || cellOfEntry(game, uiState.editIntTarget) != cell) return false;
    return couldGrow(game, cell, uiState.editText);
}

void removeNotesOfPlacedNumber(Game& game, const UiState& uiState) {
    if (watch.width != game.width || watch.height != game.height) {
        watchWholeBoard(game);
        return;
    }
    const int cells = boardCellCount(game);
    int placed = -1, changed = 0;
    for (int c = 0; c < cells; ++c) {
        const GridEntry* e = boardEntry(game, c);
        if (!e || (e->value == watch.value[c] && e->filled == watch.filled[c])) continue;
        if (!e->given && stillTyping(game, uiState, c)) continue;
        if (!e->given) {
            ++changed;
            if (e->filled) placed = c;
        }
        watch.value[c] = e->value;
        watch.filled[c] = e->filled;
    }
    // One number placed by the player; a new board, a solve or a clear
    // changes many cells at once and places nothing.
    if (changed == 1 && placed >= 0 && notesUi.autoRemove)
        removeStaleNotes(game.boardNotes, game, noteBoard(game), placed, game.workspace.liveCheck);
}

void say(const char* text) { setMessage("%s", text); }

}  // namespace

int selectedBoardCell(const Game& game, const UiState& uiState) {
    const int i = uiState.selectedIndex;
    if (uiState.selectedObject == &diamond) return i >= 0 && i < game.diamondCount && i < kDiamondEntries ? i : -1;
    if (uiState.selectedObject == &octagon) {
        const int c = game.diamondCount + i;
        return i >= 0 && i < kOctagonEntries && c < boardCellCount(game) ? c : -1;
    }
    return -1;
}

bool notesKey(Game& game, const UiState& uiState, int key, int action, int mods) {
    if (typingIntoTextField(game, uiState)) return false;
    if (action == GLFW_RELEASE && (key == GLFW_KEY_LEFT_SHIFT || key == GLFW_KEY_RIGHT_SHIFT)) {
        if (notesUi.pendingShift) commitPending(game);
        return false;
    }
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return false;
    if (hasCommandModifier(mods)) return false;
    const bool press = action == GLFW_PRESS;
    switch (key) {
    case GLFW_KEY_F4:
        if (!press) return true;
        notesUi.liveCheck = notesUi.liveCheck ? 0 : 1;
        say(notesUi.liveCheck ? "live check on: rule breaks marked" : "live check off");
        return true;
    case GLFW_KEY_N:
        if (!press) return true;
        commitPending(game);
        notesUi.noteMode = notesUi.noteMode ? 0 : 1;
        say(notesUi.noteMode ? "note mode on: nums go to notes" : "note mode off");
        return true;
    case GLFW_KEY_M:
        if (!press) return true;
        commitPending(game);
        if (isShift(mods)) {
            notesUi.autoRemove = notesUi.autoRemove ? 0 : 1;
            say(notesUi.autoRemove ? "notes auto-removal on" : "notes auto-removal off");
        } else {
            const int filled = fillNotes(game.boardNotes, game, noteBoard(game), game.workspace.liveCheck);
            setMessage("notes filled: %d empty %s", filled, filled == 1 ? "diamond" : "diamonds");
        }
        return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        if (notesUi.pending[0] == '\0') return false;
        commitPending(game);
        return true;
    case GLFW_KEY_BACKSPACE:
    case GLFW_KEY_DELETE:
        if (!notesUi.noteMode && notesUi.pending[0] == '\0') return false;
        if (notesUi.pending[0] != '\0') {
            notesUi.pending[std::strlen(notesUi.pending) - 1] = '\0';
        } else if (key == GLFW_KEY_DELETE) {
            const int cell = selectedBoardCell(game, uiState);
            if (cell >= 0) clearCellNotes(game.boardNotes, game, cell);
        }
        return true;
    default: break;
    }
    // Shift and a num: one note, note mode or not. The character the key
    // types with Shift is kept from the cell by notesCharacter.
    const char c = noteCharOfKey(key);
    if (c != 0 && isShift(mods) && press && selectedBoardCell(game, uiState) >= 0) {
        feedNote(game, uiState, c, true);
        return true;
    }
    return false;
}

bool notesCharacter(Game& game, const UiState& uiState, unsigned int codepoint, int mods) {
    if (typingIntoTextField(game, uiState) || selectedBoardCell(game, uiState) < 0) return false;
    const bool noteChar = (codepoint >= '0' && codepoint <= '9') || codepoint == '-';
    // With Shift the key callback took the num already (on layouts where
    // Shift types digits, the digit arrives here as well).
    if (isShift(mods) && noteChar) return true;
    if (!notesUi.noteMode) return false;
    if (noteChar) feedNote(game, uiState, static_cast<char>(codepoint), false);
    // Other characters would change the number under the notes.
    return true;
}

void notesEventBegan() { ++eventDepth; }

void notesEventEnded(Game& game, const UiState& uiState) {
    if (eventDepth > 0) --eventDepth;
    if (eventDepth > 0 || searchBusy()) return;
    if (notesUi.pending[0] != '\0' && notesUi.pendingCell != selectedBoardCell(game, uiState)) commitPending(game);
    if (notesUi.pending[0] != '\0' && !notesUi.noteMode && !notesUi.pendingShift) commitPending(game);
    removeNotesOfPlacedNumber(game, uiState);
}

void notesFollowBoard(const Game& game) {
    clearPending();
    watchWholeBoard(game);
}
