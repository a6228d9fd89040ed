// Entry point of Vantile. For now it only prepares the game state.
#include "engine/gamestate.h"

int main() {
    currentGame = &theGameState();
    return 0;
}
