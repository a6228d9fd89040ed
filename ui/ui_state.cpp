// Storage for the interface record and its clock.
#include "ui/ui_state.h"

#include "engine/hooks.h"

UiState ui;
double (*uiClock)() = nullptr;

double uiNow() { return uiClock ? uiClock() : engineClock(); }
