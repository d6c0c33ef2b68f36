#include "FakeInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace xcb_testing {

namespace {

Display* DisplayOf(void* display)
{
    return static_cast<Display*>(display);
}

}

FakeInput::FakeInput()
    : m_display(XOpenDisplay(nullptr))
{
}

FakeInput::~FakeInput()
{
    if (m_display)
        XCloseDisplay(DisplayOf(m_display));
}

void FakeInput::Click(int x, int y)
{
    auto* display = DisplayOf(m_display);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void FakeInput::Key(std::string const& keyName, bool control)
{
    auto* display = DisplayOf(m_display);
    auto const code = XKeysymToKeycode(display, XStringToKeysym(keyName.c_str()));
    auto const controlCode = XKeysymToKeycode(display, XK_Control_L);
    if (control)
        XTestFakeKeyEvent(display, controlCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display, controlCode, False, CurrentTime);
    XFlush(display);
}

}
