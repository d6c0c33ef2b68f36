#pragma once

#include "MenuBar.h"

namespace fw {

// The application object. It handles no events of its own here: with no
// handler, each event does what the framework does by default.
class Application : public Object {
    FW_OBJECT(Application)

public:
    Application() = default;

    Ref<fw::MenuBar> const& MenuBar() const { return m_menuBar; }
    void SetMenuBar(Ref<fw::MenuBar> bar) { m_menuBar = std::move(bar); }

private:
    Ref<fw::MenuBar> m_menuBar;
};

}
