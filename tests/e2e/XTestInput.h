#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>

// Keys and clicks pressed through the X server's test extension: the server
// delivers them as it does a user's, to the window under the pointer or with
// the focus. Each is sent at once, as fast as the server takes it.
class XTestInput {
public:
    explicit XTestInput(Display* display)
        : m_display(display)
    {
    }

    bool Available() const
    {
        int event = 0, error = 0, major = 0, minor = 0;
        return XTestQueryExtension(m_display, &event, &error, &major, &minor);
    }

    // The key of a letter, a digit, '.', or '\n' for Return.
    static KeySym KeySymOf(char c)
    {
        if (c == '\n')
            return XK_Return;
        if (c == '.')
            return XK_period;
        return KeySym(c);
    }

    void Tap(KeySym key, bool control = false)
    {
        KeyCode const code = XKeysymToKeycode(m_display, key);
        KeyCode const ctrl = XKeysymToKeycode(m_display, XK_Control_L);
        if (control)
            XTestFakeKeyEvent(m_display, ctrl, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(m_display, ctrl, False, CurrentTime);
        XFlush(m_display);
    }

    void Type(char const* text)
    {
        for (; *text; ++text)
            Tap(KeySymOf(*text));
    }

    // A click of the first button at a point of the window.
    void Click(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

// The display the environment names, when its server has the test extension;
// otherwise none, and the tool says why on standard error.
inline Display* OpenXTestDisplay(char const* tool)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no X display (run it under xvfb-run)\n", tool);
        return nullptr;
    }
    if (!XTestInput(display).Available()) {
        std::fprintf(stderr, "%s: the X server has no XTest extension\n", tool);
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}
