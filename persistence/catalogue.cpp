// The campaign catalogue: the tab names, the sixteen levels and their hint
// lines, as they appear in the campaign panels.
#include "persistence/catalogue.h"

#include <cstdio>
#include <cstring>

// Element tab × kLevelsPerTab + position, the same index fillCatalogue writes and catalogueEntry
// reads. Only the places named in kLevels are filled; the others stay zero, so their exists is 0
// and levelFileName finds no level there. For example, row {1, 0} lands in element 1 × 15 + 0 =
// 15.
LevelEntry levelCatalogue[kCatalogueSize];
// One display name per tab. fillCatalogue copies these from kTabNames, and they are empty strings
// until it runs.
char campaignTabNames[kCampaignTabs][kCatalogueTextSize];

namespace {

// Read only by fillCatalogue, which copies one string per tab in order into campaignTabNames.
const char* const kTabNames[kCampaignTabs] = {"tutorial", "campaign", "***", "***"};

// One level of the campaign. tab and position choose its place in levelCatalogue. fillCatalogue
// indexes with them unchecked, so they must stay below kCampaignTabs and kLevelsPerTab; a later
// row with the same place overwrites an earlier one.
struct LevelRow {
    int tab;
    int position;
    // The running number copied into LevelEntry::number; it is independent of the place.
    int number;
    // This key links the level to its kHints rows by exact string match. levelFileName later
    // builds the file name from it, keeping at most 83 characters.
    const char* fileKey;
    const char* title;
};

// clang-format off
const LevelRow kLevels[] = {
    {0,  0,  1, "howtoplay",      "how to play?,  auto sum = n+n+n+n"},
    {0,  1,  2, "autosubtract",   "autosubtract,  n = sum - n - n - n"},
    {0,  2,  3, "smallodd",       "small Odd"},
    {0,  3,  4, "smalleven",      "small Even"},
    {0,  4,  5, "vantiletheme",   "Vantile theme"},
    {0,  5,  6, "draganddrop",    "drag and drop numbers, to copy"},
    {0,  6,  7, "negative",       "negative numbers, -2, -1, 0, 1, 2"},
    {0,  7,  8, "onlysumunique",  "only sum unique"},
    {0,  8,  9, "multipleof3",    "multiple of 3"},
    {0,  9, 10, "multipleof1",    "multiple of 1"},
    {0, 10, 11, "sumsgiven",      "sums given"},
    {0, 11, 12, "adjacentsums",   "adjacent sums"},
    {0, 12, 13, "collaboration",  "collaboration"},
    {0, 13, 14, "twoormore",      "two or more"},
    {0, 14, 15, "uniquesolution", "every puzzle has unique solution"},
    {1,  0, 16, "bridgeofspies",  "Tavrel's Bridge of Spies"},
};
// clang-format on
static_assert(sizeof kLevels / sizeof kLevels[0] == 16, "the campaign has sixteen levels");

// One hint line of one level. A row whose fileKey matches no kLevels row is never copied anywhere.
struct HintRow {
    const char* fileKey;
    // fillCatalogue writes hints[line - 1] without a check, so this range keeps the write inside
    // kHintLines. Two rows with the same key and line leave the text of the later one.
    int line;   // 1 to 7; lines not listed stay empty
    const char* text;
};

// Leading spaces indent a continuation under the line before.
// clang-format off
const HintRow kHints[] = {
    {"howtoplay",      1, "1) Diamond takes numbers [num: 1 to 2]."},
    {"howtoplay",      2, "2) Octagon takes [sum: 4 to 8] which is"},
    {"howtoplay",      3, "      sum of four adjacent diamonds."},
    {"howtoplay",      4, "3) Note: 'right click on octagon' for autosum."},
    {"howtoplay",      5, "4) Note: after filling numbers press [check]."},
    {"autosubtract",   1, "1) [sum % 2 = 0],  [Even]  means"},
    {"autosubtract",   2, "      remainder of (sum/2) = 0,  Even."},
    {"autosubtract",   3, "2) Note: 'right click on octagon' for"},
    {"autosubtract",   4, "      autosubtract,  n = sum - n - n - n"},
    {"autosubtract",   5, "3) Note: after filling numbers press [check]."},
    {"smallodd",       1, "1) [num-row] [num-column], [atmost 1] means"},
    {"smallodd",       2, "      number in row & column can't repeat."},
    {"smallodd",       3, "2) Note: sum in octagon is Odd [sum % 2 = 1]."},
    {"smallodd",       4, "3) Note: [atmost x], # can repeat atmost x times."},
    {"smalleven",      1, "1) [num-row] [num-column], [atmost 1] means"},
    {"smalleven",      2, "      number in row & column can't repeat."},
    {"smalleven",      3, "2) Note: sum in octagon is Even [sum % 2 = 0]."},
    {"smalleven",      4, "3) Note: [atmost x], # can repeat atmost x times."},
    {"vantiletheme",   1, "1) Note: total six diamond numbers of which four"},
    {"vantiletheme",   2, "      are odd {1,1,3,3} and two are even {2,2}."},
    {"vantiletheme",   3, "2) Note: Sum is Odd,  (odd + even + even + even)"},
    {"vantiletheme",   4, "      or (odd + odd + odd + even)."},
    {"vantiletheme",   5, "3) Hint: here we have only two even {2,2}."},
    {"vantiletheme",   6, "      thus both {2,2} goes on left & right."},
    {"vantiletheme",   7, "4) Note: center column numbers are used twice."},
    {"draganddrop",    1, "1) [sum: 10 to 10] means all sums are 10"},
    {"draganddrop",    2, "2) Don't use keyboard, drag & drop number"},
    {"draganddrop",    3, "      to empty spaces to copy that number."},
    {"draganddrop",    4, "3) Drag & drop outside game-grid to delete."},
    {"draganddrop",    5, "4) Hint: 10 = 1 + 2 + 3 + 4."},
    {"draganddrop",    6, "5) Hint: use [check] to check for errs."},
    {"draganddrop",    7, "6) Hint: use auto sum/subtract 'right click'."},
    {"negative",       1, "1) [num: -2 to 2] means  -2, -1, 0, 1, 2"},
    {"negative",       2, "2) Note: all sums are zero."},
    {"negative",       3, "3) Use 'mouse wheel' or 'up and down arrows'"},
    {"negative",       4, "      to increase and decrease value."},
    {"negative",       5, "4) Note: blank is not equal to zero."},
    {"negative",       6, "5) Hint: use [check] to check for errs."},
    {"onlysumunique",  1, "1) [sum-row] [sum-column], [atmost 1] means"},
    {"onlysumunique",  2, "      sum in row & column can't repeat."},
    {"onlysumunique",  3, "2) Note: absence of [num-row] [num-column]"},
    {"onlysumunique",  4, "      suggests numbers has no restriction."},
    {"onlysumunique",  5, "3) Hint: [sum: 4 to 8]  &  even;   4 ,6 ,8."},
    {"multipleof3",    1, "1) [sum % 3 = 0],   all sums are multiple of 3."},
    {"multipleof3",    2, "2) [sum: 4 to 12],    6, 9, 12."},
    {"multipleof3",    3, "3) Note: sum in row & column can't repeat."},
    {"multipleof3",    4, "4) Note: num in row & column can repeat."},
    {"multipleof1",    1, "1) [sum % 1 = 0],   all sums are multiple of 1."},
    {"multipleof1",    2, "2) [sum: 4 to 8],    4, 5, 6, 7, 8."},
    {"sumsgiven",      1, "1) Note: 13 - 9 = 4."},
    {"sumsgiven",      2, "2) Hint: [n(1,3) + n(2,3)] - [n(1,1) + n(2,1)] = 4."},
    {"sumsgiven",      3, "3) Hint: [ 4 + 3 ] - [ 1 + 2 ] = 4."},
    {"sumsgiven",      7, "hover cursor over game-grid to read coordinates below"},
    {"adjacentsums",   1, "1) Hint: [n(1,3) + n(2,3)] - [n(1,1) + n(2,1)] = 2."},
    {"adjacentsums",   2, "                n(1,3) - n(2,1) = 2."},
    {"collaboration",  1, "1) [atmost 2] means numbers cannot repeat"},
    {"collaboration",  2, "       more than twice."},
    {"collaboration",  3, "2) Examine diamond's 3rd row & 3rd column."},
    {"collaboration",  4, "3) Hint: 5 = 1 + 1 + 1 + 2."},
    {"collaboration",  5, "4) Hint: find n(3,3),  n(2,3) & n(3,2)  first."},
    {"twoormore",      1, "1) [atleast 2] means numbers must repeat"},
    {"twoormore",      2, "       two or more times."},
    {"uniquesolution", 1, "1) Note: every puzzle has unique solution."},
    {"uniquesolution", 2, "2) Hint: which implies 'any solution' is unique"},
    {"uniquesolution", 3, "         solution."},
    {"bridgeofspies",  1, "1) Hint: find n(3,3),  n(2,3) & n(3,2)  first."},
};
// clang-format on
static_assert(sizeof kHints / sizeof kHints[0] == 66, "every hint line of the sixteen levels");

// snprintf with "%s" always ends the copy with a terminator. Text longer than 99 characters is cut
// to fit.
void copyText(char (&to)[kCatalogueTextSize], const char* text) { std::snprintf(to, sizeof to, "%s", text); }

}  // namespace

// Can run again with the same result, because every filled place is rewritten whole, its hints
// included. Places not named in kLevels are never touched.
void fillCatalogue() {
    for (int tab = 0; tab < kCampaignTabs; ++tab) copyText(campaignTabNames[tab], kTabNames[tab]);
    for (const LevelRow& row : kLevels) {
        // Examples: {0, 14} goes to element 14, and {1, 0} goes to element 15.
        LevelEntry& entry = levelCatalogue[row.tab * kLevelsPerTab + row.position];
        entry.number = row.number;
        entry.exists = 1;
        copyText(entry.fileKey, row.fileKey);
        copyText(entry.title, row.title);
        // Clearing comes before matching, so hint lines that no row fills read as empty strings
        // rather than text left from before.
        for (auto& hint : entry.hints) copyText(hint, "");
        // Scans all 66 hint rows for each of the 16 levels, which is 1056 comparisons, done once
        // at start-up. The order of the rows within kHints does not matter.
        for (const HintRow& hint : kHints)
            if (std::strcmp(hint.fileKey, row.fileKey) == 0) copyText(entry.hints[hint.line - 1], hint.text);
    }
}

// Returns a pointer even for places holding no level, so callers check exists, as levelFileName
// does. For example, (2, 3) passes the bounds check and gives element 33, whose exists is 0; (4,
// 0) or (0, 15) gives null.
const LevelEntry* catalogueEntry(int tab, int position) {
    if (tab < 0 || tab >= kCampaignTabs || position < 0 || position >= kLevelsPerTab) return nullptr;
    return &levelCatalogue[tab * kLevelsPerTab + position];
}
