#pragma once

#include "ClassRecord.h"
#include "Delegate.h"

#include <map>
#include <string>
#include <vector>

namespace fw {

class Window;

// Anything a window holds under a name and whose events it binds: the visual
// controls and the non-visual objects such as sockets and timers.
class Control : public Object {
    FW_OBJECT(Control)

public:
    struct EventInfo {
        std::string name;
        std::string parameters; // as Delegate::Parameters()
    };

    // The events this class offers.
    virtual std::vector<EventInfo> Events() const = 0;

    void AddEventHandler(std::string const& event, Delegate);

    // Calls the handler bound to the event, if any, with this control; gives
    // its result, false when none is bound. Exceptions pass on to the caller.
    bool RaiseEvent(std::string const& event, String const& text = { });

    // As RaiseEvent, but through the run time's exception helper, for events
    // that come from the event loop.
    bool DispatchEvent(std::string const& event, String const& text = { });

    // The window this control was made for, or none.
    Window* OwningWindow() const;
    void SetOwningWindow(Window*);

protected:
    Control() = default;

private:
    WeakPtr<Window> m_window;
    std::map<std::string, Delegate> m_handlers;
};

}
