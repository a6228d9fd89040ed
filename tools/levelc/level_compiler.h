// The level compiler: reads the text description of a campaign level
// (settings, the clue board and, optionally, the expected answer), checks it
// with the engine (the settings are consistent, the clues break no rule and
// admit exactly one solution) and builds the level's SlotRecord.
//
// Description format, one statement per line, '#' starts a comment:
//
//   size 3 x 3                 width x height (diamonds)
//   num 1 to 2                 smallest and largest num
//   sumtrim 0 0                sums cut off at the low and the high end
//   type odd | even | custom <divisor> <<=|=|>=> <remainder>
//   preset 1 | 2 | 3 | custom
//   num-row atmost 1           with "preset custom": off | atmost n |
//   num-column off             equal n | atleast n, for each of the four
//   sum-row off
//   sum-column off
//   savetime 0                 stored save time (fixed, so files rebuild
//                              byte for byte)
//   clues                      then 2 x height - 1 lines, top row first:
//    4   .   3                 diamond rows (width tokens) and octagon rows
//      13  .                   (width - 1 tokens) alternate; "." is blank
//    ...
//   answer                     optional, the same layout, every cell filled
//
// In the board given to `suggest` (see levelc's usage) a value may end in
// '!' to say it must stay a clue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gamestate.h"
#include "persistence/slot_record.h"

constexpr int kDescriptionErrorSize = 256;

struct LevelDescription {
    GameState settings;          // settings only; cells and entries unused
    int64_t saveTime;
    int hasClues;
    int clue[kMaxCells];         // 1 where the clue board holds a value
    int clueValue[kMaxCells];
    int keep[kMaxCells];         // value marked '!'
    int hasAnswer;
    int answerValue[kMaxCells];
};

// Parses a description. On failure returns false with a message (line
// number and what is wrong) in `error`.
bool parseLevelDescription(const char* text, LevelDescription& level, char (&error)[kDescriptionErrorSize]);

// Reads a whole text file into `text` (zero-terminated); false when it cannot
// be read or does not fit.
bool readTextFile(const char* path, char* text, size_t capacity);

// Checks the level with the engine and builds its record. Uses and leaves
// the engine's one game state and board entries. False with a message when
// the settings are out of bounds, a clue breaks a rule, the clues admit no
// solution or more than one, or the solution differs from the stated answer.
bool compileLevel(const LevelDescription& level, SlotRecord& record, char (&error)[kDescriptionErrorSize]);

// For authoring: finds a solution that holds the clue board's values, then
// reduces it to a minimal clue set that keeps the values marked '!'.
// `seed` fixes the random draws. The result is written as a description's
// "clues" and "answer" sections into `out`.
bool suggestLevel(const LevelDescription& level, unsigned seed, int diamondWeight, int octagonWeight, char* out,
                  size_t outSize, char (&error)[kDescriptionErrorSize]);

// Writes a board (clues or answer layout) of `values` where `present` is set.
size_t formatBoard(const GameState& settings, const int* present, const int* values, char* out, size_t outSize);
