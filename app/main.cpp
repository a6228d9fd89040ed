// Entry point of Vantile: find the data folders beside the executable,
// prepare the game and run the restart loop.
#include <unistd.h>

#include <climits>
#include <cstring>

#include "app/shell.h"

namespace {

// The shaders, textures, fonts and levels lie beside the executable, and the
// saves, profile and screenshots are written there, wherever the game was
// started from.
void enterExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = '\0';
    char* slash = strrchr(path, '/');
    if (!slash) return;
    if (slash == path) slash[1] = '\0';
    else *slash = '\0';
    if (chdir(path) != 0) return;
}

}  // namespace

int main() {
    enterExecutableFolder();
    prepareGame();
    return runRestartLoop();
}
