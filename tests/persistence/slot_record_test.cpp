// The slot record's byte layout: fields at their documented offsets in a
// file the game wrote, a full encode/decode round trip, and short reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/search.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "test_support.h"

namespace {

using SlotRecordLayoutTest = TempFolderTest;

TEST_F(SlotRecordLayoutTest, SavedFileHoldsEachFieldAtItsOffset) {
    Game& game = *currentGame;
    game.width = 6;
    game.height = 5;
    game.numMin = -2;
    game.numCount = 4;
    game.preset = 1;
    applySettings(game);
    wipeGrids();
    buildSearchOrder(game, 4);
    game.cells[3].value = 9;
    game.cells[3].filled = 1;
    game.cells[3].candidateCount = 4;
    currentGame->diamondEntries[7] = GridEntry{11, 1, 1, 0};
    currentGame->octagonEntries[2] = GridEntry{13, 1, 0, 1};
    currentGame->advancedOptions = 1;
    currentGame->valuesHidden = 1;
    currentGame->startTime = 987.5f;   // clock 1000: 12.5 s played

    // Bracketing the save by the wall clock gives the range the stored save time must fall in.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    saveSlot(*currentGame, 1);
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    ASSERT_STREQ(currentGame->message, "");
    const auto bytes = readBytes("saves/vantilesave01.vtsave");
    ASSERT_EQ(bytes.size(), 13848u);

    // Offset 0 holds the constant 1 and offset 4 the reserved head, 0.
    EXPECT_EQ(intAt(bytes, 0), 1);
    EXPECT_EQ(intAt(bytes, 4), 0);
    // The 64-bit save time is stored little-endian as a low word at 8 and a high word at 12; the
    // low word goes through uint32_t so its top bit is not sign-extended.
    const int64_t saveTime = static_cast<int64_t>(static_cast<uint32_t>(intAt(bytes, 8))) |
                             (static_cast<int64_t>(intAt(bytes, 12)) << 32);
    EXPECT_GE(saveTime, before);
    EXPECT_LE(saveTime, after);
    // Play time is stored as a float: clock 1000 minus start 987.5 is 12.5.
    EXPECT_FLOAT_EQ(floatAt(bytes, 16), 12.5f);
    EXPECT_EQ(intAt(bytes, 20), 1);
    EXPECT_EQ(intAt(bytes, 24), 1);
    // cell 3: value, given, filled, candidateCount, nextCandidate
    EXPECT_EQ(intAt(bytes, 28 + 3 * 20), 9);
    EXPECT_EQ(intAt(bytes, 28 + 3 * 20 + 8), 1);
    EXPECT_EQ(intAt(bytes, 28 + 3 * 20 + 12), 4);
    // octagon entry 2 then diamond entry 7: value, filled, given, stain
    EXPECT_EQ(intAt(bytes, 5348 + 2 * 16), 13);
    EXPECT_EQ(intAt(bytes, 5348 + 2 * 16 + 12), 1);
    EXPECT_EQ(intAt(bytes, 7476 + 7 * 16), 11);
    EXPECT_EQ(intAt(bytes, 7476 + 7 * 16 + 8), 1);
    // Only the board's own 50 order places are checked; later places are left to other tests.
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(intAt(bytes, 10452 + 4 * i), game.searchOrder[i]) << i;
    EXPECT_EQ(intAt(bytes, 13644), 4);        // orderMode
    EXPECT_EQ(intAt(bytes, 13648), 1);        // diamondWeight
    EXPECT_EQ(intAt(bytes, 13676), -1);       // errs after applySettings
    EXPECT_EQ(intAt(bytes, 13700), 6);
    EXPECT_EQ(intAt(bytes, 13704), 5);
    EXPECT_EQ(intAt(bytes, 13708), -2);
    EXPECT_EQ(intAt(bytes, 13712), 4);
    EXPECT_EQ(intAt(bytes, 13724), -8);       // sumMin
    EXPECT_EQ(intAt(bytes, 13728), 4);        // sumMax
    for (int i = 0; i < 4; ++i) EXPECT_EQ(intAt(bytes, 13732 + 4 * i), 1);   // preset 1: all rules on
    // Repeat settings start at 13748, 12 bytes each (kind, mode, count): +2 * 12 + 8 is the third
    // rule's count.
    EXPECT_EQ(intAt(bytes, 13748 + 2 * 12 + 8), 1);   // sum-row count
    EXPECT_EQ(intAt(bytes, 13796), 1);        // preset
    EXPECT_EQ(intAt(bytes, 13800), 4);        // presetCount
    EXPECT_EQ(intAt(bytes, 13804), 1);        // type
    EXPECT_EQ(intAt(bytes, 13808), 3);        // typeCount
    EXPECT_EQ(intAt(bytes, 13812), 2);        // divisor
    EXPECT_EQ(intAt(bytes, 13816), 1);        // remainder
    EXPECT_EQ(intAt(bytes, 13828), 4);        // sumRuleKind
    // A 6 x 5 board: 30 diamonds and 30 + 5 * 4 = 50 cells; reservedTail at 13844 stays 0.
    EXPECT_EQ(intAt(bytes, 13836), 30);
    EXPECT_EQ(intAt(bytes, 13840), 50);
    EXPECT_EQ(intAt(bytes, 13844), 0);
}

// Every scalar of the record at its offset in the file, in file order.
struct ScalarAt {
    // Pointer-to-member, so one loop writes each field and another reads it back at its offset.
    int offset;
    int32_t SlotRecord::*field;
};
// clang-format off
const ScalarAt kScalars[] = {
    {0,     &SlotRecord::constant},          {4,     &SlotRecord::reservedHead},
    {20,    &SlotRecord::advancedOptions},   {24,    &SlotRecord::valuesHidden},
    {13644, &SlotRecord::orderMode},         {13648, &SlotRecord::diamondWeight},
    {13652, &SlotRecord::octagonWeight},     {13656, &SlotRecord::neededClues},
    {13660, &SlotRecord::extraClues},        {13672, &SlotRecord::reductionProgress},
    {13676, &SlotRecord::errs},              {13680, &SlotRecord::solutionDifference},
    {13684, &SlotRecord::alternateResult},   {13688, &SlotRecord::formatResult},
    {13692, &SlotRecord::puzzleReady},       {13696, &SlotRecord::solvingQuestion},
    {13700, &SlotRecord::width},             {13704, &SlotRecord::height},
    {13708, &SlotRecord::numMin},            {13712, &SlotRecord::numCount},
    {13716, &SlotRecord::sumTrimLow},        {13720, &SlotRecord::sumTrimHigh},
    {13724, &SlotRecord::sumMin},            {13728, &SlotRecord::sumMax},
    {13796, &SlotRecord::preset},            {13800, &SlotRecord::presetCount},
    {13804, &SlotRecord::type},              {13808, &SlotRecord::typeCount},
    {13812, &SlotRecord::divisor},           {13816, &SlotRecord::remainder},
    {13820, &SlotRecord::typeRuleKind},      {13824, &SlotRecord::typeMode},
    {13828, &SlotRecord::sumRuleKind},       {13832, &SlotRecord::sumRuleMode},
    {13836, &SlotRecord::diamondCount},      {13840, &SlotRecord::cellCount},
    {13844, &SlotRecord::reservedTail},
};
// clang-format on
static_assert(sizeof kScalars / sizeof kScalars[0] == 37, "every 32-bit scalar of the record");

TEST(SlotRecordCodingTest, EveryFieldIsEncodedAtItsOffset) {
    auto record = std::make_unique<SlotRecord>();
    // Zeroed first so the fields not set below hold known bytes.
    std::memset(record.get(), 0, sizeof *record);
    int32_t mark = 1000;
    // Each scalar gets its own value from 1000 up, so two fields swapped in the encoder show as a
    // wrong number at both offsets.
    for (const ScalarAt& s : kScalars) (*record).*s.field = mark++;
    // Eight distinct bytes, so the halves at 8 and 12 show which word holds which half.
    record->saveTime = 0x0102030405060708;
    record->playTime = 12.5f;
    record->extraFraction = 0.25f;
    record->extraStep = 0.125f;
    for (int k = 0; k < kRepeatRules; ++k) {
        record->ruleOn[k] = 2000 + k;
        record->repeat[k] = RepeatSetting{3000 + k, 4000 + k, 5000 + k};
    }
    // The last slot of each array (cell 265, octagon 132, diamond 185, order 265): a wrong array
    // length or start shifts these offsets.
    record->cells[265] = Cell{61, 62, 63, 64, 65};
    record->octagonEntries[132] = GridEntry{71, 72, 73, 74};
    record->diamondEntries[185] = GridEntry{81, 82, 83, 84};
    record->searchOrder[265] = 91;
    record->removalOrder[265] = 92;
    record->clueNeeded[265] = 93;

    uint8_t image[kSlotRecordSize];
    encodeSlotRecord(*record, image);
    const std::vector<uint8_t> bytes(image, image + sizeof image);
    mark = 1000;
    for (const ScalarAt& s : kScalars) EXPECT_EQ(intAt(bytes, s.offset), mark++) << "offset " << s.offset;
    // Low half first: bytes 8 to 11 hold 0x05060708, 12 to 15 hold 0x01020304.
    EXPECT_EQ(intAt(bytes, 8), 0x05060708);
    EXPECT_EQ(intAt(bytes, 12), 0x01020304);
    EXPECT_FLOAT_EQ(floatAt(bytes, 16), 12.5f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 13664), 0.25f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 13668), 0.125f);
    for (int k = 0; k < kRepeatRules; ++k) {
        EXPECT_EQ(intAt(bytes, 13732 + 4 * k), 2000 + k);
        EXPECT_EQ(intAt(bytes, 13748 + 12 * k), 3000 + k);       // kind
        EXPECT_EQ(intAt(bytes, 13748 + 12 * k + 4), 4000 + k);   // mode
        EXPECT_EQ(intAt(bytes, 13748 + 12 * k + 8), 5000 + k);   // count
    }
    // Last cell: value, given, filled, candidateCount, nextCandidate.
    for (int f = 0; f < 5; ++f) EXPECT_EQ(intAt(bytes, 28 + 265 * 20 + 4 * f), 61 + f);
    // Last entries: value, filled, given, stain.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(intAt(bytes, 5348 + 132 * 16 + 4 * f), 71 + f);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(intAt(bytes, 7476 + 185 * 16 + 4 * f), 81 + f);
    // searchOrder, removalOrder and clueNeeded each take 266 four-byte slots, starting 1064 bytes
    // apart.
    EXPECT_EQ(intAt(bytes, 10452 + 265 * 4), 91);
    EXPECT_EQ(intAt(bytes, 11516 + 265 * 4), 92);
    EXPECT_EQ(intAt(bytes, 12580 + 265 * 4), 93);
}

TEST(SlotRecordCodingTest, EveryByteSurvivesEncodeAndDecode) {
    uint8_t original[kSlotRecordSize];
    // Fixed seed, so every run tests the same bytes.
    std::srand(7);
    for (auto& b : original) b = static_cast<uint8_t>(std::rand() & 0xff);
    auto record = std::make_unique<SlotRecord>(defaultSlotRecord());
    // Random bytes go through unchecked; re-encoding must reproduce every byte, so decoding
    // neither clamps nor drops any field or gap.
    decodeSlotRecord(original, sizeof original, *record);
    uint8_t again[kSlotRecordSize];
    encodeSlotRecord(*record, again);
    EXPECT_EQ(std::memcmp(original, again, sizeof original), 0);
}

TEST(SlotRecordCodingTest, DefaultsAreTheFreshGame) {
    const SlotRecord r = defaultSlotRecord();
    EXPECT_EQ(r.constant, 1);
    // The fresh board's diamond count is its width times its height; 25 cells fits a 4 x 4 board
    // (16 + 9).
    EXPECT_EQ(r.width * r.height, r.diamondCount);
    EXPECT_EQ(r.cellCount, 25);
    EXPECT_EQ(r.sumMin, 4);
    EXPECT_EQ(r.sumMax, 20);
    EXPECT_EQ(r.preset, 2);
    EXPECT_EQ(r.orderMode, 4);
    // The default record must itself pass the plausibility check.
    EXPECT_EQ(slotRecordProblem(r), nullptr);
}

TEST(SlotRecordCodingTest, ShortReadKeepsTheTailOfTheRecord) {
    auto source = std::make_unique<SlotRecord>(defaultSlotRecord());
    source->playTime = 3.0f;
    source->cells[0].value = 77;
    source->width = 9;
    uint8_t bytes[kSlotRecordSize];
    encodeSlotRecord(*source, bytes);

    // 30 bytes reach the first cell's value only halfway: the bytes read
    // replace exactly their own bytes of the record.
    auto target = std::make_unique<SlotRecord>(defaultSlotRecord());
    // Four distinct bytes, so the test shows which half of the value the short read replaced.
    target->cells[0].value = 0x01020304;
    // 30 bytes cover the 28-byte header plus the first two bytes of cell 0's value, little-endian,
    // so only its low half changes: 0x0304 becomes 0x004D (77), 0x0102 stays.
    decodeSlotRecord(bytes, 30, *target);
    EXPECT_FLOAT_EQ(target->playTime, 3.0f);
    EXPECT_EQ(target->cells[0].value, 0x0102004D);   // low two bytes 77, high two kept
    // Width and cellCount lie past the 30 bytes, so they keep the target's defaults, not the
    // source's 9.
    EXPECT_EQ(target->width, 4);
    EXPECT_EQ(target->cellCount, 25);
}

// Every setting a load takes is held to a range before it reaches the game:
// a value far past any limit, at any of its 32-bit places in the file, makes
// the record unfit. The counts a load never reads may hold anything.
TEST(SlotRecordCheckTest, EveryLoadedSettingIsHeldToARange) {
    struct StoredRow {
        const char* name;
        int offset;
        int bytes;
        int load;
    };
// VANTILE_SETTINGS_FIELDS calls this macro once for each stored setting; only the field's name,
// type and load flag are used, giving its offset, byte size and whether a load takes it.
#define STORED_ROW(type, field, initial, stored, load, summary, level, view) \
    {#field, slot_layout::settingOffset(slot_layout::field), storedSettingBytes<type>(), load},
    const StoredRow rows[] = {VANTILE_SETTINGS_FIELDS(STORED_ROW)};
#undef STORED_ROW
    uint8_t fresh[kSlotRecordSize];
    encodeSlotRecord(defaultSlotRecord(), fresh);
    auto record = std::make_unique<SlotRecord>();
    for (const StoredRow& row : rows) {
        // Steps through each 4-byte word of the field, so a wide setting is tested at every place
        // it holds.
        for (int at = row.offset; at < row.offset + row.bytes; at += 4) {
            // Five million either way lies far past any range a loaded setting may have.
            for (int32_t far : {5000000, -5000000}) {
                std::vector<uint8_t> bytes(fresh, fresh + sizeof fresh);
                putIntAt(bytes, at, far);
                *record = defaultSlotRecord();
                decodeSlotRecord(bytes.data(), bytes.size(), *record);
                const char* problem = recordCapacityProblem(*record);
                // A setting a load takes must make the record unfit; one a load never reads must
                // leave it fit.
                if (row.load)
                    EXPECT_NE(problem, nullptr) << row.name << " at byte " << at << " holding " << far;
                else
                    EXPECT_EQ(problem, nullptr) << row.name << " at byte " << at << " holding " << far;
            }
        }
    }
}

// packSlot, unpackSlot and boardEntry read and write only what they are
// handed: the entries and extras given, never the ones the scene shows.
TEST_F(SlotRecordLayoutTest, PackAndUnpackUseOnlyTheEntriesAndExtrasGiven) {
    Game& game = *currentGame;
    // Entry arrays of the full record sizes, apart from the game's own, to show which arrays each
    // call touches.
    struct OwnEntries {
        GridEntry diamonds[kDiamondEntries];
        GridEntry octagons[kOctagonEntries];
    };
    OwnEntries mine{};
    const BoardEntries own{mine.diamonds, mine.octagons};
    mine.diamonds[2] = GridEntry{5, 1, 1, 0};
    mine.octagons[1] = GridEntry{12, 1, 0, 1};
    // Indexes below diamondCount map to diamond entries and the rest to octagon entries at index
    // minus diamondCount, so diamondCount + 1 reaches octagons[1].
    EXPECT_EQ(boardEntry(game, own, 2), &mine.diamonds[2]);
    EXPECT_EQ(boardEntry(game, own, game.diamondCount + 1), &mine.octagons[1]);
    // A different value (9 against 5) in the game's own entries, so reading the wrong array would
    // show.
    currentGame->diamondEntries[2] = GridEntry{9, 1, 0, 0};   // the scene's, which must not be read
    currentGame->advancedOptions = 0;
    currentGame->valuesHidden = 0;
    currentGame->startTime = 0.0f;

    auto record = std::make_unique<SlotRecord>(defaultSlotRecord());
    // The extras carry the advanced-options and hidden-values switches and the play time into the
    // record in place of the game's own.
    packSlot(game, own, SlotExtras{1, 1, 33.5f}, *record);
    EXPECT_EQ(record->diamondEntries[2].value, 5);
    EXPECT_EQ(record->octagonEntries[1].stain, 1);
    EXPECT_EQ(record->advancedOptions, 1);
    EXPECT_EQ(record->valuesHidden, 1);
    EXPECT_FLOAT_EQ(record->playTime, 33.5f);

    // Back into other arrays; the scene's entries and the shared switches
    // and timer stay as they were. A play time below 0 comes back as 0.
    record->playTime = -4.0f;
    OwnEntries returned{};
    const BoardEntries back{returned.diamonds, returned.octagons};
    SlotExtras extras;
    // Unpacking writes only into the arrays and extras handed in, which start zeroed and default.
    unpackSlot(game, back, extras, *record);
    EXPECT_EQ(back.diamonds[2].value, 5);
    EXPECT_EQ(back.octagons[1].value, 12);
    EXPECT_EQ(extras.advancedOptions, 1);
    EXPECT_EQ(extras.valuesHidden, 1);
    EXPECT_EQ(extras.playTime, 0.0f);
    // The game's own entry, switches and start time stay as set before packing.
    EXPECT_EQ(currentGame->diamondEntries[2].value, 9);
    EXPECT_EQ(currentGame->advancedOptions, 0);
    EXPECT_EQ(currentGame->valuesHidden, 0);
    EXPECT_EQ(currentGame->startTime, 0.0f);
}

}  // namespace
