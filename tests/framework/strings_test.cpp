/*
 * Checks the conversions between text and numbers, and the choice of the larger or smaller of two,
 * with tables of inputs and exact results. Most of the rows sit at edges: text that is only partly
 * a number, values beyond the range of a double or an int32_t, and integers that do not fit in one
 * byte. The conversions also have to fit together, which a round trip from integer to text to
 * double and back to integer shows.
 */
#include <framework/Strings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

}

// Leading blanks and tabs are skipped, then the longest start that forms a number counts: "1e"
// gives 1 and "12abc" gives 12. Text with no number at its start gives 0, and "0x10" gives 0
// because reading stops at the x. The words nan and inf are not numbers here.
TEST(Strings, ValReadsTheNumberAtTheStartOfTheText)
{
    // Enough digits to leave a double's range, which ends near 1e308, without any exponent. A 1
    // with 400 zeros and "e-5" is still 1e395, so it must give infinity although its exponent is
    // negative.
    std::string const longZeros(400, '0');
    struct {
        std::string text;
        double value;
    } const cases[] = {
        { "10000", 10000 },
        { "  42", 42 },
        { "\t42", 42 },
        { "+7", 7 },
        { "-5", -5 },
        { "3.75", 3.75 },
        { ".5", 0.5 },
        { "-.5", -0.5 },
        { "1e3", 1000 },
        { "2.5E-1", 0.25 },
        { "1e", 1 },
        { "12abc", 12 },
        { "65535 ", 65535 },
        { "abc", 0 },
        { "", 0 },
        { " ", 0 },
        { ".", 0 },
        { "-", 0 },
        { "+-5", 0 },
        { "- 5", 0 },
        { "0x10", 0 },
        { "nan", 0 },
        { "inf", 0 },
        { "-inf", 0 },
        { "1e999", kInf },
        { "-1e999", -kInf },
        { "1e-999", 0 },
        { "1e-310", 1e-310 }, // subnormal, still a number
        // Out of range by the digits, not by the exponent's sign.
        { "0." + longZeros + "1", 0 },
        { "1" + longZeros, kInf },
        { "1" + longZeros + "e-5", kInf },
        { "0." + longZeros + "1e5", 0 },
        { "1e99999999999999999999", kInf },
        { "-2147483648", -2147483648.0 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(fw::Val(c.text), c.value) << "\"" << c.text.substr(0, 40) << "\"";

    // Only the bytes of the view count, not what follows them in memory.
    std::string const buffer = "12345";
    EXPECT_EQ(fw::Val(std::string_view(buffer.data(), 2)), 12);
    // Zero and negative zero compare equal, so the table above cannot tell them apart and the sign
    // is checked here.
    EXPECT_FALSE(std::signbit(fw::Val("1e-999")));
}

TEST(Strings, ToInt32CutsTowardZeroAndSaturates)
{
    // The fraction is dropped before the range is judged: -2147483647.9 becomes -2147483647, which
    // is still above the minimum. Values out of range stop at the nearest limit and NaN gives 0,
    // where a plain C++ cast would be undefined.
    struct {
        double value;
        int32_t expected;
    } const cases[] = {
        { 3.9, 3 },
        { -3.9, -3 },
        { 0.5, 0 },
        { -0.5, 0 },
        { 2147483646.9, 2147483646 },
        { 2147483647.0, kMax },
        { 2147483647.5, kMax },
        { 2147483648.0, kMax },
        // The lower edge: the least value but one is no saturation.
        { -2147483647.0, kMin + 1 },
        { -2147483647.9, kMin + 1 },
        { -2147483648.0, kMin },
        { -2147483648.5, kMin },
        { -2147483648.9, kMin },
        { -2147483649.0, kMin },
        { 1e20, kMax },
        { -1e20, kMin },
        { kInf, kMax },
        { -kInf, kMin },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { -std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (auto const& c : cases)
        EXPECT_EQ(fw::ToInt32(c.value), c.expected) << c.value;
}

TEST(Strings, ChrBGivesOneExactByte)
{
    for (int32_t value = 0; value <= 255; ++value) {
        auto const text = fw::ChrB(value);
        // Must hold before text[0] is read. It also shows that value 0 gives a string of one zero
        // byte and not an empty one.
        ASSERT_EQ(text.size(), 1u) << value;
        // The cast is needed where char is signed: byte 0xFF would otherwise compare as -1 with
        // 255.
        EXPECT_EQ(static_cast<uint8_t>(text[0]), value);
    }
    // Outside 0 to 255 the low eight bits count: 0x141 gives 0x41, 256 gives 0 and -1 gives 0xFF.
    struct {
        int32_t value;
        uint8_t byte;
    } const beyond[] = { { 256, 0x00 }, { 0x141, 0x41 }, { -1, 0xFF }, { kMax, 0xFF }, { kMin, 0x00 } };
    for (auto const& c : beyond)
        EXPECT_EQ(fw::ChrB(c.value), std::string(1, static_cast<char>(c.byte))) << c.value;
}

TEST(Strings, StrWritesPlainDecimalThatValReadsBack)
{
    struct {
        int32_t value;
        char const* text;
    } const cases[] = { { 0, "0" }, { -1, "-1" }, { 10000, "10000" }, { kMax, "2147483647" }, { kMin, "-2147483648" } };
    for (auto const& c : cases) {
        EXPECT_EQ(fw::Str(c.value), c.text);
        // The way through double loses nothing, since a double holds each int32_t value exactly.
        EXPECT_EQ(fw::ToInt32(fw::Val(fw::Str(c.value))), c.value);
    }
}

TEST(Strings, MaxAndMin)
{
    // The row with -3 and -4 would fail if magnitudes were compared instead of signed values.
    struct {
        double a, b, max, min;
    } const cases[] = { { 1, 2, 2, 1 }, { 2, 1, 2, 1 }, { -3, -4, -3, -4 }, { 5, 5, 5, 5 }, { -kInf, 0, 0, -kInf } };
    for (auto const& c : cases) {
        EXPECT_EQ(fw::Max(c.a, c.b), c.max) << c.a << ", " << c.b;
        EXPECT_EQ(fw::Min(c.a, c.b), c.min) << c.a << ", " << c.b;
    }
}
