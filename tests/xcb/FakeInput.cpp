/*
 * Sends input over its own X connection, opened from DISPLAY, through a temporary XTestInput per
 * call.
 */
#include "FakeInput.h"

#include "e2e/XTestInput.h"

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
    // The pointer is null when no display could be opened, and XCloseDisplay needs a real one.
    if (m_display)
        XCloseDisplay(DisplayOf(m_display));
}

void FakeInput::Click(int x, int y)
{
    auto* display = DisplayOf(m_display);
    XTestInput(display).Click(DefaultRootWindow(display), x, y);
}

void FakeInput::Key(std::string const& keyName, bool control)
{
    XTestInput(DisplayOf(m_display)).Tap(XStringToKeysym(keyName.c_str()), control);
}

}
