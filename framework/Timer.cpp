/*
 * Raises Action from a QTimer, once or repeatedly, as the mode and period say. Setting the mode or
 * calling Reset goes through Apply, which stops the timer or starts a full period anew. A single
 * shot turns its mode off as it fires, so a later Reset leaves it stopped until the mode is set
 * again.
 */
#include "Timer.h"

#include <QTimer>

#include <algorithm>

namespace fw {

FW_DEFINE_CLASS(Timer, "Timer", Control, Factory<Timer>(),
    self.AddOperation("Reset")
        .AddProperty("Mode", ValueType::Int32, &Timer::SetMode)
        .AddProperty("Period", ValueType::Int32, &Timer::SetPeriod));

namespace {

constexpr int32_t kModeOff = 0;
constexpr int32_t kModeSingle = 1;
constexpr int32_t kModeMultiple = 2;

}

// A QTimer must not be deleted while it is emitting its own timeout, so during a firing its
// deletion waits for the event loop.
struct Timer::Impl {
    ~Impl()
    {
        // Its own timeout may be what lets the timer go.
        if (firing) {
            timer->stop();
            QObject::disconnect(timer, nullptr, nullptr, nullptr);
            timer->deleteLater();
        } else {
            delete timer;
        }
    }

    QTimer* timer { new QTimer };
    bool firing { false };
};

Timer::Timer()
    : m_impl(std::make_unique<Impl>())
{
    m_impl->timer->callOnTimeout([this] {
        // Off before the handler runs, so a handler that sets mode 1 again re-arms it.
        if (m_mode == kModeSingle)
            m_mode = kModeOff;
        // The handler may destroy this Timer and m_impl with it; the flag is cleared only if the
        // object is still there.
        WeakPtr<Timer> alive(this);
        m_impl->firing = true;
        DispatchEvent("Action");
        if (alive.unsafe_get())
            m_impl->firing = false;
    });
    Apply();
}

Timer::~Timer() = default;

std::vector<Control::EventInfo> Timer::Events() const
{
    return { { "Action", "( Timer )" } };
}

void Timer::SetMode(int32_t mode)
{
    m_mode = mode;
    Apply();
}

// A stopped timer only stores the period for the next Apply. Periods below 1 run as 1 ms.
void Timer::SetPeriod(int32_t period)
{
    m_period = period;
    if (m_impl->timer->isActive())
        m_impl->timer->setInterval(std::max(period, 1));
}

bool Timer::IsRunning() const
{
    return m_impl->timer->isActive();
}

void Timer::Reset()
{
    Apply();
}

void Timer::Apply()
{
    auto* timer = m_impl->timer;
    // A mode other than single or multiple is off, as 0 is.
    if (m_mode != kModeSingle && m_mode != kModeMultiple) {
        timer->stop();
        return;
    }
    timer->setSingleShot(m_mode == kModeSingle);
    timer->start(std::max(m_period, 1));
}

}
