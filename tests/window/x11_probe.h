// Looking at game windows from outside, through the X server: what a window
// manager or the player's desktop would see.
#pragma once

#include <string>

struct GLFWwindow;
struct _XDisplay;  // Xlib's Display

// The process id a top-level window carries (_NET_WM_PID), or -1.
long pidOfWindow(_XDisplay* display, unsigned long xWindow);
// The first viewable top-level window of process `pid`, or 0.
unsigned long findViewableWindowOf(_XDisplay* display, long pid);

// Width and height of the X server's default screen, asked through the
// window library's own connection.
void screenSize(int& width, int& height);

// The title the X server holds for a window of this process.
std::string windowTitle(GLFWwindow* window);

// Waits up to `seconds` for a viewable top-level window of process `pid`
// and returns its X id, or 0.
unsigned long waitForWindowOfProcess(int pid, double seconds);

// The title the X server holds for the window with this X id.
std::string titleOfWindow(unsigned long xWindow);

// Sends the window manager's close request (WM_DELETE_WINDOW), as the
// close button of a title bar does. Returns false when it could not be sent.
bool sendCloseRequest(unsigned long xWindow);
