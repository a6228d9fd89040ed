// Whole-file reads and safe replacement writes for slots, levels and the
// profile. Relative paths are taken from the working folder, which the game
// sets to its data folder (game_folders.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Why a file could not be read or written: an errno value, or
// kNotRegularFile when a FIFO, a device or the like stands under the name.
constexpr int kNotRegularFile = -1;

enum class FileRead {
    kMissing,   // could not be opened, or reading it failed
    kRead,      // `length` bytes read, nothing after them
    kLonger,    // `capacity` bytes read and the file holds more
};

// Reads at most `capacity` bytes of the file into `buffer`. Anything but a
// regular file (a FIFO, a device, a folder) counts as missing, and is
// found so without waiting. When the file is missing, `error` (if given)
// says why.
FileRead readFilePrefix(const char* path, uint8_t* buffer, size_t capacity, size_t& length,
                        int* error = nullptr);

// Reads a whole regular file of at most `limit` bytes (shaders, textures,
// fonts). Returns 0, or why it could not (EFBIG past the limit).
int readWholeFile(const char* path, std::vector<uint8_t>& bytes, size_t limit);

// Writes `size` bytes to a new file beside `path` and renames it over
// `path`, so the previous file survives any failure and a reader sees
// either the old file or the new one, whole. The new file has a name of its
// own for every write, is created exclusively (never through a link), and
// is synced before the rename; the folder is synced after it. When the new
// file cannot be created because the folder is missing, `folder` is created
// (with any missing folders above it) and the write tried once more; a null
// `folder` is never created. Returns false when anything failed, with the
// reason in `error` (if given); `path` is then as it was (or, when only the
// folder sync failed, already new).
bool replaceFile(const char* path, const char* folder, const uint8_t* bytes, size_t size,
                 int* error = nullptr);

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

// The reason for `error` as a person reads it: the system's text
// (strerror), or "not a regular file".
const char* fileErrorText(int error);

// One line on standard error for a file the game failed to read or write:
// "vantile: cannot <action> <path>: <reason>". A relative path is shown
// from the working folder, so the line names the very file. The game's own
// message line says what failed in its words; this line says why.
void reportFileError(const char* action, const char* path, int error);
void reportFileProblem(const char* action, const char* path, const char* reason);
