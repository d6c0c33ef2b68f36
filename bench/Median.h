#pragma once

#include <algorithm>
#include <vector>

// The middle of the figures of several runs: one disturbed run moves it least.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    auto const n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
