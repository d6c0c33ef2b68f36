#pragma once

#include "ClassRecord.h"
#include "Exceptions.h"
#include "Strings.h"

#include <functional>
#include <string>

namespace fw {

class Control;

// A window handler bound to its window. It does not keep the window alive:
// called after the window is gone it raises NilObjectException and runs no
// handler.
class Delegate {
public:
    Delegate() = default;
    Delegate(std::string parameters, std::function<bool(Ref<Object> const&, String const&)> call)
        : m_parameters(std::move(parameters))
        , m_call(std::move(call))
    {
    }

    // The handler's parameter list, as "( TextField )" or "( TextArea, String ) as Boolean".
    std::string const& Parameters() const { return m_parameters; }
    explicit operator bool() const { return bool(m_call); }

    bool operator()(Ref<Object> const& control, String const& text = { }) const { return m_call(control, text); }

private:
    std::string m_parameters;
    std::function<bool(Ref<Object> const&, String const&)> m_call;
};

template<typename W, typename C>
Delegate RuntimeCreateDelegate(W& window, void (W::*handler)(Ref<C> const&))
{
    WeakPtr<W> weak(&window);
    return Delegate("( " + C::StaticRecord().Name() + " )", [weak, handler](Ref<Object> const& control, String const&) {
        auto target = weak.lock();
        NotNil(target, "the handler's window");
        ((*target).*handler)(Cast<C>(control));
        return false;
    });
}

template<typename W, typename C>
Delegate RuntimeCreateDelegate(W& window, bool (W::*handler)(Ref<C> const&, String const&))
{
    WeakPtr<W> weak(&window);
    return Delegate("( " + C::StaticRecord().Name() + ", String ) as Boolean", [weak, handler](Ref<Object> const& control, String const& text) {
        auto target = weak.lock();
        NotNil(target, "the handler's window");
        return ((*target).*handler)(Cast<C>(control), text);
    });
}

// Registers the delegate on the control for one of its events. An event the
// control's class does not have, or a handler whose parameters do not fit it,
// raises InvalidArgumentException.
void RuntimeAddEventHandler(Control& control, std::string const& event, Delegate);

}
