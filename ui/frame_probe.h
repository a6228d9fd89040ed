// Frame-gap probe for the soak test: notes how long the game went without
// starting a frame. Only the soak's build of the game defines
// VANTILE_FRAME_PROBE; everywhere else the tick is an empty inline function
// and the game carries no trace of it.
#pragma once

#ifdef VANTILE_FRAME_PROBE
// Called at the start of every frame. When the environment names a file in
// VANTILE_FRAME_GAP_FILE, appends a line for every gap that is a new longest
// one or lasts at least kFrameProbeReportGap seconds:
//   "gap <seconds> cpu <seconds> job <0|1> rebuild <0|1> frame <number>"
// gap: wall-clock time since the last frame began; cpu: the time the main
// thread itself ran in between, which other programs on a busy machine
// cannot stretch; job: an engine job was running at either end of the gap
// (its progress frames come at their own pace); rebuild: the window was
// made anew in between (screen-mode switch).
void frameProbeTick();
constexpr double kFrameProbeReportGap = 1.0;
#else
inline void frameProbeTick() {}
#endif
