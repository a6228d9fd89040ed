// The screenshot key: one numbered file per press, seven at most per run.
#include "ui/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/gamestate.h"
#include "render/window_state.h"
#include "ui/actions.h"
#include "ui/ui_state.h"

namespace {

constexpr int kScreenshotFiles = 7;
constexpr int kScreenshotNameSize = 100;

}  // namespace

void takeScreenshot() {
    // An existing folder is fine; a folder that cannot be made shows up as
    // a file that cannot be written.
    std::error_code ignored;
    std::filesystem::create_directory("screenshots", ignored);

    char name[kScreenshotNameSize];
    snprintf(name, sizeof name, "screenshots/vantile%02d.bmp", ui.screenshotNumber);
    const int width = static_cast<int>(windowWidth);
    const int height = static_cast<int>(windowHeight);
    if (inputWindow.saveScreenshot(name, width, height))
        setMessage("saved ...%s", name);
    else
        setMessage("error: could not save screenshot");

    ui.screenshotNumber += 1;
    if (ui.screenshotNumber > kScreenshotFiles) ui.screenshotNumber = 1;
}
