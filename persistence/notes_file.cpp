// The notes companion of a save slot. Layout, little-endian, no padding:
//   0  8  "vtnotes1"
//   8  4  cells stored (the board's cell count)
//  12  8  FNV-1a 64 of the slot file the notes belong to (low word first)
//  20  4  width     24  4  height     28  4  numMin     32  4  numCount
//  36  4  reserved, 0
//  40 16  per cell: the two words of its note bits, low word first
//   ... 4  FNV-1a 32 of every byte before it
#include "persistence/notes_file.h"

#include <cstdio>
#include <cstring>

#include "engine/game_board.h"
#include "engine/settings.h"
#include "persistence/file_io.h"
#include "persistence/game_folders.h"
#include "persistence/little_endian.h"
#include "persistence/slot_record.h"

namespace {

constexpr char kMagic[8] = {'v', 't', 'n', 'o', 't', 'e', 's', '1'};

void putU64(uint8_t* at, uint64_t v) {
    putU32(at, static_cast<uint32_t>(v));
    putU32(at + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t takeU64(const uint8_t* at) { return takeU32(at) | static_cast<uint64_t>(takeU32(at + 4)) << 32; }

uint32_t checksum(const uint8_t* bytes, size_t length) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < length; ++i) h = (h ^ bytes[i]) * 16777619u;
    return h;
}

// The bits a cell's range has room for; a writer never sets any other.
void rangeMask(const GameState& game, int cell, uint64_t (&mask)[2]) {
    int32_t low = 0, high = 0;
    noteRange(game, cell, low, high);
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    mask[0] = span >= 64 ? ~uint64_t{0} : (span <= 0 ? 0 : (uint64_t{1} << span) - 1);
    mask[1] = span >= 128 ? ~uint64_t{0} : (span <= 64 ? 0 : (uint64_t{1} << (span - 64)) - 1);
}

bool companionPath(int slot, char (&path)[kPathSize]) {
    char name[kFileNameSize];
    notesFileName(slot, name);
    return playerPath(name, path);
}

bool slotFilePath(int slot, char (&path)[kPathSize]) {
    char name[kFileNameSize];
    slotFileName(slot, name);
    return playerPath(name, path);
}

// The hash of the slot file as it is on disk; false when it cannot be read.
bool hashSlotFile(int slot, uint64_t& hash) {
    static uint8_t image[kSlotRecordSize + 1];
    char path[kPathSize];
    size_t length = 0;
    if (!slotFilePath(slot, path) || readFilePrefix(path, image, sizeof image, length) == FileRead::kMissing)
        return false;
    hash = slotImageHash(image, length);
    return true;
}

// One byte over the largest image, so a longer file is told apart.
uint8_t companionImage[kNotesFileCapacity + 1];
uint8_t writtenImage[kNotesFileCapacity];

}  // namespace

void notesFileName(int slot, char (&name)[kFileNameSize]) {
    std::snprintf(name, sizeof name, "saves/vantilesave%02d.vtnotes", slot);
}

uint64_t slotImageHash(const uint8_t* bytes, size_t length) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

size_t encodeNotes(const BoardNotes& notes, const GameState& game, uint64_t slotHash,
                   uint8_t (&image)[kNotesFileCapacity]) {
    const int cells = boardCellCount(game);
    const bool fits = notesFitGame(notes, game);
    std::memcpy(image, kMagic, sizeof kMagic);
    putU32(image + 8, static_cast<uint32_t>(cells));
    putU64(image + 12, slotHash);
    putU32(image + 20, static_cast<uint32_t>(game.width));
    putU32(image + 24, static_cast<uint32_t>(game.height));
    putU32(image + 28, static_cast<uint32_t>(game.numMin));
    putU32(image + 32, static_cast<uint32_t>(game.numCount));
    putU32(image + 36, 0);
    size_t at = kNotesHeaderSize;
    for (int c = 0; c < cells; ++c, at += 16) {
        putU64(image + at, fits ? notes.marks[c][0] : 0);
        putU64(image + at + 8, fits ? notes.marks[c][1] : 0);
    }
    putU32(image + at, checksum(image, at));
    return at + 4;
}

NotesRead decodeNotes(const uint8_t* image, size_t length, const GameState& game, uint64_t slotHash,
                      BoardNotes& notes) {
    clearNotes(notes, game);
    if (length < kNotesHeaderSize + 4 || std::memcmp(image, kMagic, sizeof kMagic) != 0) return NotesRead::kDamaged;
    const uint32_t cells = takeU32(image + 8);
    if (cells > static_cast<uint32_t>(kMaxCells) || length != kNotesHeaderSize + 16 * size_t{cells} + 4)
        return NotesRead::kDamaged;
    const size_t body = length - 4;
    if (takeU32(image + body) != checksum(image, body)) return NotesRead::kDamaged;
    if (takeU64(image + 12) != slotHash) return NotesRead::kOther;
    // The slot loaded and the notes name the same file, so a board of
    // another shape means the notes were written wrongly.
    if (static_cast<int32_t>(cells) != boardCellCount(game) ||
        static_cast<int32_t>(takeU32(image + 20)) != game.width ||
        static_cast<int32_t>(takeU32(image + 24)) != game.height ||
        static_cast<int32_t>(takeU32(image + 28)) != game.numMin ||
        static_cast<int32_t>(takeU32(image + 32)) != game.numCount)
        return NotesRead::kDamaged;
    BoardNotes read = notes;
    for (uint32_t c = 0; c < cells; ++c) {
        const uint8_t* at = image + kNotesHeaderSize + 16 * size_t{c};
        uint64_t mask[2];
        rangeMask(game, static_cast<int>(c), mask);
        read.marks[c][0] = takeU64(at);
        read.marks[c][1] = takeU64(at + 8);
        if ((read.marks[c][0] & ~mask[0]) || (read.marks[c][1] & ~mask[1])) return NotesRead::kDamaged;
    }
    notes = read;
    return NotesRead::kRead;
}

bool saveSlotWithNotes(GameBoard& game, int slot) {
    if (!saveSlot(game, slot)) return false;
    const BoardNotes& notes = game.boardNotes;
    char path[kPathSize], folder[kPathSize];
    if (!companionPath(slot, path) || !playerPath("saves", folder)) {
        setMessage(game, "%s", "error: saving notes");
        return true;
    }
    if (!anyNotes(notes, game)) {
        // A companion of an earlier save would no longer match; it goes.
        std::remove(path);
        return true;
    }
    uint64_t hash = 0;
    if (!hashSlotFile(slot, hash)) {
        setMessage(game, "%s", "error: saving notes");
        return true;
    }
    removeStaleTemporaries(path);
    const size_t length = encodeNotes(notes, game, hash, writtenImage);
    int error = 0;
    if (!replaceFile(path, folder, writtenImage, length, &error)) {
        reportFileError("write", path, error);
        setMessage(game, "%s", "error: saving notes");
    }
    return true;
}

bool loadSlotWithNotes(GameBoard& game, int slot) {
    if (!loadSlot(game, slot)) return false;
    BoardNotes& notes = game.boardNotes;
    clearNotes(notes, game);
    char path[kPathSize];
    size_t length = 0;
    if (!companionPath(slot, path)) return true;
    const FileRead read = readFilePrefix(path, companionImage, sizeof companionImage, length);
    if (read == FileRead::kMissing) return true;
    uint64_t hash = 0;
    if (!hashSlotFile(slot, hash)) return true;
    if (read == FileRead::kLonger ||
        decodeNotes(companionImage, length, game, hash, notes) == NotesRead::kDamaged) {
        clearNotes(notes, game);
        reportFileProblem("load", path, read == FileRead::kLonger ? "longer than any notes file" : "damaged notes");
        setMessage(game, "%s", "notes file damaged: notes lost");
    }
    return true;
}

void deleteSlotWithNotes(int slot) {
    deleteSlot(slot);
    if (slot < 1 || slot > kSlotCount) return;
    char path[kPathSize];
    if (companionPath(slot, path)) std::remove(path);
}
