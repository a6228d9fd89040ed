// The temporary-folder fixture and the byte helpers of the persistence tests.
#include "test_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/hooks.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"

// The time every engine clock read returns; tests move it forward by hand, for example the 12 s of
// a solved level.
double testClockNow = 0.0;
// Counts the engine's calls to rebuild the game grid through its hook.
int rebuildCount = 0;

namespace {
// Added on each clock read while searches are bounded, so time moves during long searches.
double clockStep = 0.0;
bool clockHeld = false;
int framesPerSearch = 0;
int framesSinceStop = 0;

// Each read advances the clock by clockStep unless holdClock has frozen it.
double testClock() {
    if (!clockHeld) testClockNow += clockStep;
    return testClockNow;
}
void countRebuild() { ++rebuildCount; }
// Runs as the render hook on each frame. With framesPerSearch 30, the 30th frame asks the running
// search to stop, and counting restarts at 0.
void stopLongSearches() {
    if (framesPerSearch > 0 && ++framesSinceStop >= framesPerSearch) {
        stopRequested() = 1;
        framesSinceStop = 0;
    }
}
}  // namespace

// With 0, there is no frame hook and no clock step; with a positive count, each clock read also
// moves time on by 1 ms.
void boundSearches(int frames) {
    framesPerSearch = frames;
    framesSinceStop = 0;
    clockStep = frames > 0 ? 0.001 : 0.0;
    engineHooks.renderFrame = frames > 0 ? stopLongSearches : nullptr;
}

void holdClock(bool held) { clockHeld = held; }

void expectGameAsSaved(const GameSnapshot& saved) {
    const GameState& was = saved.game;
    const GameState& now = *currentGame;
    // Order entries outside 0 to cellCount - 1 come back as 0. Example: with 20 cells, a stored -1
    // or 20 loads as 0.
    auto asWritten = [&](int32_t entry) { return entry >= 0 && entry < was.cellCount ? entry : 0; };
    for (int i = 0; i < kMaxCells; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(now.cells[i].value, was.cells[i].value);
        EXPECT_EQ(now.cells[i].given, was.cells[i].given);
        EXPECT_EQ(now.cells[i].filled, was.cells[i].filled);
        EXPECT_EQ(now.cells[i].candidateCount, was.cells[i].candidateCount);
        EXPECT_EQ(now.cells[i].nextCandidate, was.cells[i].nextCandidate);
        EXPECT_EQ(now.searchOrder[i], asWritten(was.searchOrder[i]));
        EXPECT_EQ(now.removalOrder[i], asWritten(was.removalOrder[i]));
        EXPECT_EQ(now.clueNeeded[i], was.clueNeeded[i]);
        // Pins are never restored by a load, whatever the snapshot held.
        EXPECT_EQ(currentGame->pinned[i], 0);
    }
    EXPECT_EQ(std::memcmp(currentGame->diamondEntries, saved.diamonds, sizeof currentGame->diamondEntries), 0);
    EXPECT_EQ(std::memcmp(currentGame->octagonEntries, saved.octagons, sizeof currentGame->octagonEntries), 0);
    // Every scalar the record carries; floats bit for bit.
    const int32_t GameState::*scalars[] = {
        &GameState::orderMode,     &GameState::diamondWeight,  &GameState::octagonWeight,
        &GameState::neededClues,   &GameState::extraClues,     &GameState::reductionProgress,
        &GameState::errs,          &GameState::solutionDifference, &GameState::alternateResult,
        &GameState::formatResult,  &GameState::puzzleReady,    &GameState::solvingQuestion,
        &GameState::width,         &GameState::height,         &GameState::numMin,
        &GameState::numCount,      &GameState::sumTrimLow,     &GameState::sumTrimHigh,
        &GameState::sumMin,        &GameState::sumMax,         &GameState::preset,
        &GameState::type,          &GameState::divisor,        &GameState::remainder,
        &GameState::typeRuleKind,  &GameState::typeMode,       &GameState::sumRuleKind,
        &GameState::sumRuleMode,   &GameState::diamondCount,   &GameState::cellCount,
    };
    // The failure message names the field by its distance, in ints, from orderMode.
    for (auto field : scalars) EXPECT_EQ(now.*field, was.*field) << "scalar at offset " << &(was.*field) - &was.orderMode;
    for (int k = 0; k < kRepeatRules; ++k) {
        EXPECT_EQ(now.ruleOn[k], was.ruleOn[k]);
        EXPECT_EQ(now.repeat[k].kind, was.repeat[k].kind);
        EXPECT_EQ(now.repeat[k].mode, was.repeat[k].mode);
        EXPECT_EQ(now.repeat[k].count, was.repeat[k].count);
    }
    // Compared as bytes, so a NaN matches the same NaN, and -0 and +0 differ.
    EXPECT_EQ(std::memcmp(&now.extraFraction, &was.extraFraction, sizeof(float)), 0)
        << now.extraFraction << " " << was.extraFraction;
    EXPECT_EQ(std::memcmp(&now.extraStep, &was.extraStep, sizeof(float)), 0)
        << now.extraStep << " " << was.extraStep;
    // The play time travels as a float: the timer goes on within a
    // millisecond of where it stood.
    EXPECT_NEAR(currentGame->startTime, saved.startTime, 1e-3);
    EXPECT_EQ(currentGame->advancedOptions, saved.advancedOptions);
    EXPECT_EQ(currentGame->valuesHidden, saved.valuesHidden);
}

void takeSnapshot(GameSnapshot& s) {
    // Copies the whole state, then the extra arrays and values that expectGameAsSaved and
    // matchesSnapshot compare.
    std::memcpy(static_cast<void*>(&s.game), currentGame, sizeof s.game);
    std::memcpy(s.diamonds, currentGame->diamondEntries, sizeof s.diamonds);
    std::memcpy(s.octagons, currentGame->octagonEntries, sizeof s.octagons);
    std::memcpy(s.pinnedMarks, currentGame->pinned, sizeof s.pinnedMarks);
    s.startTime = currentGame->startTime;
    s.advancedOptions = currentGame->advancedOptions;
    s.valuesHidden = currentGame->valuesHidden;
}

bool matchesSnapshot(const GameSnapshot& s) {
    // Every byte must match, including an exact float match on startTime; unlike
    // expectGameAsSaved, order entries get no remapping and no time tolerance.
    return std::memcmp(static_cast<const void*>(&s.game), currentGame, sizeof s.game) == 0 &&
           std::memcmp(s.diamonds, currentGame->diamondEntries, sizeof s.diamonds) == 0 &&
           std::memcmp(s.octagons, currentGame->octagonEntries, sizeof s.octagons) == 0 &&
           std::memcmp(s.pinnedMarks, currentGame->pinned, sizeof s.pinnedMarks) == 0 && s.startTime == currentGame->startTime &&
           s.advancedOptions == currentGame->advancedOptions && s.valuesHidden == currentGame->valuesHidden;
}

void resetGame() {
    // Built once with default values and copied over the current game on every reset.
    static const std::unique_ptr<GameState> fresh(new GameState());
    std::memcpy(static_cast<void*>(currentGame), fresh.get(), sizeof(GameState));
    // Settings are applied after the copy so that the derived state follows the default values,
    // and only then are the grids wiped.
    applySettings(*currentGame);
    wipeGrids();
    std::memset(currentGame->pinned, 0, sizeof currentGame->pinned);
    currentGame->advancedOptions = 0;
    currentGame->valuesHidden = 0;
    currentGame->startTime = 0.0f;
    currentGame->message[0] = '\0';
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, because both iterators start at end of
    // stream.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Truncates first, so a shorter byte list does not leave old bytes at the end.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t intAt(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    // Little-endian: bytes 01 00 00 00 give 1. at() throws if the four bytes run past the end.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

float floatAt(const std::vector<uint8_t>& b, size_t at) {
    // Reinterprets the same 32 bits as a float without any numeric conversion.
    const uint32_t u = static_cast<uint32_t>(intAt(b, at));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

void putIntAt(std::vector<uint8_t>& b, size_t at, int32_t value) {
    // Low byte first, the inverse of intAt; -1 writes ff ff ff ff.
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

void putFloatAt(std::vector<uint8_t>& b, size_t at, float value) {
    uint32_t u;
    std::memcpy(&u, &value, 4);
    putIntAt(b, at, static_cast<int32_t>(u));
}

FileSizeLimit::FileSizeLimit(long bytes) {
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the test
    // process; only the soft limit is lowered.
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previousSoft = static_cast<long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Puts back the earlier soft limit, then the earlier signal handler.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(previousSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
}

void TempFolderTest::SetUp() {
    previousFolder = std::filesystem::current_path().string();
    // Memory-backed when the system has it: every save syncs its file and
    // folder, which on a disk costs milliseconds each.
    char inMemory[] = "/dev/shm/vantile-persistence-XXXXXX";
    char onDisk[] = "/tmp/vantile-persistence-XXXXXX";
    // mkdtemp fills in the XXXXXX part; /tmp is used when the memory-backed folder cannot be made.
    const char* made = mkdtemp(inMemory);
    if (!made) made = mkdtemp(onDisk);
    ASSERT_NE(made, nullptr);
    folder = made;
    // Every relative path the game and the tests use, such as saves/, campaign/ and profile/, now
    // lands in this new folder.
    std::filesystem::current_path(folder);
    testClockNow = 1000.0;
    rebuildCount = 0;
    // The engine reads time and reports grid rebuilds through these hooks, so each test starts
    // with clock 1000 and a rebuild count of 0.
    engineHooks.clock = testClock;
    engineHooks.rebuildGameGrid = countRebuild;
    engineHooks.renderFrame = nullptr;
    boundSearches(0);
    holdClock(false);
    persistenceHooks = PersistenceHooks{};
    resetGame();
}

void TempFolderTest::TearDown() {
    // Leaves the folder before removing it; the error code means a failed removal does not throw
    // during teardown.
    std::filesystem::current_path(previousFolder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Restores default engine hooks, so no test clock or frame hook outlives the test.
    engineHooks = EngineHooks{};
}
