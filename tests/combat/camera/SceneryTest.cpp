// The game scene's scenery: the segments of the shown set follow the camera along the fight, the front
// layer that loses the camera gathers at the hero and lays itself out again, the set changes every 50
// stage levels and per challenge map, and a manager without sceneries says so once and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "../FightField.h"
#include "combat/camera/BackGround.h"
#include "combat/camera/BackgroundManager.h"
#include "combat/camera/CameraFellow.h"
#include "core/save/PlayerSaveData.h"
#include "engine/render/Camera.h"

namespace {

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(hero, enemy) = field.facing(2);
        manager = BackgroundManager::Instance();
        field.frames(2);
    }
    // Puts both fighters (and so the followed point) `z` further along.
    void moveFightTo(float z) {
        for (CControler* c : {hero, enemy}) {
            const engine::Vec3 p = c->transform().position();
            c->transform().setPosition({p.x, p.y, z + (c == enemy ? 2.0f : 0.0f)});
        }
        field.frames(2);
    }
    BackGround& layer() const {
        auto* shown = manager->Backgrounds.at(static_cast<size_t>(manager->curBackground)).get();
        return *shown->getComponent<BackGround>();
    }
    std::vector<float> segmentZs() const {
        std::vector<float> out;
        for (const auto& s : layer().sceneBackground) out.push_back(s->transform().position().z);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int> activeSceneries() const {
        std::vector<int> out;
        for (size_t i = 0; i < manager->Backgrounds.size(); ++i)
            if (manager->Backgrounds[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    FightField field;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
    BackgroundManager* manager = nullptr;
};

TEST_F(SceneryTest, TheSetOfTheSavedLevelShowsFromTheStart) {
    ASSERT_EQ(manager->Backgrounds.size(), 6u);
    EXPECT_EQ(manager->curBackground, 0);
    EXPECT_EQ(activeSceneries(), std::vector<int>{0});
    EXPECT_TRUE(field.harness.log().contains("Check Change Normal Bg at = 1"));
    // The battle view and the preview are read from their templates without a complaint.
    for (const auto& m : field.harness.log().messages())
        EXPECT_TRUE(m.level == engine::LogLevel::Info || m.text.find("Battle/") == std::string::npos)
            << m.text;
    GameManager::Instance()->GetPlayerData()->currentSceneLevel = 120;
    manager->SetNormalBg();
    EXPECT_EQ(activeSceneries(), std::vector<int>{2});
}

// As the fight travels, the segment under the camera always has one neighbour on each side; far
// away the front layer finds nothing, gathers at the hero, and is laid out around the hero next frame.
TEST_F(SceneryTest, SegmentsAreRecycledAsTheCameraTravels) {
    const float length = layer().distance;
    const float x = layer().sceneBackground[0]->transform().position().x;
    for (const float z : {0.0f, 8.0f, 15.0f, 30.0f, 52.0f, 20.0f, -12.0f, 400.0f, -250.0f}) {
        SCOPED_TRACE(z);
        moveFightTo(z);
        BackGround& front = layer();
        const engine::SceneObject* under = front.currentSegment();
        ASSERT_NE(under, nullptr);
        const float centre = under->transform().position().z;
        const float probe = engine::Camera::main()->getComponent<CameraFellow>()->targetPos.z;
        EXPECT_LE(std::fabs(probe - centre), length / 2 + 1e-3f);
        const std::vector<float> zs = segmentZs();
        ASSERT_EQ(zs.size(), 3u);
        EXPECT_NEAR(zs[0], centre - length, 1e-3f);
        EXPECT_NEAR(zs[1], centre, 1e-3f);
        EXPECT_NEAR(zs[2], centre + length, 1e-3f);
        for (const auto& s : front.sceneBackground) EXPECT_EQ(s->transform().position().x, x);
    }
}

TEST_F(SceneryTest, TheFrontLayerThatFindsNothingGathersAtTheHero) {
    moveFightTo(500);
    // One frame: the probe misses and the segments come to the hero, the next finds one and lays out.
    const std::vector<float> before = segmentZs();
    for (CControler* c : {hero, enemy}) {
        const engine::Vec3 p = c->transform().position();
        c->transform().setPosition({p.x, p.y, p.z + 300});
    }
    field.frames(1);
    EXPECT_EQ(layer().currentSegment(), nullptr);
    for (const float z : segmentZs()) EXPECT_EQ(z, hero->transform().position().z);
    field.frames(1);
    ASSERT_NE(layer().currentSegment(), nullptr);
    EXPECT_NE(segmentZs(), before);
}

TEST_F(SceneryTest, TheSetChangesEveryFiftyLevelsAndRoundsAgain) {
    struct Case {
        int level, scenery;
    };
    for (const Case c : {Case{1, 0}, Case{50, 0}, Case{51, 1}, Case{100, 1}, Case{101, 2}, Case{300, 5},
                         Case{301, 0}, Case{351, 1}}) {
        SCOPED_TRACE(c.level);
        manager->CheckNomalChangeBg(c.level);
        EXPECT_EQ(manager->curBackground, c.scenery);
        EXPECT_EQ(activeSceneries(), std::vector<int>{c.scenery});
        EXPECT_TRUE(field.harness.log().contains("Check Change Normal Bg at = " + std::to_string(c.level)));
    }
    // A level below 1 (a damaged record) names no scenery: said, and nothing changes.
    const int shown = manager->curBackground;
    manager->CheckNomalChangeBg(-60);
    EXPECT_EQ(manager->curBackground, shown);
    EXPECT_EQ(activeSceneries(), std::vector<int>{shown});
    EXPECT_TRUE(field.harness.log().contains(engine::LogLevel::Error, "No scenery at -1"));
    // Two sceneries: level 101 is the first again.
    manager->Backgrounds.resize(2);
    manager->CheckNomalChangeBg(101);
    EXPECT_EQ(manager->curBackground, 0);
}

TEST_F(SceneryTest, TheShownSetComesToTheHeroAndStaysWhenCheckedAgain) {
    moveFightTo(40);
    manager->CheckNomalChangeBg(60);
    engine::SceneObject& shown = *manager->Backgrounds[1];
    EXPECT_EQ(shown.transform().position().z, hero->transform().position().z);
    moveFightTo(70);
    const engine::Vec3 at = shown.transform().position();
    manager->CheckNomalChangeBg(75);  // the same set: nothing moves
    EXPECT_EQ(shown.transform().position(), at);
    EXPECT_EQ(activeSceneries(), std::vector<int>{1});
}

TEST_F(SceneryTest, AChallengeMapTakesTheSetOfItsIndex) {
    moveFightTo(12);
    manager->CheckChangeChallengeBg(7);
    EXPECT_EQ(manager->curBackground, 1);
    EXPECT_EQ(activeSceneries(), std::vector<int>{1});
    EXPECT_EQ(manager->Backgrounds[1]->transform().localPosition(),
              (engine::Vec3{0, 0, hero->transform().localPosition().z}));
    EXPECT_TRUE(field.harness.log().contains("Check Change Chanllenge Bg at = 7"));
}

// Without sceneries (or with a level count that cannot divide) the checks say so once and leave the
// scenery alone.
TEST_F(SceneryTest, AManagerThatCannotChooseSaysSoOnceAndChangesNothing) {
    struct Case {
        const char* what;
        bool empty;
        int count;
    };
    for (const Case c : {Case{"no sceneries", true, 50}, Case{"zero levels per set", false, 0}}) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& holder = field.harness.world().createObject("OtherBackgrounds");
        auto* other = holder.addComponent<BackgroundManager>();
        if (!c.empty) other->Backgrounds = manager->Backgrounds;
        other->ChangeLevelCount = c.count;
        const std::vector<int> shown = activeSceneries();
        const int errors = field.harness.log().count(engine::LogLevel::Error);
        other->CheckNomalChangeBg(51);
        other->CheckNomalChangeBg(120);
        if (c.empty) other->CheckChangeChallengeBg(3);
        EXPECT_EQ(field.harness.log().count(engine::LogLevel::Error), errors + 1);
        EXPECT_EQ(other->curBackground, -1);
        EXPECT_EQ(activeSceneries(), shown);
        field.harness.world().destroy(&holder);
    }
}

}  // namespace
