// Finding the game's folders at start-up from the running executable.
#include "app/game_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "persistence/game_folders.h"

namespace {

// The folder of the running executable ("" when it cannot be read).
void executableFolder(char (&folder)[kPathSize]) {
    folder[0] = '\0';
    const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
    if (length <= 0) return;
    folder[length] = '\0';
    char* slash = strrchr(folder, '/');
    if (!slash) folder[0] = '\0';
    else if (slash == folder) slash[1] = '\0';
    else *slash = '\0';
}

const char* homeFolder() {
    const char* home = getenv("HOME");
    if (home && home[0]) return home;
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

void enterGameFolders() {
    char exe[kPathSize];
    executableFolder(exe);
    if (!exe[0]) return;
    static GameFolders folders;
    findGameFolders(exe, VANTILE_DATA_FROM_BIN, getenv("XDG_DATA_HOME"), homeFolder(), folders);
    if (chdir(folders.data) != 0) return;
    setPlayerFolder(folders.player);
}

