// Reading, writing and resetting the campaign profile.
#include "persistence/profile.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/game_board.h"
#include "persistence/file_io.h"
#include "persistence/game_folders.h"
#include "persistence/little_endian.h"

ProfileEntry profile[kProfileEntries];

namespace {

const char kProfilePath[] = "profile/vantilecamp.vtprofile";

}  // namespace

// Each entry takes 8 bytes, done then the float's raw bits, so 60 entries fill exactly 480 bytes;
// entry 2, for example, sits at bytes 16 to 23.
void encodeProfile(const ProfileEntry (&entries)[kProfileEntries], uint8_t (&bytes)[kProfileFileSize]) {
    for (int i = 0; i < kProfileEntries; ++i) {
        uint32_t time;
        std::memcpy(&time, &entries[i].bestTime, 4);
        putU32(bytes + 8 * i, static_cast<uint32_t>(entries[i].done));
        putU32(bytes + 8 * i + 4, time);
    }
}

void decodeProfile(const uint8_t* bytes, size_t length, ProfileEntry (&entries)[kProfileEntries]) {
    uint8_t image[kProfileFileSize];
    // Starting from the current entries' own image lets a short file change only what it covers:
    // with length 12, entry 0 is read whole, entry 1 takes its done field but keeps its time, and
    // the rest stay as they were.
    encodeProfile(entries, image);
    // Bytes past 480 are ignored.
    if (length > sizeof image) length = sizeof image;
    if (length > 0) std::memcpy(image, bytes, length);
    for (int i = 0; i < kProfileEntries; ++i) {
        // A level is solved or not; any other number read as solved.
        entries[i].done = takeU32(image + 8 * i) != 0 ? 1 : 0;
        const uint32_t time = takeU32(image + 8 * i + 4);
        std::memcpy(&entries[i].bestTime, &time, 4);
        // A time that is not a plain number could never be beaten; treat it
        // as no time yet.
        if (!std::isfinite(entries[i].bestTime) || entries[i].bestTime < 0.0f) entries[i].bestTime = 0.0f;
    }
}

void readProfile(GameBoard& game) {
    uint8_t bytes[kProfileFileSize];
    size_t length = 0;
    char path[kPathSize];
    // Preset so that a path too long for playerPath is reported as too long against the player
    // folder.
    int error = ENAMETOOLONG;
    if (!playerPath(kProfilePath, path) ||
        readFilePrefix(path, bytes, sizeof bytes, length, &error) == FileRead::kMissing) {
        reportFileError("read", error == ENAMETOOLONG ? playerFolder() : path, error);
        setMessage(game, "%s", "error: loading profile");
        // The profile in memory stays as it was, so the game still runs with the last values.
        return;
    }
    decodeProfile(bytes, length, profile);
}

void writeProfile(GameBoard& game) {
    uint8_t bytes[kProfileFileSize];
    encodeProfile(profile, bytes);
    char path[kPathSize], folder[kPathSize];
    if (!playerPath(kProfilePath, path) || !playerPath("profile", folder)) {
        reportFileError("write", playerFolder(), ENAMETOOLONG);
        setMessage(game, "%s", "error: saving profile");
        return;
    }
    removeStaleTemporaries(path);
    int error = 0;
    if (!replaceFile(path, folder, bytes, sizeof bytes, &error)) {
        reportFileError("write", path, error);
        setMessage(game, "%s", "error: saving profile");
    }
}

void resetProfile() {
    // Clears memory only; the file keeps its contents until writeProfile runs.
    for (auto& entry : profile) entry = {0, 0.0f};
}
