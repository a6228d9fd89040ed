#include "ui/shown_state.h"

#include <cstddef>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "game/game.h"
#include "render/grid.h"
#include "ui/notes_input.h"
#include "ui/ui_state.h"

namespace {

// FNV-1a over raw bytes: padding is hashed too, which at worst asks for a
// frame that was not needed.
struct Fingerprint {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

}  // namespace

uint64_t shownStateFingerprint() {
    Fingerprint f;
    f.add(ui);
    f.add(currentGame);
    if (currentGame) f.add(*currentGame);
    f.add(currentGame->diamondEntries);
    f.add(currentGame->octagonEntries);
    f.add(currentGame->pinned);
    f.add(currentGame->message);
    for (int flag : {searchBusy, currentGame->questionSolved, currentGame->checkShown, currentGame->advancedOptions, currentGame->valuesHidden}) f.add(flag);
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
