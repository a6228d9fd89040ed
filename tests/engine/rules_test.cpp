// Rule building, the five rule kinds and the player's check.
#include "engine_test_support.h"

#include "engine/rules.h"
#include "engine/settings.h"
#include "game/game.h"

#include <vector>

namespace {

using RulesTest = EngineTest;

// Collects the rule numbers listed for a cell, stopping at the first 0: rule slot 0 is never used
// (its memberCount stays 0), so a 0 ends each cell's list before kMaxCellRules is reached.
std::vector<int> rulesOf(const GameState& g, int cell) {
    std::vector<int> list;
    for (int i = 0; i < kMaxCellRules && g.cellRules[cell][i]; ++i) list.push_back(g.cellRules[cell][i]);
    return list;
}

std::vector<int> membersOf(const Rule& rule) {
    return std::vector<int>(rule.members, rule.members + rule.memberCount);
}

// On a 3 x 2 board, diamonds are 0..5 row by row and the octagons between them are 6 and 7. Rules
// are numbered from 1, and the count loop stops at the first slot with no members.
TEST_F(RulesTest, BuildsTheRulesOfTheSettingsInOrder) {
    game.width = 3;
    game.height = 2;
    game.preset = 1;  // all four repeat rules
    applySettings(game);
    buildRules(game);
    // 2 num-rows, 3 num-columns, 1 sum-row, 2 sum-columns, 2 type, 2 sum rules.
    int count = 0;
    while (game.rules[count + 1].memberCount) ++count;
    EXPECT_EQ(count, 12);
    EXPECT_EQ(game.rules[0].memberCount, 0);
    // Rule 1 is num-row 0, so num-row 1 is rule 2, and the three num-columns follow as rules 3..5.
    EXPECT_EQ(membersOf(game.rules[2]), (std::vector<int>{3, 4, 5}));   // num-row 1
    EXPECT_EQ(membersOf(game.rules[3]), (std::vector<int>{0, 3}));      // num-column 0
    EXPECT_EQ(membersOf(game.rules[6]), (std::vector<int>{6, 7}));      // sum-row 0
    EXPECT_EQ(membersOf(game.rules[8]), (std::vector<int>{7}));         // sum-column 1
    // Rule 10 is the type rule of octagon 1 (cell 7), whose four diamonds are 1, 2, 4 and 5. Its
    // parameters read as compare mode 1, remainder 1 and divisor 2, which matches the type = 1 mod
    // 2 cases of the checkCell table.
    const Rule& type1 = game.rules[10];
    EXPECT_EQ(type1.kind, 3);
    EXPECT_EQ(type1.param1, 1);
    EXPECT_EQ(type1.param2, 1);
    EXPECT_EQ(type1.param3, 2);
    EXPECT_EQ(membersOf(type1), (std::vector<int>{1, 2, 4, 5}));
    // A sum rule lists the four diamonds first and its octagon last; param3 = 4 is the number of
    // members that are added up.
    const Rule& sum0 = game.rules[11];
    EXPECT_EQ(sum0.kind, 4);
    EXPECT_EQ(sum0.param3, 4);
    EXPECT_EQ(membersOf(sum0), (std::vector<int>{0, 1, 3, 4, 6}));
    // Diamond 1 lies under both octagons, so it belongs to both type rules (9, 10) and both sum
    // rules (11, 12), besides num-row 0 (1) and num-column 1 (4).
    EXPECT_EQ(rulesOf(game, 1), (std::vector<int>{1, 4, 9, 10, 11, 12}));
    EXPECT_EQ(rulesOf(game, 7), (std::vector<int>{6, 8, 12}));
    for (int r = 1; r <= count; ++r) EXPECT_EQ(game.rules[r].headerLength, 7);
}

TEST_F(RulesTest, LinesOfABoardThatIsNotSquare) {
    // 4 wide, 3 high: diamonds 0..11, octagons 12 13 14 / 15 16 17.
    game.width = 4;
    game.height = 3;
    game.preset = 1;
    applySettings(game);
    buildRules(game);
    // With 4 columns and 3 rows there are 3 num-rows (1..3), 4 num-columns (4..7), 2 sum-rows (8,
    // 9) and 3 sum-columns (10..12). That gives 6 type rules from 13 and 6 sum rules from 19, so
    // octagon (1, 2), the sixth octagon, sits at offset 5 in each block.
    EXPECT_EQ(membersOf(game.rules[3]), (std::vector<int>{8, 9, 10, 11}));   // num-row 2
    EXPECT_EQ(membersOf(game.rules[4]), (std::vector<int>{0, 4, 8}));       // num-column 0
    EXPECT_EQ(membersOf(game.rules[7]), (std::vector<int>{3, 7, 11}));      // num-column 3
    EXPECT_EQ(membersOf(game.rules[8]), (std::vector<int>{12, 13, 14}));    // sum-row 0
    EXPECT_EQ(membersOf(game.rules[9]), (std::vector<int>{15, 16, 17}));    // sum-row 1
    EXPECT_EQ(membersOf(game.rules[10]), (std::vector<int>{12, 15}));       // sum-column 0
    EXPECT_EQ(membersOf(game.rules[12]), (std::vector<int>{14, 17}));       // sum-column 2
    EXPECT_EQ(membersOf(game.rules[13 + 5]), (std::vector<int>{6, 7, 10, 11}));           // type, o(1, 2)
    EXPECT_EQ(membersOf(game.rules[19 + 5]), (std::vector<int>{6, 7, 10, 11, 17}));       // sum, o(1, 2)
    EXPECT_EQ(game.rules[25].memberCount, 0);
    EXPECT_EQ(rulesOf(game, 17), (std::vector<int>{9, 12, 24}));
    // Diamond 6 is (1, 2), an inner diamond touching four octagons. Its ten rules are num-row 1,
    // num-column 2, sum-rule pairs 14 and 15 (types) and 17 and 18, and 20, 21, 23 and 24 (types
    // and sums).
    EXPECT_EQ(rulesOf(game, 6), (std::vector<int>{2, 6, 14, 15, 17, 18, 20, 21, 23, 24}));
}

TEST_F(RulesTest, LargestBoardFitsTheTables) {
    game.width = 12;
    game.height = 12;
    game.preset = 1;
    applySettings(game);
    buildRules(game);
    int count = 0;
    while (count + 1 < kMaxRules && game.rules[count + 1].memberCount) ++count;
    // A 12 x 12 board has 12 + 12 num rules, 11 + 11 sum-line rules and 121 octagons, each with a
    // type and a sum rule: 24 + 22 + 242 = 288.
    EXPECT_EQ(count, 288);
    EXPECT_EQ(rulesOf(game, 13).size(), 10u);  // an inner diamond
    // Rebuilding with fewer rules leaves no stale slot behind.
    game.width = 2;
    game.height = 2;
    game.preset = 2;
    applySettings(game);
    buildRules(game);
    // A 2 x 2 board with preset 2 has six rules, the last being the single octagon's sum rule with
    // five members. Slot 7 must read empty even though the 12 x 12 build had filled it.
    EXPECT_EQ(game.rules[7].memberCount, 0);
    EXPECT_EQ(game.rules[6].memberCount, 5);
}

// checkCell on a hand-made rule table: one rule, members 0..n-1.
struct OneRule {
    Rule rules[2] = {};
    int32_t cellRules[kMaxCells][kMaxCellRules] = {};
    Cell cells[kMaxCells] = {};
    // Builds rule 1 over members 0..members-1 and gives each member that rule as its only entry.
    // The zero-initialised rest of each cellRules row ends the list, as it does in built tables.
    OneRule(int kind, int p1, int p2, int p3, int members) {
        rules[1] = Rule{7, members, kind, p1, p2, p3, 0, {}};
        for (int m = 0; m < members; ++m) {
            rules[1].members[m] = m;
            cellRules[m][0] = 1;
        }
    }
    // Values; 0 means blank.
    void set(std::vector<int> values) {
        // A zero in the list leaves the cell unfilled. Cells past the list keep their zeroed
        // defaults, so they are blank.
        for (size_t i = 0; i < values.size(); ++i)
            cells[i] = Cell{values[i], 0, values[i] != 0 ? 1 : 0, 0, 0};
    }
    int check(int cell) { return checkCell(cells, cell, rules, cellRules); }
};

TEST(CheckCell, EveryKind) {
    struct Case {
        const char* name;
        int kind, p1, p2, p3;
        std::vector<int> values;  // 0 = blank
        int cell;
        int want;
    };
    // Kinds as used here: 0 is a repeat limit on the tested cell's own value; 1 is a count rule
    // with mode p1 (0 at most, 1 equal, 2 at least) and count p2; 2 compares the two halves of the
    // members; 3 is a type test (mode p1, remainder p2, divisor p3); 4 compares the sum of the
    // first p3 members with the last one. A blank in the line keeps several of these passing.
    const Case cases[] = {
        {"atmost 1, repeat", 0, 0, 1, 0, {1, 2, 1, 0}, 0, 0},
        {"atmost 1, blank tested", 0, 0, 1, 0, {1, 0, 1, 0}, 1, 1},
        {"atmost 2, two", 0, 0, 2, 0, {3, 3, 1, 0}, 1, 1},
        {"atmost 2, three", 0, 0, 2, 0, {3, 3, 3, 0}, 2, 0},
        {"atmost tests only its own value", 0, 0, 1, 0, {1, 2, 2, 0}, 0, 1},
        {"count atmost 1", 1, 0, 1, 0, {1, 2, 2, 0}, 0, 0},
        {"atleast 2: 1 2 _ _", 1, 2, 2, 0, {1, 2, 0, 0}, 0, 1},
        {"atleast 2: 1 2 3 _", 1, 2, 2, 0, {1, 2, 3, 0}, 0, 1},
        {"atleast 2: 1 2 3 4", 1, 2, 2, 0, {1, 2, 3, 4}, 0, 0},
        {"atleast 2: 1 1 2 2", 1, 2, 2, 0, {1, 1, 2, 2}, 3, 1},
        {"atleast 2: 1 1 2 _", 1, 2, 2, 0, {1, 1, 2, 0}, 0, 1},
        {"equal 2: 1 1 1 _", 1, 1, 2, 0, {1, 1, 1, 0}, 3, 0},
        {"equal 2: 1 1 _ _", 1, 1, 2, 0, {1, 1, 0, 0}, 0, 1},
        {"equal 2: 1 2 3 _", 1, 1, 2, 0, {1, 2, 3, 0}, 0, 1},
        {"equal 2: 1 2 3 4", 1, 1, 2, 0, {1, 2, 3, 4}, 0, 0},
        {"equal 2: 1 2 2 1", 1, 1, 2, 0, {1, 2, 2, 1}, 0, 1},
        {"equal 3 on 4 cells: 1 2 _ _", 1, 1, 3, 0, {1, 2, 0, 0}, 0, 1},
        {"equal 3 on 4 cells: 1 1 2 _", 1, 1, 3, 0, {1, 1, 2, 0}, 0, 0},
        {"halves 1 2 | 2 1", 2, 0, 0, 0, {1, 2, 2, 1}, 0, 1},
        {"halves 1 1 | 2 _", 2, 0, 0, 0, {1, 1, 2, 0}, 0, 0},
        {"halves 1 2 | 3 _", 2, 0, 0, 0, {1, 2, 3, 0}, 0, 0},
        {"halves 1 _ | 3 _", 2, 0, 0, 0, {1, 0, 3, 0}, 0, 1},
        {"halves odd count 1 | 2 1", 2, 0, 0, 0, {1, 2, 1}, 0, 0},
        {"type = 1 mod 2, sum 10", 3, 1, 1, 2, {1, 2, 3, 4}, 0, 0},
        {"type = 1 mod 2, blank", 3, 1, 1, 2, {1, 2, 3, 0}, 0, 1},
        {"type = -1 mod 2, sum -3", 3, 1, -1, 2, {-1, -1, -2, 1}, 0, 1},
        {"type = 1 mod 2, sum -3", 3, 1, 1, 2, {-1, -1, -2, 1}, 0, 0},
        {"type <= 0 mod 3, sum -4", 3, 0, 0, 3, {-1, -1, -1, -1}, 0, 1},
        {"type >= 0 mod 3, sum -4", 3, 2, 0, 3, {-1, -1, -1, -1}, 0, 0},
        {"type >= 1 mod 3, sum 11", 3, 2, 1, 3, {2, 3, 3, 3}, 0, 1},
        {"sum equals", 4, 1, 0, 4, {1, 2, 3, 4, 10}, 4, 1},
        {"sum differs", 4, 1, 0, 4, {1, 2, 3, 4, 11}, 2, 0},
        {"sum, blank diamond", 4, 1, 0, 4, {1, 2, 0, 4, 11}, 4, 1},
        {"sum <=", 4, 0, 0, 4, {1, 2, 3, 4, 11}, 0, 1},
        {"sum >=", 4, 2, 0, 4, {1, 2, 3, 4, 11}, 0, 0},
    };
    for (const Case& c : cases) {
        OneRule rule(c.kind, c.p1, c.p2, c.p3, static_cast<int>(c.values.size()));
        rule.set(c.values);
        EXPECT_EQ(rule.check(c.cell), c.want) << c.name;
    }
}

TEST(CheckCell, ZeroIsAValueAndBlankIsNot) {
    // A cell counts as holding a value by its filled flag, not by its value. Two filled zeros
    // break "at most 1", but once cell 2 is unfilled its zero no longer counts.
    OneRule rule(0, 0, 1, 0, 4);
    rule.set({0, 0, 0, 0});
    rule.cells[0] = Cell{0, 0, 1, 0, 0};
    rule.cells[2] = Cell{0, 0, 1, 0, 0};
    EXPECT_EQ(rule.check(0), 0);
    rule.cells[2].filled = 0;
    EXPECT_EQ(rule.check(0), 1);
}

TEST(Remainder, TruncatesTowardZero) {
    // The sign follows the dividend, as with C++ %. For example, -4 = 3 * (-1) + (-1) gives
    // remainder -1, not 2, so "type >= 0 mod 3" fails on a sum of -4.
    EXPECT_EQ(truncatedRemainder(-3, 2), -1);
    EXPECT_EQ(truncatedRemainder(-4, 3), -1);
    EXPECT_EQ(truncatedRemainder(7, 3), 1);
    EXPECT_EQ(truncatedRemainder(7, 0), 7);  // divisor 0 from a file: no crash
    EXPECT_EQ(compareByMode(0, 1, 2), 1);
    EXPECT_EQ(compareByMode(2, 1, 2), 0);
    EXPECT_EQ(compareByMode(9, 1, 2), 1);
}

// The player's check on a 4 x 4 board. Cells: diamond (r, c) = 4r + c,
// octagon (r, c) = 16 + 3r + c.
class CheckBoardTest : public EngineTest {
protected:
    // The default settings here give a 4 x 4 board, numbers 1..5 and the odd type, as the range
    // tests below show.
    void SetUp() override {
        EngineTest::SetUp();
        applySettings(game);
    }
    // Writes to the player's board entry, not to game.cells; checkBoard reads the entries.
    void put(int cell, int value) {
        GridEntry* entry = boardEntry(game, cell);
        entry->value = value;
        entry->filled = 1;
    }
    std::vector<int> stained() {
        std::vector<int> cells;
        for (int i = 0; i < game.cellCount; ++i)
            if (boardEntry(game, i)->stain) cells.push_back(i);
        return cells;
    }
};

TEST_F(CheckBoardTest, EmptyBoard) {
    // checkBoard returns the number of filled entries (3 and 2 in the tests below), so an empty
    // board returns 0 and still marks the check as shown.
    EXPECT_EQ(checkBoard(game), 0);
    EXPECT_EQ(game.errs, 0);
    EXPECT_EQ(currentGame->checkShown, 1);
}

TEST_F(CheckBoardTest, TwoEqualNumsInARow) {
    put(0, 3);
    put(2, 3);
    put(5, 3);  // other row, other column
    // The return counts all three filled entries, but errs counts only the two cells stained by
    // the repeated 3 in row 0. The entries are also copied into game.cells as givens.
    EXPECT_EQ(checkBoard(game), 3);
    EXPECT_EQ(game.errs, 2);
    EXPECT_EQ(stained(), (std::vector<int>{0, 2}));
    EXPECT_EQ(game.cells[0].given, 1);
}

TEST_F(CheckBoardTest, RepeatModesWithBlanks) {
    struct Case { int mode; std::vector<int> row; std::vector<int> want; };
    const Case cases[] = {
        {2, {1, 2, 0, 0}, {}},
        {2, {1, 2, 3, 0}, {}},
        {2, {1, 2, 3, 4}, {0, 1, 2, 3}},
        {1, {1, 1, 1, 0}, {0, 1, 2}},
        {1, {1, 1, 2, 2}, {}},
    };
    // Each case rebuilds a custom game with only num-rows on, at count 2. From the expected
    // stains, mode 2 is "at least" (fails only when the full row has four different values) and
    // mode 1 is "equal" (three 1s break it; two pairs pass).
    for (const Case& c : cases) {
        resetEngine();
        currentGame->advancedOptions = 1;
        game.preset = 0;
        game.ruleOn[kNumRow] = 1;
        game.ruleOn[kNumColumn] = 0;
        game.ruleOn[kSumRow] = 0;
        game.ruleOn[kSumColumn] = 0;
        game.repeat[kNumRow] = RepeatSetting{1, c.mode, 2};
        applySettings(game);
        wipeGrids();
        for (int i = 0; i < 4; ++i)
            if (c.row[i]) put(i, c.row[i]);
        checkBoard(game);
        EXPECT_EQ(stained(), c.want) << "mode " << c.mode;
        EXPECT_EQ(game.errs, static_cast<int>(c.want.size()));
    }
}

TEST_F(CheckBoardTest, WrongOctagonStainsItAndItsDiamonds) {
    put(0, 1);
    put(1, 2);
    put(4, 3);
    // Octagon (0, 0) covers diamonds 0, 1, 4 and 5. While diamond 5 is blank the sum rule is not
    // broken, so 11 against a partial sum of 6 raises no error.
    put(16, 11);  // octagon (0,0): 1 + 2 + 3 + blank
    checkBoard(game);
    EXPECT_EQ(game.errs, 0);
    put(5, 4);    // sum 10, octagon says 11 (odd, in range)
    checkBoard(game);
    // A wrong sum stains the octagon and all four of its diamonds, one error each. 11 is odd and
    // at most 20, so no type or range error is added.
    EXPECT_EQ(stained(), (std::vector<int>{0, 1, 4, 5, 16}));
    EXPECT_EQ(game.errs, 5);
}

TEST_F(CheckBoardTest, ValuesOutsideTheRanges) {
    put(0, 6);    // num range is 1..5
    put(17, 8);   // even sum, Odd type
    put(18, 21);  // above 20
    put(19, 0);   // zero is a value: below the range
    checkBoard(game);
    // Each out-of-range value stains only its own cell. The sum range 4..20 is four times the num
    // range 1..5, so 21 is above it and 0 is below it.
    EXPECT_EQ(stained(), (std::vector<int>{0, 17, 18, 19}));
    EXPECT_EQ(game.errs, 4);
}

// A cell takes up to nine typed digits; four of them must add up without
// overflow (the sanitizer build turns an overflow into a failure).
TEST_F(CheckBoardTest, NineDigitEntriesAddUpWithoutOverflow) {
    // 4 * 999999999 = 3999999996 is more than the 32-bit maximum 2147483647, so the sum must be
    // formed in a wider type.
    for (int cell : {0, 1, 4, 5}) put(cell, 999999999);
    put(16, -999999999);
    checkBoard(game);
    EXPECT_EQ(stained(), (std::vector<int>{0, 1, 4, 5, 16}));
    EXPECT_EQ(game.errs, 5);
    EXPECT_EQ(truncatedRemainder(4LL * 999999999, 2), 0);
}

TEST_F(CheckBoardTest, AnswerModeComparesWithTheFormat) {
    // Cell i holds value i and formatResult equals cellCount, which puts checkBoard in answer
    // mode: each entry is compared with the format's value for its cell.
    for (int i = 0; i < game.cellCount; ++i) game.cells[i] = Cell{i, 0, 1, 0, 0};
    game.formatResult = game.cellCount;
    put(3, 3);
    put(4, 7);
    boardEntry(game, 3)->stain = 1;  // an older stain on a correct entry stays
    // Entry 3 matches its format value 3, while entry 4 holds 7 against 4, so there is one error.
    // The stain already on 3 is not cleared, so both cells read as stained.
    EXPECT_EQ(checkBoard(game), 2);
    EXPECT_EQ(game.errs, 1);
    EXPECT_EQ(stained(), (std::vector<int>{3, 4}));
    EXPECT_EQ(game.formatResult, game.cellCount);
}

}  // namespace
