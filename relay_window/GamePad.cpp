// Game-pad messages: nothing in the program calls these or starts the timers,
// so the running program sends none; the datagrams are there for callers that
// do.

#include "PadDatagram.h"
#include "Window1.h"

namespace pelmora {

void Window1::DownCross(int32_t index)
{
    auto payload = PadDatagram::CrossStep(index, mX, mY);
    fw::NotNil(udps(), "udps")->Write(mAddress, payload);
}

void Window1::DownOval(int32_t index, int32_t value)
{
    auto payload = PadDatagram::Button(index, value);
    fw::NotNil(udps(), "udps")->Write(mAddress, payload);
}

void Window1::CrossTimer_Action(fw::Ref<fw::Timer> const&)
{
    auto payload = PadDatagram::CrossStep(mCrossIndex, mX, mY);
    fw::NotNil(udps(), "udps")->Write(mAddress, payload);
}

void Window1::OvalTimer_Action(fw::Ref<fw::Timer> const&)
{
    auto payload = PadDatagram::Button(mOvalIndex, mOvalBtn);
    fw::NotNil(udps(), "udps")->Write(mAddress, payload);
}

void Window1::RepEF_Open(fw::Ref<fw::TextField> const& field)
{
    mRepeat = fw::ToInt32(fw::Val(fw::NotNil(field, "RepEF")->Text()));
}

// No range check: 0 or a negative period goes to both timers as it is, and
// setting a period switches no timer on.
void Window1::RepEF_TextChange(fw::Ref<fw::TextField> const& field)
{
    mRepeat = fw::ToInt32(fw::Val(fw::NotNil(field, "RepEF")->Text()));
    fw::NotNil(CrossTimer(), "CrossTimer")->SetPeriod(mRepeat);
    fw::NotNil(OvalTimer(), "OvalTimer")->SetPeriod(mRepeat);
}

}
