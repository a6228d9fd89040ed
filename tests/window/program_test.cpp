// The built game itself, started the way a player starts it: from another
// folder, under the display, closed through the window system. It must find
// its data beside the executable, print no error and exit with 0; without a
// display it must say so and exit with 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/window/harness.h"
#include "tests/window/x11_probe.h"

namespace {

struct Child {
    pid_t pid = -1;
    std::string outputPath;
};

// Starts the game in `folder` with stdout and stderr into one file.
Child startGame(const std::string& folder, bool withDisplay) {
    Child child;
    child.outputPath = folder + "/output.txt";
    child.pid = fork();
    if (child.pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        const int out = open(child.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(121);
        dup2(out, 1);
        dup2(out, 2);
        if (!withDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        execl(VANTILE_PROGRAM, VANTILE_PROGRAM, static_cast<char*>(nullptr));
        _exit(122);
    }
    return child;
}

// Waits up to `seconds` for the child; returns its exit code, or -1 (and
// kills it) when it is still running or did not exit normally.
int waitForExit(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string readFile(const std::string& path) {
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

std::string makeFolder() {
    char pattern[] = "/tmp/vantile_run_XXXXXX";
    const char* folder = mkdtemp(pattern);
    return folder ? folder : "";
}

TEST(ProgramTest, StartsFromAnotherFolderShowsNoErrorAndClosesWithZero) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb (scripts/test.sh)";
    const std::string folder = makeFolder();
    ASSERT_FALSE(folder.empty());
    Child game = startGame(folder, true);
    ASSERT_GT(game.pid, 0);

    const unsigned long xWindow = waitForWindowOfProcess(game.pid, 30.0);
    ASSERT_NE(xWindow, 0ul) << readFile(game.outputPath);
    EXPECT_EQ(titleOfWindow(xWindow), "Vantile");
    // Let it run a few frames past its start-up before closing it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(sendCloseRequest(xWindow));
    const int exitCode = waitForExit(game.pid, 30.0);
    const std::string output = readFile(game.outputPath);
    EXPECT_EQ(exitCode, 0) << output;
    for (const char* bad : {"Error", "ERROR", "error", "Failed", "dont have", "out of range"})
        EXPECT_EQ(output.find(bad), std::string::npos) << "output contains \"" << bad << "\":\n"
                                                       << output;
    remove(game.outputPath.c_str());
    rmdir(folder.c_str());
}

TEST(ProgramTest, WithoutDisplayReportsTheWindowLibraryAndExitsWithOne) {
    const std::string folder = makeFolder();
    ASSERT_FALSE(folder.empty());
    Child game = startGame(folder, false);
    ASSERT_GT(game.pid, 0);
    const int exitCode = waitForExit(game.pid, 30.0);
    const std::string output = readFile(game.outputPath);
    EXPECT_EQ(exitCode, 1) << output;
    // The library's own reason first (standard error), then the fixed text
    // (standard output) as the last thing printed.
    const std::string fatal = "\nError::Failed to initialize GLFW";
    ASSERT_GE(output.size(), fatal.size()) << output;
    EXPECT_EQ(output.substr(output.size() - fatal.size()), fatal) << output;
    EXPECT_NE(output.find("Error: "), std::string::npos) << output;
    // No window was attempted, so there is no window message.
    EXPECT_EQ(output.find("Failed to create GLFW window"), std::string::npos) << output;
    remove(game.outputPath.c_str());
    rmdir(folder.c_str());
}

}  // namespace
