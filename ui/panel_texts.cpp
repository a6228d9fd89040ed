// Formatting the panels' texts. Everything is bounded by snprintf into the
// caller's buffers; values read from files are only ever printed, and sums
// of them are taken in 64 bits.
#include "ui/panel_texts.h"

#include <cstdio>
#include <ctime>

#include "engine/settings_fields.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"

namespace {

// Returns the name at `value` when it lies in 0..2, otherwise `otherwise`; the callers pass "" so
// a mode read from a file outside that range prints as nothing.
const char* nameOf(const char* const (&names)[3], int32_t value, const char* otherwise) {
    return value >= 0 && value < 3 ? names[value] : otherwise;
}

const char* const kModeNames[3] = {"atmost", "equal", "atleast"};
const char* const kComparisons[3] = {"<=", "=", ">="};
// Codes of saveSymbolFont: "less or equal", "equal", "greater or equal".
const char16_t kComparisonGlyphs[3] = {100, 32, 116};
// Indexed by a slot's preset; formatSlotLine falls back to entry 0, "custom", for any preset
// outside 0..3.
const char* const kPresetNames[4] = {"custom", "sum unique", "sum not unique", "only sum unique"};

// A mode outside 0..2 leaves the glyph code 0, which glyphAt refuses to draw, so an unknown
// comparison shows as a gap.
void setGlyph(char16_t (&glyph)[2], int32_t mode) {
    glyph[0] = mode >= 0 && mode < 3 ? kComparisonGlyphs[mode] : 0;
    glyph[1] = 0;
}

}  // namespace

// The unknown text is written first so that every early return below leaves it in `out`; only a
// fully checked time overwrites it.
void formatSaveTime(int64_t seconds, char (&out)[kSaveTimeTextSize]) {
    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    snprintf(out, sizeof out, "%s", kUnknownSaveTime);
    const std::time_t t = static_cast<std::time_t>(seconds);
    // The round trip through time_t rejects seconds that the platform's time_t cannot hold.
    if (static_cast<int64_t>(t) != seconds) return;
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return;
    // The 24-character form holds a four-digit year and nothing else.
    const long year = 1900L + local.tm_year;
    // The weekday and month checks keep the kDays and kMonths lookups inside their tables; a
    // four-digit year keeps the text at 24 characters, well inside the 32-byte buffer.
    if (year < 0 || year > 9999 || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
        local.tm_mon > 11)
        return;
    // "%3d" pads the day to three columns, so the 5th reads "Dec  5" and the 16th "Dec 16",
    // keeping the time at the same offset.
    snprintf(out, sizeof out, "%s %s%3d %.2d:%.2d:%.2d %ld", kDays[local.tm_wday],
             kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, year);
}

void formatSlotLine(int slot, const SlotSummary& s, SlotLine& line) {
    // Resetting the line clears every field, so an empty or corrupted slot keeps blank texts and
    // null typeName and presetName, and only `number` and `state` are set.
    line = SlotLine{};
    snprintf(line.number, sizeof line.number, "%d.", slot);
    if (!s.exists) {
        line.state = SlotState::kEmpty;
        return;
    }
    if (s.corrupted) {
        line.state = SlotState::kCorrupted;
        return;
    }
    line.state = SlotState::kSaved;
    formatSaveTime(s.saveTime, line.time);
    snprintf(line.size, sizeof line.size, "%d x %d", s.width, s.height);
    // The last number is summed in 64 bits so file values near the int limit cannot overflow:
    // numMin 1 and numCount 9 give "1 to 9".
    snprintf(line.nums, sizeof line.nums, "%d to %lld", s.numMin,
             static_cast<long long>(s.numMin) + s.numCount - 1);
    line.typeName = s.type == 1 ? "Odd" : s.type == 2 ? "Even" : "*";
    snprintf(line.remainder, sizeof line.remainder, "%d", s.remainder);
    setGlyph(line.comparison, s.typeMode);
    snprintf(line.divisor, sizeof line.divisor, "%d", s.divisor);
    line.presetName = s.preset >= 0 && s.preset < 4 ? kPresetNames[s.preset] : kPresetNames[0];
    // A rule that is off keeps the empty glyph and count from the reset.
    for (int k = 0; k < kRepeatRules; ++k) {
        SlotLineRule& rule = line.rules[k];
        rule.on = s.ruleOn[k] ? 1 : 0;
        if (!rule.on) continue;
        setGlyph(rule.glyph, s.repeat[k].mode);
        snprintf(rule.count, sizeof rule.count, "%d", s.repeat[k].count);
    }
    // With a format result and a ready puzzle the line shows needed plus extra clues over the
    // cells, for example 20 + 3 over 81 as "23/81"; without a ready puzzle only the cell count is
    // shown, and without a format result nothing is.
    if (s.formatResult != 0 && s.puzzleReady)
        snprintf(line.clues, sizeof line.clues, "%lld/%d",
                 static_cast<long long>(s.neededClues) + s.extraClues, s.cellCount);
    else if (s.formatResult != 0)
        snprintf(line.clues, sizeof line.clues, "-/%d", s.cellCount);
    else
        snprintf(line.clues, sizeof line.clues, "-/-");
}

namespace {
// The game and a level record name their settings alike.
template <typename Settings>
SettingsView settingsOf(const Settings& source) {
    // Zero-initialised first, so any field the settings table leaves out of the view reads 0.
    SettingsView v{};
    copySettingsFields<SettingsCopy::kView>(v, source);
    return v;
}
}  // namespace

SettingsView settingsOfGame(const GameState& game) { return settingsOf(game); }

SettingsView settingsOfRecord(const SlotRecord& record) { return settingsOf(record); }

void formatSettingsSummary(const SettingsView& v, int fromPreview,
                           char (&lines)[kSummaryLines][kPanelTextSize]) {
    static const char* const kRuleFormats[kRepeatRules] = {
        "num-row:  %s  %d", "num-column:  %s  %d", "sum-row:  %s  %d", "sum-column:  %s  %d"};
    const long long numLast = static_cast<long long>(v.numMin) + v.numCount - 1;
    // The sum range is trimmed at both ends: sumMin 10 with trim 2 and sumMax 40 with trim 5 print
    // "sum:  12  to  35".
    const long long sumLow = static_cast<long long>(v.sumMin) + v.sumTrimLow;
    const long long sumHigh = static_cast<long long>(v.sumMax) - v.sumTrimHigh;
    // Type 0 reads "Custom" only in a preview; outside a preview, and for any value other than 0,
    // 1 or 2, it is empty.
    const char* typeName = v.type == 1 ? "Odd" : v.type == 2 ? "Even" : v.type == 0 && fromPreview ? "Custom" : "";
    snprintf(lines[0], kPanelTextSize, "size :  %d  x  %d", v.width, v.height);
    snprintf(lines[1], kPanelTextSize, "num:  %d  to  %lld", v.numMin, numLast);
    snprintf(lines[2], kPanelTextSize, "sum:  %lld  to  %lld", sumLow, sumHigh);
    // "%%" prints a literal percent sign, for example "sum % 3  =  1,      Odd".
    snprintf(lines[3], kPanelTextSize, "sum %% %d  %s  %d,      %s", v.divisor,
             nameOf(kComparisons, v.typeMode, ""), v.remainder, typeName);
    for (int k = 0; k < kRepeatRules; ++k) {
        if (v.ruleOn[k])
            snprintf(lines[4 + k], kPanelTextSize, kRuleFormats[k], nameOf(kModeNames, v.repeat[k].mode, ""),
                     v.repeat[k].count);
        else
            lines[4 + k][0] = '\0';
    }
}

void formatCheckResult(int32_t errs, char* out, size_t size) {
    // Singular only for exactly one error: 1 gives "1 err!", 2 gives "2 errs!".
    if (errs > 0) snprintf(out, size, "%d %s!", errs, errs < 2 ? "err" : "errs");
    else if (errs == 0) snprintf(out, size, "no err!");
    else if (size > 0) out[0] = '\0';
}

// Zero or a negative count both take glyph 45.
int32_t checkResultGlyph(int32_t errs) { return errs < 1 ? 45 : errs == 1 ? 46 : 47; }

void formatCursorReadout(int32_t isOctagon, int32_t index, int32_t columns, char* out, size_t size) {
    // The clamp keeps the modulo and division defined; index 10 over 4 columns reads "(3,3)".
    if (columns < 1) columns = 1;
    snprintf(out, size, "cursor at:  %s(%d,%d)", isOctagon ? "s" : "n", index % columns + 1, index / columns + 1);
}

// Two decimals, for example 7.5 gives "7.50   seconds".
void formatBestTime(float seconds, char* out, size_t size) { snprintf(out, size, "%.2f   seconds", seconds); }
