#pragma once

#include "Object.h"

#include <cstdint>

namespace fw {

class Window;

// A non-visual object that belongs to a window as its controls do. The window
// links each such child to itself when it adds it under its name.
class PaneChild {
public:
    virtual ~PaneChild() = default;

    virtual void _SetWindow(Window*) = 0;
    virtual Ref<fw::Window> Window() = 0;
    virtual int32_t _Index() = 0;
    virtual void _SetIndex(int32_t) = 0;
};

}
