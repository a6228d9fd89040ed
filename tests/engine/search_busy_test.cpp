// The search-busy state: set for as long as a search runs (the progress
// frames see it), and afterwards what it was before, on every way out: a
// finished, stopped, impossible or empty search, alone or inside another job.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/second_solution.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <cstring>
#include <string>

namespace {

int frames = 0;
int idleFrames = 0;  // progress frames drawn while the game was not marked busy
bool stopAtFirstFrame = false;

double advancingClock() { return testClock += 0.037; }

void watchingFrame() {
    ++frames;
    if (!searchBusy()) ++idleFrames;
    if (stopAtFirstFrame) stopRequested() = 1;
}

class SearchBusyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        frames = 0;
        idleFrames = 0;
        stopAtFirstFrame = false;
        engineHooks.clock = advancingClock;
        engineHooks.renderFrame = watchingFrame;
    }
};

void settings(Game& g, int width, int height, int numCount, int type) {
    g.width = width;
    g.height = height;
    g.numCount = numCount;
    g.type = type;
    applySettings(g);
}

struct Job {
    const char* name;
    bool stop;                   // the player stops it at its first frame
    void (*prepare)(Game&);  // before the job, with nothing watched
    int (*run)(Game&);       // the job; returns its result code
    int expected;
};

const Job kJobs[] = {
    {"empty search", false, [](Game&) {},
     [](Game& g) { return searchUp(g, g.cells, 0, gameWorkspace()); }, 0},
    {"impossible format", false, [](Game& g) { settings(g, 5, 2, 2, 1); },
     [](Game& g) {
         generateFormat(g, gameWorkspace());
         return g.formatResult;
     },
     kResultImpossible},
    {"finished format", false, [](Game& g) { settings(g, 4, 4, 5, 1); },
     [](Game& g) {
         generateFormat(g, gameWorkspace());
         return g.formatResult > 0 ? 1 : g.formatResult;
     },
     1},
    {"stopped format", true, [](Game& g) { settings(g, 12, 12, 14, 2); },
     [](Game& g) {
         generateFormat(g, gameWorkspace());
         return g.formatResult;
     },
     kResultStopped},
    {"stopped reduction", true,
     [](Game& g) {
         settings(g, 5, 5, 6, 2);
         generateFormat(g, gameWorkspace());
     },
     [](Game& g) {
         reducePuzzle(g, gameWorkspace());
         return std::strncmp(currentGame->message, "puzzle reduction, stopped", 25) == 0 ? kResultStopped : 0;
     },
     kResultStopped},
    {"stopped second solution", true, [](Game& g) { settings(g, 4, 4, 5, 1); },
     [](Game& g) {
         static SecondSolution out;
         static Cell question[kMaxCells];
         for (int c = 0; c < kMaxCells; ++c) question[c] = Cell{0, 0, 0, g.cells[c].candidateCount, 0};
         return findSecondSolution(g, question, nullptr, out, gameWorkspace());
     },
     kResultStopped},
    {"finished second solution", false, [](Game& g) { settings(g, 4, 4, 5, 1); },
     [](Game& g) {
         static SecondSolution out;
         static Cell question[kMaxCells];
         for (int c = 0; c < kMaxCells; ++c) question[c] = Cell{0, 0, 0, g.cells[c].candidateCount, 0};
         return findSecondSolution(g, question, nullptr, out, gameWorkspace());
     },
     1},
};

// Each job started from an idle game and from inside another job (busy
// already): it ends with the state it found, and every progress frame it
// drew saw the game busy.
TEST_F(SearchBusyTest, EveryWayOutRestoresTheStateFound) {
    for (const Job& job : kJobs) {
        for (int before : {0, 1}) {
            const std::string label = std::string(job.name) + (before ? ", inside a job" : ", alone");
            resetEngine(0.41);
            engineHooks.clock = advancingClock;
            engineHooks.renderFrame = nullptr;
            job.prepare(game);
            currentGame->message[0] = '\0';
            engineHooks.renderFrame = watchingFrame;
            frames = 0;
            idleFrames = 0;
            stopAtFirstFrame = job.stop;
            searchBusy() = before;
            EXPECT_EQ(job.run(game), job.expected) << label;
            EXPECT_EQ(searchBusy(), before) << label;
            EXPECT_EQ(idleFrames, 0) << label;
            if (job.stop) {
                EXPECT_GE(frames, 1) << label;
            }
            searchBusy() = 0;
        }
    }
}

// A search inside a longer job (as the second solution and the hint run
// them) leaves the job busy when it ends, stopped or not; the job's own
// scope then leaves the game as it found it.
TEST_F(SearchBusyTest, AnInnerSearchLeavesTheOuterJobBusy) {
    settings(game, 4, 4, 5, 1);
    {
        const SearchBusyScope outer(gameWorkspace().control);
        generateFormat(game, gameWorkspace());
        EXPECT_GT(game.formatResult, 0);
        EXPECT_EQ(searchBusy(), 1);
        {
            const SearchBusyScope inner(gameWorkspace().control);
            EXPECT_EQ(searchBusy(), 1);
        }
        EXPECT_EQ(searchBusy(), 1);
        settings(game, 12, 12, 14, 2);
        stopAtFirstFrame = true;
        generateFormat(game, gameWorkspace());
        EXPECT_EQ(game.formatResult, kResultStopped);
        EXPECT_EQ(searchBusy(), 1);
    }
    EXPECT_EQ(searchBusy(), 0);
    EXPECT_EQ(idleFrames, 0);
}

}  // namespace
