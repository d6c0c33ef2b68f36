/*
 * Both waits alternate one pass of Qt's events with a 1 ms sleep on the calling thread, so the
 * callbacks run between passes.
 */
#include "EventLoop.h"

#include <QCoreApplication>

#include <thread>

namespace testing_support {

using Clock = std::chrono::steady_clock;

void PumpFor(std::chrono::milliseconds period, std::function<void()> const& each)
{
    auto deadline = Clock::now() + period;
    while (Clock::now() < deadline) {
        QCoreApplication::processEvents();
        if (each)
            each();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool PumpUntil(std::function<bool()> const& done, std::chrono::milliseconds limit)
{
    auto deadline = Clock::now() + limit;
    while (!done()) {
        // The condition is tested before the clock, so even a zero limit gets one check.
        if (Clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}
