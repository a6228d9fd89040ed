// The difficulty of the puzzle on the board, as the player sees it beside
// the puzzle line and in the campaign's information panel. Worked out again
// whenever the clues or the settings change ("puzzle", "easy" / "hard",
// "load", a campaign level), never while a search runs.
#pragma once

#include <cstddef>

// "rating: chains, 23 steps" for the board's clues, or an empty text when
// the board has no clues (a question being typed) or a search is running.
void puzzleRatingText(char* out, size_t size);
