// What a running search and the interface share: whether a search is
// running, the player's request to stop it, and the pacing of its progress
// frames. One record, in the engine workspace the searches are handed.
#pragma once

constexpr double kDefaultFrameInterval = 0.03;

struct SearchControl {
    int searchBusy = 0;      // a search runs: the callbacks start no other
    int stopRequested = 0;   // Escape, "stop" or closing the window, read at the next pass
    double frameInterval = kDefaultFrameInterval;  // seconds between progress frames
    double lastFrameTime = 0.0;  // engine clock at the last progress frame
};
