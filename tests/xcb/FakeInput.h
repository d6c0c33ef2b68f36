#pragma once

// Keys and clicks through the X server, as a person's would arrive (XTest).
// Kept apart from Qt: Xlib's macros clash with Qt's names.

#include <string>

namespace xcb_testing {

class FakeInput {
public:
    FakeInput();
    ~FakeInput();
    FakeInput(FakeInput const&) = delete;
    FakeInput& operator=(FakeInput const&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // A left click at a point of the screen.
    void Click(int x, int y);
    // Presses and releases the key of a key name ("a", "Return", "v"), with
    // Control held when asked.
    void Key(std::string const& keyName, bool control = false);

private:
    void* m_display { nullptr };
};

}
