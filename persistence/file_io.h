// Whole-file reads and safe replacement writes for slots, levels and the
// profile. Relative paths are taken from the working folder, which the game
// sets to its data folder (game_folders.h).
#pragma once

#include <cstddef>
#include <cstdint>

enum class FileRead {
    kMissing,   // could not be opened, or reading it failed
    kRead,      // `length` bytes read, nothing after them
    kLonger,    // `capacity` bytes read and the file holds more
};

// Reads at most `capacity` bytes of the file into `buffer`. Anything but a
// regular file (a FIFO, a device, a folder) counts as missing, and is
// found so without waiting.
FileRead readFilePrefix(const char* path, uint8_t* buffer, size_t capacity, size_t& length);

// Writes `size` bytes to a new file beside `path` and renames it over
// `path`, so the previous file survives any failure and a reader sees
// either the old file or the new one, whole. The new file has a name of its
// own for every write, is created exclusively (never through a link), and
// is synced before the rename; the folder is synced after it. When the new
// file cannot be created because the folder is missing, `folder` is created
// (with any missing folders above it) and the write tried once more. Returns false when anything failed; `path`
// is then as it was (or, when only the folder sync failed, already new).
bool replaceFile(const char* path, const char* folder, const uint8_t* bytes, size_t size);

// The temporary name the next write beside `path` tries first, and the ones
// after it for `ahead` > 0 (a name already taken is passed over).
void temporaryNameAhead(const char* path, unsigned ahead, char* name, size_t size);

// Creates `folder` and every missing folder above it (mode 0700). True when
// the folder is there afterwards.
bool makeFolders(const char* folder);

// Removes the temporaries that writes of `path` left behind when their
// process was killed: those of processes no longer running, and this
// process's own. A temporary of another running copy of the game is kept.
void removeStaleTemporaries(const char* path);
