/*
 * Checks how a LanObject finds an entry, using tables built in memory with no manager or world. A
 * lookup compares trimmed keys in list order and returns the first match, or warns and returns the
 * asked key.
 */
#include <gtest/gtest.h>

#include "core/text/LanObject.h"
#include "engine/base/Log.h"

namespace {

LanObject table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    LanObject t;
    for (const auto& [key, content] : entries) t.listLan.push_back({key, content});
    return t;
}

TEST(LanObject, MatchesKeysTrimmedOnBothSidesAndKeepsTheContentAsStored) {
    const LanObject t = table({{"攻击: {0}%", "ATK: {0}%"}, {" 取消 ", " Cancel"}, {"确定", "OK"}});
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"攻击: {0}%", "ATK: {0}%"},
        {"取消", " Cancel"},     // the entry's key has spaces, the content is not trimmed
        {"\u3000确定\n", "OK"},  // full-width and line-break white space around the asked key
        {"确定 ", "OK"},
    };
    // The capture covers the whole loop, so one warning from a lookup that should hit fails the
    // test even if its text is right.
    engine::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(t.Get(c.key), c.expected) << c.key;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST(LanObject, TheFirstOfTwoEqualKeysWins) {
    // The list does not reject duplicates, so the order of entries decides the result and
    // reordering a table can change a translation.
    const LanObject t = table({{"暴击", "Crit"}, {"暴击", "Critical"}});
    EXPECT_EQ(t.Get("暴击"), "Crit");
}

TEST(LanObject, AMissingKeyWarnsAndComesBackUntrimmed) {
    engine::LogCapture log;
    // The leading space survives in both the result and the warning, so trimming serves the
    // comparison alone and never alters what the caller gets back.
    EXPECT_EQ(LanObject().Get(" 第{0}关"), " 第{0}关");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "没有找到语言： 第{0}关"));
    EXPECT_EQ(LanObject().Title, "英语");
}

}  // namespace
