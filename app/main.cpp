// Entry point of Vantile: answer the command line, find the data and the
// player's folder, prepare the game and run the restart loop.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line.h"
#include "app/shell.h"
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

// The shaders, textures, fonts and levels are read relative to the data
// folder, wherever the game was started from; the saves, profile and
// screenshots go to the player's folder.
void enterGameFolders() {
    char exe[kPathSize];
    executableFolder(exe);
    if (!exe[0]) return;
    static GameFolders folders;
    findGameFolders(exe, VANTILE_DATA_FROM_BIN, getenv("XDG_DATA_HOME"), homeFolder(), folders);
    if (chdir(folders.data) != 0) return;
    setPlayerFolder(folders.player);
}

}  // namespace

int main(int argc, char** argv) {
    const int answered = handleCommandLine(argc, argv, stdout, stderr);
    if (answered >= 0) return answered;
    enterGameFolders();
    prepareGame();
    return runRestartLoop();
}
