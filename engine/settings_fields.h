// The board settings as one list: the game state, a slot record, a slot's
// summary, a level description and the settings summary on the panels all
// name them alike, and every copy between them goes through this table.
//
// Not every copy takes every field, on purpose; the columns say which do:
//   load     a loaded slot sets it in the game. presetCount and typeCount
//            are the game's own counts of its choices: a file is written
//            with them but never changes them.
//   summary  the save panel's summary of a slot keeps it.
//   level    a level description sets it. A level names only its size,
//            ranges, type and rules; the sum range and the counts follow
//            from them (applySettings), and the rule kinds are always the
//            defaults (copyLevelSettings sets them).
//   view     the panels' settings summary shows it.
#pragma once

#include "engine/gamestate.h"

//        field          load summary level view
#define VANTILE_SETTINGS_FIELDS(X) \
    X(width,             1,   1,      1,    1) \
    X(height,            1,   1,      1,    1) \
    X(numMin,            1,   1,      1,    1) \
    X(numCount,          1,   1,      1,    1) \
    X(sumTrimLow,        1,   0,      1,    1) \
    X(sumTrimHigh,       1,   0,      1,    1) \
    X(sumMin,            1,   0,      0,    1) \
    X(sumMax,            1,   0,      0,    1) \
    X(preset,            1,   1,      1,    0) \
    X(presetCount,       0,   0,      0,    0) \
    X(type,              1,   1,      1,    1) \
    X(typeCount,         0,   0,      0,    0) \
    X(divisor,           1,   1,      1,    1) \
    X(remainder,         1,   1,      1,    1) \
    X(typeRuleKind,      1,   0,      0,    0) \
    X(typeMode,          1,   1,      1,    1) \
    X(sumRuleKind,       1,   0,      0,    0) \
    X(sumRuleMode,       1,   0,      0,    0) \
    X(diamondCount,      1,   1,      0,    0) \
    X(cellCount,         1,   1,      0,    0)

// Which column a copy takes; kAllSettings takes every field.
enum class SettingsCopy { kAllSettings, kLoad, kSummary, kLevel, kView };

// Copies the settings fields of `from` that the column `which` takes into
// `to`, and the four repeat rules (every copy takes those).
template <SettingsCopy which, typename To, typename From>
void copySettingsFields(To& to, const From& from) {
#define VANTILE_COPY_SETTING(field, load, summary, level, view)                              \
    if constexpr (which == SettingsCopy::kAllSettings || (which == SettingsCopy::kLoad && (load)) || \
                  (which == SettingsCopy::kSummary && (summary)) ||                           \
                  (which == SettingsCopy::kLevel && (level)) || (which == SettingsCopy::kView && (view))) \
        to.field = from.field;
    VANTILE_SETTINGS_FIELDS(VANTILE_COPY_SETTING)
#undef VANTILE_COPY_SETTING
    for (int i = 0; i < kRepeatRules; ++i) {
        to.ruleOn[i] = from.ruleOn[i];
        to.repeat[i] = from.repeat[i];
    }
}
