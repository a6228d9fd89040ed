// The eighteen fonts and the nineteen text styles of the scene, in the
// order of setup.
#include "scene/scene_data.h"

namespace {
// Builds a range of one code, so one(57) is the range 57 to 57; most glyph fonts list their codes
// this way.
constexpr CodeRange one(int code) { return CodeRange{code, code}; }
// The codes 0 to 127 as one inclusive range, taken whole by the text fonts.
constexpr CodeRange kAscii = {0, 127};
}  // namespace

// Each row gives a font's name, file, size, the grid that size is measured in, an optional wanted
// text, the count of ranges in use and the ranges themselves. Slots past the count are left zero
// by aggregate initialisation, which rangesCounted below requires; pillarTitleFont gives a wanted
// text (kGameTitle) with a count of 0 and an empty list. Rows that share a file but differ in size
// or grid are separate fonts.
constexpr FontSpec fontTable[kSceneFontCount] = {
    // name             path                       size   size grid          wanted text  ranges
    {"pillarTitleFont",  "fonts/georgia.ttf",        1.2f,  kGridOptionPillar, kGameTitle,  0,  {}},
    {"levelTickFont",    "fonts/vantile-marks.ttf",  10,    kGridGame,         nullptr,     1,  {one(57)}},
    {"pillarCheckFont",  "fonts/vantile-marks.ttf",  0.9f,  kGridOptionPillar, nullptr,     12, {one(5), one(19), one(20), one(31), one(32), one(45), one(46),
                                                                                                one(47), one(56), one(57), one(189), one(190)}},
    {"pillarIconFont",   "fonts/vantile-icons.ttf",  0.75f, kGridOptionPillar, nullptr,     6,  {one(19), one(20), one(21), one(70), one(85), one(86)}},
    {"pillarMarkFont",   "fonts/vantile-icons.ttf",  0.95f, kGridOptionPillar, nullptr,     4,  {one(39), one(42), one(43), one(84)}},
    {"pillarArrowFont",  "fonts/vantile-arrows.ttf", 0.7f,  kGridOptionPillar, nullptr,     7,  {one(23), one(49), one(50), one(62), one(84), one(95), one(96)}},
    {"barCheckFont",     "fonts/vantile-marks.ttf",  0.9f,  kGridOptionBar,    nullptr,     1,  {one(57)}},
    {"barIconFont",      "fonts/vantile-arrows.ttf", 0.4f,  kGridOptionBar,    nullptr,     8,  {one(83), one(84), one(87), one(88), one(91), one(92), one(93),
                                                                                                one(94)}},
    {"helpFont",         "fonts/verdana.ttf",        1.2f,  kGridHelp,         nullptr,     2,  {kAscii, one(169)}},
    {"saveTextFont",     "fonts/georgia.ttf",        0.45f, kGridSave,         nullptr,     1,  {kAscii}},
    {"saveSymbolFont",   "fonts/vantile-signs.ttf",  0.5f,  kGridSave,         nullptr,     3,  {one(32), one(100), one(116)}},
    {"boardHiddenFont",  "fonts/vantile-icons.ttf",  2.2f,  kGridGame,         nullptr,     1,  {one(15)}},
    {"boardNumberFont",  nullptr,                    2,     kGridGame,         nullptr,     6,  {one('+'), one('-'), {'0', '9'}, one('X'), one('x'), one('|')}},
    {"pillarTextFont",   "fonts/verdana.ttf",        0.65f, kGridOptionPillar, nullptr,     1,  {kAscii}},
    {"infoGlyphFont",    "fonts/vantile-marks.ttf",  0.85f, kGridCampInfo,     nullptr,     7,  {one(5), one(40), one(41), one(45), one(46), one(47), one(57)}},
    {"infoTextFont",     "fonts/georgia.ttf",        0.5f,  kGridCampInfo,     nullptr,     1,  {kAscii}},
    {"campTextFont",     "fonts/georgia.ttf",        0.5f,  kGridCamp,         nullptr,     1,  {kAscii}},
    {"boardNoteFont",    "fonts/verdana.ttf",        1.4f,  kGridGame,         nullptr,     6,  {one(' '), one('+'), one('-'), one('.'), {'0', '9'}, one('_')}},
};
static_assert(sizeof(fontTable) / sizeof(fontTable[0]) == kSceneFontCount, "one row per font");

// Row i is the font the list in scene_data.h names at index i.
#define VANTILE_ROW_NAMED(record, index) sameName(fontTable[index].name, #record) &&
// The list macro applies VANTILE_ROW_NAMED to each record and its index, so this expands to
// sameName(fontTable[0].name, "<record 0>") && ... && true, the trailing true closing the last &&;
// a row out of list order fails at compile time.
static_assert(VANTILE_SCENE_FONTS(VANTILE_ROW_NAMED) true, "fontTable rows follow the font list");
#undef VANTILE_ROW_NAMED

namespace {
// Checks every row at compile time: the used count must lie in 0 to kMaxCodeRanges, each used
// range must be ordered and within 0 to 255, and every slot past the count must be {0, 0}.
constexpr bool rangesCounted() {
    for (const FontSpec& f : fontTable) {
        // A count outside this span would make the loop below treat slots past the array's end as
        // used.
        if (f.rangeCount < 0 || f.rangeCount > kMaxCodeRanges) return false;
        for (int i = 0; i < kMaxCodeRanges; ++i) {
            const CodeRange& r = f.ranges[i];
            // Slots at index rangeCount and above are unused; for helpFont, with count 2, slot 0
            // is kAscii, slot 1 is 169 to 169, and slots 2 onward must be zero.
            const bool used = i < f.rangeCount;
            // Codes must fit one byte and first must not exceed last; a single code has first
            // equal to last, as one() builds it.
            if (used && (r.first < 0 || r.last > 255 || r.first > r.last)) return false;
            // A nonzero unused slot means a range was listed without raising the count, so it is
            // refused here rather than left out of the font.
            if (!used && (r.first != 0 || r.last != 0)) return false;
        }
    }
    return true;
}
}  // namespace
static_assert(rangesCounted(), "every wanted range is counted and within 0-255");

// Each row gives a name, two placement values, the texture laid over the glyphs, four corner
// colours as RGBA, and an overall alpha. Most rows repeat one colour at all four corners;
// stainTextStyle and the three rows after it give corner 0 a colour of its own. levelTickStyle
// alone has an overall alpha below 1.
constexpr TextStyleSpec textStyleTable[kSceneTextStyleCount] = {
    // name                align x  y       texture             corner colours 0-3                                                                        alpha
    {"levelTickStyle",      0,     0.5f,   kTextureSilver,   {{0, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 0.5f}},                    0.5f},
    {"infoTextStyle",       -1,    0,      kTextureNone,     {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},                                            1},
    {"previewTextStyle",    -1,    0,      kTextureNone,     {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},                                            1},
    {"campListStyle",       -1,    0,      kTextureNone,     {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},                                            1},
    {"saveTextStyle",       -1,    0,      kTextureNone,     {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},                                            1},
    {"pillarStatusStyle",   -1,    0,      kTextureSilver,   {{1, 0.8f, 0.4f, 0.35f}, {1, 0.8f, 0.4f, 0.35f}, {1, 0.8f, 0.4f, 0.35f}, {1, 0.8f, 0.4f, 0.35f}},    1},
    {"pillarRedTextStyle",  -1,    0,      kTextureFontGold, {{1, 0.3f, 0.3f, 0.35f}, {1, 0.3f, 0.3f, 0.35f}, {1, 0.3f, 0.3f, 0.35f}, {1, 0.3f, 0.3f, 0.35f}},    1},
    {"pillarCyanTextStyle", -1,    0,      kTextureFontGold, {{0, 1, 1, 0.35f}, {0, 1, 1, 0.35f}, {0, 1, 1, 0.35f}, {0, 1, 1, 0.35f}},                            1},
    {"pillarTitleStyle",    -1,    0,      kTextureFontGold, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                                            1},
    {"pillarArrowStyle",    -1,    0,      kTextureFontGold, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                                            1},
    {"pillarTextStyle",     -1,    0,      kTextureFontGold, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                                            1},
    {"barTextStyle",        0,     0,      kTextureSilver,   {{0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}},                                1},
    {"helpTextStyle",       0,     0,      kTextureSilver,   {{0, 0.3f, 0.15f, 1}, {0, 0.3f, 0.15f, 1}, {0, 0.3f, 0.15f, 1}, {0, 0.3f, 0.15f, 1}},                1},
    {"helpHeadingStyle",    0,     0,      kTextureSilver,   {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},                                            1},
    {"helpWideTextStyle",   0,     0,      kTextureSilver,   {{0.3f, 0.3f, 0.15f, 1}, {0.3f, 0.3f, 0.15f, 1}, {0.3f, 0.3f, 0.15f, 1}, {0.3f, 0.3f, 0.15f, 1}},         1},
    {"stainTextStyle",      0,     0.35f,  kTextureGoldGrain,{{1, 0, 0, 0.5f}, {0.7f, 0, 0, 0.5f}, {0.7f, 0, 0, 0.5f}, {0.7f, 0, 0, 0.5f}},                       1},
    {"givenTextStyle",      0,     0.35f,  kTextureGoldGrain,{{0, 0.7f, 0.7f, 0.45f}, {0, 0.3f, 0, 0.45f}, {0, 0.3f, 0, 0.45f}, {0, 0.3f, 0, 0.45f}},         1},
    {"octagonTextStyle",    0,     0.35f,  kTextureGoldGrain,{{0.9f, 0.6f, 0.6f, 0.45f}, {0.5f, 0.6f, 0.6f, 0.45f}, {0.5f, 0.6f, 0.6f, 0.45f}, {0.5f, 0.6f, 0.6f, 0.45f}}, 1},
    {"diamondTextStyle",    0,     0.35f,  kTextureGoldGrain,{{0.8f, 0.2f, 0.2f, 0.45f}, {0.2f, 0.2f, 0.2f, 0.45f}, {0.2f, 0.2f, 0.2f, 0.45f}, {0.2f, 0.2f, 0.2f, 0.45f}}, 1},
};
static_assert(sizeof(textStyleTable) / sizeof(textStyleTable[0]) == kSceneTextStyleCount,
              "one row per text style");

// Row i is the text style the list in scene_data.h names at index i.
#define VANTILE_ROW_NAMED(record, index) sameName(textStyleTable[index].name, #record) &&
// The same ordering check as for the fonts, run over the text style list.
static_assert(VANTILE_SCENE_TEXT_STYLES(VANTILE_ROW_NAMED) true, "textStyleTable rows follow the text style list");
#undef VANTILE_ROW_NAMED
