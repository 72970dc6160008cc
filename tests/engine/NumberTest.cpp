/*
 * Pins down how text becomes numbers and numbers become text, mostly through tables of input and
 * expected result. The parsers take the whole text or nothing: spaces, trailing characters and
 * overflow give nullopt. Shortest formatting must parse back to the same value, general formatting
 * rounds to 15 digits for doubles and 7 for floats, and fixed formatting gives a set number of
 * decimals. In the last two, exact halves go away from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Number.h"
#include "engine/base/Random.h"

namespace {

using namespace engine;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(NumberParse, Integers) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // An empty optional marks refused text. Digits are decimal only, so 007 is 7 and 0x10 is
    // refused, and at most one sign may lead.
    const Case cases[] = {
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {"0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"007", 7},
        {"", {}},
        {" 1", {}},
        {"1 ", {}},
        {"\t1", {}},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"1.0", {}},
        {"0x10", {}},
        {"+-1", {}},
        {"+", {}},
        {"-", {}},
        {"1e3", {}},
        {"12abc", {}},
        {"++1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << '"' << c.text << '"';

    // The 64-bit parser has the same edges: one past the largest value is refused, not wrapped to
    // a negative one.
    EXPECT_EQ(parseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parseInt64(" 5"), std::nullopt);
}

TEST(NumberParse, Doubles) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // The largest double written with 15 digits is rounded up beyond the range and so does not
    // read back, while the smallest one does.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"+2", 2.0},
        {"1E+15", 1e15},
        {"1e-5", 1e-5},
        {".5", 0.5},
        {"5.", 5.0},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"1.79769313486232E+308", {}},  // rounded above the largest double: overflow
        {"4.94065645841247E-324", 5e-324},
        {"", {}},
        {" 1.5", {}},
        {"1.5 ", {}},
        {"1,5", {}},
        {"1e400", {}},
        {"abc", {}},
        {"0x1p3", {}},
        {"1.5f", {}},
        {"--1", {}},
        {"+-1", {}},
        {"1e", {}},
        {".", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDouble(c.text), c.expected) << '"' << c.text << '"';

    // NaN is unequal to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(parseDouble("NaN").value()));
    // Too small to hold reads as zero, keeping the sign.
    EXPECT_EQ(parseDouble("1e-400"), 0.0);
    // -0.0 and 0.0 compare equal, so the sign has to be asked for separately.
    EXPECT_TRUE(std::signbit(parseDouble("-1e-400").value()));
}

TEST(NumberParse, FloatsRoundOnceFromTheText) {
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
    // Halfway between two floats when read as a double first would round twice.
    EXPECT_EQ(parseFloat("1.00000005960464477539062500001"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(parseFloat("3.4e38"), 3.4e38f);
    // A double could hold 4e38, but the largest float is about 3.4e38. Too small is treated
    // differently from too large: 1e-50 becomes zero.
    EXPECT_EQ(parseFloat("4e38"), std::nullopt);
    EXPECT_EQ(parseFloat("1e-50"), 0.0f);
    EXPECT_EQ(parseFloat("1.5 "), std::nullopt);
    EXPECT_EQ(parseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(NumberFormat, ShortestReadsBack) {
    EXPECT_EQ(formatDoubleShortest(0.1), "0.1");
    // This sum is not the double nearest to 0.3, and it takes 17 digits to tell the two apart.
    EXPECT_EQ(formatDoubleShortest(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(formatFloatShortest(0.1f), "0.1");
    EXPECT_EQ(formatDoubleShortest(-2.5), "-2.5");

    // A fixed seed makes the 500 values the same on each run, so a failure can be repeated.
    Random::setSeed(2024);
    for (int i = 0; i < 500; ++i) {
        // The random power of two spreads the values over a wide range of exponents, and dividing
        // by 3 gives them long fractions.
        const double d = std::ldexp(double(Random::value()) - 0.5, Random::range(-1000, 1000)) / 3;
        EXPECT_EQ(parseDouble(formatDoubleShortest(d)), d);
        const float f = Random::range(-1e6f, 1e6f) / 7;
        EXPECT_EQ(parseFloat(formatFloatShortest(f)), f);
    }
    for (double special : {inf, -inf, 0.0, 5e-324, std::numeric_limits<double>::max()})
        EXPECT_EQ(parseDouble(formatDoubleShortest(special)), special);
}

TEST(NumberFormat, DoubleGeneral) {
    struct Case {
        double value;
        const char* expected;
    };
    // Fifteen digits hide the error in 0.1 + 0.2. Exponent form starts at 1E+15 and below 0.0001,
    // and it is chosen after rounding: 999999999999999.9 becomes 1E+15. Negative zero loses its
    // sign.
    const Case cases[] = {
        {100, "100"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789.123456789, "123456789.123457"},
        {1e14, "100000000000000"},
        {123456789012345.6, "123456789012346"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {-1.5e20, "-1.5E+20"},
        {1e100, "1E+100"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-05"},
        {1.2345e-5, "1.2345E-05"},
        {5e-324, "4.94065645841247E-324"},
        // An exact half at the sixteenth digit goes away from zero.
        {1000000000000005.0, "1.00000000000001E+15"},
        {-1000000000000005.0, "-1.00000000000001E+15"},
        {1000000000000015.0, "1.00000000000002E+15"},
        {nan, "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDoubleGeneral(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, FloatGeneral) {
    volatile float hundred = 100;  // keeps the product a float step, as the game computes it
    struct Case {
        float value;
        const char* expected;
    };
    // Seven digits are kept: 1234567 still fits, 1e7 goes to exponent form, and 16777216 is
    // rounded to 1.677722E+07.
    const Case cases[] = {
        {0.15f * hundred, "15"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {1.0f / 3, "0.3333333"},
        {1234567.f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.f, "1.677722E+07"},
        {12345645.f, "1.234565E+07"},  // exact half at the eighth digit
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {-2.5f, "-2.5"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFloatGeneral(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, Fixed) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Rounding takes two steps, first to 15 digits and then to the decimals. 2.675 is stored
    // slightly below its text, but the first step restores 2.675 and the second gives 2.68. Digits
    // beyond the fifteenth become zeros, a result that rounds to zero has no minus sign, and a
    // count of -1 acts like 0 for the value 5.
    const Case cases[] = {
        {12.5, 2, "12.50"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.05, 0, "0"},
        {0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {123.456, 1, "123.5"},
        {0.96, 1, "1.0"},
        {-1234.5678, 2, "-1234.57"},
        {1.0 / 3, 4, "0.3333"},
        // Read at 15 digits these are exact halves, so they round up.
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {9.995, 2, "10.00"},
        {1e20, 1, "100000000000000000000.0"},
        {123456789012345678.0, 0, "123456789012346000"},
        {5, -1, "5"},
        {nan, 2, "NaN"},
        {-inf, 1, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDoubleFixed(c.value, c.decimals), c.expected) << c.expected;

    volatile float hundred = 100;
    EXPECT_EQ(formatFloatFixed(0.15f * hundred, 2), "15.00");
    // 1.005f is stored as about 1.004999995, which fifteen digits would keep and turn into 1.00.
    // Floats therefore have to be read at fewer digits first.
    EXPECT_EQ(formatFloatFixed(1.005f, 2), "1.01");
    EXPECT_EQ(formatFloatFixed(-0.25f, 1), "-0.3");
}

}  // namespace
