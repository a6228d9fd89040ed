// What every control does: the dispatcher run after a left press on a grid,
// the handler of the few controls that still work while a search runs, and
// the loop that repeats a held button.
#pragma once

struct GLFWwindow;

void dispatchAction(GLFWwindow* window, int button, int action, int mods);
void busyAction(GLFWwindow* window, int button, int action, int mods);
// Performs `step` at once, again after 0.5 s, then every `interval` seconds
// while `button` stays pressed, drawing a frame between checks.
void repeatWhileHeld(GLFWwindow* window, int button, void (*step)(), double interval);
