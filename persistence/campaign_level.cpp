// Campaign levels. A level file comes with the game and is played as it is
// stored, without the save slot's plausibility test; it is still a file, so
// a level that would break the board's capacities is refused and leaves the
// current game as it was.
#include "persistence/campaign_level.h"

#include <cstdio>

#include "engine/hooks.h"
#include "engine/rules.h"
#include "persistence/profile.h"
#include "persistence/catalogue.h"

CampaignPlay campaignPlay;
SlotRecord levelPreview = defaultSlotRecord();

namespace {
// The level being read; the game has one thread.
SlotRecord levelRecord;
}  // namespace

bool levelFileName(int tab, int position, char (&name)[kFileNameSize]) {
    const LevelEntry* entry = catalogueEntry(tab, position);
    if (!entry || !entry->exists) return false;
    std::snprintf(name, sizeof name, "campaign/%.83s.vtcamp", entry->fileKey);
    return true;
}

void loadCampaignLevel(int tab, int position) {
    if (persistenceHooks.commitTyping) persistenceHooks.commitTyping();
    if (persistenceHooks.clearSelection) persistenceHooks.clearSelection();
    char name[kFileNameSize];
    if (!levelFileName(tab, position, name)) return;
    const RecordFile read = readRecordFile(name, levelRecord, recordCapacityProblem, ShortRecord::kKeepDefaults);
    if (read != RecordFile::kFit) {
        // A missing level is passed over in silence; a damaged one says so.
        if (read == RecordFile::kUnfit) setMessage("%s", "error: file maybe corrupted");
        return;
    }
    campaignPlay.playedTab = tab;
    campaignPlay.playedLevel = position;
    campaignPlay.levelActive = 1;
    installSlotRecord(*currentGame, levelRecord);
}

void readLevelPreview(int tab, int position) {
    char name[kFileNameSize];
    if (!levelFileName(tab, position, name)) return;
    if (readRecordFile(name, levelRecord, recordCapacityProblem, ShortRecord::kKeepDefaults) == RecordFile::kFit) levelPreview = levelRecord;
}

void recordLevelComplete() {
    GameState& game = *currentGame;
    const int filled = checkBoard(game);
    if (filled != game.cellCount || game.errs != 0 || campaignPlay.levelActive != 1) return;
    const int index = campaignPlay.playedTab * kLevelsPerTab + campaignPlay.playedLevel;
    if (index < 0 || index >= kProfileEntries) return;
    ProfileEntry& entry = profile[index];
    entry.done = 1;
    const float elapsed = persistenceHooks.elapsedSeconds
                              ? persistenceHooks.elapsedSeconds()
                              : static_cast<float>(engineClock() - static_cast<double>(startTime));
    if (entry.bestTime == 0.0f || entry.bestTime > elapsed) entry.bestTime = elapsed;
    writeProfile();
    campaignPlay.levelCompleteShown = 1;
}
