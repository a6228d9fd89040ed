// Storage for the window's shared state: its size and mode, the cursor, and
// the GL programs and buffers every drawing file uses.
#include "render/window_state.h"

float windowWidth = 1280.0f;
float windowHeight = 720.0f;
float cursorX = 0.0f;
float cursorY = 0.0f;
int recreateWindow = 1;
int fullscreen = 0;

uint32_t fontProgram = 0;
uint32_t gridProgram = 0;
uint32_t borderProgram = 0;
uint32_t textVao = 0;
uint32_t textVbo = 0;
