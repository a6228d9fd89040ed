// The restart loop seen from the window system: a fresh start is full-screen
// on the primary monitor, each screen-mode toggle gives the other mode (the
// windowed one always 1280 x 720, titled "Vantile"), the scene is rebuilt
// with the same pick ids, and the puzzle survives with no second splash.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/window/harness.h"
#include "render/pick.h"
#include "tests/window/x11_probe.h"
#include "ui/frame.h"

namespace {

class RestartLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb (scripts/test.sh)";
        prepareGame(*currentGame);
    }
};

TEST_F(RestartLoopTest, TogglesBetweenFullScreenAndWindowKeepingTheGame) {
    // A 5 x 3 puzzle with a few entries on the board.
    Game& game = *currentGame;
    game.width = 5;
    game.height = 3;
    applySettings(game);
    wipeGrids();
    for (int i = 0; i < game.diamondCount; ++i) currentGame->diamondEntries[i] = {i % 5 + 1, 1, i % 2, 0};
    currentGame->octagonEntries[2] = {11, 1, 0, 1};
    std::vector<GridEntry> diamondsBefore(currentGame->diamondEntries, currentGame->diamondEntries + kDiamondEntries);
    std::vector<GridEntry> octagonsBefore(currentGame->octagonEntries, currentGame->octagonEntries + kOctagonEntries);

    // What typing into a board cell may enter, looked at in every pass.
    std::vector<std::string> typeable;
    std::vector<int> maxLengths;
    const RunResult run = runScripted(
        {PassAction::kToggle, PassAction::kResizeThenToggle, PassAction::kToggle,
         PassAction::kClose},
        [&](int) {
            for (const object* shape : {&diamond, &octagon}) {
                std::string allowed;
                for (int c = 1; c < 256 && shape->allowed_chars; ++c)
                    if (shape->allowed_chars[c]) allowed += static_cast<char>(c);
                typeable.push_back(allowed);
                maxLengths.push_back(shape->text_max_length);
            }
            EXPECT_EQ(diamond.entries, currentGame->diamondEntries);
            EXPECT_EQ(octagon.entries, currentGame->octagonEntries);
        });
    ASSERT_FALSE(run.frameLimitHit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.splashCount, 1);
    EXPECT_TRUE(run.onlySplashGridsBuiltAtSplash);
    EXPECT_GT(run.splashLogoPixels, run.splashPixels / 50) << "the logo shows";
    EXPECT_EQ(run.splashOtherPixels, 0) << "nothing but the logo";
    ASSERT_EQ(run.passes.size(), 4u);
    const int screenW = run.passes[0].screenW, screenH = run.passes[0].screenH;
    ASSERT_GT(screenW, 0);

    for (size_t i = 0; i < run.passes.size(); ++i) {
        const PassRecord& p = run.passes[i];
        SCOPED_TRACE("pass " + std::to_string(i));
        const bool full = i % 2 == 0;
        EXPECT_EQ(p.title, "Vantile");
        EXPECT_EQ(p.onPrimaryMonitor, full);
        EXPECT_EQ(p.fullscreenFlag, full ? 1 : 0);
        const int w = full ? screenW : 1280, h = full ? screenH : 720;
        EXPECT_EQ(p.windowSizeW, w);
        EXPECT_EQ(p.windowSizeH, h);
        EXPECT_EQ(p.framebufferW, w);
        EXPECT_EQ(p.framebufferH, h);
        EXPECT_FLOAT_EQ(p.windowWidthValue, static_cast<float>(w));
        EXPECT_FLOAT_EQ(p.windowHeightValue, static_cast<float>(h));
        EXPECT_FLOAT_EQ(p.creditAspect, static_cast<float>(w) / h);
        EXPECT_FLOAT_EQ(p.backgroundAspect, static_cast<float>(w) / h);
        // The board lattice follows the puzzle kept across passes.
        EXPECT_EQ(p.gameColumns, 41.0f);
        EXPECT_EQ(p.gameRows, 25.0f);
        // The same pick ids in every pass.
        EXPECT_TRUE(p.gridIdsInOrder);
        EXPECT_EQ(p.interfaceFirst, 101u);
        EXPECT_EQ(p.interfaceLast, 353u);
        EXPECT_EQ(p.incDecFirst, 274u);
        EXPECT_EQ(p.boardFirst, 1101u);
        EXPECT_EQ(p.boardLast, 1429u);
    }
    // The windowed window had really been resized before the toggle, and the
    // next windowed pass is 1280 x 720 again.
    EXPECT_EQ(run.passes[1].sizeAfterResizeW, 1000);
    EXPECT_EQ(run.passes[1].sizeAfterResizeH, 600);

    ASSERT_EQ(typeable.size(), 8u);
    for (size_t i = 0; i < typeable.size(); ++i) {
        EXPECT_EQ(typeable[i], "+-0123456789Xx|");
        EXPECT_EQ(maxLengths[i], 9);
    }

    EXPECT_EQ(game.width, 5);
    EXPECT_EQ(game.height, 3);
    EXPECT_EQ(0, memcmp(diamondsBefore.data(), currentGame->diamondEntries, sizeof currentGame->diamondEntries));
    EXPECT_EQ(0, memcmp(octagonsBefore.data(), currentGame->octagonEntries, sizeof currentGame->octagonEntries));
    EXPECT_EQ(game.gameGrid, &grid1);
    EXPECT_EQ(game.diamondGrid, &diamond);
    EXPECT_EQ(game.octagonGrid, &octagon);
}

// GL names die with their window. The pick image of the old window must not
// be deleted by name in the new one, where that name may already belong to
// one of the new scene's textures. Fonts are built when a frame first draws them
// (the tick over a solved level not before it shows).
TEST_F(RestartLoopTest, ANewWindowKeepsEveryTextureOfItsScene) {
    std::vector<uint32_t> missing;
    const RunResult run = runScripted({PassAction::kToggle, PassAction::kClose}, [&](int pass) {
        if (pass == 0) {
            // Drivers hand out names again in a new context; let the old pick
            // image hold the name the next window gives its silver texture.
            pick_target& old = const_cast<pick_target&>(framePickTarget());
            glDeleteTextures(1, &old.texture);
            old.texture = sceneTextures[kTextureSilver];
            return;
        }
        for (uint32_t t : sceneTextures)
            if (!glIsTexture(t)) missing.push_back(t);
        for (const font* f : sceneFonts)
            for (int code = 0; code < kGlyphCount && f->built_size != 0; ++code)
                if (f->wanted[code] && !glIsTexture(f->glyph_textures[code]))
                    missing.push_back(f->glyph_textures[code]);
    });
    ASSERT_FALSE(run.frameLimitHit);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.passes.size(), 2u);
    EXPECT_TRUE(missing.empty()) << missing.size() << " textures gone, the first "
                                 << (missing.empty() ? 0 : missing[0]);
}

// Every window of the run, full-screen or not, is a resizable OpenGL core
// context of at least 3.3 with the seven input callbacks on it, a viewport over the
// whole framebuffer and alpha blending on.
TEST_F(RestartLoopTest, EveryWindowHasItsContextCallbacksAndBlending) {
    struct Look {
        int major = 0, minor = 0, profile = 0, resizable = 0;
        int callbacks = 0;
        GLint viewport[4] = {};
        int framebufferW = 0, framebufferH = 0;
        GLboolean blend = GL_FALSE;
        GLint source = 0, destination = 0;
    };
    std::vector<Look> looks;
    const RunResult run = runScripted(
        {PassAction::kToggle, PassAction::kToggle, PassAction::kClose}, [&](int) {
            GLFWwindow* w = glfwGetCurrentContext();
            Look look;
            look.major = glfwGetWindowAttrib(w, GLFW_CONTEXT_VERSION_MAJOR);
            look.minor = glfwGetWindowAttrib(w, GLFW_CONTEXT_VERSION_MINOR);
            look.profile = glfwGetWindowAttrib(w, GLFW_OPENGL_PROFILE);
            look.resizable = glfwGetWindowAttrib(w, GLFW_RESIZABLE);
            // Each setter hands back the callback that was there; put it back.
            auto count = [&](auto set) {
                if (auto previous = set(w, nullptr)) {
                    ++look.callbacks;
                    set(w, previous);
                }
            };
            count(glfwSetKeyCallback);
            count(glfwSetScrollCallback);
            count(glfwSetCursorPosCallback);
            count(glfwSetCharModsCallback);
            count(glfwSetMouseButtonCallback);
            count(glfwSetFramebufferSizeCallback);
            count(glfwSetDropCallback);
            glGetIntegerv(GL_VIEWPORT, look.viewport);
            glfwGetFramebufferSize(w, &look.framebufferW, &look.framebufferH);
            look.blend = glIsEnabled(GL_BLEND);
            glGetIntegerv(GL_BLEND_SRC_RGB, &look.source);
            glGetIntegerv(GL_BLEND_DST_RGB, &look.destination);
            looks.push_back(look);
        });
    ASSERT_FALSE(run.frameLimitHit);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(looks.size(), 3u);
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        const Look& l = looks[i];
        // Drivers may give a newer core context than the 3.3 asked for.
        EXPECT_GE(l.major * 10 + l.minor, 33);
        EXPECT_EQ(l.profile, GLFW_OPENGL_CORE_PROFILE);
        EXPECT_EQ(l.resizable, GLFW_TRUE);
        EXPECT_EQ(l.callbacks, 7);
        EXPECT_EQ(l.viewport[0], 0);
        EXPECT_EQ(l.viewport[1], 0);
        EXPECT_EQ(l.viewport[2], l.framebufferW);
        EXPECT_EQ(l.viewport[3], l.framebufferH);
        EXPECT_EQ(l.blend, GL_TRUE);
        EXPECT_EQ(l.source, GL_SRC_ALPHA);
        EXPECT_EQ(l.destination, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace
