// Soak: the game on a private Xvfb screen takes random real input for a set
// time — clicks of every button with and without Alt or Ctrl, drags, held
// buttons, key presses and holds, wheel turns with and without Ctrl — from
// xdotool. It must not crash or end by itself, must print no sanitizer
// report or error text, must never take more than a second of its own
// thread's time between two frames outside engine jobs and window rebuilds
// (a busy machine stretches wall-clock gaps; those fail only past ten
// seconds, a hang), and every slot file it saved must load again.
//
//   VANTILE_SOAK_SECONDS  run length (default 60)
//   VANTILE_SOAK_SEED     random seed (default: from the clock; printed)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "scene/scene.h"
#include "tests/soak/control_map.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

long envNumber(const char* name, long fallback) {
    const char* text = getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    return (end && *end == '\0' && value > 0) ? value : fallback;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts argv[0] (searched in PATH) with extra environment entries, its
// output sent to the given files (or /dev/null).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const char* outPath = nullptr, const char* errPath = nullptr, int keepFd = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setpgid(0, 0);  // its own group, so the test's terminal signals stay with the test
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int out = open(outPath ? outPath : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int err = open(errPath ? errPath : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    if (in >= 0) dup2(in, 0);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    execvp(args[0], args.data());
    _exit(127);
}

// Runs a short command to its end; its exit status, or -1.
int run(const std::vector<std::string>& argv, const std::string& display,
        std::string* output = nullptr) {
    char outName[] = "/tmp/vantile-soak-out-XXXXXX";
    int outFd = -1;
    if (output) {
        outFd = mkstemp(outName);
        if (outFd < 0) return -1;
        close(outFd);
    }
    const pid_t pid = spawn(argv, {"DISPLAY=" + display}, output ? outName : nullptr);
    if (pid < 0) return -1;
    // No input command takes more than a few seconds; one that hangs (a
    // screen that went away) is stopped instead of holding the run.
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    if (done != pid) return -1;
    if (output) {
        *output = readWhole(outName);
        unlink(outName);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private X screen; the server picks a free display number itself.
struct PrivateScreen {
    pid_t pid = -1;
    std::string display;

    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24",
                     "-nolisten", "tcp", "-noreset"},
                    {}, nullptr, nullptr, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
            if (poll(&wait, 1, 200) <= 0) continue;
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~PrivateScreen() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct Geometry {
    int x = 0, y = 0, width = 1920, height = 1080;
};

// What the run saw, printed at the end.
struct SoakFigures {
    long events = 0;
    int starts = 0;
    int closedByClick = 0;
    int crashes = 0;
    int modeSwitchClicks = 0;  // aimed at the screen-mode switch
    int windowChanges = 0;     // seen from outside
    std::vector<std::string> failures;
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/vantile-soak-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        // A private copy of the program: it works in its own folder, so the
        // saves, profile and screenshots of the run stay here.
        fs::copy_file(SOAK_GAME, folder / "vantile");
        fs::permissions(folder / "vantile", fs::perms::owner_all);
        for (const char* data : {"shaders", "textures", "fonts", "campaign"})
            fs::create_directory_symlink(fs::path(SOAK_DATA_DIR) / data, folder / data);
    }
    void TearDown() override {
        stopGame();
        closeControlMap();  // before its display goes away
        if (chdir("/") != 0) perror("chdir");
        if (!HasFailure()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        } else {
            printf("soak: files of the run kept in %s\n", folder.c_str());
        }
    }

    bool startGame() {
        std::string asan = "ASAN_OPTIONS=detect_leaks=0";
        if (const char* given = getenv("ASAN_OPTIONS")) asan = std::string("ASAN_OPTIONS=") + given;
        const std::string out = (folder / "stdout.txt").string();
        const std::string err = (folder / "stderr.txt").string();
        const fs::path gaps = folder / "gaps.txt";
        game = spawn({(folder / "vantile").string()},
                     // One rendering thread: the frame's drawing counts as the
                     // game's own work in the probe's main-thread time.
                     {"DISPLAY=" + screen.display, "LIBGL_ALWAYS_SOFTWARE=1", "LP_NUM_THREADS=0", asan,
                      "UBSAN_OPTIONS=print_stacktrace=1",
                      "VANTILE_FRAME_GAP_FILE=" + gaps.string()},
                     out.c_str(), err.c_str());
        if (game < 0) return false;
        ++figures.starts;
        // Up once the first frames have been drawn: the probe's first line.
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        const size_t linesBefore = gapLines().size();
        while (Clock::now() < deadline) {
            if (!alive()) return false;
            if (gapLines().size() > linesBefore) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        refreshGeometry();
        return gapLines().size() > linesBefore;
    }

    // Reaps the game if it has ended; records how.
    bool alive() {
        if (game < 0) return false;
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == 0) return true;
        game = -1;
        lastStatus = status;
        return false;
    }

    void stopGame() {
        if (game < 0) return;
        kill(game, SIGTERM);
        waitpid(game, nullptr, 0);
        game = -1;
    }

    std::vector<std::string> gapLines() {
        std::vector<std::string> lines;
        std::ifstream in(folder / "gaps.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    void refreshGeometry() {
        std::string ids;
        if (run({"xdotool", "search", "--pid", std::to_string(game)}, screen.display, &ids) != 0)
            return;
        std::istringstream list(ids);
        std::string id, last;
        while (list >> id) last = id;
        std::string text;
        if (last.empty() ||
            run({"xdotool", "getwindowgeometry", last}, screen.display, &text) != 0)
            return;
        Geometry g;
        const char* position = strstr(text.c_str(), "Position: ");
        const char* size = strstr(text.c_str(), "Geometry: ");
        if (position && size && sscanf(position, "Position: %d,%d", &g.x, &g.y) == 2 &&
            sscanf(size, "Geometry: %dx%d", &g.width, &g.height) == 2 && g.width > 0 &&
            g.height > 0) {
            if (g.width != window.width || g.height != window.height) {
                ++figures.windowChanges;
                printf("soak: window now %dx%d at %d,%d after %ld events\n", g.width, g.height,
                       g.x, g.y, figures.events);
                fflush(stdout);
            }
            window = g;
        }
    }

    // One random input; true when it was a left click or a left release.
    bool sendRandomEvent(std::mt19937& random) {
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Half the points are controls (a button, a slot line, a board
        // cell, give or take a few pixels), the rest anywhere in the window.
        auto point = [&]() {
            const std::vector<ControlPoint>& map = controls();
            int x = pick(window.width), y = pick(window.height);
            if (!map.empty() && pick(2) == 0) {
                const ControlPoint& control = map[pick(static_cast<int>(map.size()))];
                if (!control.closesGame) {
                    x = control.x + pick(7) - 3;
                    y = control.y + pick(7) - 3;
                }
            }
            return std::vector<std::string>{"mousemove", std::to_string(window.x + x),
                                            std::to_string(window.y + y)};
        };
        static const char* const keys[] = {
            "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
            "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "X", "0", "1", "2",
            "3", "4", "5", "6", "7", "8", "9", "Up", "Down", "Left", "Right", "Tab",
            "Escape", "BackSpace", "Delete", "Home", "End", "space", "minus", "plus",
            "bar", "Return", "Print", "F1", "F2", "F3"};
        constexpr int keyCount = sizeof keys / sizeof keys[0];
        static const char* const modifiers[] = {"", "", "", "alt", "ctrl", "shift"};

        std::vector<std::string> command = {"xdotool"};
        auto add = [&](std::vector<std::string> part) {
            command.insert(command.end(), part.begin(), part.end());
        };
        bool leftClick = false;
        // A few rounds aim at what random clicks rarely find together: the
        // save panel's icon, a slot line and a slot button; the screen-mode
        // switch.
        auto clickControl = [&](const object& control, int element) {
            const ControlPoint* at = findControl(controls(), control, element);
            if (!at) return;
            add({"mousemove", std::to_string(window.x + at->x), std::to_string(window.y + at->y),
                 "click", "1", "sleep", "0.3"});
        };
        const int round = pick(1000);
        if (round < 30) {
            if (pick(3) == 0) clickControl(pillarincdec, 18 + pick(2));
            clickControl(savebar, pick(15));
            clickControl(savebutton, pick(4) ? 2 : pick(2));
        } else if (round < 40) {
            clickControl(pillarincdec, 15);
            ++figures.modeSwitchClicks;
        }
        if (command.size() > 1) {
            run(command, screen.display);
            ++figures.events;
            if (round >= 30) {  // the window changes size: follow it at once
                std::this_thread::sleep_for(std::chrono::seconds(1));
                refreshGeometry();
            }
            return true;
        }
        const int kind = pick(100);
        if (kind < 35) {  // a click, perhaps with a modifier
            const int button = pick(10) < 6 ? 1 : pick(2) ? 2 : 3;
            const std::string mod = modifiers[pick(6)];
            add(point());
            if (!mod.empty()) add({"keydown", mod});
            add({"click", std::to_string(button)});
            if (!mod.empty()) add({"keyup", mod});
            leftClick = button == 1;
        } else if (kind < 45) {  // a drag
            add(point());
            add({"mousedown", "1"});
            for (int i = pick(4); i >= 0; --i) add(point());
            add({"mouseup", "1"});
            leftClick = true;
        } else if (kind < 50) {  // a held button
            const std::string button = pick(4) ? "1" : "3";
            add(point());
            add({"mousedown", button, "sleep", std::to_string(0.2 + pick(20) / 10.0),
                 "mouseup", button});
            leftClick = button == "1";
        } else if (kind < 80) {  // a key
            add({"key", keys[pick(keyCount)]});
        } else if (kind < 85) {  // a held key
            const char* key = keys[pick(keyCount)];
            add({"keydown", key, "sleep", std::to_string(0.2 + pick(15) / 10.0), "keyup", key});
        } else {  // wheel notches, sometimes with Ctrl, sometimes sideways
            const bool ctrl = pick(3) == 0;
            const int button = pick(8) == 0 ? 6 + pick(2) : 4 + pick(2);
            add(point());
            if (ctrl) add({"keydown", "ctrl"});
            add({"click", "--repeat", std::to_string(1 + pick(5)), "--delay", "20",
                 std::to_string(button)});
            if (ctrl) add({"keyup", "ctrl"});
        }
        run(command, screen.display);
        ++figures.events;
        return leftClick;
    }

    const std::vector<ControlPoint>& controls() const {
        return window.width == windowedWidth ? windowedControls : fullControls;
    }

    fs::path folder;
    PrivateScreen screen;
    pid_t game = -1;
    int lastStatus = 0;
    Geometry window;
    SoakFigures figures;
    // Controls in full-screen (the screen's size) and windowed mode.
    static constexpr int windowedWidth = 1280, windowedHeight = 720;
    std::vector<ControlPoint> fullControls, windowedControls;
};

// Frames may come no further apart than this, in time the game's own
// thread worked, outside engine jobs and window rebuilds...
constexpr double kLongestFrameWork = 1.0;
// ...nor in wall-clock time, however busy the machine (a hang or a wait).
constexpr double kLongestFrameWait = 10.0;

// "gap <s> cpu <s> job <0|1> rebuild <0|1> frame <n>": the longest of each
// kind, wall-clock and main-thread time.
struct Gaps {
    double wall[3] = {}, cpu[3] = {};  // plain, during jobs, across rebuilds
    std::vector<std::string> tooLong;
};

Gaps readGaps(const std::vector<std::string>& lines) {
    Gaps gaps;
    for (const std::string& line : lines) {
        double seconds = 0.0, cpu = 0.0;
        int job = 0, rebuild = 0;
        long frame = 0;
        if (sscanf(line.c_str(), "gap %lf cpu %lf job %d rebuild %d frame %ld", &seconds, &cpu,
                   &job, &rebuild, &frame) != 5)
            continue;
        const int kind = rebuild ? 2 : job ? 1 : 0;
        if (seconds > gaps.wall[kind]) gaps.wall[kind] = seconds;
        if (cpu > gaps.cpu[kind]) gaps.cpu[kind] = cpu;
        if (kind == 0 && (cpu > kLongestFrameWork || seconds > kLongestFrameWait))
            gaps.tooLong.push_back(line);
    }
    return gaps;
}

// What the window library reports because the private screen has no window
// manager: minimising a full-screen window needs one. The game passes the
// library's errors on to standard error, as it should.
const char* const kNoWindowManagerError =
    "X11: Iconification of full screen windows requires a WM that supports EWMH full screen";

// Standard error without the reports of a missing window manager (the
// library's text, then the game's "Error: " line with the same text).
std::string withoutWindowManagerErrors(std::string text, int& removed) {
    for (const std::string& line : {std::string("Error: ") + kNoWindowManagerError + "\n",
                                   std::string(kNoWindowManagerError)}) {
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line)) {
            text.erase(at, line.size());
            ++removed;
        }
    }
    return text;
}

// Random clicks load empty slots and enter the campaign before any level is
// solved: the game says so on its message line and names the missing file on
// standard error, as it should. Whether a run does that depends on the seed,
// so a missing file in the run's own folders is no failure; every other line
// still is.
std::string withoutMissingPlayerFiles(const std::string& text, const fs::path& folder) {
    const std::string head = "vantile: cannot read " + folder.string() + "/";
    const std::string tail = std::string(": ") + std::strerror(ENOENT);
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const bool missing = line.compare(0, head.size(), head) == 0 && line.size() >= tail.size() &&
                             line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
        if (!missing) kept += line + "\n";
    }
    return kept;
}

// Text a healthy run never prints.
bool isTrouble(const std::string& line) {
    static const char* const marks[] = {"Sanitizer", "runtime error", "rror", "ail", "could not",
                                        "nable", "nvalid", "warning", "Warning"};
    for (const char* mark : marks)
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

TEST_F(Soak, RandomInputNeverBreaksTheGame) {
    const long seconds = envNumber("VANTILE_SOAK_SECONDS", 60);
    const unsigned seed = static_cast<unsigned>(
        envNumber("VANTILE_SOAK_SEED", static_cast<long>(time(nullptr) % 1000000007L)));
    printf("soak: seed %u, %ld seconds (VANTILE_SOAK_SEED=%u to repeat)\n", seed, seconds, seed);
    fflush(stdout);
    std::mt19937 random(seed);

    ASSERT_TRUE(screen.start()) << "Xvfb did not start";
    // The map reads the game's data from the run's folder.
    setenv("DISPLAY", screen.display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string problem;
    fullControls = mapControls(1920, 1080, problem);
    windowedControls = mapControls(windowedWidth, windowedHeight, problem);
    ASSERT_FALSE(fullControls.empty() || windowedControls.empty()) << problem;
    printf("soak: %zu controls full-screen, %zu windowed\n", fullControls.size(),
           windowedControls.size());
    ASSERT_TRUE(startGame()) << "the game did not draw its first frames\n"
                             << readWhole(folder / "stderr.txt");

    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int recentLeftClicks = 0;  // left clicks among the last three events
    std::vector<bool> lastThree;
    while (Clock::now() < end) {
        const bool left = sendRandomEvent(random);
        lastThree.push_back(left);
        if (lastThree.size() > 3) lastThree.erase(lastThree.begin());
        recentLeftClicks = 0;
        for (bool b : lastThree) recentLeftClicks += b;
        if (figures.events % 25 == 0) refreshGeometry();
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        if (alive()) continue;

        // The close button in the options column ends the game with 0; any
        // other end is a failure.
        if (WIFEXITED(lastStatus) && WEXITSTATUS(lastStatus) == 0 && recentLeftClicks > 0) {
            ++figures.closedByClick;
            printf("soak: closed by a click after %ld events, started again\n", figures.events);
            ASSERT_TRUE(startGame()) << "the game did not start again";
            continue;
        }
        ++figures.crashes;
        std::ostringstream how;
        if (WIFSIGNALED(lastStatus))
            how << "killed by signal " << WTERMSIG(lastStatus);
        else
            how << "exited with " << WEXITSTATUS(lastStatus);
        figures.failures.push_back("the game ended on its own (" + how.str() + ") after " +
                                   std::to_string(figures.events) + " events");
        break;
    }
    const bool survived = alive();
    // Let the last input reach a frame before the program is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stopGame();

    // Output of the run: nothing on standard error, nothing alarming on
    // standard output.
    int windowManagerErrors = 0;
    const std::string err = withoutMissingPlayerFiles(
        withoutWindowManagerErrors(readWhole(folder / "stderr.txt"), windowManagerErrors), folder);
    const std::string out = readWhole(folder / "stdout.txt");
    int sanitizerReports = 0;
    for (const std::string* text : {&err, &out}) {
        for (size_t at = text->find("ERROR: "); at != std::string::npos;
             at = text->find("ERROR: ", at + 1))
            ++sanitizerReports;
        for (size_t at = text->find("runtime error:"); at != std::string::npos;
             at = text->find("runtime error:", at + 1))
            ++sanitizerReports;
    }
    std::istringstream outLines(out);
    std::vector<std::string> troubleLines;
    for (std::string line; std::getline(outLines, line);)
        if (isTrouble(line)) troubleLines.push_back(line);

    // Slots saved during the run load again with the game's own reader.
    int slotsSaved = 0, slotsLoaded = 0;
    std::vector<std::string> badSlots;
    auto record = std::make_unique<SlotRecord>();
    std::error_code ignored;
    if (fs::is_directory(folder / "saves", ignored)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "saves")) {
            // The notes beside a slot have a reader of their own; anything
            // else there (a temporary left behind, say) must be a slot.
            if (entry.path().extension() == ".vtnotes") continue;
            ++slotsSaved;
            if (readRecordFile(entry.path().c_str(), *record) == RecordFile::kFit)
                ++slotsLoaded;
            else
                badSlots.push_back(entry.path().filename().string());
        }
    }

    const Gaps gaps = readGaps(gapLines());
    printf("soak: seed %u, %ld s, %ld events, %d starts (%d closed by its close button), "
           "%d crashes, %d sanitizer reports, %zu error lines (%d minimise requests without a "
           "window manager)\n",
           seed, seconds, figures.events, figures.starts, figures.closedByClick, figures.crashes,
           sanitizerReports, troubleLines.size(), windowManagerErrors / 2);
    printf("soak: %d clicks aimed at the screen-mode switch, %d window size changes seen\n",
           figures.modeSwitchClicks, figures.windowChanges);
    printf("soak: longest frame gap %.3f s wall, %.3f s of the game's own work (engine jobs "
           "%.3f / %.3f s, window rebuilds %.3f / %.3f s); slots saved %d, loaded again %d\n",
           gaps.wall[0], gaps.cpu[0], gaps.wall[1], gaps.cpu[1], gaps.wall[2], gaps.cpu[2],
           slotsSaved, slotsLoaded);
    fflush(stdout);
    RecordProperty("events", static_cast<int>(figures.events));
    RecordProperty("slots_saved", slotsSaved);

    for (const std::string& failure : figures.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(survived || !figures.failures.empty()) << "the game was not running at the end";
    EXPECT_EQ(sanitizerReports, 0) << err;
    EXPECT_TRUE(err.empty()) << "standard error:\n" << err;
    for (const std::string& line : troubleLines) ADD_FAILURE() << "standard output: " << line;
    for (const std::string& line : gaps.tooLong) ADD_FAILURE() << "frame gap: " << line;
    for (const std::string& name : badSlots) ADD_FAILURE() << "slot file does not load: " << name;
}

}  // namespace
