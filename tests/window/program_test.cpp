// The built game itself, started the way a player starts it: from another
// folder, under the display, closed through the window system. It must find
// its data beside the executable, print no error and exit with 0; without a
// display it must say why in one line on standard error and exit with 1.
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
    std::string outputPath;  // standard output
    std::string errorPath;   // standard error
};

// Starts the game in `folder` with stdout and stderr into two files.
Child startGame(const std::string& folder, bool withDisplay) {
    Child child;
    child.outputPath = folder + "/output.txt";
    child.errorPath = folder + "/errors.txt";
    child.pid = fork();
    if (child.pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        const int out = open(child.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(child.errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(121);
        dup2(out, 1);
        dup2(err, 2);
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
    ASSERT_NE(xWindow, 0ul) << readFile(game.outputPath) << readFile(game.errorPath);
    EXPECT_EQ(titleOfWindow(xWindow), "Vantile");
    // Let it run a few frames past its start-up before closing it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(sendCloseRequest(xWindow));
    const int exitCode = waitForExit(game.pid, 30.0);
    const std::string output = readFile(game.outputPath) + readFile(game.errorPath);
    EXPECT_EQ(exitCode, 0) << output;
    for (const char* bad : {"Error", "ERROR", "error", "Failed", "dont have", "out of range"})
        EXPECT_EQ(output.find(bad), std::string::npos) << "output contains \"" << bad << "\":\n"
                                                       << output;
    remove(game.outputPath.c_str());
    remove(game.errorPath.c_str());
    rmdir(folder.c_str());
}

TEST(ProgramTest, WithoutDisplaySaysWhyInOneLineOnStandardErrorAndExitsWithOne) {
    const std::string folder = makeFolder();
    ASSERT_FALSE(folder.empty());
    Child game = startGame(folder, false);
    ASSERT_GT(game.pid, 0);
    const int exitCode = waitForExit(game.pid, 30.0);
    const std::string output = readFile(game.outputPath);
    const std::string errors = readFile(game.errorPath);
    EXPECT_EQ(exitCode, 1) << output << errors;
    // Nothing on standard output; on standard error one whole line: what
    // failed, then the window library's reason, told once.
    EXPECT_EQ(output, "");
    const std::string fatal = "Error::Failed to initialize GLFW: ";
    EXPECT_EQ(errors.rfind(fatal, 0), 0u) << errors;
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_NE(errors.find("DISPLAY"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("DISPLAY"), errors.rfind("DISPLAY")) << errors;
    remove(game.outputPath.c_str());
    remove(game.errorPath.c_str());
    rmdir(folder.c_str());
}

}  // namespace
