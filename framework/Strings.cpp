#include "Strings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

String ChrB(int32_t value)
{
    return String(1, static_cast<char>(static_cast<uint8_t>(value & 0xFF)));
}

String Str(int32_t value)
{
    return std::to_string(value);
}

double Val(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    char const* begin = text.data() + i;
    char const* end = text.data() + text.size();
    // from_chars takes no sign and, in general format, neither hex nor inf/nan
    // unless spelled out; those spellings are no number here.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.'))
        return 0.0;
    double value = 0.0;
    auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; tell overflow from underflow by the exponent.
        String digits(begin, ptr);
        auto e = digits.find_first_of("eE");
        bool tiny = e != String::npos && digits.find('-', e) != String::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

int32_t ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double Max(double a, double b)
{
    return a < b ? b : a;
}

double Min(double a, double b)
{
    return b < a ? b : a;
}

String const& EndOfLine()
{
    static String const eol = "\n";
    return eol;
}

}
