/*
 * Checks that the enum macros turn one list into both the enum and a table of its names and values
 * for lookup at run time.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/Enum.h"

namespace {

// Flags with gaps and a small underlying type.
NAMED_ENUM(Axis, unsigned char, None = 0, X = 2, Y = 4, XY = 6)

struct Holder {
    NAMED_ENUM_NESTED(Step, int, First = 3, Second, Last = 10)
};

}  // namespace

TEST(Enum, OneListGivesValuesNamesAndUnderlyingType) {
    static_assert(std::is_same_v<std::underlying_type_t<Axis>, unsigned char>);
    EXPECT_EQ(static_cast<int>(Axis::Y), 4);
    // Second has no value of its own, so it follows First: 3 + 1 = 4.
    EXPECT_EQ(static_cast<int>(Holder::Step::Second), 4);

    const auto entries = engine::entriesOf<Axis>();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].name, "XY");
    EXPECT_EQ(entries[3].value, Axis::XY);

    EXPECT_EQ(engine::enumName(Holder::Step::Last), "Last");
    EXPECT_EQ(engine::enumParse<Holder::Step>("Second"), Holder::Step::Second);
    // Parsing accepts the bare name, not the text of the list entry.
    EXPECT_FALSE(engine::enumParse<Holder::Step>("Last = 10"));
    // 3 falls in the gap between X = 2 and Y = 4, so it fits the underlying type yet names no
    // entry.
    EXPECT_FALSE(engine::enumIsValid(static_cast<Axis>(3)));
    EXPECT_TRUE(engine::hasEnumNames<Holder::Step>);
}
