// The built-in campaign catalogue: four tabs of fifteen places, each place
// possibly holding a level with its title, hint lines and file key.
#pragma once

#include <cstdint>

constexpr int kCampaignTabs = 4;
constexpr int kLevelsPerTab = 15;
constexpr int kCatalogueSize = kCampaignTabs * kLevelsPerTab;
constexpr int kHintLines = 7;
constexpr int kCatalogueTextSize = 100;

struct LevelEntry {
    int32_t number;   // running number of the level, 1 to 16
    int32_t exists;   // 1 when the place holds a level
    char title[kCatalogueTextSize];
    char fileKey[kCatalogueTextSize];   // file "campaign/" + fileKey + ".vtcamp"
    char hints[kHintLines][kCatalogueTextSize];
};

// Element tab x 15 + position. All zero until fillCatalogue.
extern LevelEntry levelCatalogue[kCatalogueSize];
extern char campaignTabNames[kCampaignTabs][kCatalogueTextSize];

// Fills the tab names and the levels; called once at start-up.
void fillCatalogue();

// The entry at (tab, position), or null outside the catalogue.
const LevelEntry* catalogueEntry(int tab, int position);
