// The campaign profile "profile/vantilecamp.vtprofile": for each of the 60
// catalogue slots, whether the level was solved and the best time.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kProfileEntries = 60;
constexpr int kProfileFileSize = 480;

struct ProfileEntry {
    int32_t done;     // 1 once the level has been solved
    float bestTime;   // seconds; 0 = none yet
};

// Indexed like levelCatalogue: tab x 15 + position.
extern ProfileEntry profile[kProfileEntries];

struct GameBoard;
// A file that cannot be read or written is told in the game's message line.
void readProfile(GameBoard& game);
void writeProfile(GameBoard& game);
void resetProfile();

// The file image of the profile, and reading one over the profile in memory
// (a short image changes only the bytes it covers).
void encodeProfile(const ProfileEntry (&entries)[kProfileEntries], uint8_t (&bytes)[kProfileFileSize]);
void decodeProfile(const uint8_t* bytes, size_t length, ProfileEntry (&entries)[kProfileEntries]);
