#pragma once

#include "WindowChild.h"

#include <framework/Timer.h>
#include <framework/UDPSocket.h>

namespace pelmora {

// The relay window's socket and its two timers, as children of the window.

class _wrapper_udps : public WindowChild<fw::UDPSocket> {
    FW_OBJECT(_wrapper_udps)

public:
    void Constructor() override { fw::UDPSocket::Constructor(); }
};

class _wrapper_CrossTimer : public WindowChild<fw::Timer> {
    FW_OBJECT(_wrapper_CrossTimer)

public:
    virtual void Constructor() { }
};

class _wrapper_OvalTimer : public WindowChild<fw::Timer> {
    FW_OBJECT(_wrapper_OvalTimer)

public:
    virtual void Constructor() { }
};

}
