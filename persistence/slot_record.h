// The board image kept in save slots and campaign level files: one record
// of 13848 bytes, little-endian, written and read field by field at fixed
// offsets. Candidate lists, rules and pinned marks are not part of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gamestate.h"

constexpr int kSlotRecordSize = 13848;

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
    int32_t width;
    int32_t height;
    int32_t numMin;
    int32_t numCount;
    int32_t sumTrimLow;
    int32_t sumTrimHigh;
    int32_t sumMin;
    int32_t sumMax;
    int32_t ruleOn[kRepeatRules];
    RepeatSetting repeat[kRepeatRules];
    int32_t preset;
    int32_t presetCount;        // written; not read back
    int32_t type;
    int32_t typeCount;          // written; not read back
    int32_t divisor;
    int32_t remainder;
    int32_t typeRuleKind;
    int32_t typeMode;
    int32_t sumRuleKind;
    int32_t sumRuleMode;
    int32_t diamondCount;
    int32_t cellCount;
    int32_t reservedTail;
};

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
constexpr int kWidth = 13700;
constexpr int kHeight = 13704;
constexpr int kNumMin = 13708;
constexpr int kNumCount = 13712;
constexpr int kSumMin = 13724;
constexpr int kSumMax = 13728;
constexpr int kRuleOn = 13732;
constexpr int kRepeat = 13748;
constexpr int kPreset = 13796;
constexpr int kDivisor = 13812;
constexpr int kDiamondCount = 13836;
constexpr int kCellCount = 13840;
constexpr int kReservedTail = 13844;
}  // namespace slot_offset

// A record holding the documented defaults: a fresh 4 x 4 game, nothing
// stored. Reading a short file leaves its missing tail at these values.
SlotRecord defaultSlotRecord();

// Writes the record's 13848 bytes.
void encodeSlotRecord(const SlotRecord& record, uint8_t (&bytes)[kSlotRecordSize]);
// Reads `length` bytes (at most 13848) over `record`: fields the bytes do not
// reach keep what the record held, byte for byte.
void decodeSlotRecord(const uint8_t* bytes, size_t length, SlotRecord& record);

// Copies between the game and a record. packSlot takes the play time from
// the clock and writes an order entry that names no cell of the board (left
// from a larger board) as cell 0, so every record it makes loads again;
// unpackSlot restarts the play timer from the stored time, held to
// heldPlayTime.
void packSlot(const GameState& game, SlotRecord& record);
void unpackSlot(GameState& game, const SlotRecord& record);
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
