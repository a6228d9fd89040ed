// A fingerprint of the state a frame draws from, so that an event that
// changed none of it (a Shift or Ctrl tap, a key's release, a wheel notch
// that reaches nothing) asks for no frame.
#pragma once

#include <cstdint>

// Hashes the interface record, the game record, the board's entries, pins,
// notes, the message line and the flags drawn with them, and the view of
// the grid last clicked (the wheel zooms it). Two equal fingerprints around
// an event mean the event left all of that as it was.
uint64_t shownStateFingerprint();
