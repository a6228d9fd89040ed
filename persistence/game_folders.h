// Where the game reads its data and where it keeps the player's files.
// The data folders (shaders, textures, fonts, campaign) lie beside the
// executable in the build folder and in a portable copy, or in
// share/vantile of an installed tree. The player's saves, profile and
// screenshots stay beside the executable when the data is there and the
// folder can be written; otherwise they go to $XDG_DATA_HOME/vantile
// (~/.local/share/vantile by default), so an installed game saves too.
#pragma once

#include <cstddef>

constexpr size_t kPathSize = 4096;

struct GameFolders {
    char data[kPathSize];    // holds shaders/, textures/, fonts/, campaign/
    char player[kPathSize];  // holds saves/, profile/, screenshots/; "" = the working folder
};

// Works out both folders. `executableFolder` is the folder of the running
// program, `dataFromBin` the installed data folder relative to it
// ("../share/vantile"); `xdgDataHome` and `home` are the environment's
// values (null when unset). The data folder is the executable's when it
// holds "shaders", else the installed one when that does, else the
// executable's. `player` is "" when the data is beside the executable and
// that folder is writable; else the XDG folder; "" again when there is no
// usable home either (writes then fail with the usual messages).
void findGameFolders(const char* executableFolder, const char* dataFromBin, const char* xdgDataHome,
                     const char* home, GameFolders& folders);

// The folder the player's files go to ("" = the working folder).
void setPlayerFolder(const char* folder);
const char* playerFolder();

// The path of a player's file or folder given by its name relative to the
// player folder ("saves/vantilesave01.vtsave"). False when it does not fit.
bool playerPath(const char* relative, char (&path)[kPathSize]);
