#include "engine/workspace.h"

namespace {

// The one workspace of the game's jobs, in static storage: too large for a stack.
EngineWorkspace gameJobs;

}  // namespace

EngineWorkspace& gameWorkspace() { return gameJobs; }
