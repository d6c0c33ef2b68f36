/*
 * Checks a handler against the control's own event list before binding it, so a mismatch shows up
 * at binding, not when the event fires.
 */
#include "Delegate.h"

#include "Control.h"

#include <algorithm>

namespace fw {

void RuntimeAddEventHandler(Control& control, std::string const& event, Delegate handler)
{
    auto const events = control.Events();
    auto found = std::find_if(events.begin(), events.end(), [&](auto const& info) { return info.name == event; });
    if (found == events.end())
        throw InvalidArgumentException(control.Record().Name() + " has no event " + event);
    // Compared as text: a handler taking a parent class is refused too.
    if (found->parameters != handler.Parameters())
        throw InvalidArgumentException("the handler " + handler.Parameters() + " does not fit " + control.Record().Name()
            + "." + event + found->parameters);
    control.AddEventHandler(event, std::move(handler));
}

}
