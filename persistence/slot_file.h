// The fifteen save slots: "saves/vantilesave01.vtsave" to "...15.vtsave",
// each one SlotRecord. Saving, loading with its plausibility test,
// deleting, and the summaries the save panel lists.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"
#include "persistence/slot_record.h"

constexpr int kSlotCount = 15;
constexpr int kFileNameSize = 100;

// Calls the game makes before a board is saved or replaced: commit a number
// still being typed and end the typing, and drop the selected grid and
// element. Tests and tools leave them empty.
struct PersistenceHooks {
    void (*commitTyping)() = nullptr;
    void (*clearSelection)() = nullptr;
    // The play time the frame's timer last showed; a solved level records
    // that time. Without it the time is taken from the clock.
    float (*elapsedSeconds)() = nullptr;
};
extern PersistenceHooks persistenceHooks;

// What the save panel shows of one slot (index = slot - 1).
struct SlotSummary {
    int32_t exists;
    int64_t saveTime;
    float playTime;
    int32_t formatResult;
    int32_t puzzleReady;
    int32_t neededClues;
    int32_t extraClues;
    // The settings the summary column of the settings table names.
    VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_IN_SUMMARY)
    // 1 when the file exists but would be refused by loadSlot; its settings
    // fields then hold the defaults, so nothing odd is ever listed.
    int32_t corrupted;
};
extern SlotSummary slotSummaries[kSlotCount];

// Builds the file name of slot n into a 100-character buffer.
void slotFileName(int slot, char (&name)[kFileNameSize]);

struct GameBoard;

// Each returns true when the slot file was written, or read and installed
// over `game`; a failure is told in the game's message line.
bool saveSlot(GameBoard& game, int slot);
bool loadSlot(GameBoard& game, int slot);
void deleteSlot(int slot);
void readSlotSummaries();

// How reading a slot or level file went.
enum class RecordFile {
    kMissing,  // could not be opened or read
    kUnfit,    // read, but the record fails slotRecordProblem
    kFit,      // read and fit to load
};
// Reads the first 13848 bytes of a slot or level file over a default record
// and checks them with `problem` (slotRecordProblem for slots,
// recordCapacityProblem for levels). A short level file keeps the defaults
// in its missing tail. A short slot file is unfit: the game always writes a
// slot whole, so a shorter one was cut off and loading it would show a
// half-default board as if it were the saved game.
enum class ShortRecord { kRefuse, kKeepDefaults };
// Why a file was not taken: the system's reason for a file that could not
// be read (kMissing), or what is wrong with the record read (kUnfit).
struct RecordFailure {
    int error = 0;
    const char* problem = nullptr;
};
RecordFile readRecordFile(const char* path, SlotRecord& record,
                          const char* (*problem)(const SlotRecord&) = slotRecordProblem,
                          ShortRecord shortRecord = ShortRecord::kRefuse, RecordFailure* failure = nullptr);
// The standard-error line for a slot or level file that was not taken.
void reportRecordFailure(const char* path, RecordFile read, const RecordFailure& failure);

// The second half of every load: rebuild the board for the record's size and
// settings, build the rules, shuffle the candidates, and lay the record over
// the result. What the rebuilt board derives is kept over the stored copy:
// the candidate counts of the lists just built, the sum range of the nums
// and, for a puzzle, the slider's step of one clue; the play time is held
// to heldPlayTime. The record must have passed recordCapacityProblem.
void installSlotRecord(GameBoard& game, const SlotRecord& record);
