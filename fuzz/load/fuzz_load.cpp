// Feeds arbitrary bytes through the game's own load paths: the bytes become
// a save slot, a campaign level and the profile on disk, and every reader
// of those files runs on them. Whatever a load accepts is then played on a
// little (check, show the puzzle, clear), as the player would right after
// loading.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/gamestate.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/slot_file.h"
#include "scene/catalogue.h"

namespace {

void writeFile(const char* path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// Plays a little on whatever board is now loaded.
void playOnLoadedBoard() {
    GameState& game = *currentGame;
    checkBoard(game);
    if (game.puzzleReady) {
        game.extraClues += 1;
        showPuzzle(game);
    }
    clearEntries(game);
}

bool prepared = false;
char folder[64];

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void prepareFolder() {
    // Memory-backed when the system has it: every input is written three
    // times.
    char inMemory[] = "/dev/shm/vantile-fuzz-XXXXXX";
    char onDisk[] = "/tmp/vantile-fuzz-XXXXXX";
    char* pattern = mkdtemp(inMemory);
    if (!pattern) pattern = mkdtemp(onDisk);
    if (!pattern) std::abort();
    std::snprintf(folder, sizeof folder, "%s", pattern);
    std::atexit(removeFolder);
    std::filesystem::current_path(folder);
    std::filesystem::create_directory("saves");
    std::filesystem::create_directory("campaign");
    std::filesystem::create_directory("profile");
    fillCatalogue();
    applySettings(*currentGame);
    prepared = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!prepared) prepareFolder();
    writeFile("saves/vantilesave01.vtsave", data, size);
    writeFile("campaign/howtoplay.vtcamp", data, size);
    writeFile("profile/vantilecamp.vtprofile", data, size);

    message[0] = '\0';
    loadSlot(1);
    if (message[0] == '\0') playOnLoadedBoard();
    readSlotSummaries();

    message[0] = '\0';
    campaignPlay = CampaignPlay{};
    loadCampaignLevel(0, 0);
    if (campaignPlay.levelActive) playOnLoadedBoard();
    readLevelPreview(0, 0);

    readProfile();
    return 0;
}
