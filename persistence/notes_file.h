// The candidate notes of a save slot, kept in a companion file beside the
// slot ("saves/vantilesave01.vtnotes" beside "...01.vtsave"), so the slot's
// fixed record stays as it is and older games, which never open the
// companion, read their slots unchanged. The companion names the slot file
// it belongs to by a hash of its bytes: one left behind by a save without
// notes (or by an older game) is not taken for the new slot's notes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "persistence/slot_file.h"

// Largest companion image: header, one pair of words per cell, checksum.
constexpr size_t kNotesHeaderSize = 40;
constexpr size_t kNotesFileCapacity = kNotesHeaderSize + 16 * kMaxCells + 4;

void notesFileName(int slot, char (&name)[kFileNameSize]);

// Field-by-field image of `notes` for the slot file whose bytes hash to
// `slotHash`; returns its length.
size_t encodeNotes(const BoardNotes& notes, const GameState& game, uint64_t slotHash,
                   uint8_t (&image)[kNotesFileCapacity]);

enum class NotesRead {
    kRead,     // the notes were taken
    kOther,    // a sound file, but of another save of the slot
    kDamaged,  // cut short, checksum wrong, or values no writer makes
};
// Reads an image over `notes` (tied to `game`'s board) when it belongs to
// the slot file hashing to `slotHash` and fits the board; otherwise the
// notes are left empty.
NotesRead decodeNotes(const uint8_t* image, size_t length, const GameState& game, uint64_t slotHash,
                      BoardNotes& notes);

// 64-bit FNV-1a over bytes: names a slot file's exact content.
uint64_t slotImageHash(const uint8_t* bytes, size_t length);

// Saves the board into the slot, then its notes beside it, each written
// whole by the safe replacement path; a board without notes removes the
// companion. Returns false when the slot was not saved. A failed notes
// write says so in the message line and leaves the slot saved.
bool saveSlotWithNotes(GameBoard& game, int slot);
// Loads the slot over the board, then its notes. A missing companion or one
// of another save means no notes; a damaged one loses the notes only, with
// a message. Returns false (notes untouched) when the slot was not loaded.
bool loadSlotWithNotes(GameBoard& game, int slot);
// Deletes the slot and its companion.
void deleteSlotWithNotes(int slot);
