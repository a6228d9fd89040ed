// The screenshot key: one numbered file per press, seven at most per run.
#include "ui/screenshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/file_io.h"
#include "persistence/game_folders.h"
#include "render/window_state.h"
#include "ui/actions.h"
#include "ui/ui_state.h"

namespace {

constexpr int kScreenshotFiles = 7;
constexpr int kScreenshotNameSize = 100;

// Only a new file or a regular one is written: a FIFO or a device under
// the name would hold the game up or take the picture elsewhere.
bool writableName(const char* path) {
    struct stat info;
    return lstat(path, &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace

void takeScreenshot() {
    // The message names the file within the player's folder.
    char name[kScreenshotNameSize];
    snprintf(name, sizeof name, "screenshots/vantile%02d.bmp", ui.screenshotNumber);
    char folder[kPathSize], path[kPathSize];
    const bool named = playerPath("screenshots", folder) && playerPath(name, path);
    // An existing folder is fine; a folder that cannot be made shows up as
    // a file that cannot be written.
    if (named) makeFolders(folder);
    const int width = static_cast<int>(windowWidth);
    const int height = static_cast<int>(windowHeight);
    // The writer tells its own failures on standard error; these two are
    // told here.
    bool saved = false;
    if (!named)
        reportFileError("write", name, ENAMETOOLONG);
    else if (!writableName(path))
        reportFileError("write", path, kNotRegularFile);
    else
        saved = inputWindow.saveScreenshot(path, width, height) != 0;
    if (saved)
        setMessage("saved ...%s", name);
    else
        setMessage("error: could not save screenshot");

    ui.screenshotNumber += 1;
    if (ui.screenshotNumber > kScreenshotFiles) ui.screenshotNumber = 1;
}
