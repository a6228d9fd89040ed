#include "ui/frame.h"

void renderFrame() {}
