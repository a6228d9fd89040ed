// The puzzle model: the one GameState record, its cells and candidate lists,
// the board entries the player sees, and the engine variables the user
// interface shares. Plain records with fixed capacities; no GL in here.
#pragma once

#include <cstdint>

#include "engine/settings_fields.h"

// Capacities of the data model. They are hard limits: anything read from a
// file is checked against them before it is used.
constexpr int kMaxCells = 266;          // 12 x 12 board has 265 cells
constexpr int kMaxCandidates = 101;     // per cell
constexpr int kMaxRules = 290;          // slot 0 stays empty
constexpr int kMaxCellRules = 11;       // rule numbers per cell, ended by 0
constexpr int kMaxRuleMembers = 12;     // the longest line of a 12 x 12 board
constexpr int kDiamondEntries = 186;
constexpr int kOctagonEntries = 133;
constexpr int kMessageSize = 512;
constexpr int kRepeatRules = 4;         // num-row, num-column, sum-row, sum-column

// Search result codes shared by generate, solve and reduce.
constexpr int kResultNone = 0;
constexpr int kResultImpossible = -1;
constexpr int kResultStopped = -2;

struct Cell {
    int32_t value;
    int32_t given;
    int32_t filled;
    int32_t candidateCount;
    int32_t nextCandidate;
};

struct Candidate {
    int32_t value;
    int32_t allowed;
};

struct GridEntry {
    int32_t value;
    int32_t filled;
    int32_t given;
    int32_t stain;
};

struct RepeatSetting {
    int32_t kind;   // 0 when mode is "atmost", 1 otherwise
    int32_t mode;   // 0 atmost, 1 equal, 2 atleast
    int32_t count;
};

// The four repeat rules of the settings, in the order of RepeatRuleIndex.
using RuleSwitches = int32_t[kRepeatRules];
using RepeatSettings = RepeatSetting[kRepeatRules];

// One constraint. Stored with a fixed member capacity instead of a heap
// array: no line of the largest board has more than 12 cells. A rule with
// memberCount 0 is an empty slot.
struct Rule {
    int32_t headerLength;   // always 7 (kept for the documented layout)
    int32_t memberCount;
    int32_t kind;
    int32_t param1;         // comparison mode
    int32_t param2;         // repeat count or remainder
    int32_t param3;         // divisor or number of addends
    int32_t spare;
    int32_t members[kMaxRuleMembers];
};

struct gridinitiate;  // render layer records, linked by scene setup
struct object;

struct GameState {
    Cell cells[kMaxCells];
    Candidate candidates[kMaxCells][kMaxCandidates];
    Rule rules[kMaxRules];
    int32_t cellRules[kMaxCells][kMaxCellRules];
    Cell reduceCellsUp[kMaxCells];
    Cell reduceCellsDown[kMaxCells];
    Cell alternateCells[kMaxCells];
    int32_t orderMode = 4;
    int32_t searchOrder[kMaxCells];
    int32_t removalOrder[kMaxCells];
    int32_t clueNeeded[kMaxCells];
    int32_t diamondWeight = 1;
    int32_t octagonWeight = 1;
    int32_t neededClues = 0;
    int32_t extraClues = 0;
    float extraFraction = 0.0f;
    float extraStep = 0.0f;
    int32_t reductionProgress = 0;
    int32_t errs = 0;
    int32_t solutionDifference = 0;
    int32_t alternateResult = 0;
    int32_t formatResult = 0;
    int32_t puzzleReady = 0;
    int32_t solvingQuestion = 0;
    int32_t generating = 0;
    int32_t findingAlternate = 0;
    int32_t reducing = 0;
    int32_t sizeMin = 2, sizeMax = 12;
    int32_t numMinLow = -99, numMinHigh = 99;
    int32_t numCountMin = 1, numCountMax = 25;
    int32_t remainderMin = -24, remainderMax = 24;
    int32_t divisorMin = 1, divisorMax = 25;
    int32_t weightMin = 1, weightMax = 9;
    int32_t repeatCountMin = 1, repeatCountMax = 12;
    // The board settings (settings_fields.h).
    VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_WITH_DEFAULT)
    gridinitiate* gameGrid = nullptr;
    object* diamondGrid = nullptr;
    object* octagonGrid = nullptr;
};

// Repeat rule indices, in the order of ruleOn and repeat.
enum RepeatRuleIndex { kNumRow = 0, kNumColumn = 1, kSumRow = 2, kSumColumn = 3 };
