/*
 * Resets the whole ui record to a default-built UiState.
 */
#include "tests/support/fresh_interface.h"

void freshInterface() { ui = UiState{}; }
