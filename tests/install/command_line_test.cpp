// The built game's command line, run as a player runs it from a terminal,
// without a display: --help and --version answer at once on standard
// output and end with 0; anything else is refused with one line on
// standard error and exit code 2, before any window is tried.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The result of one run of the game; exitCode stays -1 when the child did not end through exit
// (for example, killed by a signal).
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Forks. The child sends its standard output and error into two files in a fresh temporary folder
// and execs VANTILE_PROGRAM with `args`. The parent waits, reads both files back, and removes them
// and the folder. Exit codes 120 (the files could not be opened) and 121 (execv failed) come from
// this harness, not the game, so they cannot be mistaken for the game's 0 or 2.
GameRun runGame(const std::vector<std::string>& args) {
    char folder[] = "/tmp/vantile-cli-XXXXXX";
    const std::string dir = mkdtemp(folder);
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) _exit(120);
        dup2(out, 1);
        dup2(err, 2);
        // Without a display a started game would fail with exit code 1.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // argv[0] is the program path itself, so the game sees `args` from argv[1] on.
        std::vector<const char*> argv = {VANTILE_PROGRAM};
        for (const auto& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        execv(VANTILE_PROGRAM, const_cast<char* const*>(argv.data()));
        _exit(121);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    rmdir(dir.c_str());
    return run;
}

TEST(CommandLineTest, HelpNamesTheOptionsAndWhereThePlayersFilesGo) {
    for (const char* option : {"--help", "-h"}) {
        const GameRun run = runGame({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.err, "") << option;
        // rfind with position 0 only matches at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: vantile [--help | --version]\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--version"), std::string::npos);
        EXPECT_NE(run.out.find("~/.local/share/vantile"), std::string::npos);
    }
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
    for (const char* option : {"--version", "-V"}) {
        const GameRun run = runGame({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, std::string("vantile ") + VANTILE_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLineTest, AnythingElseIsRefusedWithOneLineAndCodeTwo) {
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"-x"}, {"--version=2"}, {"--HELP"}, {"saves/vantilesave01.vtsave"},
        {""}, {"--help", "extra"}, {"--version", "--help"}, {std::string(5000, 'a')},
    };
    for (const auto& args : refused) {
        const GameRun run = runGame(args);
        // For two-word cases the test expects the second word to be the one named, e.g. {"--help",
        // "extra"} reports 'extra' and {"--version", "--help"} reports '--help'.
        const std::string shown = args.size() > 1 ? args[1] : args[0];
        EXPECT_EQ(run.exitCode, 2) << shown.substr(0, 40);
        EXPECT_EQ(run.out, "") << shown.substr(0, 40);
        ASSERT_FALSE(run.err.empty());
        // The first newline is the last character, so the message is exactly one line, ended by
        // its newline.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // The 5000-character argument is expected to appear cut to its first 200 characters and
        // then closed by the quote; substr leaves shorter words whole.
        EXPECT_EQ(run.err.rfind("vantile: unknown argument '" + shown.substr(0, 200) + "'", 0), 0u) << run.err;
    }
}

}  // namespace
