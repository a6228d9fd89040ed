// The status block of the options column in representative states of the
// game: the format, puzzle, check and solve lines as the frame draws them,
// the err face and count continuing the check line, the escape hint during
// a search and the fixed version text.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/gamestate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

struct StatusCase {
    const char* name;
    // State.
    int formatResult, puzzleReady, reducing, reductionProgress;
    int busy, questionSolved, checkShown, errs;
    int solvingQuestion, findingAlternate, alternateResult, solutionDifference;
    // What the four lines say; the err face is 0 when the check line ends
    // with its prefix.
    const char* format;
    const char* puzzle;
    const char* checkPrefix;
    int errFace;
    const char* errText;
    const char* solve;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const StatusCase kCases[] = {
    // name              fmt pz red prog busy qs chk errs solv alt altR diff  format                    puzzle                          check prefix       face errText       solve
    {"Start",            0,  0, 0,  0,   0,   0, 0,  0,   0,   0,  0,   0,    "format: null",           "puzzle: null",                 "check: question", 0,  "",           "solve: user input"},
    {"CreatingFormat",   0,  0, 0,  0,   1,   0, 0,  0,   0,   0,  0,   0,    "format: creating...",    "puzzle: null",                 "check busy...",   0,  "",           "solve busy..."},
    {"Impossible",       -1, 0, 0,  0,   0,   0, 0,  0,   0,   0,  0,   0,    "format: not possible",   "puzzle: null",                 "check: question", 0,  "",           "solve: user input"},
    {"Stopped",          -2, 0, 0,  0,   0,   0, 0,  0,   0,   0,  0,   0,    "format: incomplete",     "puzzle: null",                 "check: question", 0,  "",           "solve: user input"},
    {"Reducing",         25, 0, 1,  7,   1,   0, 0,  0,   0,   0,  0,   0,    "format: complete",       "puzzle: creating...   7/25",   "check busy...",   0,  "",           "solve busy..."},
    {"OneErr",           25, 1, 0,  0,   0,   0, 1,  1,   0,   0,  0,   0,    "format: complete",       "puzzle: complete",             "check: answer",   46, " 1 err!",    "show answer:"},
    {"ThreeErrs",        25, 1, 0,  0,   0,   0, 1,  3,   0,   0,  0,   0,    "format: complete",       "puzzle: complete",             "check: answer",   47, " 3 errs!",   "show answer:"},
    {"NoErr",            25, 1, 0,  0,   0,   0, 1,  0,   0,   0,  0,   0,    "format: complete",       "puzzle: complete",             "check: answer",   45, " no err!",   "show answer:"},
    {"ErrsUnknown",      25, 1, 0,  0,   0,   0, 1,  -1,  0,   0,  0,   0,    "format: complete",       "puzzle: complete",             "check: answer",   0,  "",           "show answer:"},
    {"SolvingQuestion",  0,  0, 0,  0,   1,   0, 0,  0,   1,   0,  0,   0,    "format: creating...",    "puzzle: null",                 "check busy...",   0,  "",           "solve busy...solving user question"},
    {"FindingAlternate", 25, 0, 0,  0,   1,   1, 0,  0,   1,   1,  0,   0,    "format: complete",       "puzzle: null",                 "check busy...",   0,  "",           "solve busy...finding alternate solution"},
    {"QuestionUnique",   25, 0, 0,  0,   0,   1, 0,  0,   0,   0,  25,  0,    "format: complete",       "puzzle: null",                 "check: question", 0,  "",           "solve: user input, solution unique"},
    {"QuestionNotUnique",25, 0, 0,  0,   0,   1, 1,  2,   0,   0,  25,  1,    "format: complete",       "puzzle: null",                 "check: question", 47, " 2 errs!",   "solve: user input, solution not unique"},
};
// clang-format on

class StatusLines : public ::testing::TestWithParam<StatusCase> {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
    }
};

const LoggedText* only(const FrameShot& f, const textbox& style, const std::string& text) {
    const auto found = f.find(style, text);
    return found.size() == 1 ? found[0] : nullptr;
}

TEST_P(StatusLines, SayWhatTheGameIsDoing) {
    const StatusCase& c = GetParam();
    resetGameAndInterface();
    const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
        GameState& g = *currentGame;
        ASSERT_EQ(g.cellCount, 25);
        g.formatResult = c.formatResult;
        g.puzzleReady = c.puzzleReady;
        g.reducing = c.reducing;
        g.reductionProgress = c.reductionProgress;
        g.errs = c.errs;
        g.solvingQuestion = c.solvingQuestion;
        g.findingAlternate = c.findingAlternate;
        g.alternateResult = c.alternateResult;
        g.solutionDifference = c.solutionDifference;
        searchBusy() = c.busy;
        currentGame->questionSolved = c.questionSolved;
        currentGame->checkShown = c.checkShown;
    });
    searchBusy() = 0;

    const auto status = f.withStyle(pillarStatusStyle);
    std::string all;
    for (const LoggedText* t : status) all += "[" + t->ascii() + "]";
    SCOPED_TRACE(all);
    EXPECT_NE(only(f, pillarStatusStyle, c.format), nullptr);
    EXPECT_NE(only(f, pillarStatusStyle, c.puzzle), nullptr);
    EXPECT_NE(only(f, pillarStatusStyle, c.solve), nullptr);

    const LoggedText* prefix = only(f, pillarStatusStyle, c.checkPrefix);
    ASSERT_NE(prefix, nullptr);
    // The pieces of the check line follow the prefix in the log, each
    // starting on the same baseline where the one before ended.
    const auto at = std::find_if(f.texts.begin(), f.texts.end(),
                                 [&](const LoggedText& t) { return &t == prefix; });
    const size_t i = static_cast<size_t>(at - f.texts.begin());
    if (c.errFace == 0) {
        EXPECT_TRUE(i + 1 >= f.texts.size() || f.texts[i + 1].ascii() != ", ");
        return;
    }
    ASSERT_LT(i + 3, f.texts.size());
    const LoggedText& comma = f.texts[i + 1];
    const LoggedText& face = f.texts[i + 2];
    const LoggedText& count = f.texts[i + 3];
    EXPECT_EQ(comma.ascii(), ", ");
    EXPECT_EQ(face.face, &pillarCheckFont);
    EXPECT_EQ(face.text, std::u16string(1, static_cast<char16_t>(c.errFace)));
    EXPECT_EQ(count.ascii(), c.errText);
    EXPECT_EQ(count.face, &pillarTextFont);
    const LoggedText* pieces[4] = {prefix, &comma, &face, &count};
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(pieces[k]->style, &pillarStatusStyle);
        EXPECT_EQ(pieces[k]->start.x, pieces[k - 1]->end.x) << "piece " << k;
        EXPECT_EQ(pieces[k]->start.y, prefix->start.y) << "piece " << k;
    }
    EXPECT_GT(count.end.x, prefix->end.x);
}

INSTANTIATE_TEST_SUITE_P(States, StatusLines, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                             return std::string(info.param.name);
                         });

// The message and the tooltip lines carry their texts in their own colours;
// the escape hint stands right of the version text, just left of "stop",
// only while a search runs.
TEST(StatusBlock, MessageTooltipAndEscapeHint) {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
    for (int busy : {0, 1}) {
        resetGameAndInterface();
        const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
            setMessage("%s", "not possible, try different settings");
            searchBusy() = busy;
        });
        searchBusy() = 0;
        SCOPED_TRACE(busy ? "busy" : "idle");
        ASSERT_EQ(f.find(pillarRedTextStyle, "not possible, try different settings").size(), 1u);
        const auto version = f.find(pillarTextStyle, "free version 1.02");
        ASSERT_EQ(version.size(), 1u);
        const auto hint = f.find(pillarCyanTextStyle, "'esc' or");
        if (!busy) {
            EXPECT_TRUE(hint.empty());
            continue;
        }
        ASSERT_EQ(hint.size(), 1u);
        EXPECT_EQ(hint[0]->start.y, version[0]->start.y);
        EXPECT_GT(hint[0]->start.x, version[0]->end.x);
        const auto stop = f.find(pillarTextStyle, "stop");
        ASSERT_EQ(stop.size(), 1u);
        EXPECT_LT(hint[0]->end.x, stop[0]->start.x);
        // It ends at column 10.8, one pixel off at most (halved widths).
        const int endColumn = lattice_to_pixel(optionpillar, 10.8, 8.28).x;
        EXPECT_NEAR(hint[0]->end.x, endColumn, 1);
    }
}

}  // namespace
