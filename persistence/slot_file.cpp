// Save slot files: save beside the old file and rename over it, load only a
// record that passed every check, so a bad file never touches the game.
#include "persistence/slot_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_fields.h"
#include "persistence/file_io.h"
#include "persistence/game_folders.h"

PersistenceHooks persistenceHooks;

namespace {

SlotSummary summaryOf(const SlotRecord& r, int32_t exists) {
    SlotSummary s{};
    s.exists = exists;
    s.saveTime = r.saveTime;
    s.playTime = heldPlayTime(r.playTime);
    s.formatResult = r.formatResult;
    s.puzzleReady = r.puzzleReady;
    s.neededClues = r.neededClues;
    s.extraClues = r.extraClues;
    copySettingsFields<SettingsCopy::kSummary>(s, r);
    s.corrupted = 0;
    return s;
}

// Shared scratch for file images: one load at a time, and the game has one
// thread.
uint8_t fileImage[kSlotRecordSize];
SlotRecord scratchRecord;

bool validSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

// The slot's file in the player's folder. False when the path does not fit.
bool slotPath(int slot, char (&path)[kPathSize]) {
    char name[kFileNameSize];
    slotFileName(slot, name);
    return playerPath(name, path);
}

}  // namespace

SlotSummary slotSummaries[kSlotCount];

namespace {
// At start-up every summary shows an empty slot with the default settings.
struct SlotSummaryDefaults {
    SlotSummaryDefaults() {
        for (auto& s : slotSummaries) s = summaryOf(defaultSlotRecord(), 0);
    }
} slotSummaryDefaults;
}  // namespace

void slotFileName(int slot, char (&name)[kFileNameSize]) {
    std::snprintf(name, sizeof name, "saves/vantilesave%02d.vtsave", slot);
}

namespace {
// What a slot keeps beside the game state goes back to the options column
// and the play timer, which goes on where it stood.
void takeSlotExtras(GameBoard& game, const SlotExtras& extras) {
    game.advancedOptions = extras.advancedOptions;
    game.valuesHidden = extras.valuesHidden;
    game.startTime = static_cast<float>(engineClock() - static_cast<double>(extras.playTime));
}
}  // namespace

void installSlotRecord(GameBoard& game, const SlotRecord& record) {
    const BoardEntries entries = theBoardEntries(game);
    SlotExtras extras;
    unpackSlot(game, entries, extras, record);
    takeSlotExtras(game, extras);
    engineRebuildGameGrid();
    wipeGrids(game);
    applySettings(game);
    buildRules(game);
    seedFromClock();
    shuffleCandidates(game, 10);
    const int32_t sumMin = game.sumMin, sumMax = game.sumMax;
    int32_t builtCounts[kMaxCells];
    for (int i = 0; i < kMaxCells; ++i) builtCounts[i] = game.cells[i].candidateCount;
    unpackSlot(game, entries, extras, record);
    takeSlotExtras(game, extras);
    // A stored count longer than the list just built would let the search
    // walk candidates left over from an earlier board.
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) game.cells[i].candidateCount = builtCounts[i];
    game.sumMin = sumMin;
    game.sumMax = sumMax;
    // The slider's step belongs to the puzzle on the board: one removable
    // clue. A stored step of another puzzle would push the slider past its
    // end with every "easy".
    if (game.puzzleReady) {
        const int removable = game.cellCount - game.neededClues;
        game.extraStep = removable > 0 ? static_cast<float>(1.0 / removable) : 0.0f;
    }
    // Pinned marks belong to the board that was replaced, all of them.
    for (int& mark : game.pinned) mark = 0;
}

bool saveSlot(GameBoard& game, int slot) {
    if (!validSlot(slot)) return false;
    if (persistenceHooks.commitTyping) persistenceHooks.commitTyping();
    char path[kPathSize], folder[kPathSize];
    if (!slotPath(slot, path) || !playerPath("saves", folder)) {
        reportFileError("write", playerFolder(), ENAMETOOLONG);
        setMessage(game, "%s", "error: saving file");
        return false;
    }
    removeStaleTemporaries(path);
    scratchRecord = defaultSlotRecord();
    scratchRecord.saveTime = static_cast<int64_t>(std::time(nullptr));
    const SlotExtras extras{game.advancedOptions, game.valuesHidden,
                            static_cast<float>(engineClock() - static_cast<double>(game.startTime))};
    packSlot(game, theBoardEntries(game), extras, scratchRecord);
    encodeSlotRecord(scratchRecord, fileImage);
    int error = 0;
    if (replaceFile(path, folder, fileImage, sizeof fileImage, &error)) return true;
    reportFileError("write", path, error);
    setMessage(game, "%s", "error: saving file");
    return false;
}

RecordFile readRecordFile(const char* path, SlotRecord& record, const char* (*problem)(const SlotRecord&),
                          ShortRecord shortRecord, RecordFailure* failure) {
    RecordFailure why;
    size_t length = 0;
    RecordFile read = RecordFile::kFit;
    if (readFilePrefix(path, fileImage, sizeof fileImage, length, &why.error) == FileRead::kMissing) {
        read = RecordFile::kMissing;
    } else {
        // Only the first 13848 bytes are the record; anything after them is
        // not read.
        record = defaultSlotRecord();
        decodeSlotRecord(fileImage, length, record);
        if (length < sizeof fileImage && shortRecord == ShortRecord::kRefuse)
            why.problem = "shorter than a whole record";
        else
            why.problem = problem(record);
        if (why.problem) read = RecordFile::kUnfit;
    }
    if (failure) *failure = why;
    return read;
}

void reportRecordFailure(const char* path, RecordFile read, const RecordFailure& failure) {
    if (read == RecordFile::kMissing) reportFileError("read", path, failure.error);
    if (read == RecordFile::kUnfit) reportFileProblem("load", path, failure.problem);
}

bool loadSlot(GameBoard& game, int slot) {
    if (!validSlot(slot)) return false;
    if (persistenceHooks.commitTyping) persistenceHooks.commitTyping();
    if (persistenceHooks.clearSelection) persistenceHooks.clearSelection();
    char path[kPathSize];
    RecordFailure failure;
    failure.error = ENAMETOOLONG;
    const bool named = slotPath(slot, path);
    const RecordFile read =
        named ? readRecordFile(path, scratchRecord, slotRecordProblem, ShortRecord::kRefuse, &failure)
              : RecordFile::kMissing;
    reportRecordFailure(named ? path : playerFolder(), read, failure);
    switch (read) {
        case RecordFile::kMissing: setMessage(game, "%s", "error: loading file"); return false;
        case RecordFile::kUnfit: setMessage(game, "%s", "error: file maybe corrupted"); return false;
        case RecordFile::kFit: installSlotRecord(game, scratchRecord); return true;
    }
    return false;
}

void deleteSlot(int slot) {
    if (!validSlot(slot)) return;
    char path[kPathSize];
    // Deleting an empty slot is no failure; any other refusal is told.
    if (slotPath(slot, path) && std::remove(path) != 0 && errno != ENOENT) reportFileError("remove", path, errno);
}

namespace {
// The reason last told for each slot, so the save panel, which reads every
// slot after each click, tells a lasting failure once.
RecordFailure toldSummaryFailure[kSlotCount];
}  // namespace

void readSlotSummaries() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SlotSummary& summary = slotSummaries[slot - 1];
        char path[kPathSize];
        const bool named = slotPath(slot, path);
        if (named) removeStaleTemporaries(path);
        RecordFailure failure;
        const RecordFile read = named ? readRecordFile(path, scratchRecord, slotRecordProblem,
                                                       ShortRecord::kRefuse, &failure)
                                      : RecordFile::kMissing;
        // An empty slot is what a missing file means.
        if (read == RecordFile::kMissing && failure.error == ENOENT) failure = RecordFailure{};
        RecordFailure& told = toldSummaryFailure[slot - 1];
        const bool failed = failure.error != 0 || failure.problem;
        if (failed && named && (failure.error != told.error || failure.problem != told.problem))
            reportRecordFailure(path, read, failure);
        told = failure;
        switch (read) {
            case RecordFile::kMissing: summary.exists = 0; break;
            case RecordFile::kUnfit:
                summary = summaryOf(defaultSlotRecord(), 1);
                summary.corrupted = 1;
                break;
            case RecordFile::kFit: summary = summaryOf(scratchRecord, 1); break;
        }
    }
}
