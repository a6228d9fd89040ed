// The rules every settings editor keeps: one function per edit, so the
// bounds live in one place. Each returns 1 when the edit was applied and 0
// when it was refused at a bound (then nothing changes). An applied edit of
// a puzzle setting re-applies the settings (wipeGrids, then applySettings);
// a size change rebuilds the game grid first.
#pragma once

#include "engine/gamestate.h"

struct GameBoard;

// delta is +1 or -1 in every step function.
int stepWidth(GameBoard& game, int delta);
int stepHeight(GameBoard& game, int delta);
int stepNumMin(GameBoard& game, int delta);
int stepNumCount(GameBoard& game, int delta);
// delta is the change of the trim itself: +1 cuts one more sum off that end.
int stepSumTrimLow(GameBoard& game, int delta);
int stepSumTrimHigh(GameBoard& game, int delta);
int stepDivisor(GameBoard& game, int delta);
int stepRemainder(GameBoard& game, int delta);
int stepTypeMode(GameBoard& game, int delta);
// The type arrows: only Odd and Even, never Custom.
int stepType(GameBoard& game, int delta);
// The preset arrows: 1, 2, 3, never Custom.
int stepPreset(GameBoard& game, int delta);
// rule: kNumRow, kNumColumn, kSumRow or kSumColumn.
int toggleRule(GameBoard& game, int rule);
int stepRepeatMode(GameBoard& game, int rule, int delta);
int stepRepeatCount(GameBoard& game, int rule, int delta);
// The weights only shape the next reduction: no re-apply.
int stepDiamondWeight(GameBoard& game, int delta);
int stepOctagonWeight(GameBoard& game, int delta);
// Switching off restores the basic settings and re-applies; switching on
// changes nothing else. Returns 1 when the flag changed.
int setAdvancedOptions(GameBoard& game, int on);
