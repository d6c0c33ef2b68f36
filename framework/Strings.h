#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Byte strings: literals are UTF-8, and every byte of a datagram is exact.
using String = std::string;

// The one-byte string of a value; values outside 0 to 255 keep their low byte.
String ChrB(int32_t value);

// Plain decimal, as written with no format.
String Str(int32_t value);

// The number at the start of the text: leading blanks, a sign, digits, a
// fraction and an exponent. Text with no number gives 0; a number too large
// for a Double gives an infinity of its sign.
double Val(std::string_view text);

// Never undefined: a fraction goes toward zero, values out of range saturate,
// NaN gives 0.
int32_t ToInt32(double value);

double Max(double a, double b);
double Min(double a, double b);

// The platform's line ending.
String const& EndOfLine();

}
