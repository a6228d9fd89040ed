// The slot record: defaults, the byte layout and the copies to and from the
// game. Every field goes through put/take at its own offset, so the file
// layout never depends on how the compiler lays out the record.
#include "persistence/slot_record.h"

#include <cmath>
#include <cstring>

#include "engine/hooks.h"
#include "engine/settings.h"
#include "engine/settings_fields.h"
#include "game/game.h"
#include "persistence/little_endian.h"

namespace {

// ---- little-endian field access -------------------------------------------

struct ByteWriter {
    uint8_t* bytes;
    int at;
    void putU32(uint32_t v) {
        ::putU32(bytes + at, v);
        at += 4;
    }
    void putInt(int32_t v) { putU32(static_cast<uint32_t>(v)); }
    void putFloat(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        putU32(u);
    }
    void putInt64(int64_t v) {
        const uint64_t u = static_cast<uint64_t>(v);
        putU32(static_cast<uint32_t>(u));
        putU32(static_cast<uint32_t>(u >> 32));
    }
};

struct ByteReader {
    const uint8_t* bytes;
    int at;
    uint32_t takeU32() {
        const uint32_t v = ::takeU32(bytes + at);
        at += 4;
        return v;
    }
    int32_t takeInt() { return static_cast<int32_t>(takeU32()); }
    float takeFloat() {
        const uint32_t u = takeU32();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    int64_t takeInt64() {
        const uint64_t low = takeU32();
        const uint64_t high = takeU32();
        return static_cast<int64_t>(low | (high << 32));
    }
};

// One walk over the layout serves both directions: `Io` is a writer or a
// reader and `field` moves one value between the record and the bytes.
template <typename Record, typename Io, typename IntFn, typename FloatFn, typename Int64Fn>
void walkLayout(Record& r, Io& io, IntFn field, FloatFn floatField, Int64Fn int64Field) {
    field(io, r.constant);
    field(io, r.reservedHead);
    int64Field(io, r.saveTime);
    floatField(io, r.playTime);
    field(io, r.advancedOptions);
    field(io, r.valuesHidden);
    for (auto& c : r.cells) {
        field(io, c.value);
        field(io, c.given);
        field(io, c.filled);
        field(io, c.candidateCount);
        field(io, c.nextCandidate);
    }
    for (auto& e : r.octagonEntries) {
        field(io, e.value);
        field(io, e.filled);
        field(io, e.given);
        field(io, e.stain);
    }
    for (auto& e : r.diamondEntries) {
        field(io, e.value);
        field(io, e.filled);
        field(io, e.given);
        field(io, e.stain);
    }
    for (auto& v : r.searchOrder) field(io, v);
    for (auto& v : r.removalOrder) field(io, v);
    for (auto& v : r.clueNeeded) field(io, v);
    field(io, r.orderMode);
    field(io, r.diamondWeight);
    field(io, r.octagonWeight);
    field(io, r.neededClues);
    field(io, r.extraClues);
    floatField(io, r.extraFraction);
    floatField(io, r.extraStep);
    field(io, r.reductionProgress);
    field(io, r.errs);
    field(io, r.solutionDifference);
    field(io, r.alternateResult);
    field(io, r.formatResult);
    field(io, r.puzzleReady);
    field(io, r.solvingQuestion);
    field(io, r.width);
    field(io, r.height);
    field(io, r.numMin);
    field(io, r.numCount);
    field(io, r.sumTrimLow);
    field(io, r.sumTrimHigh);
    field(io, r.sumMin);
    field(io, r.sumMax);
    for (auto& v : r.ruleOn) field(io, v);
    for (auto& s : r.repeat) {
        field(io, s.kind);
        field(io, s.mode);
        field(io, s.count);
    }
    field(io, r.preset);
    field(io, r.presetCount);
    field(io, r.type);
    field(io, r.typeCount);
    field(io, r.divisor);
    field(io, r.remainder);
    field(io, r.typeRuleKind);
    field(io, r.typeMode);
    field(io, r.sumRuleKind);
    field(io, r.sumRuleMode);
    field(io, r.diamondCount);
    field(io, r.cellCount);
    field(io, r.reservedTail);
}

bool within(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// Far beyond any setting or flag the game itself writes, and small enough
// that every step (+-1), toggle ((v + 1) % 2) and sum of two of them that
// the editor, the interface or the engine makes stays inside an int.
constexpr int64_t kStoredSettingLimit = 1000000;
// Trims beyond this leave no sum at all; the same bound as applySettings
// holds them to.
constexpr int64_t kTrimLimit = 4 * kMaxCandidates;

bool settingWithinLimit(int32_t v) { return within(v, -kStoredSettingLimit, kStoredSettingLimit); }

// Order entries the board cannot hold are written as cell 0: the orders are
// rebuilt before any search uses them, and a file never names a cell off
// its board.
int32_t orderEntryOnBoard(int32_t entry, int32_t cellCount) { return within(entry, 0, cellCount - 1) ? entry : 0; }

}  // namespace

SlotRecord defaultSlotRecord() {
    SlotRecord r;
    std::memset(&r, 0, sizeof r);
    r.constant = 1;
    r.orderMode = 4;
    r.diamondWeight = 1;
    r.octagonWeight = 1;
    r.width = 4;
    r.height = 4;
    r.numMin = 1;
    r.numCount = 5;
    r.sumMin = 4;
    r.sumMax = 20;
    for (int i = 0; i < kRepeatRules; ++i) {
        r.ruleOn[i] = 1;
        r.repeat[i] = {0, 0, 1};
    }
    r.preset = 2;
    r.presetCount = 4;
    r.type = 1;
    r.typeCount = 3;
    r.divisor = 2;
    r.remainder = 1;
    r.typeRuleKind = 3;
    r.typeMode = 1;
    r.sumRuleKind = 4;
    r.sumRuleMode = 1;
    r.diamondCount = 16;
    r.cellCount = 25;
    return r;
}

void encodeSlotRecord(const SlotRecord& record, uint8_t (&bytes)[kSlotRecordSize]) {
    ByteWriter out{bytes, 0};
    walkLayout(
        record, out, [](ByteWriter& w, const int32_t& v) { w.putInt(v); },
        [](ByteWriter& w, const float& v) { w.putFloat(v); },
        [](ByteWriter& w, const int64_t& v) { w.putInt64(v); });
}

void decodeSlotRecord(const uint8_t* bytes, size_t length, SlotRecord& record) {
    // Lay the bytes over the record's own image, so a short read changes
    // exactly the bytes it covers and nothing after them.
    uint8_t image[kSlotRecordSize];
    const uint8_t* from = bytes;
    if (length < sizeof image) {
        encodeSlotRecord(record, image);
        if (length > 0) std::memcpy(image, bytes, length);
        from = image;
    }
    ByteReader in{from, 0};
    walkLayout(
        record, in, [](ByteReader& r, int32_t& v) { v = r.takeInt(); },
        [](ByteReader& r, float& v) { v = r.takeFloat(); },
        [](ByteReader& r, int64_t& v) { v = r.takeInt64(); });
}

void packSettings(const GameState& game, SlotRecord& r) { copySettingsFields<SettingsCopy::kAllSettings>(r, game); }

void unpackSettings(GameState& game, const SlotRecord& r) { copySettingsFields<SettingsCopy::kLoad>(game, r); }

void packSlot(const GameState& game, SlotRecord& r) {
    r.advancedOptions = currentGame->advancedOptions;
    r.valuesHidden = currentGame->valuesHidden;
    r.playTime = static_cast<float>(engineClock() - static_cast<double>(currentGame->startTime));
    std::memcpy(r.cells, game.cells, sizeof r.cells);
    // A board made smaller keeps the orders of the larger one until the next
    // search rebuilds them, so entries may name cells the board no longer
    // has, anywhere in the array.
    for (int i = 0; i < kMaxCells; ++i) {
        r.searchOrder[i] = orderEntryOnBoard(game.searchOrder[i], game.cellCount);
        r.removalOrder[i] = orderEntryOnBoard(game.removalOrder[i], game.cellCount);
    }
    std::memcpy(r.clueNeeded, game.clueNeeded, sizeof r.clueNeeded);
    std::memcpy(r.diamondEntries, currentGame->diamondEntries, sizeof r.diamondEntries);
    std::memcpy(r.octagonEntries, currentGame->octagonEntries, sizeof r.octagonEntries);
    r.orderMode = game.orderMode;
    r.diamondWeight = game.diamondWeight;
    r.octagonWeight = game.octagonWeight;
    r.neededClues = game.neededClues;
    r.extraClues = game.extraClues;
    r.extraFraction = game.extraFraction;
    r.extraStep = game.extraStep;
    r.reductionProgress = game.reductionProgress;
    r.errs = game.errs;
    r.solutionDifference = game.solutionDifference;
    r.alternateResult = game.alternateResult;
    r.formatResult = game.formatResult;
    r.puzzleReady = game.puzzleReady;
    r.solvingQuestion = game.solvingQuestion;
    packSettings(game, r);
}

void unpackSlot(GameState& game, const SlotRecord& r) {
    currentGame->advancedOptions = r.advancedOptions;
    currentGame->valuesHidden = r.valuesHidden;
    currentGame->startTime = static_cast<float>(engineClock() - static_cast<double>(heldPlayTime(r.playTime)));
    std::memcpy(game.cells, r.cells, sizeof game.cells);
    std::memcpy(game.searchOrder, r.searchOrder, sizeof game.searchOrder);
    std::memcpy(game.removalOrder, r.removalOrder, sizeof game.removalOrder);
    std::memcpy(game.clueNeeded, r.clueNeeded, sizeof game.clueNeeded);
    std::memcpy(currentGame->diamondEntries, r.diamondEntries, sizeof currentGame->diamondEntries);
    std::memcpy(currentGame->octagonEntries, r.octagonEntries, sizeof currentGame->octagonEntries);
    game.orderMode = r.orderMode;
    game.diamondWeight = r.diamondWeight;
    game.octagonWeight = r.octagonWeight;
    game.neededClues = r.neededClues;
    game.extraClues = r.extraClues;
    game.extraFraction = r.extraFraction;
    game.extraStep = r.extraStep;
    game.reductionProgress = r.reductionProgress;
    game.errs = r.errs;
    game.solutionDifference = r.solutionDifference;
    game.alternateResult = r.alternateResult;
    game.formatResult = r.formatResult;
    game.puzzleReady = r.puzzleReady;
    game.solvingQuestion = r.solvingQuestion;
    unpackSettings(game, r);
}

float heldPlayTime(float stored) { return std::isfinite(stored) && stored > 0.0f ? stored : 0.0f; }

const char* recordCapacityProblem(const SlotRecord& r) {
    // The board's size and the counts derived from it bound every loop over
    // cells, entries and rules (64-bit, so no stored value can overflow).
    const int64_t width = r.width, height = r.height;
    if (!within(width, 2, kMaxSide) || !within(height, 2, kMaxSide)) return "board size beyond 2 to 12";
    if (width * height != r.diamondCount) return "diamondCount does not match the size";
    if (int64_t{r.diamondCount} + (width - 1) * (height - 1) != r.cellCount)
        return "cellCount does not match the size";

    // The nums fill the diamonds' candidate lists; the sums derived from
    // them and the trims must stay far inside an int.
    if (!within(r.numCount, 1, kMaxCandidates)) return "numCount beyond 1 to 101";
    if (!settingWithinLimit(r.numMin)) return "numMin beyond the stored limit";
    const int64_t sumLimit = 4 * (kStoredSettingLimit + kMaxCandidates);
    if (!within(r.sumMin, -sumLimit, sumLimit) || !within(r.sumMax, -sumLimit, sumLimit))
        return "sum range beyond the stored limit";
    if (!within(r.sumTrimLow, 0, kTrimLimit) || !within(r.sumTrimHigh, 0, kTrimLimit))
        return "sum trim negative or beyond 404";

    // Settings and flags the engine takes at any value, within the limit
    // that keeps their arithmetic safe.
    const int32_t settings[] = {
        r.divisor,     r.remainder,      r.typeMode,        r.typeRuleKind,  r.sumRuleKind,
        r.sumRuleMode, r.type,           r.preset,          r.orderMode,     r.diamondWeight,
        r.octagonWeight, r.advancedOptions, r.valuesHidden, r.puzzleReady,   r.solvingQuestion,
    };
    for (int32_t v : settings)
        if (!settingWithinLimit(v)) return "setting beyond the stored limit";
    for (int i = 0; i < kRepeatRules; ++i) {
        if (!settingWithinLimit(r.ruleOn[i]) || !settingWithinLimit(r.repeat[i].kind) ||
            !settingWithinLimit(r.repeat[i].mode) || !settingWithinLimit(r.repeat[i].count))
            return "repeat rule beyond the stored limit";
    }

    // The puzzle's clue counts add up to at most the board.
    if (!within(r.neededClues, 0, r.cellCount) || !within(r.extraClues, 0, r.cellCount) ||
        int64_t{r.neededClues} + r.extraClues > r.cellCount)
        return "clue counts out of range";

    // Orders name cells of this board; candidate lists and their cursors
    // stay within a cell's 101 candidates.
    for (int i = 0; i < kMaxCells; ++i) {
        if (!within(r.searchOrder[i], 0, r.cellCount - 1)) return "searchOrder entry outside the board";
        if (!within(r.removalOrder[i], 0, r.cellCount - 1)) return "removalOrder entry outside the board";
        if (!within(r.cells[i].candidateCount, 0, kMaxCandidates)) return "candidate count beyond capacity";
        if (!within(r.cells[i].nextCandidate, -1, kMaxCandidates)) return "candidate cursor out of range";
    }
    return nullptr;
}

const char* slotRecordProblem(const SlotRecord& r) {
    // The sums must agree with the nums they come from.
    const int64_t numMin = r.numMin, numCount = r.numCount;
    if (4 * numMin != r.sumMin) return "sumMin does not match numMin";
    if (4 * (numMin + numCount) != int64_t{r.sumMax} + 4) return "sumMax does not match the nums";
    if (const char* problem = recordCapacityProblem(r)) return problem;
    // The game's clock never gives a play time that is not a number.
    if (!std::isfinite(r.playTime)) return "play time not a number";
    return nullptr;
}
