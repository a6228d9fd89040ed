/*
 * Caches one rule build. rulesOfSettings copies the fields buildRules reads into a RuleSettings
 * and compares it byte for byte with the copy from the last build. Only when they differ does it
 * copy the whole game into one static GameState and run buildRules there. The returned reference
 * points at that shared state, which any later call with changed settings overwrites.
 */
#include "engine/settings_rules.h"

#include <cstring>

#include "engine/rules.h"

namespace {

// Every field buildRules reads.
struct RuleSettings {
    int32_t width, height, diamondCount, cellCount;
    int32_t ruleOn[kRepeatRules];
    RepeatSetting repeat[kRepeatRules];
    int32_t typeRuleKind, typeMode, remainder, divisor, sumRuleKind, sumRuleMode;
};

RuleSettings settingsOf(const GameState& g) {
    RuleSettings s;
    std::memset(&s, 0, sizeof s);  // no stray padding in the comparison
    s.width = g.width;
    s.height = g.height;
    s.diamondCount = g.diamondCount;
    s.cellCount = g.cellCount;
    for (int i = 0; i < kRepeatRules; ++i) {
        s.ruleOn[i] = g.ruleOn[i];
        s.repeat[i] = g.repeat[i];
    }
    s.typeRuleKind = g.typeRuleKind;
    s.typeMode = g.typeMode;
    s.remainder = g.remainder;
    s.divisor = g.divisor;
    s.sumRuleKind = g.sumRuleKind;
    s.sumRuleMode = g.sumRuleMode;
    return s;
}

// One cache for the whole program: `built` stays false until the first call, so that call always
// builds.
GameState ruleGame;
RuleSettings builtFor;
bool built = false;

}  // namespace

const GameState& rulesOfSettings(const GameState& game) {
    const RuleSettings now = settingsOf(game);
    if (built && std::memcmp(&now, &builtFor, sizeof now) == 0) return ruleGame;
    ruleGame = game;
    buildRules(ruleGame);
    builtFor = now;
    built = true;
    return ruleGame;
}
