#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Runs the Qt event loop for the period, calling each (if given) between passes.
void PumpFor(std::chrono::milliseconds period, std::function<void()> const& each = { });

// Runs the Qt event loop until done() holds or the limit passes; tells which.
bool PumpUntil(std::function<bool()> const& done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

}
