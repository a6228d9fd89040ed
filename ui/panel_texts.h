// The texts of the save panel, the campaign panel and the campaign
// information panel, formatted apart from drawing so that each one can be
// checked without a window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gamestate.h"

struct SlotSummary;
struct SlotRecord;

constexpr int kPanelTextSize = 128;

// ---- Save panel ---------------------------------------------------------------

// The 24-character local time of a save ("Wed Dec 16 18:05:09 2026"), or
// kUnknownSaveTime when the conversion cannot take the stored seconds.
constexpr int kSaveTimeTextSize = 32;
constexpr char kUnknownSaveTime[] = "--- --- -- --:--:-- ----";
void formatSaveTime(int64_t seconds, char (&out)[kSaveTimeTextSize]);

enum class SlotState { kEmpty, kCorrupted, kSaved };

struct SlotLineRule {
    int32_t on;
    char16_t glyph[2];  // comparison glyph of saveSymbolFont for the rule's mode
    char count[16];
};

// One line of the save panel; only `number` and `state` are filled for an
// empty or corrupted slot.
struct SlotLine {
    SlotState state;
    char number[16];                     // "%d."
    char time[kSaveTimeTextSize];
    char size[32];                       // "%d x %d"
    char nums[48];                       // "%d to %d"
    const char* typeName;                // "Odd", "Even", "*"
    char remainder[16];
    char16_t comparison[2];              // glyph of saveSymbolFont, empty when unknown
    char divisor[16];
    const char* presetName;
    SlotLineRule rules[kRepeatRules];
    char clues[48];                      // "%d/%d", "-/%d" or "-/-"
};

// The line shown for a corrupted slot, after its number.
constexpr char kCorruptedSlotText[] = "file maybe corrupted";

void formatSlotLine(int slot, const SlotSummary& summary, SlotLine& line);

// ---- Campaign information panel -------------------------------------------------

// The settings a summary shows, from the game or from a level's record.
struct SettingsView {
    VANTILE_SETTINGS_FIELDS(VANTILE_SETTING_IN_VIEW)   // the view column of the settings table
};
SettingsView settingsOfGame(const GameState& game);
SettingsView settingsOfRecord(const SlotRecord& record);

// The settings summary: size, num, sum, type and the four rule rows (empty
// while their rule is off). A custom type reads "Custom" only in a preview.
constexpr int kSummaryLines = 8;
constexpr float kSummaryRows[kSummaryLines] = {20.85f, 19.85f, 18.85f, 17.85f,
                                               16.45f, 15.45f, 14.05f, 13.05f};
void formatSettingsSummary(const SettingsView& settings, int fromPreview,
                           char (&lines)[kSummaryLines][kPanelTextSize]);

// The check result: "%d err!", "%d errs!", "no err!", or nothing for a
// negative count; and its glyph of infoGlyphFont (45, 46 or 47).
void formatCheckResult(int32_t errs, char* out, size_t size);
int32_t checkResultGlyph(int32_t errs);

// "cursor at:  n(c,r)" over a diamond, "cursor at:  s(c,r)" over an
// octagon, counted from 1 along rows of `columns` elements.
void formatCursorReadout(int32_t isOctagon, int32_t index, int32_t columns, char* out, size_t size);

// ---- Campaign panel --------------------------------------------------------------

// "%.2f   seconds" of a best time.
void formatBestTime(float seconds, char* out, size_t size);
