#include "Control.h"

#include "Runtime.h"
#include "Window.h"

namespace fw {

FW_DEFINE_CLASS(Control, "Control", fw::Object, nullptr, (void)self);

void Control::AddEventHandler(std::string const& event, Delegate handler)
{
    m_handlers[event] = std::move(handler);
}

bool Control::RaiseEvent(std::string const& event, String const& text)
{
    auto found = m_handlers.find(event);
    if (found == m_handlers.end() || !found->second)
        return false;
    // A copy, and a reference held: the handler may rebind the event or let
    // the control go while it runs.
    auto handler = found->second;
    Ref<Object> self(this);
    return handler(self, text);
}

bool Control::DispatchEvent(std::string const& event, String const& text)
{
    bool result = false;
    Dispatch([&] { result = RaiseEvent(event, text); });
    return result;
}

Window* Control::OwningWindow() const
{
    return m_window.unsafe_get();
}

void Control::SetOwningWindow(Window* window)
{
    m_window = WeakPtr<Window>(window);
}

}
