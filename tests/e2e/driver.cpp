/*
 * Drives the game end to end from a test process: it starts a private Xvfb server, copies and
 * launches the game on it with linked data folders, sends input through xdotool and reads the
 * screen back with XGetImage. GameSession owns the child processes, its own X connection and, when
 * mirrored, a hidden GLFW window that rebuilds the game's scene in this process, so lattice
 * positions, clock regions and expected text can be computed here. start must succeed before the
 * input, screen and position methods give meaningful results. finish, which the destructor also
 * runs, closes the game, checks its exit code and its output for failure words, and then stopAll
 * tears everything down. The free picture helpers compare Shot images pixel by pixel: a pixel
 * counts as changed when its largest per-channel difference exceeds a threshold.
 */
#include "tests/e2e/driver.h"

// GoogleTest before Xlib, whose macros (None, Bool, Status) clash with it.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "render/shader.h"
#include "render/text.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/support/fresh_interface.h"
#include "tests/window/x11_probe.h"
#include "ui/frame.h"
#include "ui/ui_state.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Every Xlib call goes through this cast of the stored display pointer.
Display* asDisplay(void* p) { return static_cast<Display*>(p); }

// Waits for a child; returns its exit code, -1 for a signal, -2 when it is
// still running after `seconds`.
int waitChild(pid_t pid, double seconds) {
    const auto start = Clock::now();
    int status = 0;
    for (;;) {
        // WNOHANG makes this a poll rather than a blocking wait; r == 0 means the child is still
        // running.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A failed waitpid, for example on a child already reaped, is reported the same way as a
        // death by signal.
        if (r < 0) return -1;
        // With seconds at 0.0 only one poll is made before -2 is returned; running() relies on
        // that to ask without waiting.
        if (secondsSince(start) > seconds) return -2;
        sleepSeconds(0.02);
    }
}

// Words that never appear in a clean run's output.
const char* const kBadOutput[] = {"rror", "ERROR", "ailed", "Sanitizer", "runtime error",
                                  "dont have", "out of range", "ould not", "Segmentation"};

// Returns an empty string when the file cannot be opened, so printing a missing output file prints
// nothing instead of failing.
std::string readWholeFile(const std::string& path) {
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

}  // namespace

// Every timeout in the session is multiplied by this. A build where the compiler defines
// __SANITIZE_ADDRESS__ (-fsanitize=address) gets five times the time.
double slowFactor() {
#if defined(__SANITIZE_ADDRESS__)
    return 5.0;
#else
    return 1.0;
#endif
}

// ---------------------------------------------------------------- pictures

int changedPixels(const Shot& a, const Shot& b, Rect r, int threshold) {
    // -1, not 0, for shots that are invalid or differ in size, so a caller can tell "cannot
    // compare" from "nothing changed".
    if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height) return -1;
    // An empty rect means the whole image.
    if (r.empty()) r = Rect{0, 0, a.width, a.height};
    // The rect is clipped to the image; a rect wholly outside it runs no iterations and gives 0.
    const int x0 = std::max(0, r.left), y0 = std::max(0, r.top);
    const int x1 = std::min(a.width, r.left + r.width), y1 = std::min(a.height, r.top + r.height);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            int d = 0;
            // The distance is the largest absolute channel difference. For example, (10,200,30)
            // against (12,180,30) gives 20, which counts only when threshold is below 20.
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            if (d > threshold) ++count;
        }
    return count;
}

// Uses the same change test as changedPixels but returns the bounding box of the changed pixels.
// It returns an empty Rect when nothing changed or the shots cannot be compared.
Rect changedBox(const Shot& a, const Shot& b, Rect r, int threshold) {
    if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height) return Rect{};
    if (r.empty()) r = Rect{0, 0, a.width, a.height};
    const int x0 = std::max(0, r.left), y0 = std::max(0, r.top);
    const int x1 = std::min(a.width, r.left + r.width), y1 = std::min(a.height, r.top + r.height);
    // Minimums start at the far edge and maximums at -1, so the first changed pixel sets both;
    // maxX still below 0 afterwards means no pixel changed.
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            if (d <= threshold) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < 0) return Rect{};
    // The bounds are inclusive, so changed pixels at x = 5 and x = 9 give a width of 5.
    return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Averages the colour that `now` shows at the pixels that differ from `base` beyond threshold, and
// leaves zeros when none do.
void meanChangedColour(const Shot& now, const Shot& base, Rect r, double rgbOut[3],
                       int threshold) {
    rgbOut[0] = rgbOut[1] = rgbOut[2] = 0.0;
    if (!now.valid() || !base.valid() || now.width != base.width) return;
    // Unlike the two helpers above, an empty r is not widened to the whole image, so it yields
    // zeros.
    const int x0 = std::max(0, r.left), y0 = std::max(0, r.top);
    const int x1 = std::min(now.width, r.left + r.width);
    const int y1 = std::min(now.height, r.top + r.height);
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = now.at(x, y);
            const uint8_t* q = base.at(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            if (d <= threshold) continue;
            // The sums take now's own colour, not the difference from base.
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++count;
        }
    if (count == 0) return;
    for (int c = 0; c < 3; ++c) rgbOut[c] = sum[c] / count;
}

// Writes a binary P6 header and then the raw bytes. This relies on rgb holding width*height*3
// bytes, row by row from the top. It returns false when the open fails or the write is short.
bool writePpm(const Shot& shot, const std::string& path) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    fprintf(f, "P6\n%d %d\n255\n", shot.width, shot.height);
    const bool ok = fwrite(shot.rgb.data(), 1, shot.rgb.size(), f) == shot.rgb.size();
    fclose(f);
    return ok;
}

// ---------------------------------------------------------------- session

GameSession::GameSession() = default;

// A test that never calls finish still gets the closing checks and the cleanup here.
GameSession::~GameSession() {
    if (!finished_) finish();
}

// Order matters: Xvfb must exist before the game can be found on it, and the mirror needs the game
// window's size, which startGame reads.
bool GameSession::start(int width, int height) {
    screenW_ = width;
    screenH_ = height;
    char pattern[] = "/tmp/vantile-e2e-game-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why pattern is a writable array.
    const char* made = mkdtemp(pattern);
    if (!made) {
        problem_ = "could not make a temporary folder";
        return false;
    }
    folder_ = made;
    if (!startXvfb(width, height)) return false;
    if (!startGame()) return false;
    if (launch_.mirrored && !buildMirror()) return false;

    // The game is ready once its frames run and picking works: a diamond
    // under the cursor is tinted, and the tint goes when the cursor leaves.
    // How long it takes to show the tint is the game's latency, which
    // clicks wait for.
    const Rect cell = elementRect(diamond, 0, 0.3);
    const auto begin = Clock::now();
    const double limit = 60.0 * slowFactor();
    while (secondsSince(begin) < limit) {
        // Each attempt starts with the pointer parked, so `resting` shows the untinted cell.
        rest();
        sleepSeconds(0.3);
        const std::vector<uint8_t> resting = grab(cell);
        const auto moved = Clock::now();
        moveTo(elementCentre(diamond, 0));
        while (secondsSince(moved) < 1.0 * slowFactor()) {
            const std::vector<uint8_t> now = grab(cell);
            int differing = 0;
            // Steps 4 bytes per pixel through the raw grab and compares only the first two bytes
            // of each pixel, with a tolerance of 24.
            for (size_t i = 0; i + 3 < now.size() && i + 3 < resting.size(); i += 4)
                if (std::abs(int(now[i]) - int(resting[i])) > 24 ||
                    std::abs(int(now[i + 1]) - int(resting[i + 1])) > 24)
                    ++differing;
            // The cell counts as tinted when over a quarter of its pixels changed; for example, a
            // 20x16 cell needs more than 80.
            if (differing > cell.width * cell.height / 4) {
                // The latency is the time from the move to the first grab that shows the tint;
                // arrive() later uses it to size its waits.
                latency_ = secondsSince(moved);
                rest();
                return true;
            }
            sleepSeconds(0.02);
        }
        // When the game has exited, retrying cannot help; the failure message below includes its
        // output.
        if (!running()) break;
    }
    problem_ = "the game did not show a board that answers the cursor; output:\n" + output();
    return false;
}

// Uses -displayfd so that Xvfb itself picks a free display number and reports it through the pipe.
bool GameSession::startXvfb(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "pipe failed";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string logPath = folder_ + "/xvfb.log";
    xvfbPid_ = fork();
    if (xvfbPid_ == 0) {
        // If the test process dies, the kernel sends Xvfb SIGTERM, so no stray server is left
        // behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        // The child passes the number of its own copy of the write end; exec keeps that descriptor
        // open.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // _exit when exec fails, so the forked copy runs none of the parent's exit handlers.
        _exit(127);
    }
    // The parent closes its write end, so the read below sees end of file if Xvfb exits without
    // writing.
    close(fds[1]);
    if (xvfbPid_ < 0) {
        close(fds[0]);
        problem_ = "fork failed";
        return false;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto begin = Clock::now();
    while (secondsSince(begin) < 30.0) {
        pollfd p{fds[0], POLLIN, 0};
        // A 100 ms poll keeps the 30-second deadline checked while Xvfb is silent.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        // Reading stops at a newline or at end of file; for example, "99\n" gives number "99".
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start (is it installed? scripts/deps.sh): " +
                   readWholeFile(logPath);
        return false;
    }
    display_ = ":" + number;
    // Set in this process, so that the game child and GLFW in buildMirror both use this server.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // This connection is the session's own; it is used for window lookup, grabs and the close
    // message.
    xDisplay_ = XOpenDisplay(display_.c_str());
    if (!xDisplay_) {
        problem_ = "could not open " + display_;
        return false;
    }
    return true;
}

bool GameSession::startGame() {
    std::error_code error;
    const fs::path dir(folder_);
    // With no program given, the built binary is copied into the temporary folder and run from
    // there.
    if (launch_.program.empty()) {
        fs::copy_file(VANTILE_PROGRAM, dir / "vantile", fs::copy_options::overwrite_existing, error);
        if (error) {
            problem_ = "could not copy the game: " + error.message();
            return false;
        }
    }
    // The data folders are read only: links are enough.
    const fs::path data = launch_.dataFolder.empty() ? fs::path(VANTILE_BIN_DIR) : fs::path(launch_.dataFolder);
    for (const char* name : {"shaders", "textures", "fonts", "campaign"}) {
        // The links point at the build's data folders unless dataFolder is set. Running this a
        // second time in the same folder would fail, because the links already exist.
        fs::create_directory_symlink(data / name, dir / name, error);
        if (error) {
            problem_ = std::string("could not link ") + name + ": " + error.message();
            return false;
        }
    }
    const std::string program = launch_.program.empty() ? (dir / "vantile").string() : launch_.program;
    // The command is the prefix words followed by the program, ending with null. The c_str
    // pointers stay valid because launch_ and program outlive the fork.
    std::vector<const char*> command;
    for (const std::string& word : launch_.prefix) command.push_back(word.c_str());
    command.push_back(program.c_str());
    command.push_back(nullptr);
    const std::string outputPath = folder_ + "/output.txt";
    gamePid_ = fork();
    if (gamePid_ == 0) {
        // The game is killed outright if the test process dies.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child runs from the root folder. Exit codes 120 to 122 mark which setup step failed,
        // and finish then reports them as the game's exit code.
        if (chdir("/") != 0) _exit(120);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(121);
        dup2(out, 1);
        dup2(out, 2);
        // Mesa and Xlib keep allocations for the life of the process; a
        // sanitizer build reports real faults, not those.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        // Entries are split at the first '=' and overwrite earlier values; for example, "A=b=c"
        // sets A to "b=c". Entries without '=' are ignored.
        for (const std::string& word : launch_.environment) {
            const size_t equals = word.find('=');
            if (equals != std::string::npos)
                setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
        }
        // execvp searches PATH for command[0], which is the first prefix word when a prefix is
        // given.
        execvp(command[0], const_cast<char* const*>(command.data()));
        _exit(122);
    }
    if (gamePid_ < 0) {
        problem_ = "fork failed";
        return false;
    }
    const auto begin = Clock::now();
    // The window is polled for up to 60 seconds (scaled), but the loop gives up early when the
    // game process has ended.
    while (!gameWindow_ && secondsSince(begin) < 60.0 * slowFactor()) {
        gameWindow_ = findViewableWindowOf(asDisplay(xDisplay_), gamePid_);
        if (!gameWindow_) {
            if (!running()) break;
            sleepSeconds(0.05);
        }
    }
    if (!gameWindow_) {
        problem_ = "the game opened no window; output:\n" + output();
        return false;
    }
    return readWindowPlace();
}

// Reads the size from the window attributes. It takes the screen origin by translating the
// window's (0,0) to the root, because attribute x/y are relative to the parent window. It fails
// only when the attributes cannot be read.
bool GameSession::readWindowPlace() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(asDisplay(xDisplay_), gameWindow_, &attributes)) return false;
    windowW_ = attributes.width;
    windowH_ = attributes.height;
    Window child = 0;
    XTranslateCoordinates(asDisplay(xDisplay_), gameWindow_, DefaultRootWindow(asDisplay(xDisplay_)),
                          0, 0, &origin_.x, &origin_.y, &child);
    return true;
}

bool GameSession::followNewWindow(double timeout) {
    // The current window is captured first, so it is never mistaken for the new one.
    const unsigned long old = gameWindow_;
    const auto begin = Clock::now();
    for (;;) {
        const Window w = findViewableWindowOf(asDisplay(xDisplay_), gamePid_);
        if (w && w != old) {
            gameWindow_ = w;
            break;
        }
        // On exit or timeout this returns false and leaves gameWindow_ at the old window.
        if (!running() || secondsSince(begin) > timeout * slowFactor()) return false;
        sleepSeconds(0.05);
    }
    // The window may be mapped before it has its final place.
    sleepSeconds(0.3);
    if (!readWindowPlace()) return false;
    buildMirrorScene();
    return true;
}

// Sets up the in-process copy of the game's scene, used for positions, clock regions and text
// prediction.
bool GameSession::buildMirror() {
    // The scene reads its textures and fonts relative to the working folder.
    if (chdir(folder_.c_str()) != 0) {
        problem_ = "chdir failed";
        return false;
    }
    // glfwInit uses the DISPLAY that startXvfb set, so the mirror lives on the same server as the
    // game.
    if (!glfwInit()) {
        problem_ = "the test process could not open " + display_;
        return false;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // A hidden window the size of the game window, so the viewport and layout match the game's.
    GLFWwindow* mirror = glfwCreateWindow(windowW_, windowH_, "mirror", nullptr, nullptr);
    if (!mirror) {
        problem_ = "no OpenGL 3.3 context for the mirrored scene";
        return false;
    }
    glWindow_ = mirror;
    glfwMakeContextCurrent(mirror);
    // GLEW needs this set to load core-profile entry points.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        problem_ = "glewInit failed";
        return false;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // These assign the shared program ids that the text, grid and border code draw with.
    fontProgram =
        load_shader_program("shaders/font_2v2t_4c_1a_.vert", "shaders/font_2v2t_4c_1a_.frag").id;
    create_text_quad_buffer();
    gridProgram = load_shader_program("shaders/grid.vert", "shaders/grid.frag").id;
    borderProgram = load_shader_program("shaders/border.vert", "shaders/border.frag").id;
    // A fresh game and interface, as the program has at its start (an earlier
    // test of the same process may have changed the mirrored state).
    freshGame();
    freshInterface();
    prepareGame(*currentGame);
    buildMirrorScene();
    return true;
}

// Does nothing without a mirror. Otherwise it copies the window size into the shared
// windowWidth/windowHeight, rebuilds the scene from scratch and lays it out for that size.
void GameSession::buildMirrorScene() {
    if (!glWindow_) return;
    glfwMakeContextCurrent(static_cast<GLFWwindow*>(glWindow_));
    windowWidth = static_cast<float>(windowW_);
    windowHeight = static_cast<float>(windowH_);
    glViewport(0, 0, windowW_, windowH_);
    resetScene();
    buildLogoGrids();
    buildScene();
    relayout();
}

// Sets layoutDirty so that layOutScene recomputes positions for the current size without
// rebuilding the scene.
void GameSession::relayout() {
    if (!glWindow_) return;
    glfwMakeContextCurrent(static_cast<GLFWwindow*>(glWindow_));
    windowWidth = static_cast<float>(windowW_);
    windowHeight = static_cast<float>(windowH_);
    ui.layoutDirty = 1;
    layOutScene();
}

std::string GameSession::output() const { return readWholeFile(folder_ + "/output.txt"); }

// Caches the exit code in gameExit_, where -2 means not yet seen ending. After that it never waits
// again, because a reaped pid cannot be waited for a second time.
bool GameSession::running() {
    if (gamePid_ <= 0 || gameExit_ != -2) return false;
    const int r = waitChild(gamePid_, 0.0);
    if (r == -2) return true;
    gameExit_ = r;
    return false;
}

void GameSession::finish() {
    // The guard keeps the checks from running twice when finish is called explicitly and again by
    // the destructor.
    if (finished_) return;
    finished_ = true;
    if (gamePid_ > 0 && running()) {
        // Close the game as the window system's close button does.
        Display* display = asDisplay(xDisplay_);
        const Window w = display ? findViewableWindowOf(display, gamePid_) : 0;
        if (w) {
            // A WM_DELETE_WINDOW client message, as a window manager sends it; format 32 means
            // data.l holds longs.
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = w;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, w, False, NoEventMask, &event);
            XFlush(display);
        }
        // Waits up to 30 seconds (scaled). On timeout it kills and reaps the game, and the code
        // stays -2, so the exit check below skips.
        const int code = waitChild(gamePid_, 30.0 * slowFactor());
        if (code == -2) {
            kill(gamePid_, SIGKILL);
            waitpid(gamePid_, nullptr, 0);
            ADD_FAILURE() << "the game did not close within its time; output:\n" << output();
        }
        gameExit_ = code;
    }
    // Any nonzero code counts as a failure, including -1 for a signal and the 120 to 122 setup
    // codes.
    if (gamePid_ > 0 && gameExit_ != 0 && gameExit_ != -2)
        ADD_FAILURE() << "the game ended with " << gameExit_ << "; output:\n" << output();
    if (gamePid_ > 0) {
        const std::string text = output();
        // Each entry is a substring search, so it also matches inside longer words; each entry
        // found gives its own failed expectation.
        for (const char* bad : kBadOutput)
            EXPECT_EQ(text.find(bad), std::string::npos)
                << "the game's output holds \"" << bad << "\":\n" << text;
    }
    stopAll();
}

// Releases resources in order: GL objects before their context is destroyed, the game before the X
// connection, and the connection before Xvfb.
void GameSession::stopAll() {
    if (glWindow_) {
        glfwMakeContextCurrent(static_cast<GLFWwindow*>(glWindow_));
        if (textTarget_) glDeleteFramebuffers(1, &textTarget_);
        if (textTexture_) glDeleteTextures(1, &textTexture_);
        textTarget_ = textTexture_ = 0;
        glfwDestroyWindow(static_cast<GLFWwindow*>(glWindow_));
        glWindow_ = nullptr;
        glfwTerminate();
    }
    // Kills the game only when it is still running, which covers a start that failed after the
    // game launched.
    if (gamePid_ > 0 && gameExit_ == -2 && waitChild(gamePid_, 0.0) == -2) {
        kill(gamePid_, SIGKILL);
        waitpid(gamePid_, nullptr, 0);
    }
    if (xDisplay_) {
        XCloseDisplay(asDisplay(xDisplay_));
        xDisplay_ = nullptr;
    }
    if (xvfbPid_ > 0) {
        kill(xvfbPid_, SIGTERM);
        if (waitChild(xvfbPid_, 10.0) == -2) {
            kill(xvfbPid_, SIGKILL);
            waitpid(xvfbPid_, nullptr, 0);
        }
        xvfbPid_ = -1;
    }
    if (!folder_.empty()) {
        // The folder, with output.txt and xvfb.log, is kept when the test has failed or when
        // VANTILE_E2E_KEEP is set.
        if (::testing::Test::HasFailure() || getenv("VANTILE_E2E_KEEP")) {
            fprintf(stderr, "e2e: the game's folder is kept at %s\n", folder_.c_str());
        } else {
            std::error_code error;
            fs::remove_all(folder_, error);
        }
    }
}

// ---------------------------------------------------------------- positions

Point GameSession::toScreen(int windowX, int windowYFromBottom) const {
    // Window y counts up from the bottom, while screen y counts down. With origin (10,20) and
    // windowH_ 600, window point (5,0) maps to (15,619).
    return Point{origin_.x + windowX, origin_.y + (windowH_ - 1 - windowYFromBottom)};
}

// lattice_to_pixel gives window pixels counted from the bottom, which toScreen then flips.
Point GameSession::latticePoint(const gridinitiate& grid, double column, double row) const {
    const pixel_point p = lattice_to_pixel(grid, column, row);
    return toScreen(p.x, p.y);
}

namespace {
// Bounding box of an object's shape in lattice units around its point.
void shapeBounds(const object& obj, double& x0, double& y0, double& x1, double& y1) {
    // A shape without vertices gives a zero box, so elementRect then covers just the cell's own
    // point.
    x0 = y0 = 0.0;
    x1 = y1 = 0.0;
    if (!obj.vertices || obj.vertex_count == 0) return;
    x0 = x1 = obj.vertices[0].x;
    y0 = y1 = obj.vertices[0].y;
    for (uint32_t i = 1; i < obj.vertex_count; ++i) {
        x0 = std::min<double>(x0, obj.vertices[i].x), x1 = std::max<double>(x1, obj.vertices[i].x);
        y0 = std::min<double>(y0, obj.vertices[i].y), y1 = std::max<double>(y1, obj.vertices[i].y);
    }
}
}  // namespace

// Integer halving: a rect with left 10 and width 5 gives x = 12.
Point GameSession::elementCentre(const object& obj, int element) const {
    const Rect r = elementRect(obj, element);
    return Point{r.left + r.width / 2, r.top + r.height / 2};
}

Rect GameSession::elementRect(const object& obj, int element, double inset) const {
    // Returns an empty Rect when the object has no grid or the element index is out of range.
    if (!obj.grid || element < 0 || element >= static_cast<int>(obj.instance_cells.size()))
        return Rect{};
    const lattice_cell& cell = obj.instance_cells[element];
    double x0, y0, x1, y1;
    shapeBounds(obj, x0, y0, x1, y1);
    const double w = x1 - x0, h = y1 - y0;
    // The inset shrinks each side by a fraction of the extent; an extent from 0 to 1 with inset
    // 0.3 becomes 0.3 to 0.7.
    x0 += w * inset, x1 -= w * inset;
    y0 += h * inset, y1 -= h * inset;
    return latticeRect(*obj.grid, cell.column + x0, cell.row + y0, cell.column + x1,
                       cell.row + y1);
}

// The two corners are converted separately and ordered with min/max, because the y flip can swap
// them; the bounds are inclusive, hence the +1.
Rect GameSession::latticeRect(const gridinitiate& grid, double col0, double row0, double col1,
                              double row1) const {
    const Point a = latticePoint(grid, col0, row0);
    const Point b = latticePoint(grid, col1, row1);
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

// A point inside the window, 3 pixels from its right edge and 2 from its top.
Point GameSession::restPoint() const { return Point{origin_.x + windowW_ - 3, origin_.y + 2}; }

// ---------------------------------------------------------------- input

void GameSession::xdotool(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("xdotool"));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int devnull = open("/dev/null", O_WRONLY);
        // Only stdout is discarded; xdotool's stderr still reaches the test's output.
        if (devnull >= 0) dup2(devnull, 1);
        // This session's screen, whichever session started its Xvfb last.
        setenv("DISPLAY", display_.c_str(), 1);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork for xdotool failed";
        return;
    }
    const int code = waitChild(pid, 30.0);
    // args[0] is the xdotool subcommand, which names the failing step.
    if (code != 0) ADD_FAILURE() << "xdotool failed (" << code << ") for " << args[0];
}

void GameSession::moveTo(Point p) {
    xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
}

// Moves the pointer onto p and waits until the game shows it there (its
// hover feedback), so that what the test sees next already includes the
// hover. Returns the seconds that took, at least a tenth.
double GameSession::arrive(Point p) {
    // A 41x41 square centred on p, where hover feedback is looked for.
    const Rect near{p.x - 20, p.y - 20, 41, 41};
    const std::vector<uint8_t> before = grab(near);
    moveTo(p);
    // A point without hover feedback shows nothing: then the game's usual
    // latency stands in.
    const auto begin = Clock::now();
    // The wait is three times the latency, at least 0.3 s, but capped at 0.6 s (scaled). A latency
    // of 0.05 gives 0.3 s, and a latency of 0.4 gives 1.2 s, capped to 0.6 s.
    const double limit = std::min(std::max(0.3, 3.0 * latency_), 0.6 * slowFactor());
    while (secondsSince(begin) < limit) {
        if (grab(near) != before) {
            const double seen = secondsSince(begin);
            // The latency is smoothed as an even average; a stored 0.2 and a seen 0.1 give 0.15.
            latency_ = 0.5 * latency_ + 0.5 * seen;
            return std::max(0.1, seen);
        }
        sleepSeconds(0.02);
    }
    return std::max(0.1, latency_);
}

// The game takes a press where the events put the pointer, not where the
// pointer is when it gets round to the press: the pointer may move on at
// once.
void GameSession::click(Point p, int button) {
    arrive(p);
    xdotool({"click", std::to_string(button)});
}

void GameSession::press(Point p, int button) {
    arrive(p);
    xdotool({"mousedown", std::to_string(button)});
}

void GameSession::release(int button) { xdotool({"mouseup", std::to_string(button)}); }

// 60 ms between the keystrokes of the key sequence.
void GameSession::key(const std::string& name) { xdotool({"key", "--delay", "60", name}); }
void GameSession::keyDown(const std::string& name) { xdotool({"keydown", name}); }
void GameSession::keyUp(const std::string& name) { xdotool({"keyup", name}); }

void GameSession::type(const std::string& text) {
    if (text.empty()) return;
    // xdotool would read a leading "-" as an option.
    if (text[0] == '-') {
        xdotool({"key", "minus"});
        type(text.substr(1));
        return;
    }
    // 80 ms between typed characters.
    xdotool({"type", "--delay", "80", text});
}

void GameSession::wheel(Point p, int notches) {
    arrive(p);
    // In X, button 4 scrolls up and button 5 scrolls down. Zero notches only moves the pointer.
    const int button = notches > 0 ? 4 : 5;
    const int count = std::abs(notches);
    for (int i = 0; i < count; ++i) xdotool({"click", std::to_string(button)});
}

void GameSession::rest() { moveTo(restPoint()); }

// ---------------------------------------------------------------- screens

std::vector<uint8_t> GameSession::grab(Rect r) {
    std::vector<uint8_t> bytes;
    Display* display = asDisplay(xDisplay_);
    r.left = std::max(0, r.left), r.top = std::max(0, r.top);
    // The width and height are cut so the region ends at the screen edge.
    r.width = std::min(r.width, screenW_ - r.left), r.height = std::min(r.height, screenH_ - r.top);
    if (!display || r.empty()) return bytes;
    XImage* image = XGetImage(display, DefaultRootWindow(display), r.left, r.top, r.width,
                              r.height, AllPlanes, ZPixmap);
    if (!image) return bytes;
    for (int y = 0; y < r.height; ++y) {
        const char* row = image->data + static_cast<size_t>(y) * image->bytes_per_line;
        bytes.insert(bytes.end(), row, row + r.width * image->bits_per_pixel / 8);
    }
    XDestroyImage(image);
    return bytes;
}

namespace {

// What an X window shows, as RGB rows from the top: the screen's root window
// or the game's own window (what a partial present really left there).
Shot windowImage(Display* display, unsigned long window, int width, int height) {
    Shot s;
    if (!display || !window || width <= 0 || height <= 0) return s;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return s;
    s.width = width;
    s.height = height;
    s.rgb.resize(static_cast<size_t>(width) * height * 3);
    // The fast path handles 32-bit pixels with 8-bit red, green and blue masks: it reads bytes 2,
    // 1 and 0 of each pixel as red, green and blue. Any other layout goes through XGetPixel and
    // the shifts 16, 8 and 0.
    const bool fast = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                      image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(image->data) +
                             static_cast<size_t>(y) * image->bytes_per_line;
        uint8_t* out = &s.rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            if (fast) {
                out[x * 3 + 0] = row[x * 4 + 2];
                out[x * 3 + 1] = row[x * 4 + 1];
                out[x * 3 + 2] = row[x * 4 + 0];
            } else {
                const unsigned long pixel = XGetPixel(image, x, y);
                out[x * 3 + 0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
                out[x * 3 + 1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
                out[x * 3 + 2] = static_cast<uint8_t>(pixel & image->blue_mask);
            }
        }
    }
    XDestroyImage(image);
    return s;
}

}  // namespace

// The whole screen, as the root window at the screen's size.
Shot GameSession::shot() {
    Display* display = asDisplay(xDisplay_);
    if (!display) return Shot{};
    return windowImage(display, DefaultRootWindow(display), screenW_, screenH_);
}

// What the game window itself holds, at the size last read by readWindowPlace.
Shot GameSession::windowShot() {
    return windowImage(asDisplay(xDisplay_), gameWindow_, windowW_, windowH_);
}

// Asks xdotool for the new size, then polls until the server reports exactly that size. It returns
// false on timeout, and otherwise re-reads the place and lays out the mirror for the new size.
bool GameSession::resizeWindow(int width, int height, double timeout) {
    xdotool({"windowsize", std::to_string(gameWindow_), std::to_string(width), std::to_string(height)});
    const auto begin = Clock::now();
    for (;;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(asDisplay(xDisplay_), gameWindow_, &attributes) &&
            attributes.width == width && attributes.height == height)
            break;
        if (secondsSince(begin) > timeout * slowFactor()) return false;
        sleepSeconds(0.05);
    }
    if (!readWindowPlace()) return false;
    relayout();
    return true;
}

// Screen rectangles of the ticking clocks, in lattice units of the options column and the campaign
// info grid. Which clocks are included depends on the interface state held in this process.
std::vector<Rect> GameSession::clockRects() const {
    std::vector<Rect> clocks;
    if (ui.optionsColumnOpen) {
        clocks.push_back(latticeRect(optionpillar, 10.5, 18.0, 15.5, 19.0));  // play clock
        clocks.push_back(latticeRect(optionpillar, 10.5, 6.0, 15.5, 7.0));    // run clock
    }
    if (ui.campaignMode) clocks.push_back(latticeRect(campinfogrid, 1.5, 9.0, 7.0, 10.0));
    return clocks;
}

Shot GameSession::settledShot(Rect region, double timeout, int allowedChanges) {
    // Settled: four grabs in a row over half a second agree. On the whole
    // screen the ticking clocks do not count.
    const std::vector<Rect> clocks = region.empty() ? clockRects() : std::vector<Rect>{};
    const auto changes = [&](const Shot& a, const Shot& b) {
        int n = changedPixels(a, b, region, 8);
        // Changes inside each clock rectangle are subtracted from the total.
        for (const Rect& clock : clocks) n -= changedPixels(a, b, clock, 8);
        return n;
    };
    const auto begin = Clock::now();
    Shot previous = shot();
    int quiet = 0;
    for (;;) {
        sleepSeconds(0.15);
        Shot next = shot();
        // Any comparison above allowedChanges resets the count.
        quiet = changes(previous, next) <= allowedChanges ? quiet + 1 : 0;
        // Three quiet comparisons mean four shots about 0.15 s apart.
        if (quiet >= 3) return next;
        // On timeout the latest shot is returned anyway, so the result alone does not tell whether
        // the screen settled.
        if (secondsSince(begin) > timeout * slowFactor()) return next;
        previous = std::move(next);
    }
}

// Evaluates the condition at least once, even with a zero timeout, then polls every 0.1 s. `last`
// receives the final shot whether or not the condition held.
bool GameSession::waitFor(const std::function<bool(const Shot&)>& condition, double timeout,
                          Shot* last) {
    const auto begin = Clock::now();
    for (;;) {
        Shot s = shot();
        const bool ok = condition(s);
        if (ok || secondsSince(begin) > timeout * slowFactor()) {
            if (last) *last = std::move(s);
            return ok;
        }
        sleepSeconds(0.1);
    }
}

// Treats the file as complete when its size is nonzero and unchanged between two checks 0.15 s
// apart.
bool GameSession::waitForFile(const std::string& relativePath, double timeout) {
    const fs::path path = fs::path(folder_) / relativePath;
    const auto begin = Clock::now();
    // Starts at the largest value, so the first reading can never match.
    std::uintmax_t lastSize = static_cast<std::uintmax_t>(-1);
    for (;;) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (!error && size > 0 && size == lastSize) return true;
        // A failed size read (for example, no file yet) keeps the previous size.
        if (!error) lastSize = size;
        if (secondsSince(begin) > timeout * slowFactor()) return false;
        sleepSeconds(0.15);
    }
}

// ---------------------------------------------------------------- text

namespace {
// Draws the pieces as the frame chains them: the first anchored at the
// lattice point, each next one starting at the pen end of the one before.
void drawPieces(const gridinitiate& grid, double column, double row,
                const std::vector<TextPiece>& pieces) {
    pixel_point pen{};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& piece = pieces[i];
        if (!piece.face || !piece.style) continue;
        textbox& box = *piece.style;
        refreshFontSize(*piece.face);
        // The style is shared by reference, so a copy is taken here and restored after drawing.
        const textbox kept = box;
        if (i == 0) {
            placeTextAt(box, grid, static_cast<float>(column), static_cast<float>(row));
        } else {
            // Later pieces are left-aligned at the pen position where the previous piece ended.
            box.align_x = -1.0f;
            box.align_y = 0.0f;
            box.x = static_cast<float>(pen.x);
            box.y = static_cast<float>(pen.y);
        }
        // An invisible piece only moves the pen: it is on screen already.
        if (piece.invisible)
            for (float& a : box.corner_alpha) a = 0.0f;
        if (piece.wide) {
            // A wide piece draws a single glyph as a null-terminated UTF-16 string.
            const char16_t text[2] = {piece.glyph, 0};
            pen = draw_wide_text(*piece.face, text, box);
        } else {
            pen = draw_text(*piece.face, piece.text.c_str(), box);
        }
        box = kept;
    }
}
}  // namespace

// Draws the text pieces off screen over the background's pixels and returns the background with
// that region replaced, as a prediction of what the game shows. It returns the background
// unchanged without a mirror, for an invalid background, or when the region misses the window.
Shot GameSession::predictText(const Shot& background, const gridinitiate& grid, double column,
                              double row, const std::vector<TextPiece>& pieces, Rect region) {
    Shot result = background;
    if (!glWindow_ || !background.valid()) return result;
    glfwMakeContextCurrent(static_cast<GLFWwindow*>(glWindow_));
    windowWidth = static_cast<float>(windowW_);
    windowHeight = static_cast<float>(windowH_);
    // The default region is the whole game window, in screen coordinates.
    if (region.empty()) region = Rect{origin_.x, origin_.y, windowW_, windowH_};

    // The region in the window's pixels, bottom-left origin, clipped.
    const int x0 = std::max(0, region.left - origin_.x);
    const int x1 = std::min(windowW_, region.left + region.width - origin_.x);
    const int yTop0 = std::max(0, region.top - origin_.y);
    const int yTop1 = std::min(windowH_, region.top + region.height - origin_.y);
    if (x1 <= x0 || yTop1 <= yTop0) return result;
    const int w = x1 - x0, h = yTop1 - yTop0;
    // The region's rows are converted to the window's bottom-up rows. With windowH_ 600 and rows
    // 100 to 150 from the top, y0 is 450 and h is 50.
    const int y0 = windowH_ - yTop1;  // bottom row of the region

    // The texture and framebuffer are (re)specified only when missing or when the window size
    // changed; existing names are reused.
    if (!textTarget_ || targetW_ != windowW_ || targetH_ != windowH_) {
        GLuint texture = textTexture_, framebuffer = textTarget_;
        if (!texture) glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, windowW_, windowH_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (!framebuffer) glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        textTexture_ = texture;
        textTarget_ = framebuffer;
        targetW_ = windowW_;
        targetH_ = windowH_;
    }

    // The background of the region, bottom row first, as the colour target.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // sy turns the bottom-up row back into a screen row, so the bottom-first upload
            // matches GL's orientation.
            const int sx = origin_.x + x0 + x, sy = origin_.y + (windowH_ - 1 - (y0 + y));
            if (sx < 0 || sy < 0 || sx >= background.width || sy >= background.height) continue;
            const uint8_t* p = background.at(sx, sy);
            uint8_t* q = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
        }
    glBindTexture(GL_TEXTURE_2D, textTexture_);
    // Only the region is uploaded; the rest of the texture keeps older contents, but only the
    // region is read back.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, textTarget_);
    // The viewport covers the whole window, so the text projection places glyphs as in the game
    // window.
    glViewport(0, 0, windowW_, windowH_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    set_text_projection();
    drawPieces(grid, column, row, pieces);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default framebuffer is bound again, so later drawing in the mirror is unaffected.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = origin_.x + x0 + x, sy = origin_.y + (windowH_ - 1 - (y0 + y));
            if (sx < 0 || sy < 0 || sx >= result.width || sy >= result.height) continue;
            const uint8_t* q = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t* p = &result.rgb[(static_cast<size_t>(sy) * result.width + sx) * 3];
            p[0] = q[0], p[1] = q[1], p[2] = q[2];
        }
    return result;
}

// Compares the prediction with the actual screen. It returns -1 when the text draws nothing in the
// region; otherwise it returns the number of pixels whose difference exceeds 40.
int GameSession::textMismatch(const Shot& actual, const Shot& background,
                              const gridinitiate& grid, double column, double row,
                              const std::vector<TextPiece>& pieces, Rect region) {
    const Shot predicted = predictText(background, grid, column, row, pieces, region);
    // A text that draws nothing here cannot be told from its absence.
    if (changedPixels(predicted, background, region, 8) == 0) return -1;
    // When VANTILE_E2E_DEBUG is set, every pixel inside the mismatch box is printed with its
    // predicted, actual and background colours.
    if (getenv("VANTILE_E2E_DEBUG")) {
        const Rect box = changedBox(predicted, actual, region, 40);
        fprintf(stderr, "text mismatch box %d,%d %dx%d in region %d,%d %dx%d\n", box.left, box.top,
                box.width, box.height, region.left, region.top, region.width, region.height);
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x) {
                const uint8_t* p = predicted.at(x, y);
                const uint8_t* q = actual.at(x, y);
                const uint8_t* b = background.at(x, y);
                fprintf(stderr, "  %d,%d predicted %d %d %d actual %d %d %d background %d %d %d\n", x, y,
                        p[0], p[1], p[2], q[0], q[1], q[2], b[0], b[1], b[2]);
            }
    }
    return changedPixels(predicted, actual, region, 40);
}

}  // namespace e2e
