/*
 * Inspects windows through the X server rather than through their owner. It finds a process's
 * window by scanning the root's children for a viewable one whose _NET_WM_PID matches, reads
 * titles with XFetchName and reads the screen size over GLFW's connection. It can also send a
 * WM_DELETE_WINDOW client message. The calls that take a bare X id open their own display
 * connection and close it before returning, while pidOfWindow and findViewableWindowOf use the
 * caller's connection.
 */
#include "tests/window/x11_probe.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {

// Returns an empty string when the window has no name or the fetch fails; the text is copied
// before XFree releases Xlib's buffer.
std::string fetchTitle(Display* display, Window w) {
    std::string title;
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

long pidOfWindow(Display* display, Window w) {
    // With only_if_exists set, no atom is created: if no client ever interned _NET_WM_PID, no
    // window can carry it.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Asks for one CARDINAL item. Xlib hands back format-32 data as longs in client memory, hence
    // the unsigned long read.
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 32 && count == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

Window findViewableWindowOf(Display* display, long pid) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Only the root's direct children are scanned, and the first viewable match ends the loop.
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A child that is gone by the time its attributes are read is skipped.
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state == IsViewable && pidOfWindow(display, children[i]) == pid)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

void screenSize(int& width, int& height) {
    width = height = 0;
    Display* display = glfwGetX11Display();
    if (!display) return;
    width = DisplayWidth(display, DefaultScreen(display));
    height = DisplayHeight(display, DefaultScreen(display));
}

std::string windowTitle(GLFWwindow* window) {
    return fetchTitle(glfwGetX11Display(), glfwGetX11Window(window));
}

unsigned long waitForWindowOfProcess(int pid, double seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    // A zero or negative `seconds` puts the deadline in the past, so no scan runs and 0 is
    // returned.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Window found = 0;
    while (!found && std::chrono::steady_clock::now() < end) {
        found = findViewableWindowOf(display, pid);
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return found;
}

std::string titleOfWindow(unsigned long xWindow) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    std::string title = fetchTitle(display, xWindow);
    XCloseDisplay(display);
    return title;
}

bool sendCloseRequest(unsigned long xWindow) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window; a nonzero status
    // only means Xlib could send it.
    const Status sent = XSendEvent(display, xWindow, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}
