// End-to-end driver: runs the real built game as a player does and looks at
// it from outside.
//
// Every GameSession owns a private Xvfb screen (its own display number), a
// private folder holding a copy of the executable and links to its data
// folders (so saves/, profile/ and screenshots/ land there and parallel tests
// share nothing), and the game process with its standard output and error
// captured. Input goes through xdotool (real X events: motion, buttons, the
// wheel as buttons 4 and 5, keys with modifiers, typed text). Pictures come
// back through the X server (XGetImage of the root window).
//
// Where things are on screen is never hard-coded: the test process builds the
// same scene in a hidden GL window of the game's size on the same screen
// (resetScene, buildScene, layOutScene) with the game state the program is
// expected to have, then maps (object, element) and (grid, column, row) to
// screen pixels. Call relayout() after changing the mirrored state (board
// size in *currentGame, ui.optionsColumnOpen, ui.campaignMode, ...).
//
// Typical use, for a test of a panel:
//
//   GameSession game;
//   ASSERT_TRUE(game.start(1280, 720)) << game.problem();
//   game.rest();                                          // cursor off every control
//   const Shot before = game.settledShot();               // clocks ignored
//   game.click(game.elementCentre(pillarincdec, 18));     // the save icon
//   ui.savePanelOpen = 1; game.relayout();                // mirror what the game did
//   EXPECT_TRUE(game.waitFor([&](const Shot& s) {
//       return changedPixels(s, before, game.elementRect(savebar, 0)) > 100; }, 10.0));
//   game.finish();            // closes the game, checks exit code and output
//
// Reading a text: predictText/textMismatch draw the expected text with the
// game's own font, style and text drawer over a shot of the same place
// without it; textShown() accepts a few stray edge pixels (kTextSlack).
// board_support.h builds board and status-line readings on top of this.
// The game takes a press where the X events put the pointer, so a test may
// move the pointer on right after a click. waitFor/settledShot poll; none
// of the calls sleeps blindly for long, and every timeout is stretched
// under the sanitizers (once: callers pass plain seconds).
//
// Everything is stopped when the session is destroyed, also after a failed
// assertion; a failed test keeps the game's folder and says where.
// finish() adds a test failure for a non-zero exit, a crash, or any error
// text or sanitizer report in the program's output.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct gridinitiate;
struct object;
struct font;
struct textbox;

namespace e2e {

// A screen position in X coordinates: origin top-left, y down.
struct Point {
    int x = 0;
    int y = 0;
};

// A screen rectangle in X coordinates, [left, left + width) x [top, top + height).
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// One screenshot of the whole X screen, RGB bytes, rows from the top.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    bool valid() const { return width > 0 && !rgb.empty(); }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Pixels of `r` whose largest channel difference between a and b exceeds
// `threshold`.
int changedPixels(const Shot& a, const Shot& b, Rect r, int threshold = 24);
// Bounding box of those pixels (empty when there are none).
Rect changedBox(const Shot& a, const Shot& b, Rect r, int threshold = 24);
// Mean colour of the pixels of `r` that differ from `base` (0 when none).
void meanChangedColour(const Shot& now, const Shot& base, Rect r, double rgbOut[3],
                       int threshold = 24);
// Writes a shot as a binary PPM (for looking at a failure).
bool writePpm(const Shot& shot, const std::string& path);

// Text drawn by the real text drawer in a given font and style, anchored at
// a lattice point of a grid, as the frame places it.
struct TextPiece {
    font* face = nullptr;
    textbox* style = nullptr;
    std::string text;       // codes 1..127
    bool wide = false;      // draw `glyph` through the wide-character drawer
    char16_t glyph = 0;
    bool invisible = false; // only moves the pen (the piece is on screen already)
};

class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // How start() runs the game; by default a copy of the build's game in
    // a fresh folder. An installed game runs where it lies, through
    // `prefix` (a command put before it: another user, another HOME), and
    // the mirrored scene reads `dataFolder`. Call before start().
    // `environment` adds NAME=value words to the game's environment.
    // Without `mirrored` the session builds no mirrored scene of its own: it
    // places things by the mirror of another session with a window of the
    // same size and place (one process holds one window library).
    struct Launch {
        std::string program;
        std::string dataFolder;
        std::vector<std::string> prefix;
        std::vector<std::string> environment;
        bool mirrored = true;
    };
    void setLaunch(Launch launch) { launch_ = std::move(launch); }

    // Starts Xvfb at width x height, the game in a fresh folder (full-screen
    // at the screen size), waits for its window and for the first settled
    // picture of the board, and builds the mirrored scene. False with
    // problem() set when anything of that fails.
    bool start(int width, int height);
    const std::string& problem() const { return problem_; }

    // Closes the game through the window system, waits for it to exit and
    // checks exit code 0 and clean output (adds test failures otherwise).
    // Then stops Xvfb. Called by the destructor when a test did not.
    void finish();
    // The X display of this session's screen (":12").
    const std::string& displayName() const { return display_; }
    // The game's folder (copy of the executable, saves/, screenshots/ ...).
    const std::string& folder() const { return folder_; }
    // Everything the program printed so far.
    std::string output() const;
    // Whether the game process is still running.
    bool running();

    // After the screen-mode toggle: waits for the game's next window, takes
    // its size and place, and builds the mirrored scene again at that size
    // (the mirrored game state is kept). False when no new window came.
    bool followNewWindow(double timeout = 30.0);

    // ---- Where things are (X screen pixels). Uses the mirrored scene.
    // Recomputes the mirrored layout after a change of the mirrored state.
    void relayout();
    // The mirrored window size (the game's framebuffer size).
    int gameWidth() const { return windowW_; }
    int gameHeight() const { return windowH_; }
    // Screen position of the game window's top-left pixel.
    Point windowOrigin() const { return origin_; }
    // A lattice point of a grid, fractional columns and rows allowed.
    Point latticePoint(const gridinitiate& grid, double column, double row) const;
    // Centre of the shape of an element of an object (a button's shape lies
    // right of and above its lattice point; a board cell's around it).
    Point elementCentre(const object& obj, int element) const;
    // The rectangle the element's shape covers, shrunk by `inset` (0..0.5)
    // of its size on every side.
    Rect elementRect(const object& obj, int element, double inset = 0.0) const;
    // The rectangle between two lattice points of a grid.
    Rect latticeRect(const gridinitiate& grid, double col0, double row0, double col1,
                     double row1) const;
    // A point over nothing that reacts to hovering (top-right corner of the
    // background), where the cursor rests while pictures are compared.
    Point restPoint() const;

    // ---- Input (real X events). Each first moves the pointer and waits
    // for the game's hover feedback there; a press acts at that point even
    // when the pointer moves on before the game handles it.
    void moveTo(Point p);
    void click(Point p, int button = 1);
    void press(Point p, int button = 1);   // move there and hold the button
    void release(int button = 1);
    // Key names as xdotool knows them: "Escape", "Up", "p", "ctrl+w", ...
    void key(const std::string& name);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    void type(const std::string& text);
    // The wheel at p: positive notches up (button 4), negative down (5).
    void wheel(Point p, int notches);
    // Rests the cursor on restPoint().
    void rest();

    // Resizes the game's window through the X server, as a window manager
    // would, waits until it has that size and lays the mirror out again.
    bool resizeWindow(int width, int height, double timeout = 10.0);

    // ---- Pictures.
    Shot shot();
    // What the game's window shows (XGetImage of the window itself), window
    // pixels from its top-left.
    Shot windowShot();
    // Shot taken once the region stays unchanged for four grabs in a row,
    // half a second (`allowedChanges` changed pixels allowed); the last shot
    // when `timeout` seconds pass first. An empty region is the whole
    // screen less the clocks (mirrored ui.optionsColumnOpen, campaignMode).
    std::vector<Rect> clockRects() const;
    Shot settledShot(Rect region = Rect{}, double timeout = 20.0, int allowedChanges = 0);
    // Polls shots until `condition` holds; returns whether it did. `last`
    // receives the last shot taken.
    bool waitFor(const std::function<bool(const Shot&)>& condition, double timeout,
                 Shot* last = nullptr);
    // Polls until a file exists beside the program (relative path, or an
    // absolute one) and has stopped growing.
    bool waitForFile(const std::string& relativePath, double timeout);

    // ---- Text as the frame draws it.
    // Draws `pieces` one after the other (each starting at the pen end of
    // the one before) with the first anchored at (column, row) of `grid`,
    // over `background`, through the real text drawer and fonts in the
    // mirrored context. Only `region` (whole window when empty) is drawn;
    // the rest of the result is `background`.
    Shot predictText(const Shot& background, const gridinitiate& grid, double column,
                     double row, const std::vector<TextPiece>& pieces, Rect region = Rect{});
    // Pixels of `region` where `actual` differs from that prediction: 0 when
    // the game shows exactly that text there over `background`, -1 when the
    // text draws nothing in the region.
    int textMismatch(const Shot& actual, const Shot& background, const gridinitiate& grid,
                     double column, double row, const std::vector<TextPiece>& pieces,
                     Rect region);

private:
    bool startXvfb(int width, int height);
    bool startGame();
    bool buildMirror();
    void buildMirrorScene();
    bool readWindowPlace();
    void stopAll();
    void xdotool(const std::vector<std::string>& args);
    double arrive(Point p);
    std::vector<uint8_t> grab(Rect r);
    Point toScreen(int windowX, int windowYFromBottom) const;

    std::string problem_;
    std::string folder_;
    Launch launch_;
    std::string display_;
    pid_t xvfbPid_ = -1;
    pid_t gamePid_ = -1;
    int gameExit_ = -2;       // -2 running or not waited, -1 abnormal, else exit code
    bool finished_ = false;
    int screenW_ = 0, screenH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    Point origin_;
    unsigned long gameWindow_ = 0;
    double latency_ = 0.2;  // seconds the game takes to show a pointer move
    void* xDisplay_ = nullptr;  // Display*
    void* glWindow_ = nullptr;  // GLFWwindow* of the mirror
    unsigned int textTarget_ = 0, textTexture_ = 0;  // prediction target
    int targetW_ = 0, targetH_ = 0;
};

// Mismatched pixels allowed when a shown text is compared with its
// prediction: a pixel or two at a glyph's edge may round the other way,
// while a different character changes dozens.
constexpr int kTextSlack = 6;
inline bool textShown(int mismatch) { return mismatch >= 0 && mismatch <= kTextSlack; }

// Seconds to allow for slow steps: longer under the sanitizers.
double slowFactor();

}  // namespace e2e
