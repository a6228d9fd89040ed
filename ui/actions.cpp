// Placeholder until the actions land.
#include "ui/actions.h"

void dispatchAction(GLFWwindow*, int, int, int) {}
void busyAction(GLFWwindow*, int, int, int) {}
void repeatWhileHeld(GLFWwindow*, int, void (*)(), double) {}
