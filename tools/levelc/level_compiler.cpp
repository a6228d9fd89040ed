// Parsing, checking and building campaign levels; see level_compiler.h for
// the description format.
#include "tools/levelc/level_compiler.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/settings_fields.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

namespace {

// Each line may hold at most 255 characters before its newline; longer ones are rejected before
// copying.
constexpr int kLineSize = 256;

// The printf attribute lets the compiler check fail's arguments against its format. vsnprintf
// truncates to the error buffer and always terminates it.
void fail(char (&error)[kDescriptionErrorSize], const char* format, ...) __attribute__((format(printf, 2, 3)));
void fail(char (&error)[kDescriptionErrorSize], const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, sizeof error, format, args);
    va_end(args);
}

// Splits a line into at most `capacity` whitespace-separated words.
int splitWords(char* line, char** words, int capacity) {
    int count = 0;
    char* save = nullptr;
    // Carriage return is a delimiter, so CRLF files read like LF ones. Words past `capacity` stay
    // unread, so the count never exceeds it.
    for (char* word = strtok_r(line, " \t\r", &save); word && count < capacity; word = strtok_r(nullptr, " \t\r", &save))
        words[count++] = word;
    return count;
}

bool parseInt(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // The whole word must be a base-10 number, so "12a" and an empty word fail. The ±1000000 bound
    // keeps the int cast in range.
    if (end == text || *end != '\0' || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

// Octagon cells are numbered after all width*height diamonds, width-1 to a row. For width 3,
// height 3: diamonds 0..8, octagon (row 1, column 1) is 9 + 2 + 1 = 12.
int octagonCell(const GameState& g, int row, int column) { return g.width * g.height + row * (g.width - 1) + column; }

// Maps line k (0 = top) of a board to its cells: diamond rows on even lines,
// octagon rows on odd ones. Returns the number of cells in the line.
int boardLineCells(const GameState& g, int k, int* cells) {
    if (k % 2 == 0) {
        const int row = g.height - 1 - k / 2;
        for (int c = 0; c < g.width; ++c) cells[c] = row * g.width + c;
        return g.width;
    }
    const int row = g.height - 2 - (k - 1) / 2;
    for (int c = 0; c < g.width - 1; ++c) cells[c] = octagonCell(g, row, c);
    return g.width - 1;
}

// Accepts "off" or a mode word with a count from 1 to 12. For example, "atleast 3" gives on 1 and
// {1, 2, 3}. On failure nothing is written and the caller moves on to its next keyword test.
bool parseRepeat(char** words, int count, RepeatSetting& setting, int& on) {
    if (count == 2 && std::strcmp(words[1], "off") == 0) {
        on = 0;
        setting = {0, 0, 1};
        return true;
    }
    if (count != 3) return false;
    static const char* const kModes[] = {"atmost", "equal", "atleast"};
    int value = 0;
    if (!parseInt(words[2], value) || value < 1 || value > 12) return false;
    for (int mode = 0; mode < 3; ++mode) {
        if (std::strcmp(words[1], kModes[mode]) == 0) {
            on = 1;
            setting = {mode != 0 ? 1 : 0, mode, value};
            return true;
        }
    }
    return false;
}

// Puts a level's settings on the game; the rule kinds, the search order and
// the weights a level never names are the defaults.
void copyLevelSettings(const GameState& from, GameState& to) {
    // These fixed values are set after the copy, so they override whatever the copy carried.
    copySettingsFields<SettingsCopy::kLevel>(to, from);
    to.typeRuleKind = 3;
    to.sumRuleKind = 4;
    to.sumRuleMode = 1;
    to.orderMode = 4;
    to.diamondWeight = 1;
    to.octagonWeight = 1;
}

// Fresh settings on the one game state, the clue board on the entries.
void setUpBoard(const LevelDescription& level, Game& game, bool withClues) {
    // The settings are applied and the grids wiped before any clue is written, so the clues
    // survive. A cell whose board entry is null gets no clue.
    copyLevelSettings(level.settings, game);
    game.formatResult = 0;
    applySettings(game);
    wipeGrids(game);
    if (!withClues) return;
    for (int i = 0; i < game.cellCount; ++i) {
        if (!level.clue[i]) continue;
        GridEntry* entry = boardEntry(game, i);
        if (entry) *entry = GridEntry{level.clueValue[i], 1, 0, 0};
    }
}

// Coordinates are 1-based, with row 1 at the bottom. For width 3, cell 4 reads n(2,2), and octagon
// cell diamondCount+3 reads s(2,2).
void describeCell(const GameState& g, int cell, char* out, size_t size) {
    if (cell < g.diamondCount)
        std::snprintf(out, size, "n(%d,%d)", cell % g.width + 1, cell / g.width + 1);
    else
        std::snprintf(out, size, "s(%d,%d)", (cell - g.diamondCount) % (g.width - 1) + 1,
                      (cell - g.diamondCount) / (g.width - 1) + 1);
}

// A clock that seeds every draw from a chosen number.
double seededClockValue = 0.0;
// Always returns the value suggestLevel stored, so every draw the engine seeds from this clock
// repeats for the same seed.
double seededClock() { return seededClockValue; }

}  // namespace

bool readTextFile(const char* path, char* text, size_t capacity) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    // At most capacity-1 bytes are read, leaving room for the terminator. A further byte still
    // readable means the file does not fit, so `text` is left unterminated and false returned.
    const size_t length = std::fread(text, 1, capacity - 1, file);
    const bool failed = std::ferror(file) != 0 || std::fgetc(file) != EOF;
    std::fclose(file);
    if (failed) return false;
    text[length] = '\0';
    return true;
}

// Every output field is reset first. Statements may come in any order, and a later one overwrites
// an earlier one, except that a board needs the size read before it.
bool parseLevelDescription(const char* text, LevelDescription& level, char (&error)[kDescriptionErrorSize]) {
    GameState& g = level.settings;
    g = GameState{};
    level.saveTime = 0;
    level.hasClues = 0;
    level.hasAnswer = 0;
    std::memset(level.clue, 0, sizeof level.clue);
    std::memset(level.clueValue, 0, sizeof level.clueValue);
    std::memset(level.keep, 0, sizeof level.keep);
    std::memset(level.answerValue, 0, sizeof level.answerValue);
    bool haveSize = false;
    int boardKind = 0;   // 1 clues, 2 answer: the lines that follow belong to it
    int boardLine = 0;
    int lineNumber = 0;
    const char* at = text;
    while (*at) {
        ++lineNumber;
        char line[kLineSize];
        const char* end = std::strchr(at, '\n');
        const size_t length = end ? static_cast<size_t>(end - at) : std::strlen(at);
        if (length >= sizeof line) {
            fail(error, "line %d: too long", lineNumber);
            return false;
        }
        std::memcpy(line, at, length);
        line[length] = '\0';
        // A final line without a newline moves `at` onto the terminator, which ends the loop.
        at = end ? end + 1 : at + length;
        if (char* comment = std::strchr(line, '#')) *comment = '\0';
        char* words[16];
        const int count = splitWords(line, words, 16);
        // Blank and comment-only lines are skipped even inside a board, so they never count as
        // board rows.
        if (count == 0) continue;

        // While a board is open, every non-empty line is read as a board row, keywords included.
        if (boardKind) {
            int cells[kMaxSide];
            const int expected = boardLineCells(g, boardLine, cells);
            if (count != expected) {
                fail(error, "line %d: %d values, the board row needs %d", lineNumber, count, expected);
                return false;
            }
            for (int i = 0; i < count; ++i) {
                char* word = words[i];
                if (std::strcmp(word, ".") == 0) {
                    if (boardKind == 2) {
                        fail(error, "line %d: the answer has a blank", lineNumber);
                        return false;
                    }
                    continue;
                }
                const size_t wordLength = std::strlen(word);
                bool keep = false;
                // The '!' mark is stripped only in the clue board and only after at least one
                // character. A bare "!" or "5!" in the answer fails as not a number.
                if (boardKind == 1 && wordLength > 1 && word[wordLength - 1] == '!') {
                    keep = true;
                    word[wordLength - 1] = '\0';
                }
                int value = 0;
                if (!parseInt(word, value)) {
                    fail(error, "line %d: '%s' is not a number", lineNumber, words[i]);
                    return false;
                }
                // Values are only checked here to be numbers within ±1000000.
                if (boardKind == 1) {
                    level.clue[cells[i]] = 1;
                    level.clueValue[cells[i]] = value;
                    level.keep[cells[i]] = keep ? 1 : 0;
                } else {
                    level.answerValue[cells[i]] = value;
                }
            }
            // A board closes after 2*height-1 rows; for height 3 that is 5.
            if (++boardLine == 2 * g.height - 1) boardKind = 0;
            continue;
        }

        const char* key = words[0];
        int a = 0, b = 0;
        if (std::strcmp(key, "size") == 0 && count == 4 && std::strcmp(words[2], "x") == 0 && parseInt(words[1], a) &&
            parseInt(words[3], b) && a >= 2 && a <= 12 && b >= 2 && b <= 12) {
            g.width = a;
            g.height = b;
            haveSize = true;
        } else if (std::strcmp(key, "num") == 0 && count == 4 && std::strcmp(words[2], "to") == 0 &&
                   parseInt(words[1], a) && parseInt(words[3], b) && a >= -99 && a <= 99 && b >= a && b - a < 25) {
            g.numMin = a;
            g.numCount = b - a + 1;
        } else if (std::strcmp(key, "sumtrim") == 0 && count == 3 && parseInt(words[1], a) && parseInt(words[2], b) &&
                   a >= 0 && b >= 0) {
            g.sumTrimLow = a;
            g.sumTrimHigh = b;
        } else if (std::strcmp(key, "type") == 0 && count == 2 && std::strcmp(words[1], "odd") == 0) {
            g.type = 1;
        } else if (std::strcmp(key, "type") == 0 && count == 2 && std::strcmp(words[1], "even") == 0) {
            g.type = 2;
        } else if (std::strcmp(key, "type") == 0 && count == 5 && std::strcmp(words[1], "custom") == 0 &&
                   parseInt(words[2], a) && parseInt(words[4], b) && a >= 1 && a <= 25 && b > -a && b < a) {
            int mode = -1;
            if (std::strcmp(words[3], "<=") == 0) mode = 0;
            if (std::strcmp(words[3], "=") == 0) mode = 1;
            if (std::strcmp(words[3], ">=") == 0) mode = 2;
            if (mode < 0) {
                fail(error, "line %d: comparison must be <=, = or >=", lineNumber);
                return false;
            }
            g.type = 0;
            g.divisor = a;
            g.remainder = b;
            g.typeMode = mode;
        } else if (std::strcmp(key, "preset") == 0 && count == 2 && std::strcmp(words[1], "custom") == 0) {
            g.preset = 0;
        } else if (std::strcmp(key, "preset") == 0 && count == 2 && parseInt(words[1], a) && a >= 1 && a <= 3) {
            g.preset = a;
        } else if (std::strcmp(key, "num-row") == 0 && parseRepeat(words, count, g.repeat[kNumRow], g.ruleOn[kNumRow])) {
        } else if (std::strcmp(key, "num-column") == 0 &&
                   parseRepeat(words, count, g.repeat[kNumColumn], g.ruleOn[kNumColumn])) {
        } else if (std::strcmp(key, "sum-row") == 0 && parseRepeat(words, count, g.repeat[kSumRow], g.ruleOn[kSumRow])) {
        } else if (std::strcmp(key, "sum-column") == 0 &&
                   parseRepeat(words, count, g.repeat[kSumColumn], g.ruleOn[kSumColumn])) {
        } else if (std::strcmp(key, "savetime") == 0 && count == 2 && parseInt(words[1], a) && a >= 0) {
            level.saveTime = a;
        } else if ((std::strcmp(key, "clues") == 0 || std::strcmp(key, "answer") == 0) && count == 1) {
            if (!haveSize) {
                fail(error, "line %d: the size must come before a board", lineNumber);
                return false;
            }
            boardKind = key[0] == 'c' ? 1 : 2;
            if (boardKind == 1) level.hasClues = 1;
            else level.hasAnswer = 1;
            boardLine = 0;
        } else {
            fail(error, "line %d: cannot read '%s'", lineNumber, key);
            return false;
        }
    }
    if (boardKind) {
        fail(error, "the board ends early");
        return false;
    }
    if (!haveSize || !level.hasClues) {
        fail(error, "a level needs a size and a clue board");
        return false;
    }
    // Trims may total at most 4*numCount-4, worked out in 64 bits. With numCount 2 the limit is 4,
    // so trims of 3 and 2 fail while 2 and 2 pass.
    const int64_t sumSpan = 4 * int64_t{g.numCount} - 4;
    if (g.sumTrimLow + g.sumTrimHigh > sumSpan) {
        fail(error, "the sum trims leave no sum");
        return false;
    }
    return true;
}

size_t formatBoard(const GameState& g, const int* present, const int* values, char* out, size_t outSize) {
    size_t used = 0;
    // Each piece is clamped so `used` never passes outSize. Once the buffer is full, further
    // pieces are dropped.
    auto append = [&](const char* format, auto... args) {
        if (used >= outSize) return;
        const int n = std::snprintf(out + used, outSize - used, format, args...);
        if (n > 0) used += static_cast<size_t>(n);
        if (used > outSize) used = outSize;
    };
    // The lines follow the parser's order, octagon rows indented by two spaces, with each token
    // right-aligned in four columns, so the output parses back.
    for (int k = 0; k < 2 * g.height - 1; ++k) {
        int cells[kMaxSide];
        const int count = boardLineCells(g, k, cells);
        append("%s", k % 2 == 0 ? "" : "  ");
        for (int i = 0; i < count; ++i) {
            char token[16];
            if (present[cells[i]]) std::snprintf(token, sizeof token, "%d", values[cells[i]]);
            else std::snprintf(token, sizeof token, ".");
            append("%4s", token);
        }
        append("\n");
    }
    return used;
}

bool compileLevel(const LevelDescription& level, SlotRecord& record, char (&error)[kDescriptionErrorSize]) {
    Game& game = *currentGame;
    setUpBoard(level, game, true);
    // Works on the shared current game, overwriting its state.
    solveQuestion(game, gameWorkspace());
    if (game.errs > 0) {
        // The first stained entry in cell order names the error. If no entry is stained, the
        // message is general.
        for (int i = 0; i < game.cellCount; ++i) {
            const GridEntry* entry = boardEntry(game, i);
            if (entry && entry->stain) {
                char where[32];
                describeCell(game, i, where, sizeof where);
                fail(error, "the clue at %s breaks a rule (%d errs)", where, game.errs);
                return false;
            }
        }
        fail(error, "the clues break a rule (%d errs)", game.errs);
        return false;
    }
    if (game.formatResult != game.cellCount) {
        fail(error, "the clues admit no solution");
        return false;
    }
    // Uniqueness needs the alternate search to fill every cell too and to find no cell differing
    // from the first solution.
    if (game.alternateResult != game.cellCount || game.solutionDifference != 0) {
        fail(error, "the clues admit more than one solution (%d cells differ)", game.solutionDifference);
        return false;
    }
    if (level.hasAnswer) {
        for (int i = 0; i < game.cellCount; ++i) {
            if (game.cells[i].value != level.answerValue[i]) {
                char where[32];
                describeCell(game, i, where, sizeof where);
                fail(error, "the solution has %d at %s, the answer says %d", game.cells[i].value, where,
                     level.answerValue[i]);
                return false;
            }
        }
    }

    // The record: the settings as normalised, the answer in the cells, the
    // clues on the board, and fixed values wherever a saved game would hold
    // a time or a random draw.
    record = defaultSlotRecord();
    // The description's save time is stored rather than the current one, so a rebuild gives the
    // same bytes.
    record.saveTime = level.saveTime;
    record.playTime = 0.0f;
    for (int i = 0; i < game.cellCount; ++i) {
        record.cells[i] = Cell{game.cells[i].value, level.clue[i] ? 1 : 0, 1, game.cells[i].candidateCount, 0};
        if (!level.clue[i]) continue;
        const GridEntry clue{level.clueValue[i], 1, 1, 0};
        // Diamond cells index diamondEntries directly; octagon cells are offset by diamondCount.
        if (i < game.diamondCount) record.diamondEntries[i] = clue;
        else record.octagonEntries[i - game.diamondCount] = clue;
    }
    // The search order is built and stored with the same mode 4 that copyLevelSettings sets.
    buildSearchOrder(game, 4);
    for (int i = 0; i < game.cellCount; ++i) record.searchOrder[i] = game.searchOrder[i];
    record.orderMode = 4;
    record.errs = -1;
    record.formatResult = game.cellCount;
    packSettings(game, record);
    // Settings beyond the plain options column need the extended options
    // shown, so the player can read them after leaving the campaign.
    record.advancedOptions =
        (game.preset == 0 || game.type == 0 || game.sumTrimLow != 0 || game.sumTrimHigh != 0) ? 1 : 0;
    // A record that slotRecordProblem rejects is reported as a failure, never returned as success.
    if (const char* problem = slotRecordProblem(record)) {
        fail(error, "the record would not load: %s", problem);
        return false;
    }
    return true;
}

bool suggestLevel(const LevelDescription& level, unsigned seed, int diamondWeight, int octagonWeight, char* out,
                  size_t outSize, char (&error)[kDescriptionErrorSize]) {
    Game& game = *currentGame;
    // The hooks are saved before the clock is replaced and restored on both outcomes.
    const EngineHooks savedHooks = engineHooks;
    // The value always lies between 1000 and 1001. Seed 1 gives 1000 + 1.5/32767, and seeds 0 and
    // 32767 give the same value.
    seededClockValue = 1000.0 + (static_cast<double>(seed % 32767u) + 0.5) / 32767.0;
    engineHooks.clock = seededClock;

    setUpBoard(level, game, true);
    solveQuestion(game, gameWorkspace());
    bool ok = game.errs <= 0 && game.formatResult == game.cellCount;
    if (!ok) {
        fail(error, "no solution holds the given values");
    } else {
        // The whole pinned array is set: only '!' cells inside cellCount are pinned, and any
        // earlier pins are cleared.
        for (int i = 0; i < kMaxCells; ++i) currentGame->pinned[i] = i < game.cellCount && level.keep[i] ? 1 : 0;
        game.diamondWeight = diamondWeight;
        game.octagonWeight = octagonWeight;
        // A level's clues are a minimal set: every uniqueness question is
        // answered to the end, however long it takes.
        const long questionBudget = reductionConflictBudget, totalBudget = reductionTotalConflicts;
        // The two budgets are saved first and put back after the reduction, so later searches keep
        // their limits.
        reductionConflictBudget = -1;
        reductionTotalConflicts = -1;
        reducePuzzle(game, gameWorkspace());
        reductionConflictBudget = questionBudget;
        reductionTotalConflicts = totalBudget;
        int present[kMaxCells] = {};
        int values[kMaxCells] = {};
        int all[kMaxCells] = {};
        // clueNeeded is indexed by position in the removal order, and removalOrder maps that
        // position back to its cell.
        for (int p = 0; p < game.cellCount; ++p)
            if (game.clueNeeded[p]) present[game.removalOrder[p]] = 1;
        for (int i = 0; i < game.cellCount; ++i) {
            values[i] = game.cells[i].value;
            all[i] = 1;
        }
        // The "# N clues" header is a comment to the parser. Each later piece is added only while
        // room is left.
        size_t used = static_cast<size_t>(std::snprintf(out, outSize, "# %d clues\nclues\n", game.neededClues));
        if (used < outSize) used += formatBoard(game, present, values, out + used, outSize - used);
        if (used < outSize) used += static_cast<size_t>(std::snprintf(out + used, outSize - used, "answer\n"));
        // The answer board marks every cell present, so it has no blanks and passes the parser's
        // answer check.
        if (used < outSize) formatBoard(game, all, values, out + used, outSize - used);
    }
    engineHooks = savedHooks;
    return ok;
}
