// The engine works on the board it is handed and on no other: each job run
// on a second board leaves the game record byte for byte as it was, and
// its results (entries, flags, clock, message, history) land on the board
// handed in.
#include "engine_test_support.h"

#include "engine/board_history.h"
#include "engine/game_board.h"
#include "engine/hint.h"
#include "engine/random_puzzle.h"
#include "engine/reduction.h"
#include "engine/rule_breaks.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "engine/solver.h"
#include "engine/workspace.h"

#include <cstring>
#include <memory>

namespace {

// The jobs on the other board run in a workspace of their own: the game's
// workspace is part of the game's record, which must stay untouched.
EngineWorkspace& otherBoardJobs() {
    static EngineWorkspace jobs;
    return jobs;
}

// A small board with settings of its own, so a job that reached the game's
// record instead would build another board there.
void smallBoard(GameBoard& b) {
    b.width = 3;
    b.height = 3;
    b.numCount = 4;
    applySettings(b);
    wipeGrids(b);
}

void formatOn(GameBoard& b) {
    smallBoard(b);
    generateFormat(b, otherBoardJobs());
}

struct BoardJobCase {
    const char* name;
    void (*prepare)(GameBoard&);  // on the other board, before the record is copied
    void (*job)(GameBoard&);
    void (*expect)(const GameBoard&);
};

const BoardJobCase kJobs[] = {
    {"format", smallBoard, [](GameBoard& b) { generateFormat(b, otherBoardJobs()); },
     [](const GameBoard& b) {
         EXPECT_EQ(b.formatResult, b.cellCount);
         for (int c = 0; c < b.cellCount; ++c) EXPECT_TRUE(boardEntry(b, c)->filled) << c;
         EXPECT_EQ(b.startTime, static_cast<float>(testClock));
     }},
    {"puzzle_keeps_its_own_pins",
     [](GameBoard& b) {
         formatOn(b);
         b.pinned[4] = 1;
     },
     [](GameBoard& b) { reducePuzzle(b, otherBoardJobs()); },
     [](const GameBoard& b) {
         EXPECT_EQ(b.puzzleReady, 1);
         EXPECT_EQ(boardEntry(b, 4)->given, 1) << "the pinned clue stays";
         EXPECT_EQ(b.startTime, static_cast<float>(testClock));
     }},
    {"check", formatOn, [](GameBoard& b) { checkBoard(b); },
     [](const GameBoard& b) {
         EXPECT_EQ(b.checkShown, 1);
         EXPECT_EQ(b.errs, 0);
     }},
    {"solve", smallBoard, [](GameBoard& b) { solveQuestion(b, otherBoardJobs()); },
     [](const GameBoard& b) {
         EXPECT_EQ(b.questionSolved, 1);
         EXPECT_EQ(b.formatResult, b.cellCount);
     }},
    {"message_of_a_refused_puzzle", smallBoard, [](GameBoard& b) { reduceFormat(b, otherBoardJobs()); },
     [](const GameBoard& b) { EXPECT_STREQ(b.message, "create format first!"); }},
    {"random_puzzle", [](GameBoard&) {}, [](GameBoard& b) { createRandomPuzzle(b, otherBoardJobs()); },
     [](const GameBoard& b) { EXPECT_EQ(b.puzzleReady, 1); }},
    {"advanced_options_and_a_rule", smallBoard,
     [](GameBoard& b) {
         setAdvancedOptions(b, 1);
         toggleRule(b, kSumRow);
     },
     [](const GameBoard& b) {
         EXPECT_EQ(b.advancedOptions, 1);
         EXPECT_EQ(b.ruleOn[kSumRow], 1) << "a rule only the advanced options turn on";
     }},
    {"hint_reads_the_board_handed_in",
     [](GameBoard& b) {
         formatOn(b);
         b.questionSolved = 1;
         b.solutionDifference = 2;
         boardEntry(b, 0)->filled = 0;
     },
     [](GameBoard& b) {
         const HintBoard seen = playerBoard(b, otherBoardJobs());
         EXPECT_EQ(seen.questionSolved, 1);
         EXPECT_EQ(seen.filled[0], 0);
         EXPECT_EQ(seen.filled[1], 1);
     },
     [](const GameBoard&) {}},
    {"history",
     [](GameBoard& b) {
         formatOn(b);
         historyReset(b);
     },
     [](GameBoard& b) {
         HistoryEvent typed(b);
         b.diamondEntries[0].value += 1;
     },
     [](const GameBoard& b) { EXPECT_EQ(historyUndoCount(const_cast<GameBoard&>(b)), 1); }},
};

class BoardParameterTest : public EngineTest, public ::testing::WithParamInterface<BoardJobCase> {};

TEST_P(BoardParameterTest, TheJobTouchesOnlyTheBoardHandedIn) {
    const BoardJobCase& c = GetParam();
    // The game's record: a 4 x 4 format with a typed number, a pin and a
    // message of its own.
    generateFormat(game, gameWorkspace());
    game.pinned[2] = 1;
    game.diamondEntries[1].stain = 1;
    std::snprintf(game.message, sizeof game.message, "%s", "the game's own line");
    historyReset(game);

    auto other = std::make_unique<GameBoard>();
    c.prepare(*other);
    auto before = std::make_unique<Game>();
    std::memcpy(static_cast<void*>(before.get()), &game, sizeof game);

    c.job(*other);

    EXPECT_EQ(std::memcmp(before.get(), &game, sizeof game), 0) << "the game's record changed";
    c.expect(*other);
}

// A search marks busy, takes its stop and paces its frames in the search
// control of the workspace it is handed: a job in another workspace, stopped
// from its own frame, leaves the game's workspace idle throughout.
EngineWorkspace* otherJobs = nullptr;
int busyFrames = 0;
int gameBusyFrames = 0;

void stopOtherJobsAtSecondFrame() {
    ++busyFrames;
    if (gameWorkspace().control.searchBusy) ++gameBusyFrames;
    if (busyFrames >= 2) otherJobs->control.stopRequested = 1;
}

double steppingClock() { return testClock += 0.05; }

TEST_F(BoardParameterTest, ASearchUsesTheControlOfTheWorkspaceHandedIn) {
    auto jobs = std::make_unique<EngineWorkspace>();
    otherJobs = jobs.get();
    busyFrames = 0;
    gameBusyFrames = 0;
    engineHooks.clock = steppingClock;
    engineHooks.renderFrame = stopOtherJobsAtSecondFrame;
    game.width = 12;
    game.height = 12;
    game.numCount = 25;
    generateFormat(game, *jobs);
    EXPECT_EQ(game.formatResult, kResultStopped);
    EXPECT_GE(busyFrames, 2);
    EXPECT_EQ(gameBusyFrames, 0) << "the game's workspace was marked busy";
    EXPECT_EQ(jobs->control.searchBusy, 0);
    EXPECT_EQ(jobs->control.stopRequested, 0) << "the stop was taken";
    EXPECT_GT(jobs->control.lastFrameTime, 0.0);
    EXPECT_EQ(gameWorkspace().control.stopRequested, 0);
    EXPECT_EQ(gameWorkspace().control.lastFrameTime, 0.0);
    otherJobs = nullptr;
}

// The live checks (notes, rule breaks) keep their scratch in the workspace
// handed in: another workspace gives the same answers and leaves the game's
// scratch as it was.
TEST_F(BoardParameterTest, LiveChecksUseTheScratchOfTheWorkspaceHandedIn) {
    generateFormat(game, gameWorkspace());
    boardEntry(game, 0)->filled = 0;
    boardEntry(game, 1)->value = boardEntry(game, 2)->value;  // likely a repeat in the row
    const NoteBoard board{game.diamondEntries, game.octagonEntries};
    int32_t wantBreaks[kMaxCells], gotBreaks[kMaxCells];
    const int want = findRuleBreaks(game, board, wantBreaks, kMaxCells, gameWorkspace().liveCheck);
    BoardNotes wantNotes;
    fillNotes(wantNotes, game, board, gameWorkspace().liveCheck);
    bool wantAllowed[kMaxCells];
    for (int v = 0; v < game.cellCount; ++v) wantAllowed[v] = noteAllowed(game, board, 0, v, gameWorkspace().liveCheck);

    auto jobs = std::make_unique<EngineWorkspace>();
    auto scratchBefore = std::make_unique<LiveCheckWorkspace>(gameWorkspace().liveCheck);
    EXPECT_EQ(findRuleBreaks(game, board, gotBreaks, kMaxCells, jobs->liveCheck), want);
    EXPECT_EQ(std::memcmp(wantBreaks, gotBreaks, sizeof(int32_t) * static_cast<size_t>(want)), 0);
    BoardNotes gotNotes;
    fillNotes(gotNotes, game, board, jobs->liveCheck);
    EXPECT_EQ(std::memcmp(&wantNotes, &gotNotes, sizeof wantNotes), 0);
    for (int v = 0; v < game.cellCount; ++v) EXPECT_EQ(noteAllowed(game, board, 0, v, jobs->liveCheck), wantAllowed[v]) << v;
    EXPECT_EQ(std::memcmp(scratchBefore.get(), &gameWorkspace().liveCheck, sizeof(LiveCheckWorkspace)), 0)
        << "the game's live-check scratch changed";
    EXPECT_EQ(jobs->liveCheck.ruleGame, gameWorkspace().liveCheck.ruleGame) << "both read the settings' rules";
}

INSTANTIATE_TEST_SUITE_P(Jobs, BoardParameterTest, ::testing::ValuesIn(kJobs),
                         [](const ::testing::TestParamInfo<BoardJobCase>& info) { return info.param.name; });

}  // namespace
