#include "Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

namespace {

// from_chars leaves the value alone when it is out of range. Its power of ten
// tells overflow from underflow; the sign of the exponent alone does not, as
// in 0.000...1 or 1000...0e-5.
double OutOfRange(std::string_view number)
{
    constexpr int64_t cap = 1'000'000'000;
    int64_t wholeDigits = 0; // of the integer part, leading zeros left out
    int64_t zerosAfterPoint = 0; // before the first significant digit
    bool significant = false;
    bool fraction = false;
    size_t i = 0;
    for (; i < number.size(); ++i) {
        char c = number[i];
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (!fraction) {
            significant = significant || c != '0';
            wholeDigits += significant ? 1 : 0;
        } else if (!significant) {
            significant = c != '0';
            zerosAfterPoint += significant ? 0 : 1;
        }
    }
    if (!significant)
        return 0.0;
    int64_t power = wholeDigits > 0 ? wholeDigits - 1 : -(zerosAfterPoint + 1);
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        int64_t exponent = 0;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min(cap, exponent * 10 + (number[i] - '0'));
        power += negative ? -exponent : exponent;
    }
    return power >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}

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
    // The sign is read here, as from_chars takes no '+'. Text that does not go
    // on with a digit or a point (a second sign, inf, nan) is no number.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.'))
        return 0.0;
    double value = 0.0;
    auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = OutOfRange(std::string_view(begin, static_cast<size_t>(ptr - begin)));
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
