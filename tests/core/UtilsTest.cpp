/*
 * Pins down the number, time, throw and buff-mask helpers of Utils with worked values, mostly as
 * tables of input and expected result. Text results are compared character by character, so a
 * change in rounding, decimals or unit choice shows up at once. The tests pass their own unit
 * names except where the configured ones are the subject, and the throw test sets gravity itself
 * because the result depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Utils.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

// The position of each enumerator is its bit number in a buff mask: du is 5 and pofang is 6.
// Inserting or reordering entries moves the bits that the mask test expects.
enum class CBuffType { Invaild, qianghua, baoji, lianji, xixue, du, pofang };

namespace {

// Each name stands for one more division by 10000, so index 0 means 1e4, index 1 means 1e8 and
// index 2 means 1e12.
const std::vector<std::string> kUnits = {"万", "亿", "兆"};

TEST(Utils, Frame2SecondDividesByThirtyThenBySpeed) {
    EXPECT_EQ(Utils::Frame2Second(0, 1), 0.0f);
    EXPECT_EQ(Utils::Frame2Second(30, 1), 1.0f);
    EXPECT_EQ(Utils::Frame2Second(30, 2), 0.5f);
    EXPECT_EQ(Utils::Frame2Second(15, 1), 0.5f);
    // Compared exactly, so the expected value divides in the same order; dividing once by 45 could
    // differ in the last bit.
    EXPECT_EQ(Utils::Frame2Second(15, 1.5f), 15.0f / 30.0f / 1.5f);
}

struct NumberCase {
    double number;
    const char* format;
    const char* expected;
};

TEST(Utils, GetNumberStringWritesStepsOfTenThousandWithUnitNames) {
    const NumberCase cases[] = {
        {10000 - 0.4, "0.00", "10000"},  // below 10000: whole, no unit
        {10000, "0.00", "1万"},          // fraction below 0.01 drops the decimals
        {12345, "0.00", "1.23万"},
        {1.005e8, "0.00", "1亿"},  // the fraction 0.005 is below 0.01
        {123456789, "0.00", "1.23亿"},
        {15000, "0.0", "1.5万"},
        {99999999, "0", "10000万"},  // rounding may reach the next step; the unit stays
        {5.5, "0.00", "6"},
        {-20000, "0.00", "-20000"},
        {1.5e12, "0.00", "1.50兆"},
        // Past the last unit name the last one is used.
        {1e20, "0.00", "100000000兆"},
        {std::numeric_limits<double>::infinity(), "0.00", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
    };
    // 123456789 is divided twice, giving 1.2345 with the second name. 99999999 is divided once to
    // 9999.9999, which is below 10000, so the unit is already settled when the format rounds it
    // up.
    for (const auto& c : cases)
        EXPECT_EQ(Utils::GetNumberString(c.number, c.format, kUnits), c.expected) << c.number;
}

TEST(Utils, GetNumberStringWithAnEmptyUnitNameAlwaysUsesTheFormat) {
    const std::vector<std::string> units = {"", "亿"};
    EXPECT_EQ(Utils::GetNumberString(12345, "0.00", units), "1.23");
    // With kUnits the same 10000 loses its decimals.
    EXPECT_EQ(Utils::GetNumberString(10000, "0.00", units), "1.00");
    // No unit names at all: the whole number.
    EXPECT_EQ(Utils::GetNumberString(123456, "0.00", {}), "123456");
}

TEST(Utils, GetNumberStringReadsTheConfiguredUnitNames) {
    // The two-argument form reads this list. The step stays ten thousand whatever the name says:
    // 25000 / 10000 gives 2.50.
    Utils::SetMoneyUnit({"K"});
    EXPECT_EQ(Utils::GetNumberString(25000, "0.00"), "2.50K");
}

TEST(Utils, FormatNumberCountsUnitsAndStopsAtTheLastName) {
    struct Case {
        double number;
        double expected;
        int unit;
    };
    // The unit counts the divisions made: 1.5e9 takes two and leaves 15. 1e16 stops after three,
    // one per name, and so stays at 10000.
    const Case cases[] = {{9999, 9999, 0}, {10000, 1, 1}, {1.5e9, 15, 2}, {1e16, 10000, 3}};
    for (const auto& c : cases) {
        int unit = 0;
        EXPECT_EQ(Utils::FormatNumber(c.number, unit, kUnits), c.expected) << c.number;
        EXPECT_EQ(unit, c.unit) << c.number;
    }
    int unit = 0;
    EXPECT_TRUE(std::isinf(Utils::FormatNumber(std::numeric_limits<double>::infinity(), unit, kUnits)));
    // Infinity would never shrink below 10000, so it comes back undivided.
    EXPECT_EQ(unit, 0);
}

// The decimals are chosen before rounding: 9.9996 is below 10 and gets three, hence "10.000" and
// not "10.00". Whole numbers get none, and 1234.5 rounds up to 1235 where rounding to even would
// give 1234.
TEST(Utils, RoundNumberStringKeepsFewerDecimalsForLargerNumbers) {
    const std::pair<double, const char*> cases[] = {
        {1, "1"},           {1.0001, "1.000"},  {9.9996, "10.000"}, {99.996, "100.00"}, {123.456, "123.5"},
        {1.23456, "1.235"}, {12.3456, "12.35"}, {0.4, "0"},         {1234.5, "1235"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(Utils::RoundNumberString(number), expected) << number;
}

TEST(Utils, GetTimeStringRoundsHalvesToEven) {
    // Hours appear from 3600 s on and never roll over into days. Infinity ends at 2147483647 s,
    // the largest 32-bit signed integer, which is 596523:14:07.
    const std::pair<float, const char*> cases[] = {
        {59.4f, "00:59"},
        {59.5f, "01:00"},
        {2.5f, "00:02"},
        {3.5f, "00:04"},
        {245, "04:05"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {86400 + 3600 + 60 + 1, "25:01:01"},
        {360000, "100:00:00"},
        {0, "00:00"},
        {-5, "00:00"},  // a countdown already over
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "596523:14:07"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Utils::GetTimeString(seconds), expected) << seconds;
}

TEST(Utils, GetFloatSpeedThrowsAlongTheFacingUnderGravity) {
    engine::World world;
    engine::Physics::setGravity({0, -10, 0});
    // Height 5 and distance 4 under gravity 10 give vy = sqrt(50), about 7.07, a flight of about
    // 1.41 s and a speed of about 2.83 along z. Only the sign of the facing's z counts here; its x
    // of 0.3 is ignored.
    const engine::Vec3 left = Utils::GetFloatSpeed(5, 4, {0.3f, 0, -1});
    EXPECT_EQ(left.x, 0);                       // sideways never
    EXPECT_FLOAT_EQ(left.y, std::sqrt(50.0f));  // vy = sqrt(g h)
    const float t = 2 * std::sqrt(50.0f) / 10;  // up and down again
    EXPECT_FLOAT_EQ(left.z, -4 / t);
    EXPECT_GT(Utils::GetFloatSpeed(5, 4, {0, 0, 1}).z, 0);
    // No flight: no speed rather than an infinite one.
    for (const auto& v : {Utils::GetFloatSpeed(0, 4, {0, 0, 1}), Utils::GetFloatSpeed(-1, 4, {0, 0, 1})}) {
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.z, 0);
    }
    // Without gravity nothing comes down again, so there is no flight time to divide the distance
    // by.
    engine::Physics::setGravity({0, 0, 0});
    EXPECT_EQ(Utils::GetFloatSpeed(5, 4, {0, 0, 1}).z, 0);
}

TEST(Utils, ClampAndLerpOnDoubles) {
    EXPECT_EQ(Utils::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(Utils::Clamp(11, 0, 10), 10);
    EXPECT_EQ(Utils::Clamp(5, 0, 10), 5);
    EXPECT_EQ(Utils::Clamp01(1.5), 1);
    EXPECT_EQ(Utils::Lerp(10, 20, 0.5f), 15);
    // 10 + (20 - 10) * 2 runs past the end value.
    EXPECT_EQ(Utils::Lerp(10, 20, 2), 30);  // not clamped
}

TEST(Utils, BuffMasksHoldOneBitPerKind) {
    EXPECT_EQ(Utils::GetBuffTypeFilter({}), 0);
    EXPECT_FALSE(Utils::ContainBuffType(CBuffType::du, 0));
    const int mask = Utils::GetBuffTypeFilter({CBuffType::du, CBuffType::pofang});
    // Bits 5 and 6 make 32 + 64 = 96; baoji is bit 2, value 4, and is not in it.
    EXPECT_EQ(mask, (1 << 5) | (1 << 6));
    EXPECT_TRUE(Utils::ContainBuffType(CBuffType::du, mask));
    EXPECT_TRUE(Utils::ContainBuffType(CBuffType::pofang, mask));
    EXPECT_FALSE(Utils::ContainBuffType(CBuffType::baoji, mask));
}

}  // namespace
