// The difficulty of the puzzle on the board, as the player sees it beside
// the puzzle line and in the campaign's information panel. Worked out again
// whenever the clues or the settings change ("puzzle", "easy" / "hard",
// "load", a campaign level), never while a search runs. The frame works it
// out before drawing; drawing only reads it.
#pragma once

#include <cstddef>

struct Game;
struct UiState;

// Whether this frame shows the rating: the options column, or the campaign
// information panel without the level list over it, and no credits.
bool ratingShown(const UiState& ui);

// Rates the board's clues into game.rating when they or the settings
// changed since the last rating; nothing while a search runs.
void refreshPuzzleRating(Game& game);

// "rating: chains, 23 steps" for the board's clues as last rated, or an
// empty text when the board has no clues (a question being typed), a search
// is running or the rating is not of this board.
void puzzleRatingText(const Game& game, char* out, size_t size);
