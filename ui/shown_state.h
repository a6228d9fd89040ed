// Fingerprints of the state a frame draws from: one so that an event that
// changed none of it (a Shift or Ctrl tap, a key's release, a wheel notch
// that reaches nothing) asks for no frame, and one of what the kept picture
// is drawn from, so that it is drawn again exactly when what it shows may
// have changed.
#pragma once

#include <cstddef>
#include <cstdint>

// FNV-1a over raw bytes, eight at a time where it can: padding is hashed
// too, which at worst draws what was not needed.
struct StateFingerprint {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size);
    template <typename T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

// Hashes the interface record, the game record, the board's entries, pins,
// notes, the message line and the flags drawn with them, and the view of
// the grid last clicked (the wheel zooms it). Two equal fingerprints around
// an event mean the event left all of that as it was.
uint64_t shownStateFingerprint();

// Adds what the picture but for the board's pointer marks and the clocks'
// digits is drawn from: the interface record less the pointer's place over
// the board, the clocks and the scratch texts drawing writes, the game record less its undo history, the
// notes, the board's hint and second-solution marks, the campaign's play
// and preview, whether a search runs, and whether the caret shows.
void addPictureState(StateFingerprint& f, bool caretShows);
