// The data folder and the player's folder, chosen once at start-up.
#include "persistence/game_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Empty until setPlayerFolder runs; while it is empty, playerPath returns names relative to the
// working folder.
char chosenPlayerFolder[kPathSize] = "";

bool isFolder(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// snprintf returns the length it wanted, or a negative number on error, so for size 4096 a result
// of 4096 means the terminator was cut off and the text does not fit.
bool fits(int n, size_t size) { return n >= 0 && static_cast<size_t>(n) < size; }

// A folder counts as the data folder when it has a "shaders" subfolder; a path too long to build
// counts as not holding data.
bool holdsData(const char* folder) {
    char shaders[kPathSize];
    return fits(std::snprintf(shaders, sizeof shaders, "%s/shaders", folder), sizeof shaders) &&
           isFolder(shaders);
}

// The XDG base folder for data, ignoring relative values as the XDG rules
// ask.
bool xdgPlayerFolder(const char* xdgDataHome, const char* home, char (&folder)[kPathSize]) {
    // Relative values are skipped, so an XDG_DATA_HOME of "data" falls through to home.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return fits(std::snprintf(folder, sizeof folder, "%s/vantile", xdgDataHome), sizeof folder);
    if (home && home[0] == '/')
        return fits(std::snprintf(folder, sizeof folder, "%s/.local/share/vantile", home), sizeof folder);
    return false;
}

}  // namespace

void findGameFolders(const char* executableFolder, const char* dataFromBin, const char* xdgDataHome,
                     const char* home, GameFolders& folders) {
    folders.player[0] = '\0';
    // The executable's folder is the fallback data folder when neither candidate holds shaders.
    std::snprintf(folders.data, sizeof folders.data, "%s", executableFolder);
    const bool beside = holdsData(executableFolder);
    if (!beside) {
        char installed[kPathSize];
        if (fits(std::snprintf(installed, sizeof installed, "%s/%s", executableFolder, dataFromBin),
                 sizeof installed) &&
            holdsData(installed))
            std::snprintf(folders.data, sizeof folders.data, "%s", installed);
    }
    // An installed game never writes beside its executable (for root that
    // folder would be writable: /usr/bin/saves).
    if (beside && access(executableFolder, W_OK) == 0) return;
    // A false return can mean the XDG path was cut short and left partly written, so player is
    // cleared back to the working folder.
    if (!xdgPlayerFolder(xdgDataHome, home, folders.player)) folders.player[0] = '\0';
}

void setPlayerFolder(const char* folder) {
    std::snprintf(chosenPlayerFolder, sizeof chosenPlayerFolder, "%s", folder);
}

const char* playerFolder() { return chosenPlayerFolder; }

// With no player folder the name is used as it stands, "saves/x" staying "saves/x"; on false, path
// holds cut-off text that must not be used.
bool playerPath(const char* relative, char (&path)[kPathSize]) {
    const int n = chosenPlayerFolder[0]
                      ? std::snprintf(path, sizeof path, "%s/%s", chosenPlayerFolder, relative)
                      : std::snprintf(path, sizeof path, "%s", relative);
    return fits(n, sizeof path);
}
