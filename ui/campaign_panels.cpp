// The two campaign panels: the information panel beside the board (the
// level, its settings, the hints, check and restart, the level arrows and
// the play clock) and the level list with its tabs and best times.
#include <cstdio>

#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "persistence/profile.h"
#include "persistence/catalogue.h"
#include "scene/scene.h"
#include "ui/panel_drawing.h"
#include "ui/panel_texts.h"
#include "ui/panels.h"
#include "ui/puzzle_rating.h"
#include "ui/status_block.h"
#include "ui/ui_state.h"

using namespace panel_drawing;

namespace {

constexpr float kHintRows[kHintLines] = {7.8f, 6.8f, 5.8f, 4.8f, 3.8f, 2.8f, 1.8f};
constexpr float kRatingRow = 12.85f;
constexpr float kMessageRow = 11.85f;

bool levelDone(int tab, int position) {
    const int index = tab * kLevelsPerTab + position;
    return index >= 0 && index < kProfileEntries && profile[index].done;
}

void hoverBorder(const UiState& ui, object& obj) {
    if (ui.hoverObject == &obj) borderElement(obj, ui.hoverIndex, 0, 0, 0, 1, 1);
}

// The level's tab, title and tick, and its settings summary.
void levelBlock(const UiState& ui, const Game& game, int tab, int position, textbox& style) {
    if (tab >= 0 && tab < kCampaignTabs)
        textAt(infoTextFont, style, campinfogrid, 7.0f, 26.25f, kCentre, campaignTabNames[tab]);
    if (const LevelEntry* entry = catalogueEntry(tab, position))
        textAt(infoTextFont, style, campinfogrid, 7.0f, 25.25f, kCentre, entry->title);
    if (levelDone(tab, position)) {
        const float alpha[4] = {style.corner_alpha[0], style.corner_alpha[1], style.corner_alpha[2],
                                style.corner_alpha[3]};
        for (float& a : style.corner_alpha) a = 0.5f;
        glyphAt(infoGlyphFont, style, campinfogrid, 7.0f, 24.45f, kCentre, 57);
        for (int i = 0; i < 4; ++i) style.corner_alpha[i] = alpha[i];
    }

    char lines[kSummaryLines][kPanelTextSize];
    const int fromPreview = ui.campaignPanelOpen ? 1 : 0;
    formatSettingsSummary(fromPreview ? settingsOfRecord(levelPreview()) : settingsOfGame(game),
                          fromPreview, lines);
    for (int i = 0; i < kSummaryLines; ++i)
        textAt(infoTextFont, style, campinfogrid, 4.0f, kSummaryRows[i], kLeft, lines[i]);
}

void cursorReadout(const UiState& ui, const Game& game) {
    const object* shape = ui.hoverObject;
    if (shape == nullptr || (shape != game.diamondGrid && shape != game.octagonGrid)) return;
    char text[kPanelTextSize];
    formatCursorReadout(shape == game.octagonGrid, ui.hoverIndex, shape->instance_columns, text, sizeof text);
    textAt(infoTextFont, infoTextStyle, campinfogrid, 7.0f, 0.8f, kCentre, text);
}

// The gold frame's inner line lies 19 of the panel image's 512 texels in
// from each side; texts end a texel short of it.
constexpr float kInnerFrameInset = 20.0f / 512.0f;
constexpr float kHintColumn = 1.0f;

// A hint line as written, shrunk as a whole when it would pass the inner
// frame at this window size.
void hintLine(const char* text, float row) {
    textbox& style = infoTextStyle;
    const float left = static_cast<float>(lattice_to_pixel(campinfogrid, 0, 0).x);
    const float right =
        static_cast<float>(lattice_to_pixel(campinfogrid, static_cast<int>(campinfogrid.columns) - 1, 0).x);
    const float start = static_cast<float>(lattice_to_pixel(campinfogrid, kHintColumn, 0).x);
    const float room = right - kInnerFrameInset * (right - left) - start;
    float scale = 1.0f;
    const int32_t width = text_advance(infoTextFont, text);
    if (width > room && width > 0) {
        // Rounding every advance may add a little: step down until it fits.
        scale = room / static_cast<float>(width);
        while (scale > 0.5f && text_advance(infoTextFont, text, scale) > room) scale -= 0.005f;
    }
    style.scale = scale;
    textAt(infoTextFont, style, campinfogrid, kHintColumn, row, kLeft, text);
    style.scale = 1.0f;
}

}  // namespace

void drawCampaignInfoPanel(const UiState& ui, const Game& game) {
    // Drawing only reads: every text is formatted here, not in the records.
    char text[kTextScratchSize];
    draw_grid_background(campinfogrid, kDrawAll, 0, 0, 0, 0, 0);
    fillAll(campinfobutton);
    fillElement(campinfo1x1, 0);
    fillElement(campinfo1x1, 1);
    if (ui.stainCount) fillElement(campinfo1x1, 2);
    hoverBorder(ui, campinfobutton);
    hoverBorder(ui, campinfo1x1);

    textbox& info = infoTextStyle;
    textAt(infoTextFont, info, campinfogrid, 7.0f, 27.35f, kCentre, "campaign");
    cursorReadout(ui, game);

    // The level block follows the list while it is open, else the level played.
    const int tab = ui.campaignPanelOpen ? ui.campaignTab : campaignPlay().playedTab;
    const int position = ui.campaignPanelOpen ? ui.campaignLevel : campaignPlay().playedLevel;
    levelBlock(ui, game, tab, position, ui.campaignPanelOpen ? previewTextStyle : info);

    glyphAt(infoGlyphFont, info, campinfogrid, 1.5f, 25.2f, kCentre, 40);
    glyphAt(infoGlyphFont, info, campinfogrid, 12.5f, 25.2f, kCentre, 41);
    textAt(infoTextFont, info, campinfogrid, 10.0f, 10.3f, kCentre, "check");
    textAt(infoTextFont, info, campinfogrid, 4.0f, 10.3f, kCentre, "restart");

    if (!ui.campaignPanelOpen) {
        snprintf(text, sizeof text, "time: %2d:%2d:%2d", ui.playHours, ui.playMinutes, ui.playSeconds);
        textAt(infoTextFont, info, campinfogrid, 2.0f, 9.3f, kLeft, text);
    }
    if (game.checkShown) {
        formatCheckResult(game.errs, text, sizeof text);
        textAt(infoTextFont, info, campinfogrid, 10.7f, 9.3f, kRight, text);
        glyphAt(infoGlyphFont, info, campinfogrid, 8.5f, 9.2f, kRight, checkResultGlyph(game.errs));
    }
    if (ui.stainCount) glyphAt(infoGlyphFont, info, campinfogrid, 11.5f, 9.2f, kCentre, 5);

    if (const LevelEntry* entry = catalogueEntry(tab, position))
        for (int i = 0; i < kHintLines; ++i) hintLine(entry->hints[i], kHintRows[i]);

    // While a level is played the options column, with its message line, is
    // closed: the level's difficulty and the message (a hint's words) stand
    // here, under the settings.
    if (!ui.campaignPanelOpen) {
        puzzleRatingText(game, text, sizeof text);
        hintLine(text, kRatingRow);
        snprintf(text, sizeof text, "%s", game.message);
        hintLine(text, kMessageRow);
    }
}

void drawCampaignPanel(const UiState& ui, const Game& game) {
    draw_grid_background(campgrid, kDrawAll, 0, 0, 0, 0, 0);
    draw_grid_frame(campgrid, 1, 0, 0, 0, 0, 0, 1, 0.9f, 0.7f, 1, 2);
    fillAll(camptab);
    fillAll(campbar);
    fillAll(campbutton);
    draw_objectborder(camptab, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.03f, 1);
    draw_objectborder(campbar, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.03f, 1);
    fillAll(campclose);
    if (ui.hoverObject == &campbutton) fillElement(campbutton, ui.hoverIndex);
    borderElement(camptab, ui.campaignTab, 0, 0, 0, 1, 1);
    borderElement(campbar, ui.campaignLevel, 0, 0, 0, 1, 1);
    if (ui.hoverObject == &campclose) borderElement(campclose, ui.hoverIndex, 1, 0.9f, 0.7f, 1, 2);
    if (ui.hoverObject == &campbutton) borderElement(campbutton, ui.hoverIndex, 1, 0.9f, 0.7f, 1, 2);
    if (ui.hoverObject == &camptab) borderElement(camptab, ui.hoverIndex, 0, 0, 0, 0.2f, 1);
    if (ui.hoverObject == &campbar) borderElement(campbar, ui.hoverIndex, 0, 0, 0, 0.2f, 1);

    font& text = campTextFont;
    textbox& style = campListStyle;
    textbox label = darkButtonLabel(style);
    textAt(text, label, campgrid, 30.5f, 19.3f, kCentre, "X");
    // The options column, with its message line, is closed in the campaign.
    drawMessageLines(game.message, ui.tooltip, campgrid, 1.5f, 19.3f, 18.3f);
    for (int t = 0; t < kCampaignTabs; ++t)
        textAt(text, style, campgrid, 4.0f, 17.3f - static_cast<float>(t), kCentre, campaignTabNames[t]);
    textAt(text, label, campgrid, 3.0f, 1.3f, kCentre, "exit");
    textAt(text, label, campgrid, 16.0f, 1.3f, kCentre, "reset");
    textAt(text, label, campgrid, 29.0f, 1.3f, kCentre, "play");

    for (int i = 0; i < kLevelsPerTab; ++i) {
        const LevelEntry* entry = catalogueEntry(ui.campaignTab, i);
        if (entry == nullptr || !entry->exists) continue;
        const float row = 17.3f - static_cast<float>(i);
        char line[kPanelTextSize];
        snprintf(line, sizeof line, "%d.", i + 1);
        textAt(text, style, campgrid, 7.5f, row, kLeft, line);
        textAt(text, style, campgrid, 8.5f, row, kLeft, entry->title);
        if (levelDone(ui.campaignTab, i)) {
            formatBestTime(profile[ui.campaignTab * kLevelsPerTab + i].bestTime, line, sizeof line);
            textAt(text, style, campgrid, 30.0f, row, kRight, line);
        }
    }
}
