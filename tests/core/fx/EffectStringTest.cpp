/*
 * Feeds texts of the form name,x,y,z to EffectString::Parse and checks the parsed name and offset,
 * or the empty result and its error line. Errors are counted with a LogCapture, because each bad
 * text is reported once and then remembered.
 */
#include <gtest/gtest.h>

#include "core/fx/EffectString.h"
#include "engine/base/Log.h"

namespace {

TEST(EffectString, ReadsANameAndThreeNumbers) {
    struct Case {
        const char* text;
        const char* name;
        engine::Vec3 offset;
    };
    // The last case has blanks around its numbers, which must not matter.
    const Case cases[] = {
        {"CartoonyPunchLight,0,1,0", "CartoonyPunchLight", {0, 1, 0}},
        {"CartoonyPunchHeavy,0,0.05,0", "CartoonyPunchHeavy", {0, 0.05f, 0}},
        {"effect_SkillC11,0,1.2,3", "effect_SkillC11", {0, 1.2f, 3}},
        {"effect_C1,2,-0.5,0", "effect_C1", {2, -0.5f, 0}},
        {"HealOnce, 2, 0.5 ,0", "HealOnce", {2, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        const auto parsed = EffectString::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->name, c.name);
        EXPECT_EQ(parsed->offset.x, c.offset.x) << c.text;
        EXPECT_EQ(parsed->offset.y, c.offset.y) << c.text;
        EXPECT_EQ(parsed->offset.z, c.offset.z) << c.text;
    }
}

TEST(EffectString, AMalformedTextGivesNothingAndIsLoggedOnce) {
    engine::LogCapture log;
    // Eight distinct faults: empty, no numbers, too few, too many, no name, a non-number, a
    // non-finite number and an empty last part.
    for (const char* text :
         {"", "Hit", "Hit,0,1", "Hit,0,1,0,5", ",0,1,0", "Hit,0,x,0", "Hit,0,1,Infinity", "Hit,0,1,"})
        EXPECT_FALSE(EffectString::Parse(text)) << text;
    // Repeats one of the eight, so the count must stay at 8.
    EXPECT_FALSE(EffectString::Parse("Hit,0,1"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 8);
}

// The texts already reported are bounded: a stream of distinct bad texts does not grow memory without
// end; past the bound the set starts over, so an old text is said once more.
TEST(EffectString, TheReportedTextsAreBounded) {
    engine::LogCapture log;
    EXPECT_FALSE(EffectString::Parse("Hit"));
    // Each text is new, so "Hit" and these make 10001 error lines.
    for (int i = 0; i < 10000; ++i) EffectString::Parse("Bad" + std::to_string(i));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 10001);
    log.clear();
    EffectString::Parse("Hit");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
