// Campaign levels. A level file comes with the game and is played as it is
// stored, without the save slot's plausibility test; it is still a file, so
// a level that would break the board's capacities is refused and leaves the
// current game as it was.
#include "persistence/campaign_level.h"

#include <cstdio>
#include <cstring>

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/rules.h"
#include "persistence/profile.h"
#include "persistence/catalogue.h"
#include "persistence/file_io.h"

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

void loadCampaignLevel(GameBoard& game, CampaignPlay& play, int tab, int position) {
    if (persistenceHooks.commitTyping) persistenceHooks.commitTyping();
    if (persistenceHooks.clearSelection) persistenceHooks.clearSelection();
    char name[kFileNameSize];
    if (!levelFileName(tab, position, name)) return;
    RecordFailure failure;
    const RecordFile read =
        readRecordFile(name, levelRecord, recordCapacityProblem, ShortRecord::kKeepDefaults, &failure);
    if (read != RecordFile::kFit) {
        // A missing level is passed over in silence on the screen; a
        // damaged one says so. Standard error tells why either way.
        reportRecordFailure(name, read, failure);
        if (read == RecordFile::kUnfit) setMessage(game, "%s", "error: file maybe corrupted");
        return;
    }
    play.playedTab = tab;
    play.playedLevel = position;
    play.levelActive = 1;
    installSlotRecord(game, levelRecord);
}

namespace {
// The preview is read after every click on the campaign panel: a level that
// cannot be read is told once, until another level or reason comes up.
char toldPreviewName[kFileNameSize];
RecordFailure toldPreviewFailure;
}  // namespace

void readLevelPreview(SlotRecord& preview, int tab, int position) {
    char name[kFileNameSize];
    if (!levelFileName(tab, position, name)) return;
    RecordFailure failure;
    const RecordFile read =
        readRecordFile(name, levelRecord, recordCapacityProblem, ShortRecord::kKeepDefaults, &failure);
    if (read == RecordFile::kFit) {
        preview = levelRecord;
        toldPreviewName[0] = '\0';
        return;
    }
    if (std::strcmp(name, toldPreviewName) == 0 && failure.error == toldPreviewFailure.error &&
        failure.problem == toldPreviewFailure.problem)
        return;
    reportRecordFailure(name, read, failure);
    std::snprintf(toldPreviewName, sizeof toldPreviewName, "%s", name);
    toldPreviewFailure = failure;
}

void recordLevelComplete(GameBoard& game, CampaignPlay& play) {
    const int filled = checkBoard(game);
    if (filled != game.cellCount || game.errs != 0 || play.levelActive != 1) return;
    const int index = play.playedTab * kLevelsPerTab + play.playedLevel;
    if (index < 0 || index >= kProfileEntries) return;
    ProfileEntry& entry = profile[index];
    entry.done = 1;
    const float elapsed = persistenceHooks.elapsedSeconds
                              ? persistenceHooks.elapsedSeconds()
                              : static_cast<float>(engineClock() - static_cast<double>(game.startTime));
    if (entry.bestTime == 0.0f || entry.bestTime > elapsed) entry.bestTime = elapsed;
    writeProfile(game);
    play.levelCompleteShown = 1;
}
