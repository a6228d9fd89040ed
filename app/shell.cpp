// Start-up and the restart loop. Each pass builds everything that lives in
// a GL context (window, programs, text buffer, textures, scene) and throws
// it away with the window; the game state and the interface state survive.
#include "app/shell.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <SOIL/SOIL.h>

#include <cstdio>

#include "app/callbacks.h"
#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "render/draw.h"
#include "render/present.h"
#include "render/shader.h"
#include "render/text.h"
#include "render/window_state.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "ui/board_interaction.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/ui_state.h"

GLFWwindow* window = nullptr;
float windowedWidth = 1280.0f;
float windowedHeight = 720.0f;
int firstStart = 1;
void (*splashTestHook)() = nullptr;

namespace {

// The records the window's input acts on: the game prepareGame was handed
// and the interface record.
InputRecords shellRecords;

void rebuildCurrentGameGrid() {
    if (shellRecords.game) rebuild_game_grid(*shellRecords.game);
}

// A solved level records the play time the frame's clock last showed.
float shownPlayTime() { return shellRecords.ui->elapsedSeconds; }

void commitTyping() { endEdit(*shellRecords.game, *shellRecords.ui); }
void clearSelection() { clearPressState(*shellRecords.ui); }

// Opens the window of the other mode than the last one. Returns null when
// the library could not create it.
GLFWwindow* createGameWindow(GLFWmonitor* monitor, const GLFWvidmode* mode) {
    GLFWwindow* created = nullptr;
    if (fullscreen == 1) {
        fullscreen = 0;
        windowWidth = windowedWidth;
        windowHeight = windowedHeight;
        created = glfwCreateWindow(static_cast<int>(windowedWidth),
                                   static_cast<int>(windowedHeight), "Vantile", nullptr, nullptr);
    } else {
        fullscreen = 1;
        windowWidth = static_cast<float>(mode->width);
        windowHeight = static_cast<float>(mode->height);
        created = glfwCreateWindow(mode->width, mode->height, "Vantile", monitor, nullptr);
    }
    return created;
}

// The game's mark in the title bar and the task switcher; the window system
// picks the size it needs. A missing image leaves the default icon.
void setWindowIcon(GLFWwindow* w) {
    const char* const files[] = {"icons/vantile-16.png", "icons/vantile-32.png", "icons/vantile-48.png"};
    GLFWimage images[3];
    int count = 0;
    for (const char* file : files) {
        int channels = 0;
        GLFWimage& image = images[count];
        image.pixels = SOIL_load_image(file, &image.width, &image.height, &channels, SOIL_LOAD_RGBA);
        if (image.pixels) ++count;
    }
    if (count > 0) glfwSetWindowIcon(w, count, images);
    for (int i = 0; i < count; ++i) SOIL_free_image_data(images[i].pixels);
}

// A start that cannot go on: one line on standard error with the step that
// failed and the window library's reason.
void failStart(const char* what) {
    const char* reason = heldWindowError();
    fprintf(stderr, "%s: %s\n", what, reason[0] ? reason : "the window library gave no reason");
    releaseWindowErrors(false);
}

// The logo over a transparent lattice, shown once while the rest loads.
void drawSplash() {
    // A new window's buffer holds whatever the driver left there.
    glClear(GL_COLOR_BUFFER_BIT);
    draw_grid_background(creditgrid, kDrawAll, 0, 0, 0, 0, 0);
    draw_grid_background(logogrid, kDrawAll, 0, 0, 0, 0, 0);
}

}  // namespace

void prepareGame(Game& game) {
    shellRecords.game = &game;
    shellRecords.ui = &ui;
    // Code not yet handed the game reaches it through currentGame.
    currentGame = &game;
    applySettings(game);
    fillCatalogue();
    // Searches draw their progress through the pacing that keeps drawing a
    // small share of their time.
    engineHooks.renderFrame = progressFrame;
    engineHooks.clock = glfwGetTime;
    engineHooks.rebuildGameGrid = rebuildCurrentGameGrid;
    // Saving or replacing the board first commits the number being typed
    // and drops the selection that pointed into the old board.
    persistenceHooks.commitTyping = commitTyping;
    persistenceHooks.clearSelection = clearSelection;
    persistenceHooks.elapsedSeconds = shownPlayTime;
    uiClock = glfwGetTime;
}

int runRestartLoop() {
    for (;;) {
        resetScene();

        glfwSetErrorCallback(errorCallback);
        holdWindowErrors();
        if (!glfwInit()) {
            failStart("Error::Failed to initialize GLFW");
            return 1;
        }
        releaseWindowErrors();

        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (mode) {
            glfwWindowHint(GLFW_RED_BITS, mode->redBits);
            glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
            glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
            glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
        }

        if (recreateWindow) {
            // With no monitor to go full-screen on, the windowed mode is the
            // only window there can be.
            if (!mode) fullscreen = 1;
            holdWindowErrors();
            window = createGameWindow(monitor, mode);
            recreateWindow = 0;
        }
        if (!window) {
            failStart("Error::Failed to create GLFW window");
            glfwTerminate();
            return 1;
        }
        releaseWindowErrors();

        setWindowIcon(window);
        glfwMakeContextCurrent(window);
        glfwSwapInterval(1);
        init_present(window);
        registerInputCallbacks(window, shellRecords);

        double x = 0.0, y = 0.0;
        glfwGetCursorPos(window, &x, &y);
        cursorX = static_cast<float>(x);
        cursorY = windowHeight - 1.0f - static_cast<float>(y);

        glewExperimental = GL_TRUE;
        const GLenum glew = glewInit();
        if (glew != GLEW_OK) {
            fprintf(stderr, "Error::Failed to initialize GLEW: %s\n",
                    reinterpret_cast<const char*>(glewGetErrorString(glew)));
            return 1;
        }

        glViewport(0, 0, static_cast<int>(windowWidth), static_cast<int>(windowHeight));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        fontProgram = load_shader_program("shaders/font_2v2t_4c_1a_.vert",
                                          "shaders/font_2v2t_4c_1a_.frag").id;
        create_text_quad_buffer();
        gridProgram = load_shader_program("shaders/grid.vert", "shaders/grid.frag").id;
        borderProgram = load_shader_program("shaders/border.vert", "shaders/border.frag").id;

        buildLogoGrids();
        if (firstStart) {
            firstStart = 0;
            drawSplash();
            if (splashTestHook) splashTestHook();
            glfwShowWindow(window);
            glfwSwapBuffers(window);
        }

        buildScene();
        // Every new window starts with a full layout pass.
        inputRecordsOf(window).ui->layoutDirty = 1;
        glfwShowWindow(window);

        // A new window is drawn at once, then only when something changed.
        requestFrame();
        resetProgressPacing();
        while (!glfwWindowShouldClose(window)) mainLoopTurn();

        glfwDestroyWindow(window);
        window = nullptr;
        forgetWindowObjects();
        if (!recreateWindow) {
            glfwTerminate();
            return 0;
        }
    }
}
