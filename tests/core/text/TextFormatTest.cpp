/*
 * Pins down the text that TextFormat produces for numbers and composite formats. A number is first
 * cut to the significant digits its type can hold, seven for float and fifteen for double, and
 * then rounded by the pattern or written in its default form. Format finds placeholders by index
 * and applies this to their arguments. Malformed placeholders are copied to the output, so a bad
 * text still yields a readable string.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/text/TextFormat.h"
#include "engine/base/Log.h"

namespace {

// The value is a double, so these cases take the fifteen-digit path even where the literal is
// short. Float arguments are tested separately.
struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

class DoublePattern : public testing::TestWithParam<PatternCase> {};

TEST_P(DoublePattern, RoundsHalvesAwayFromZeroAfterFifteenDigits) {
    const auto& c = GetParam();
    // The value and pattern are added to the failure message because the generated test name gives
    // just the position of the case.
    EXPECT_EQ(TextFormat::Number(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// Zeros in a pattern set the least number of digits, not a limit: 5 with "00" gives 05, while 123
// stays 123. A # drops a digit that is not needed, so 0.4 rounds to 0 and leaves an empty text,
// and 1.50 with "0.##" ends as 1.5. A carry may lengthen the number, as when 99.996 becomes
// 100.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoublePattern,
    testing::Values(PatternCase{2.5, "0", "3"}, PatternCase{3.5, "0", "4"}, PatternCase{-2.5, "0", "-3"},
                    PatternCase{9999.6, "0", "10000"}, PatternCase{10000 - 0.4, "0", "10000"},
                    PatternCase{-0.4, "0", "0"},  // no negative zero
                    PatternCase{0.125, "0.00", "0.13"},
                    // 1.005 is stored just below 1.005; its 15 significant digits end in 5, which rounds up.
                    PatternCase{1.005, "0.00", "1.01"}, PatternCase{1.2345, "0.00", "1.23"},
                    PatternCase{1.23456789, "0.00", "1.23"}, PatternCase{1, "0.00", "1.00"},
                    PatternCase{0.05, "0.0", "0.1"}, PatternCase{1.5, "0.000", "1.500"},
                    PatternCase{9.9996, "0.000", "10.000"}, PatternCase{99.996, "0.00", "100.00"},
                    PatternCase{123.456, "0.0", "123.5"}, PatternCase{5, "00", "05"},
                    PatternCase{123, "00", "123"}, PatternCase{-5, "00", "-05"},
                    PatternCase{1e20, "0", "100000000000000000000"}, PatternCase{0.4, "#", ""},
                    PatternCase{0.5, "#", "1"}, PatternCase{1.50, "0.##", "1.5"},
                    PatternCase{std::numeric_limits<double>::infinity(), "0", "Infinity"},
                    PatternCase{-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
                    PatternCase{std::numeric_limits<double>::quiet_NaN(), "0", "NaN"}));

TEST(TextFormat, FloatsTakeSevenDigitsBeforeRounding) {
    const float percent = 0.15f * 100;  // 15.0000006 in single precision
    EXPECT_EQ(TextFormat::Number(percent, "0.00"), "15.00");
    EXPECT_EQ(TextFormat::Default(percent), "15");
    EXPECT_EQ(TextFormat::Format("攻击: {0}%", percent), "攻击: 15%");
    // The float sum is about 0.30000001, and seven significant digits reduce it to 0.3. Widening
    // it to double first would let the stray digits show.
    EXPECT_EQ(TextFormat::Format("{0}", 0.1f + 0.2f), "0.3");
    EXPECT_EQ(TextFormat::Format("{0:0}", 2.5f), "3");
}

TEST(TextFormat, DoublesDefaultToFifteenDigits) {
    EXPECT_EQ(TextFormat::Format("{0}", 0.15 * 100), "15");
    EXPECT_EQ(TextFormat::Format("{0}", 12.5), "12.5");
    EXPECT_EQ(TextFormat::Format("{0}", 100.0), "100");
    // 1e15 needs sixteen digits when written out, one more than the fifteen available, so the
    // default form switches to an exponent. The "0" pattern in the cases above writes even 1e20 in
    // full.
    EXPECT_EQ(TextFormat::Format("{0}", 1e15), "1E+15");
}

TEST(TextFormat, CompositeFormatsFillPlaceholdersByIndex) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // A std::string variable is used so that this argument type is covered next to the string
    // literals.
    const std::string money = "12.5";
    // Placeholders pick arguments by index, so {1}/{0} with 3 and 7 gives 7/3 and {0}{0} repeats
    // one argument. Doubled braces come out as single ones and are not filled, and an integer
    // accepts a pattern with decimals.
    const Case cases[] = {
        {TextFormat::Format("{0:00}:{1:00}", 4, 5), "04:05"},
        {TextFormat::Format("{0:00}:{1:00}:{2:00}", 100, 0, 0), "100:00:00"},
        {TextFormat::Format("{1}/{0}", 3, 7), "7/3"},
        {TextFormat::Format("{0}{0}", "a"), "aa"},
        {TextFormat::Format("第{0}关", 12), "第12关"},
        {TextFormat::Format("{0}元宝", money), "12.5元宝"},
        {TextFormat::Format("iswin  {0}", true), "iswin  True"},
        {TextFormat::Format("{0}", 123456789012LL), "123456789012"},
        {TextFormat::Format("{0:0.00}", 3), "3.00"},
        {TextFormat::Format("{0:0.00}", "text"), "text"},  // a pattern means nothing to a text
        {TextFormat::Format("{{0}} is {0}", 1), "{0} is 1"},
        {TextFormat::Format("{0}%   <color={1}>+{2}</color>", 110, "#ff0000", 5),
         "110%   <color=#ff0000>+5</color>"},
        {TextFormat::Format("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormat, BadFormatTextsAreWrittenAsTheyStandAndLoggedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(TextFormat::Format("{0} and {1}", 5), "5 and {1}");
    // The second call has the same fault with another argument, yet the count below stays at 1.
    // This keeps a text formatted repeatedly from flooding the log.
    EXPECT_EQ(TextFormat::Format("{0} and {1}", 6), "6 and {1}");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // A name, a negative index and an unclosed brace are each left as written, even though an
    // argument is available.
    EXPECT_EQ(TextFormat::Format("{x} {-1} {0", 1), "{x} {-1} {0");
    EXPECT_EQ(TextFormat::Format("a } b", 1), "a } b");
    EXPECT_EQ(TextFormat::Format("{0:%}", 1.5), "1.5");  // unknown pattern: default form
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Unknown number pattern"));
}

}  // namespace
