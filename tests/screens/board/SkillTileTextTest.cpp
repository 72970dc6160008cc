/*
 * Checks the text form of a board slot in both directions: valid texts parse and print back
 * unchanged, and damaged ones yield no entry but a logged warning.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "screens/board/SkillTileText.h"

namespace {

using Kind = SkillTileText::Kind;
using Group = SkillGroupData::GroupType;

TEST(SkillTileTextTest, SlotTextsReadBackAsTheyWereWritten) {
    // 2147483646 is the highest level accepted here; the next number up is among the refused texts
    // below.
    for (const char* text : {"Null", "A,1", "B,12", "C,2147483646", "SmallBox", "BigBox"}) {
        const auto entry = SkillTileText::Parse(text);
        ASSERT_TRUE(entry) << text;
        EXPECT_EQ(entry->ToString(), text);
    }
    const auto tile = SkillTileText::Parse("B,7");
    EXPECT_EQ(tile->kind, Kind::Tile);
    EXPECT_EQ(tile->group, Group::B);
    EXPECT_EQ(tile->level, 7);
    EXPECT_EQ(SkillTileText::Tile(Group::C, 3), "C,3");
}

// A damaged text never throws: it is refused with a warning and the slot reads as empty.
TEST(SkillTileTextTest, DamagedTextsAreRefusedWithAWarning) {
    engine::LogCapture log;
    // Keeps the expected warnings out of the console while the capture still counts them.
    engine::Log::setEcho(false);
    for (const char* text : {"", "A", "A,", "D,1", "a,1", "A,x", "A,1.5", "A,0", "A,-3", "A,2147483647",
                             "A,99999999999", "Box", "null"}) {
        EXPECT_FALSE(SkillTileText::ParseOrWarn(text)) << text;
    }
    engine::Log::setEcho(true);
    // One warning for each of the 13 texts above, so the number changes with the list.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 13);
}

}  // namespace
