// Presses the keys of a burst through the X server's test extension, into
// the window with the focus, as fast as the server takes them, and writes the
// datagram each should send, one line of hex bytes each (Return as LF).

#include "Burst.h"
#include "XTestInput.h"

#include <cstdio>

int main()
{
    Display* display = OpenXTestDisplay("xtest_burst");
    if (!display)
        return 1;
    XTestInput input(display);
    for (int i = 0; i < burst::kKeys; ++i) {
        char const key = burst::KeyAt(i);
        input.Tap(XTestInput::KeySymOf(key));
        std::printf("%02X\n", unsigned(key == '\n' ? 0x0A : key));
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
