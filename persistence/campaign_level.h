// Campaign level files "campaign/<fileKey>.vtcamp" (one SlotRecord each):
// loading a level for play, reading one for the campaign panel's preview,
// and recording a solved level in the profile.
#pragma once

#include <cstdint>

#include "persistence/slot_file.h"
#include "persistence/slot_record.h"

// Which level is being played. The game's campaign panel and bar read and
// clear these; every mouse press clears levelCompleteShown.
struct CampaignPlay {
    int32_t levelActive;         // 1 while a loaded level is played
    int32_t playedTab;
    int32_t playedLevel;
    int32_t levelCompleteShown;  // 1 after a level was recorded as solved
};
extern CampaignPlay campaignPlay;

// The level chosen in the campaign panel, for display. Holds the record
// defaults until a level file has been read into it.
extern SlotRecord levelPreview;

// Builds "campaign/<fileKey>.vtcamp" for the level at (tab, position);
// false when no level is there.
bool levelFileName(int tab, int position, char (&name)[kFileNameSize]);

struct GameBoard;
// Plays the level at (tab, position) on `game`.
void loadCampaignLevel(GameBoard& game, int tab, int position);
void readLevelPreview(int tab, int position);
// Records the level being played as solved when `game` shows it solved.
void recordLevelComplete(GameBoard& game);
