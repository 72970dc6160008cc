// The fighters' pose table as shipped in data/Figures: every animator state the fights play finds its
// motion, motions loop without a jump, every model has its look, and poses are read at any time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/desktop/FigurePoses.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace {

class FigurePosesTest : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::useSourceResources("data");
        engine::LogCapture capture;
        poses.load();
        for (const auto& m : capture.messages()) loadProblems += "\n  " + m.text;
    }

    desktop::FigurePoses poses;
    std::string loadProblems;
};

bool samePose(const desktop::FigurePose& a, const desktop::FigurePose& b) {
    const float av[] = {a.x,    a.y,     a.spin, a.torso, a.head, a.armF,  a.foreF,
                        a.armB, a.foreB, a.legF, a.shinF, a.legB, a.shinB, a.weapon};
    const float bv[] = {b.x,    b.y,     b.spin, b.torso, b.head, b.armF,  b.foreF,
                        b.armB, b.foreB, b.legF, b.shinF, b.legB, b.shinB, b.weapon};
    for (size_t i = 0; i < std::size(av); ++i)
        if (std::fabs(av[i] - bv[i]) > 1e-4f) return false;
    return true;
}

TEST_F(FigurePosesTest, LoadsCleanly) {
    ASSERT_TRUE(poses.loaded());
    EXPECT_TRUE(loadProblems.empty()) << loadProblems;
    for (const auto& rule : poses.states) EXPECT_TRUE(poses.motions.count(rule.motion)) << rule.name;
}

// The state names of the models' controllers and the states the fights cross-fade to.
TEST_F(FigurePosesTest, EveryFightStateFindsItsMotion) {
    const std::pair<const char*, const char*> cases[] = {
        {"Idle", "idle"},
        {"IdleState", "idle"},
        {"walk", "walk"},
        {"ToghterMoveState", "walk"},
        {"run", "run"},
        {"attack1", "punch"},
        {"attack2", "kick"},
        {"attack5", "palm"},
        {"attack7_2", "slash"},
        {"attack9_1", "slash"},
        {"SkillA21", "punch"},
        {"SkillB41", "slash"},
        {"SkillC32", "palm"},
        {"Hurt1", "hit"},
        {"Hurt4", "hit"},
        {"CommonHit1State", "hit"},
        {"Fly_1_loop", "fly"},
        {"Fly_2_loop", "fly"},
        {"Float_up_loop", "float"},
        {"float_top", "float"},
        {"float_down", "fall"},
        {"float_land", "fall"},
        {"fly_land", "fall"},
        {"Lie_loop", "dead"},
        {"get_up", "getup"},
        {"ukemi", "getup"},
        {"die", "dead"},
        {"Meditate", "meditate"},  // the meridian panel's seated hero
        {"", "idle"},
        {"SomethingNew", "idle"},
    };
    for (const auto& [state, motion] : cases) EXPECT_EQ(poses.motionOf(state), motion) << state;
}

TEST_F(FigurePosesTest, MotionsRunFromStartToEndAndLoopWithoutAJump) {
    for (const auto& [name, motion] : poses.motions) {
        ASSERT_FALSE(motion.keys.empty()) << name;
        EXPECT_EQ(motion.keys.front().t, 0) << name;
        if (motion.keys.size() > 1) {
            EXPECT_EQ(motion.keys.back().t, 1) << name;
        }
        if (motion.loop) {
            EXPECT_TRUE(samePose(motion.keys.front(), motion.keys.back())) << name;
        }
    }
}

TEST_F(FigurePosesTest, PosesAtAnyTime) {
    // A looping state repeats; another holds its last pose; a broken time reads as the start.
    EXPECT_TRUE(samePose(poses.poseAt("run", 1.25f), poses.poseAt("run", 0.25f)));
    EXPECT_TRUE(samePose(poses.poseAt("attack1", 3), poses.poseAt("attack1", 1)));
    EXPECT_TRUE(samePose(poses.poseAt("attack1", NAN), poses.poseAt("attack1", 0)));
    EXPECT_FALSE(samePose(poses.poseAt("attack1", 0.3f), poses.poseAt("attack1", 0)));
    // The dead lie on their backs.
    EXPECT_NEAR(poses.poseAt("die", 0.5f).spin, 90, 1e-3);
}

TEST_F(FigurePosesTest, EveryModelHasItsLook) {
    const auto root = engine::Resources::root() / "Prefabs/Model";
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string model = entry.path().stem().string();
        EXPECT_EQ(poses.lookOf({model}).model, model);
    }
    // A copy of a model is still that model; a part of a figure takes its owner's look.
    EXPECT_FLOAT_EQ(poses.lookOf({"Bandit_Boss(Clone)"}).scale, 1.25f);
    EXPECT_EQ(poses.lookOf({"Body", "Hero_2(Clone)"}).model, "Hero_2");
    EXPECT_EQ(&poses.lookOf({"Nobody"}), &poses.fallback);
}

}  // namespace
