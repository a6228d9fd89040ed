// The temporary-folder fixture and the byte helpers of the persistence tests.
#include "test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/hooks.h"
#include "engine/settings.h"
#include "persistence/slot_file.h"

double testClockNow = 0.0;
int rebuildCount = 0;

namespace {
double testClock() { return testClockNow; }
void countRebuild() { ++rebuildCount; }
}  // namespace

void takeSnapshot(GameSnapshot& s) {
    std::memcpy(static_cast<void*>(&s.game), currentGame, sizeof s.game);
    std::memcpy(s.diamonds, diamondEntries, sizeof s.diamonds);
    std::memcpy(s.octagons, octagonEntries, sizeof s.octagons);
    std::memcpy(s.pinnedMarks, pinned, sizeof s.pinnedMarks);
    s.startTime = startTime;
    s.advancedOptions = advancedOptions;
    s.valuesHidden = valuesHidden;
}

bool matchesSnapshot(const GameSnapshot& s) {
    return std::memcmp(static_cast<const void*>(&s.game), currentGame, sizeof s.game) == 0 &&
           std::memcmp(s.diamonds, diamondEntries, sizeof s.diamonds) == 0 &&
           std::memcmp(s.octagons, octagonEntries, sizeof s.octagons) == 0 &&
           std::memcmp(s.pinnedMarks, pinned, sizeof s.pinnedMarks) == 0 && s.startTime == startTime &&
           s.advancedOptions == advancedOptions && s.valuesHidden == valuesHidden;
}

void resetGame() {
    static const std::unique_ptr<GameState> fresh(new GameState());
    std::memcpy(static_cast<void*>(currentGame), fresh.get(), sizeof(GameState));
    applySettings(*currentGame);
    wipeGrids();
    std::memset(pinned, 0, sizeof pinned);
    advancedOptions = 0;
    valuesHidden = 0;
    startTime = 0.0f;
    message[0] = '\0';
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int32_t intAt(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

float floatAt(const std::vector<uint8_t>& b, size_t at) {
    const uint32_t u = static_cast<uint32_t>(intAt(b, at));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

void putIntAt(std::vector<uint8_t>& b, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

void TempFolderTest::SetUp() {
    previousFolder = std::filesystem::current_path().string();
    char pattern[] = "/tmp/vantile-persistence-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    testClockNow = 1000.0;
    rebuildCount = 0;
    engineHooks.clock = testClock;
    engineHooks.rebuildGameGrid = countRebuild;
    engineHooks.renderFrame = nullptr;
    persistenceHooks = PersistenceHooks{};
    resetGame();
}

void TempFolderTest::TearDown() {
    std::filesystem::current_path(previousFolder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    engineHooks = EngineHooks{};
}
