// The board image kept in save slots and campaign level files: one record
// of 13848 bytes, little-endian, written and read field by field at fixed
// offsets. Candidate lists, rules and pinned marks are not part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/gamestate.h"
#include "engine/settings.h"

struct SlotRecord {
    int32_t constant;           // always 1; never read back
    int32_t reservedHead;
    int64_t saveTime;           // seconds since 1970, set when saving
    float playTime;             // clock - startTime at saving
    int32_t advancedOptions;
    int32_t valuesHidden;
    Cell cells[kMaxCells];
    GridEntry octagonEntries[kOctagonEntries];
    GridEntry diamondEntries[kDiamondEntries];
    int32_t searchOrder[kMaxCells];
    int32_t removalOrder[kMaxCells];
    int32_t clueNeeded[kMaxCells];
    int32_t orderMode;
    int32_t diamondWeight;
    int32_t octagonWeight;
    int32_t neededClues;
    int32_t extraClues;
    float extraFraction;
    float extraStep;
    int32_t reductionProgress;
    int32_t errs;
    int32_t solutionDifference;
    int32_t alternateResult;
    int32_t formatResult;
    int32_t puzzleReady;
    int32_t solvingQuestion;
    // The settings, in the table's order, which is their order in the file.
    VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_STORED)
    int32_t reservedTail;
};

// The bytes a stored setting takes: 4 for a 32-bit value, 12 for a repeat
// setting, the sum of its elements for an array.
template <typename T>
constexpr int storedSettingBytes() {
    if constexpr (std::is_array_v<T>)
        return static_cast<int>(std::extent_v<T>) * storedSettingBytes<std::remove_extent_t<T>>();
    else if constexpr (std::is_same_v<T, RepeatSetting>)
        return 3 * 4;
    else
        return static_cast<int>(sizeof(T));
}

// Where each setting sits in a file: one after the other in the table's
// order, from the first byte after the puzzle's result fields.
namespace slot_layout {
constexpr int kSettingsStart = 13700;
#define VANTILE_SETTING_INDEX(type, field, initial, stored, load, summary, level, view) field,
enum SettingIndex { VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_INDEX) kSettingCount };
#undef VANTILE_SETTING_INDEX
#define VANTILE_SETTING_BYTES(type, field, initial, stored, load, summary, level, view) storedSettingBytes<type>(),
constexpr int kSettingBytes[kSettingCount] = {VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_BYTES)};
#undef VANTILE_SETTING_BYTES
constexpr int settingOffset(int index) {
    int at = kSettingsStart;
    for (int i = 0; i < index; ++i) at += kSettingBytes[i];
    return at;
}
}  // namespace slot_layout

// The settings are followed by one reserved field, the last of the record.
constexpr int kSlotRecordSize = slot_layout::settingOffset(slot_layout::kSettingCount) + 4;

// Byte offsets of the record's fields in a file.
namespace slot_offset {
constexpr int kConstant = 0;
constexpr int kSaveTime = 8;
constexpr int kPlayTime = 16;
constexpr int kAdvancedOptions = 20;
constexpr int kValuesHidden = 24;
constexpr int kCells = 28;
constexpr int kOctagonEntries = 5348;
constexpr int kDiamondEntries = 7476;
constexpr int kSearchOrder = 10452;
constexpr int kRemovalOrder = 11516;
constexpr int kClueNeeded = 12580;
constexpr int kOrderMode = 13644;
constexpr int kFormatResult = 13688;
constexpr int kWidth = slot_layout::settingOffset(slot_layout::width);
constexpr int kHeight = slot_layout::settingOffset(slot_layout::height);
constexpr int kNumMin = slot_layout::settingOffset(slot_layout::numMin);
constexpr int kNumCount = slot_layout::settingOffset(slot_layout::numCount);
constexpr int kSumMin = slot_layout::settingOffset(slot_layout::sumMin);
constexpr int kSumMax = slot_layout::settingOffset(slot_layout::sumMax);
constexpr int kRuleOn = slot_layout::settingOffset(slot_layout::ruleOn);
constexpr int kRepeat = slot_layout::settingOffset(slot_layout::repeat);
constexpr int kPreset = slot_layout::settingOffset(slot_layout::preset);
constexpr int kDivisor = slot_layout::settingOffset(slot_layout::divisor);
constexpr int kDiamondCount = slot_layout::settingOffset(slot_layout::diamondCount);
constexpr int kCellCount = slot_layout::settingOffset(slot_layout::cellCount);
constexpr int kReservedTail = kSlotRecordSize - 4;
}  // namespace slot_offset

// A record holding the documented defaults: a fresh 4 x 4 game, nothing
// stored. Reading a short file leaves its missing tail at these values.
SlotRecord defaultSlotRecord();

// Writes the record's 13848 bytes.
void encodeSlotRecord(const SlotRecord& record, uint8_t (&bytes)[kSlotRecordSize]);
// Reads `length` bytes (at most 13848) over `record`: fields the bytes do not
// reach keep what the record held, byte for byte.
void decodeSlotRecord(const uint8_t* bytes, size_t length, SlotRecord& record);

// What a slot keeps beside the game state and its board entries: the two
// switches of the options column saved with a game, and the seconds played.
struct SlotExtras {
    int32_t advancedOptions = 0;
    int32_t valuesHidden = 0;
    float playTime = 0.0f;
};

// Copies between the game and a record; they read and write nothing else.
// packSlot writes an order entry that names no cell of the board (left from
// a larger board) as cell 0, so every record it makes loads again. unpackSlot
// gives the stored play time held to heldPlayTime; the caller restarts the
// play timer from it.
void packSlot(const GameState& game, const BoardEntries& entries, const SlotExtras& extras, SlotRecord& record);
void unpackSlot(GameState& game, const BoardEntries& entries, SlotExtras& extras, const SlotRecord& record);
// Only the settings and the sizes derived from them, both ways.
void packSettings(const GameState& game, SlotRecord& record);
void unpackSettings(GameState& game, const SlotRecord& record);

// What a record must hold before any of it reaches the game: a board of 2
// to 12 each way whose counts agree with its size, candidate counts and
// cursors within a cell's 101 candidates, order entries on the board, clue
// counts within the board, trims not negative, and every other setting and
// flag within a limit far beyond what the game writes, so no step, toggle or
// sum of them can overflow. Everything else (cell and entry values, flags
// of cells and entries, result fields, the slider's fraction and step) is
// taken as stored. Returns null when the record is fit, else a short reason.
const char* recordCapacityProblem(const SlotRecord& record);
// The save slot check: the sums agree with the nums, the play time is a
// number, and everything recordCapacityProblem asks. Campaign levels are
// held to recordCapacityProblem alone.
const char* slotRecordProblem(const SlotRecord& record);

// A stored play time as the game takes it: never negative, 0 when it is not
// a number, so a loaded timer cannot run backwards into a best time.
float heldPlayTime(float stored);
