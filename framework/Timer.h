#pragma once

#include "Control.h"

#include <memory>

namespace fw {

// A timer on the main thread. Mode 0 is off: it never raises Action, whatever
// its period. Mode 1 raises Action once, mode 2 every period. The period is in
// milliseconds; one below 1 counts as 1.
class Timer : public Control {
    FW_OBJECT(Timer)

public:
    Timer();
    ~Timer() override;

    std::vector<EventInfo> Events() const override;

    int32_t Mode() const { return m_mode; }
    void SetMode(int32_t);
    int32_t Period() const { return m_period; }
    void SetPeriod(int32_t);
    bool IsRunning() const;

    // Restarts the count of the current period.
    void Reset();

private:
    void Apply();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int32_t m_mode { 2 };
    int32_t m_period { 1000 };
};

}
