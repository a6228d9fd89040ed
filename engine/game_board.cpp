/*
 * Writes printf-style text into the board's fixed message buffer.
 */
#include "engine/game_board.h"

#include <cstdarg>
#include <cstdio>

void setMessage(GameBoard& board, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Longer text is cut to fit, and the buffer always ends with a terminator.
    vsnprintf(board.message, sizeof board.message, format, args);
    va_end(args);
}
