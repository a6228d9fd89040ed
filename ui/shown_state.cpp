/*
 * Fingerprints the state a frame draws from by feeding raw bytes into a StateFingerprint, one add
 * call per record or field. shownStateFingerprint hashes the records whole and returns the value.
 * addPictureState first zeroes the fields that change without altering the kept picture, then adds
 * the rest to a fingerprint its caller owns.
 */
#include "ui/shown_state.h"

#include <cstddef>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "game/game.h"
#include "render/grid.h"
#include "persistence/campaign_level.h"
#include "scene/scene.h"
#include "ui/board_marks.h"
#include "ui/notes_input.h"
#include "ui/ui_state.h"

// Folds whole 8-byte words first and the leftover bytes one at a time, each step xor then multiply
// by the 64-bit FNV prime; 13 bytes take one word step and five byte steps.
void StateFingerprint::add(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), p += sizeof(uint64_t)) {
        uint64_t word;
        memcpy(&word, p, sizeof word);
        value = (value ^ word) * 1099511628211ull;
    }
    for (; size > 0; --size, ++p) value = (value ^ *p) * 1099511628211ull;
}

uint64_t shownStateFingerprint() {
    StateFingerprint f;
    f.add(ui);
    f.add(currentGame);
    if (currentGame) f.add(*currentGame);
    f.add(currentGame->diamondEntries);
    f.add(currentGame->octagonEntries);
    f.add(currentGame->pinned);
    f.add(currentGame->message);
    // Each flag is widened to int, so each adds four bytes whatever its own type.
    for (int flag : {searchBusy(), currentGame->questionSolved, currentGame->checkShown, currentGame->advancedOptions, currentGame->valuesHidden}) f.add(flag);
    f.add(currentGame->startTime);
    f.add(notesUi);
    f.add(currentGame->boardNotes);
    if (const gridinitiate* g = ui.pressedGrid) {
        f.add(g->move_x);
        f.add(g->move_y);
        f.add(g->zoom);
    }
    return f.value;
}

// Hashes a static copy with the fields zeroed, so that ui itself is left untouched.
void addPictureState(StateFingerprint& f, bool caretShows) {
    // A byte copy keeps the padding as it is, so equal records hash equal.
    static UiState shown;
    memcpy(static_cast<void*>(&shown), &ui, sizeof shown);
    // The clocks are kept apart: a second's turn redraws only their bands.
    shown.elapsedSeconds = 0.0f;
    shown.playHours = shown.playMinutes = shown.playSeconds = 0;
    shown.runHours = shown.runMinutes = shown.runSeconds = 0;
    shown.eventCursorKnown = 0;
    shown.eventCursorX = shown.eventCursorY = 0.0;
    shown.tooltipObject = nullptr;  // the tooltip's text says what is shown
    shown.tooltipIndex = -1;
    // The pointer over the board or over its diamonds and octagons is dropped: those marks are
    // drawn apart from the kept picture.
    if (shown.hoverGrid == &grid1) shown.hoverGrid = nullptr;
    if (shown.hoverObject == nullptr || shown.hoverObject == &diamond || shown.hoverObject == &octagon) {
        shown.hoverObject = nullptr;
        shown.hoverIndex = 0;
    }
    f.add(shown);
    f.add(caretShows);
    const Game& g = *currentGame;
    // Only the GameState part is hashed; members that Game adds are left out unless they are added
    // below.
    f.add(static_cast<const GameState&>(g));
    f.add(g.diamondEntries);
    f.add(g.octagonEntries);
    f.add(g.pinned);
    f.add(g.boardNotes);
    for (int flag : {g.questionSolved, g.checkShown, g.advancedOptions, g.valuesHidden, searchBusy()}) f.add(flag);
    f.add(g.startTime);
    f.add(g.message);
    f.add(g.rating);
    f.add(notesUi);
    f.add(campaignPlay());
    f.add(levelPreview());
    addBoardMarkState(f);
}
