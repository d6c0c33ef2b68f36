#include <framework/Strings.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// Toward zero: never farther from zero than the value, never of the other sign.
void CheckToInt32(double value)
{
    auto const whole = fw::ToInt32(value);
    if (std::isnan(value))
        Check(whole == 0);
    else if (value >= 0)
        Check(whole >= 0 && whole <= value);
    else
        Check(whole <= 0 && whole >= value);
    Check(fw::Val(fw::Str(whole)) == whole);
}

bool PlainDecimal(std::string_view text)
{
    return text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
}

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    double const value = fw::Val(text);
    Check(!std::isnan(value));
    CheckToInt32(value);

    // strtod in the C locale reads plain decimal text the same way, rounding
    // included; it differs only on spellings outside that alphabet (hex, inf).
    if (PlainDecimal(text)) {
        std::string const copy(text);
        Check(std::strtod(copy.c_str(), nullptr) == value);
    }
    if (!text.empty() && std::string_view("+- \t").find(text[0]) == std::string_view::npos)
        Check(fw::Val("-" + std::string(text)) == -value);

    // The bytes as a double: every NaN, infinity and subnormal comes up.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckToInt32(raw);
    }
    return 0;
}
