/*
 * Checks reading JSON into reflected structs and enums and writing them out again. FIELDS names
 * the members that JsonReader and toJson work through, with those of the base first, and
 * NAMED_ENUM ties enum values to their names. A value that does not fit leaves its member as it
 * was, adds an error with its path and makes read() return false, while the other members are
 * still read.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace {

// The jump to 5 leaves 2, 3 and 4 as numbers without a name, which the enum checks need.
NAMED_ENUM(Quality, int, White, Green, Blue = 5)

struct Inner {
    int level = 1;
    std::vector<std::string> tags;
    FIELDS(engine::NoBase, level, tags)
};

struct Record {
    int count = 7;
    double money = 0;
    float rate = 0.5f;
    bool flag = false;
    std::string name = "default";
    Quality quality = Quality::White;
    std::vector<Inner> inners;
    std::array<int, 2> pair{3, 4};
    std::map<std::string, int> byName;
    FIELDS(engine::NoBase, count, money, rate, flag, name, quality, inners, pair, byName)
};

struct Derived : Record {
    int extra = 0;
    // Naming Record as the base brings its members into reading and writing along with extra.
    FIELDS(Record, extra)
};

}  // namespace

TEST(Json, ReflectedRecordRoundTripsSkippingUnknownAndKeepingMissingDefaults) {
    const auto j = engine::parseJson(R"({"money": 12.5, "unknown": [1,2], "quality": "Blue",
        "inners": [{"level": 3, "tags": ["a"]}, {}], "byName": {"x": 1}, "extra": 9})");
    ASSERT_TRUE(j);
    Derived d;
    engine::JsonReader reader("test");
    EXPECT_TRUE(reader.read(*j, d));
    EXPECT_EQ(d.count, 7);
    EXPECT_EQ(d.money, 12.5);
    EXPECT_EQ(d.name, "default");
    EXPECT_EQ(d.quality, Quality::Blue);
    ASSERT_EQ(d.inners.size(), 2u);
    EXPECT_EQ(d.inners[0].level, 3);
    // The empty object still makes an element, which keeps Inner's own default.
    EXPECT_EQ(d.inners[1].level, 1);
    EXPECT_EQ(d.byName.at("x"), 1);
    EXPECT_EQ(d.extra, 9);

    const auto written = engine::toJson(d);
    // Base fields first, in declared order.
    auto it = written.begin();
    // This holds only if the Json type keeps insertion order; sorted keys would begin with byName.
    EXPECT_EQ(it.key(), "count");
    EXPECT_EQ(written.back(), 9);
    Derived again;
    EXPECT_TRUE(engine::JsonReader().read(engine::Json::parse(written.dump()), again));
    // Comparing the written forms covers all listed fields at once, and the structs need no
    // equality operator.
    EXPECT_EQ(engine::toJson(again), written);
}

TEST(Json, WrongTypesAreReportedWithTheirPathAndLeaveDefaults) {
    engine::LogCapture log;
    const auto j = engine::parseJson(R"({"count": "many", "quality": "Purple", "pair": [1],
        "inners": [{"level": 1.5}], "rate": 2})");
    Record r;
    engine::JsonReader reader("Config/Test");
    // Four of the five keys are wrong: text for a number, an unknown name, one element for a pair
    // and a fraction for an int. The fifth, rate, shows that a whole number may fill a float and
    // that errors do not end the reading.
    EXPECT_FALSE(reader.read(*j, r));
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.quality, Quality::White);
    EXPECT_EQ(r.pair[1], 4);
    EXPECT_EQ(r.rate, 2.0f);
    ASSERT_EQ(reader.errors().size(), 4u);
    EXPECT_EQ(reader.errors()[0], "Config/Test: count: expected a number");
    EXPECT_TRUE(log.contains("inners[0].level: expected a whole number"));
}

TEST(Json, EnumNamesAndNumbersAreChecked) {
    EXPECT_EQ(engine::enumName(Quality::Blue), "Blue");
    // 3 fits the underlying int but belongs to no enumerator, so the name is empty.
    EXPECT_EQ(engine::enumName(static_cast<Quality>(3)), "");
    EXPECT_EQ(engine::enumParse<Quality>("Green"), Quality::Green);
    EXPECT_FALSE(engine::enumParse<Quality>("Gold"));
    Record r;
    engine::JsonReader reader;
    reader.setLogErrors(false);
    reader.read(engine::Json::parse(R"({"quality": 3})"), r);
    // A number is accepted only if it is a declared value: 3 is refused, while 5 becomes Blue.
    EXPECT_EQ(r.quality, Quality::White);
    reader.read(engine::Json::parse(R"({"quality": 5})"), r);
    EXPECT_EQ(r.quality, Quality::Blue);
    EXPECT_FALSE(engine::parseJson("{broken"));
}

// Whole numbers outside the member's range are refused with a word and leave the member as it was; none
// wraps around (18446744073709551615 used to read back as -1).
namespace {
// No default is zero, so a refused value stored as 0 would be noticed.
struct Numbers {
    int i = 7;
    long long ll = 7;
    unsigned char byte = 7;
    unsigned u = 7;
    Quality quality = Quality::Green;
    FIELDS(engine::NoBase, i, ll, byte, u, quality)
};
}  // namespace

TEST(Json, WholeNumbersOutsideTheMembersRangeAreRefused) {
    // The cases sit right at the limits: -2147483648 fits an int and -2147483649 does not. For the
    // enum, 4294967297 cut to 32 bits would be 1, a valid Green, so the range has to be checked
    // before narrowing.
    const struct {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"i": 18446744073709551615})", false},
        {R"({"i": 2147483648})", false},
        {R"({"i": -2147483649})", false},
        {R"({"i": -2147483648})", true},
        {R"({"ll": 18446744073709551615})", false},
        {R"({"ll": 9223372036854775808})", false},
        {R"({"ll": 9223372036854775807})", true},
        {R"({"ll": -9223372036854775808})", true},
        {R"({"byte": 256})", false},
        {R"({"byte": -1})", false},
        {R"({"byte": 255})", true},
        {R"({"u": 4294967296})", false},
        {R"({"u": 18446744073709551615})", false},
        {R"({"quality": 18446744073709551615})", false},
        {R"({"quality": 4294967297})", false},
    };
    for (const auto& c : cases) {
        Numbers n;
        engine::JsonReader reader;
        reader.setLogErrors(false);
        EXPECT_EQ(reader.read(engine::Json::parse(c.json), n), c.ok) << c.json;
        // Each case names a single member, so there must be exactly one error and all five
        // defaults must be intact.
        if (!c.ok) {
            EXPECT_EQ(n.i, 7) << c.json;
            EXPECT_EQ(n.ll, 7) << c.json;
            EXPECT_EQ(n.byte, 7) << c.json;
            EXPECT_EQ(n.u, 7u) << c.json;
            EXPECT_EQ(n.quality, Quality::Green) << c.json;
            ASSERT_EQ(reader.errors().size(), 1u);
            EXPECT_NE(reader.errors()[0].find("out of range"), std::string::npos) << reader.errors()[0];
        }
    }
}
