// Feeds arbitrary bytes through the game's own load paths: the bytes become
// a save slot, a campaign level and the profile on disk, and every reader
// of those files runs on them. Whatever a load accepts is saved to another
// slot and loaded again, and must come back exactly as it was; then it is
// played on a little (check, the difficulty controls, clear), as the player
// would right after loading. The game's files live in a private folder the
// target enters only while it works, so it runs from any folder with
// relative corpus and artifact paths.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "persistence/catalogue.h"

namespace {

void writeFile(const char* path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// A clock that stands at 0: the play time then travels exactly (startTime
// is its negation) and every shuffle draws the same numbers.
double stoppedClock() { return 0.0; }

// Everything a load puts in place, to compare a game with itself after a
// save and a load.
struct LoadedGame {
    GameState game;
    GridEntry diamonds[kDiamondEntries];
    GridEntry octagons[kOctagonEntries];
    float startTime;
    int advancedOptions;
    int valuesHidden;
};
LoadedGame before, after;

void capture(LoadedGame& into) {
    std::memcpy(static_cast<void*>(&into.game), currentGame, sizeof into.game);
    std::memcpy(into.diamonds, currentGame->diamondEntries, sizeof into.diamonds);
    std::memcpy(into.octagons, currentGame->octagonEntries, sizeof into.octagons);
    into.startTime = currentGame->startTime;
    into.advancedOptions = currentGame->advancedOptions;
    into.valuesHidden = currentGame->valuesHidden;
}

// Whatever loaded must save and load back equal: the same file, and the
// same game down to its rebuilt candidate lists and rules.
void expectSavesAndLoadsBack(const char* what) {
    capture(before);
    currentGame->message[0] = '\0';
    saveSlot(*currentGame, 2);
    loadSlot(*currentGame, 2);
    if (currentGame->message[0] != '\0') {
        std::fprintf(stderr, "%s: loaded, saved, then refused: %s\n", what, currentGame->message);
        std::abort();
    }
    capture(after);
    if (std::memcmp(&before, &after, sizeof before) != 0) {
        std::fprintf(stderr, "%s: loaded, saved and loaded again, but not the same game\n", what);
        std::abort();
    }
    currentGame->message[0] = '\0';
}

// Plays a little on whatever board is now loaded.
void playOnLoadedBoard() {
    Game& game = *currentGame;
    checkBoard(game);
    stepExtraClues(game, +1);
    setExtraFraction(game, 1.0);
    stepExtraClues(game, -1);
    clearEntries(game);
}

bool prepared = false;
char folder[64];
int startFolder = -1;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void enterGameFolder() {
    startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (startFolder < 0 || chdir(folder) != 0) std::abort();
}

void leaveGameFolder() {
    if (fchdir(startFolder) != 0) std::abort();
    close(startFolder);
}

void prepareFolder() {
    // Memory-backed when the system has it: every input is written three
    // times and every save is synced.
    char inMemory[] = "/dev/shm/vantile-fuzz-XXXXXX";
    char onDisk[] = "/tmp/vantile-fuzz-XXXXXX";
    char* pattern = mkdtemp(inMemory);
    if (!pattern) pattern = mkdtemp(onDisk);
    if (!pattern) std::abort();
    std::snprintf(folder, sizeof folder, "%s", pattern);
    std::atexit(removeFolder);
    enterGameFolder();
    std::filesystem::create_directory("saves");
    std::filesystem::create_directory("campaign");
    std::filesystem::create_directory("profile");
    leaveGameFolder();
    engineHooks.clock = stoppedClock;
    fillCatalogue();
    applySettings(*currentGame);
    prepared = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!prepared) prepareFolder();
    enterGameFolder();
    writeFile("saves/vantilesave01.vtsave", data, size);
    writeFile("campaign/howtoplay.vtcamp", data, size);
    writeFile("profile/vantilecamp.vtprofile", data, size);

    currentGame->message[0] = '\0';
    loadSlot(*currentGame, 1);
    if (currentGame->message[0] == '\0') {
        expectSavesAndLoadsBack("slot");
        playOnLoadedBoard();
    }
    readSlotSummaries();

    currentGame->message[0] = '\0';
    currentGame->campaignPlay = CampaignPlay{};
    loadCampaignLevel(*currentGame, currentGame->campaignPlay, 0, 0);
    if (currentGame->campaignPlay.levelActive) {
        expectSavesAndLoadsBack("level");
        playOnLoadedBoard();
    }
    readLevelPreview(currentGame->levelPreview, 0, 0);

    readProfile(*currentGame);
    for (const ProfileEntry& entry : profile)
        if ((entry.done != 0 && entry.done != 1) || !(entry.bestTime >= 0.0f)) std::abort();
    leaveGameFolder();
    return 0;
}
