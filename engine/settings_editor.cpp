// One function per settings edit: refuse a step that leaves its bounds,
// otherwise change the setting and re-apply.
#include "engine/settings_editor.h"

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/settings.h"

#include <cstdlib>

namespace {

// Every board entry is zeroed before applySettings rederives the sizes and candidate lists, so no
// entry of the old board survives. Always returns 1, so the step functions can return it as their
// applied result.
int reapply(GameBoard& game) {
    wipeGrids(game);
    applySettings(game);
    return 1;
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Cyclic step through 0 .. count - 1.
int cycle(int value, int delta, int count) { return ((value + delta) % count + count) % count; }

// `side` is a reference to either width or height, held to sizeMin..sizeMax. The grid rebuild runs
// after the side has changed and before the settings are re-applied.
int stepSize(GameBoard& game, int32_t& side, int delta) {
    const int next = side + delta;
    if (!within(next, game.sizeMin, game.sizeMax)) return 0;
    side = next;
    engineRebuildGameGrid();
    return reapply(game);
}

bool validRule(int rule) { return rule >= 0 && rule < kRepeatRules; }

// The type and preset arrows skip 0: forward lands on 1, backward on
// count - 1.
int stepSkippingCustom(int value, int delta, int count) {
    // Only the sign of delta counts: forward steps by 1, backward by count - 1, which is -1 modulo
    // count. With count 3, forward from 2 gives 0, which becomes 1; backward from 1 gives 0, which
    // becomes 2.
    int next = cycle(value, delta > 0 ? 1 : count - 1, count);
    if (next == 0) next = delta > 0 ? 1 : count - 1;
    return next;
}

// A trim may grow only while the sum range holds more than one sum, and
// never falls below 0, so the range never becomes empty.
int stepTrim(GameBoard& game, int32_t& trim, int delta) {
    // A zero delta is refused, so it never wipes the board.
    if (delta == 0) return 0;
    if (delta < 0) {
        if (trim <= 0) return 0;
        trim -= 1;
    } else {
        // Growth needs the trimmed range to span at least two sums, counted before the type rule
        // filters them. With sumMin 4, sumMax 20 and trims 8 and 7, 12 < 13 allows one more cut;
        // trims 8 and 8 give 12 < 12, which is refused.
        if (!(game.sumMin + game.sumTrimLow < game.sumMax - game.sumTrimHigh)) return 0;
        trim += 1;
    }
    return reapply(game);
}

}  // namespace

int stepWidth(GameBoard& game, int delta) { return stepSize(game, game.width, delta); }

int stepHeight(GameBoard& game, int delta) { return stepSize(game, game.height, delta); }

int stepNumMin(GameBoard& game, int delta) {
    const int next = game.numMin + delta;
    if (!within(next, game.numMinLow, game.numMinHigh)) return 0;
    game.numMin = next;
    // sumMin and sumMax are derived from numMin and numCount, so both trims restart at 0 for the
    // new range.
    game.sumTrimLow = 0;
    game.sumTrimHigh = 0;
    return reapply(game);
}

int stepNumCount(GameBoard& game, int delta) {
    const int next = game.numCount + delta;
    if (!within(next, game.numCountMin, game.numCountMax)) return 0;
    game.numCount = next;
    game.sumTrimLow = 0;
    game.sumTrimHigh = 0;
    return reapply(game);
}

int stepSumTrimLow(GameBoard& game, int delta) { return stepTrim(game, game.sumTrimLow, delta); }

int stepSumTrimHigh(GameBoard& game, int delta) { return stepTrim(game, game.sumTrimHigh, delta); }

int stepDivisor(GameBoard& game, int delta) {
    const int next = game.divisor + delta;
    if (!within(next, game.divisorMin, game.divisorMax)) return 0;
    game.divisor = next;
    // Type becomes custom, but applySettings names it again when the divisor is 2 and the
    // remainder, kind and mode still match a named type.
    game.type = 0;
    // The remainder follows toward 0 until it fits below the divisor.
    while (std::abs(game.remainder) >= std::abs(game.divisor) && game.remainder != 0)
        game.remainder += game.remainder < 0 ? 1 : -1;
    return reapply(game);
}

int stepRemainder(GameBoard& game, int delta) {
    const int next = game.remainder + delta;
    if (!within(next, game.remainderMin, game.remainderMax)) return 0;
    // Refused unless |next| < |divisor|, the same bound stepDivisor restores.
    if (!(std::abs(next) < std::abs(game.divisor))) return 0;
    game.remainder = next;
    game.type = 0;
    return reapply(game);
}

int stepTypeMode(GameBoard& game, int delta) {
    // The mode cycles through 0, 1, 2; a backward step adds 2 modulo 3.
    game.typeMode = cycle(game.typeMode, delta > 0 ? 1 : 2, 3);
    game.type = 0;
    return reapply(game);
}

int stepType(GameBoard& game, int delta) {
    // With fewer than two types there is nothing to step to.
    if (game.typeCount < 2) return 0;
    game.type = stepSkippingCustom(game.type, delta, game.typeCount);
    return reapply(game);
}

int stepPreset(GameBoard& game, int delta) {
    if (game.presetCount < 2) return 0;
    game.preset = stepSkippingCustom(game.preset, delta, game.presetCount);
    return reapply(game);
}

int toggleRule(GameBoard& game, int rule) {
    if (!validRule(rule)) return 0;
    // A rule that is on can always be switched off; a rule that is off can be switched on only
    // with advancedOptions at 1. applySettings may turn preset 0 back into a named preset when the
    // rules match one.
    if (game.ruleOn[rule] != 1 && game.advancedOptions != 1) return 0;
    game.ruleOn[rule] = (game.ruleOn[rule] + 1) % 2;
    game.preset = 0;
    return reapply(game);
}

int stepRepeatMode(GameBoard& game, int rule, int delta) {
    // Rules that are off are refused. applySettings then derives the repeat kind from the new
    // mode: kind 1 for any nonzero mode.
    if (!validRule(rule) || !game.ruleOn[rule]) return 0;
    game.preset = 0;
    game.repeat[rule].mode = cycle(game.repeat[rule].mode, delta > 0 ? 1 : 2, 3);
    return reapply(game);
}

int stepRepeatCount(GameBoard& game, int rule, int delta) {
    if (!validRule(rule) || !game.ruleOn[rule]) return 0;
    const int next = game.repeat[rule].count + delta;
    if (!within(next, game.repeatCountMin, game.repeatCountMax)) return 0;
    game.repeat[rule].count = next;
    game.preset = 0;
    return reapply(game);
}

int stepDiamondWeight(GameBoard& game, int delta) {
    const int next = game.diamondWeight + delta;
    if (!within(next, game.weightMin, game.weightMax)) return 0;
    game.diamondWeight = next;
    return 1;
}

int stepOctagonWeight(GameBoard& game, int delta) {
    const int next = game.octagonWeight + delta;
    if (!within(next, game.weightMin, game.weightMax)) return 0;
    game.octagonWeight = next;
    return 1;
}

int setAdvancedOptions(GameBoard& game, int on) {
    // Any nonzero `on` counts as 1. An unchanged flag is refused, so nothing is wiped.
    on = on ? 1 : 0;
    if (game.advancedOptions == on) return 0;
    game.advancedOptions = on;
    if (on) return 1;
    // Preset 2 makes applySettings overwrite ruleOn and every repeat rule, and type 1 fixes
    // divisor 2 and remainder 1.
    game.preset = 2;
    game.sumTrimLow = 0;
    game.sumTrimHigh = 0;
    game.type = 1;
    game.diamondWeight = 1;
    game.octagonWeight = 1;
    return reapply(game);
}
