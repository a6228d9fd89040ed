// The board settings, declared once. The game state, a slot record, a slot's
// summary, the settings summary on the panels and the defaults are all
// declared from this table, the slot file stores the settings in its order,
// and every copy between those records goes through it: a new setting is one
// row.
//
// Columns:
//   type     int32_t, or an array type of the repeat rules (gamestate.h).
//   default  the value of a fresh game, in parentheses (an array lists its
//            elements).
//   stored   what a value read from a file must keep to before it reaches
//            the game (StoredRange below).
//   load     a loaded slot sets it in the game. presetCount and typeCount
//            are the game's own counts of its choices: a file is written
//            with them but never changes them.
//   summary  the save panel's summary of a slot keeps it.
//   level    a level description sets it. A level names only its size,
//            ranges, type and rules; the sum range and the counts follow
//            from them (applySettings), and the rule kinds are always the
//            defaults (copyLevelSettings sets them).
//   view     the panels' settings summary shows it.
//
// The rows are in the order of the slot file: the settings follow the
// puzzle's result fields at byte 13700, each value little-endian, the
// arrays element by element, a repeat setting as kind, mode, count.
#pragma once

#include <cstddef>
#include <cstdint>

// A repeat rule of a fresh game: at most once (kind 0, mode 0, count 1).
#define VANTILE_AT_MOST_ONCE {0, 0, 1}

// clang-format off
//     type            field         default                   stored        load summary level view
#define VANTILE_SETTINGS_FIELDS(X) \
    X(int32_t,        width,        (4),                      kBoardSide,   1,   1,      1,    1) \
    X(int32_t,        height,       (4),                      kBoardSide,   1,   1,      1,    1) \
    X(int32_t,        numMin,       (1),                      kNumMin,      1,   1,      1,    1) \
    X(int32_t,        numCount,     (5),                      kNumCount,    1,   1,      1,    1) \
    X(int32_t,        sumTrimLow,   (0),                      kSumTrim,     1,   0,      1,    1) \
    X(int32_t,        sumTrimHigh,  (0),                      kSumTrim,     1,   0,      1,    1) \
    X(int32_t,        sumMin,       (4),                      kSumBound,    1,   0,      0,    1) \
    X(int32_t,        sumMax,       (20),                     kSumBound,    1,   0,      0,    1) \
    X(RuleSwitches,   ruleOn,       (1, 1, 1, 1),             kRepeatRule,  1,   1,      1,    1) \
    X(RepeatSettings, repeat,       (VANTILE_AT_MOST_ONCE, VANTILE_AT_MOST_ONCE, \
                                     VANTILE_AT_MOST_ONCE, VANTILE_AT_MOST_ONCE), \
                                                              kRepeatRule,  1,   1,      1,    1) \
    X(int32_t,        preset,       (2),                      kSetting,     1,   1,      1,    0) \
    X(int32_t,        presetCount,  (4),                      kNotRead,     0,   0,      0,    0) \
    X(int32_t,        type,         (1),                      kSetting,     1,   1,      1,    1) \
    X(int32_t,        typeCount,    (3),                      kNotRead,     0,   0,      0,    0) \
    X(int32_t,        divisor,      (2),                      kSetting,     1,   1,      1,    1) \
    X(int32_t,        remainder,    (1),                      kSetting,     1,   1,      1,    1) \
    X(int32_t,        typeRuleKind, (3),                      kSetting,     1,   0,      0,    0) \
    X(int32_t,        typeMode,     (1),                      kSetting,     1,   1,      1,    1) \
    X(int32_t,        sumRuleKind,  (4),                      kSetting,     1,   0,      0,    0) \
    X(int32_t,        sumRuleMode,  (1),                      kSetting,     1,   0,      0,    0) \
    X(int32_t,        diamondCount, (16),                     kBoardCount,  1,   1,      0,    0) \
    X(int32_t,        cellCount,    (25),                     kBoardCount,  1,   1,      0,    0)
// clang-format on

// What a stored setting must keep to; slotRecordProblem holds a file to it.
enum class StoredRange {
    kBoardSide,    // 2 to 12
    kNumCount,     // 1 to 101, a diamond's candidate capacity
    kNumMin,       // within the stored limit
    kSumBound,     // within four times the stored limit and a candidate list
    kSumTrim,      // 0 to 404: more leaves no sum
    kRepeatRule,   // every value within the stored limit
    kSetting,      // within the stored limit
    kBoardCount,   // agrees with the size
    kNotRead,      // written, never read back
};

// ---- Declaring fields from the table -------------------------------------

#define VANTILE_BRACED(...) {__VA_ARGS__}
#define VANTILE_IF_0(...)
#define VANTILE_IF_1(...) __VA_ARGS__
#define VANTILE_IF(flag, ...) VANTILE_IF_##flag(__VA_ARGS__)

// Every setting with its default (the game state, the defaults record).
#define VANTILE_SETTING_WITH_DEFAULT(type, field, initial, stored, load, summary, level, view) \
    type field = VANTILE_BRACED initial;
// Every setting, as read from a file (the slot record).
#define VANTILE_SETTING_STORED(type, field, initial, stored, load, summary, level, view) type field;
// The settings a slot's summary keeps.
#define VANTILE_SETTING_IN_SUMMARY(type, field, initial, stored, load, summary, level, view) \
    VANTILE_IF(summary, type field;)
// The settings the panels' settings summary shows.
#define VANTILE_SETTING_IN_VIEW(type, field, initial, stored, load, summary, level, view) \
    VANTILE_IF(view, type field;)

// ---- Copies -----------------------------------------------------------------

// Which column a copy takes; kAllSettings takes every field.
enum class SettingsCopy { kAllSettings, kLoad, kSummary, kLevel, kView };

// One setting's value: a plain copy, an array element by element.
template <typename T>
void copySetting(T& to, const T& from) {
    to = from;
}
template <typename T, size_t N>
void copySetting(T (&to)[N], const T (&from)[N]) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

// Copies the settings fields of `from` that the column `which` takes into
// `to`.
template <SettingsCopy which, typename To, typename From>
void copySettingsFields(To& to, const From& from) {
#define VANTILE_COPY_SETTING(type, field, initial, stored, load, summary, level, view)                     \
    if constexpr (which == SettingsCopy::kAllSettings || (which == SettingsCopy::kLoad && (load)) ||       \
                  (which == SettingsCopy::kSummary && (summary)) ||                                         \
                  (which == SettingsCopy::kLevel && (level)) || (which == SettingsCopy::kView && (view))) \
        copySetting(to.field, from.field);
    VANTILE_SETTINGS_FIELDS(VANTILE_COPY_SETTING)
#undef VANTILE_COPY_SETTING
}
