/*
 * Runs fw::Timer on a live Qt event loop and counts how often its "Action" event is raised. Each
 * test sets a period in milliseconds and a mode, then pumps the loop for a stretch of time or
 * until a condition holds. Mode 0 is off, mode 1 fires once and falls back to 0, and mode 2 goes
 * on firing.
 */
#include "support/EventLoop.h"

#include <framework/Timer.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <thread>

using namespace std::chrono_literals;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using fw::Ref;
using fw::String;
using fw::Timer;

namespace {

// The handler holds this object's address, so a CountedTimer must stay where it was built while
// its timer can still fire.
struct CountedTimer {
    CountedTimer()
    {
        timer->AddEventHandler("Action", fw::Delegate("( Timer )", [this](Ref<fw::Object> const&, String const&) {
            ++fired;
            return false;
        }));
    }
    Ref<Timer> timer { fw::New<Timer>() };
    int fired { 0 };
};

}

TEST(Timer, ModesOverAStretchOfEventLoop)
{
    // Stands for no upper bound: how many ticks fit into the stretch depends on how busy the
    // machine is. A 5 ms period allows about 24 in 120 ms, and asking for only 3 leaves ample
    // slack.
    constexpr int kMany = std::numeric_limits<int>::max();
    struct Case {
        char const* name;
        std::function<void(Timer&)> setup;
        int fewest;
        int most;
        int32_t modeAfter;
        bool runningAfter;
    };
    // The order of the calls is part of each case: a period set while the mode is 0 must not start
    // the timer.
    Case const cases[] = {
        { "off with period 1", [](Timer& t) { t.SetMode(0); t.SetPeriod(1); }, 0, 0, 0, false },
        { "off, then a period set", [](Timer& t) { t.SetPeriod(5); t.SetMode(0); t.SetPeriod(2); }, 0, 0, 0, false },
        { "single", [](Timer& t) { t.SetPeriod(5); t.SetMode(1); }, 1, 1, 0, false },
        { "multiple", [](Timer& t) { t.SetPeriod(5); t.SetMode(2); }, 3, kMany, 2, true },
        { "multiple, negative period counts as 1", [](Timer& t) { t.SetPeriod(-5); t.SetMode(2); }, 3, kMany, 2, true },
    };
    for (auto const& c : cases) {
        CountedTimer counted;
        c.setup(*counted.timer);
        PumpFor(120ms);
        EXPECT_GE(counted.fired, c.fewest) << c.name;
        EXPECT_LE(counted.fired, c.most) << c.name;
        EXPECT_EQ(counted.timer->Mode(), c.modeAfter) << c.name;
        EXPECT_EQ(counted.timer->IsRunning(), c.runningAfter) << c.name;
    }
}

TEST(Timer, ResetRestartsTheCount)
{
    CountedTimer counted;
    // The 450 ms of pumping outlast this period, so the timer stays silent only if each Reset
    // begins the 300 ms anew.
    counted.timer->SetPeriod(300);
    counted.timer->SetMode(1);
    // Reset far more often than the period: a reset that does not restart lets it fire.
    PumpFor(450ms, [&] { counted.timer->Reset(); });
    EXPECT_EQ(counted.fired, 0);
    // Once the resets stop, the timer must still be armed and fire.
    EXPECT_TRUE(PumpUntil([&] { return counted.fired == 1; }));
}

TEST(Timer, ASingleTimerRearmedFromItsActionFiresAgain)
{
    auto timer = fw::New<Timer>();
    int fired = 0;
    timer->AddEventHandler("Action", fw::Delegate("( Timer )", [&](Ref<fw::Object> const&, String const&) {
        // Sets the mode while the timer's own event is being handled. The fall back to mode 0 must
        // not come after the handler and undo this. Only the first firing rearms, so exactly two
        // are expected.
        if (++fired == 1)
            timer->SetMode(1);
        return false;
    }));
    timer->SetPeriod(5);
    timer->SetMode(1);
    EXPECT_TRUE(PumpUntil([&] { return fired == 2; }));
    // Ten periods' time in which a wrong third firing would show.
    PumpFor(50ms);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(timer->Mode(), 0);
}
