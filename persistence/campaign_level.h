// Campaign level files "campaign/<fileKey>.vtcamp" (one SlotRecord each):
// loading a level for play, reading one for the campaign panel's preview,
// and recording a solved level in the profile.
#pragma once

#include <cstdint>

#include "persistence/slot_file.h"
#include "persistence/slot_record.h"

// Which level is being played; the game record holds it. The game's
// campaign panel and bar read and clear these; every mouse press clears
// levelCompleteShown.
struct CampaignPlay {
    int32_t levelActive;         // 1 while a loaded level is played
    int32_t playedTab;
    int32_t playedLevel;
    int32_t levelCompleteShown;  // 1 after a level was recorded as solved
};
// Builds "campaign/<fileKey>.vtcamp" for the level at (tab, position);
// false when no level is there.
bool levelFileName(int tab, int position, char (&name)[kFileNameSize]);

struct GameBoard;
// Plays the level at (tab, position) on `game`; `play` names it.
void loadCampaignLevel(GameBoard& game, CampaignPlay& play, int tab, int position);
// Reads the level at (tab, position) into `preview` (the campaign panel's
// level); a file that cannot be read leaves it as it was.
void readLevelPreview(SlotRecord& preview, int tab, int position);
// Records the level `play` names as solved when `game` shows it solved.
void recordLevelComplete(GameBoard& game, CampaignPlay& play);
