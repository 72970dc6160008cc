// The game scene's skill preview: a display-only fighter with the hero's default model, filmed by a
// camera that follows it into the preview's picture, looping the move it is given; a new move or the
// same one again starts at once; and whatever it plays, the battle beside it is untouched.
#include <gtest/gtest.h>

#include "../combat/FightField.h"
#include "combat/camera/CameraFellow.h"
#include "core/config/GameConfigMgr.h"
#include "engine/render/Camera.h"
#include "skills/SkillPreview.h"

namespace {

using Kind = CombatTrace::Kind;

class SkillPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        field.frames(1);  // the scene's start step
        preview = SkillPreview::Instance();
        shower = preview->Shower();
        ASSERT_NE(shower, nullptr) << "the scene's preview made its fighter at start";
        name = shower->gameObject().name();
    }
    std::shared_ptr<SkillData> skill(const std::string& id) const {
        auto data = GameConfigMgr::Instance()->FindSkillData(id);
        EXPECT_NE(data, nullptr) << id;
        return data;
    }
    void show(const std::string& id) {
        preview->ShowSkill(skill(id));
        preview->SetActive(true);
    }
    // The moves the display fighter entered after a mark, with their frames.
    std::vector<std::pair<std::int64_t, std::string>> entered(std::size_t from) const {
        return FightField::states(name, from);
    }
    // The fire times of the display fighter's timeline events after a mark.
    std::vector<double> events(std::size_t from) const {
        std::vector<double> out;
        for (const auto& e : FightField::about(name, from))
            if (e.kind == Kind::Event) out.push_back(e.value);
        return out;
    }

    FightField field;
    SkillPreview* preview = nullptr;
    CControler* shower = nullptr;
    std::string name;
};

TEST_F(SkillPreviewTest, MakesADisplayFighterAndHidesItself) {
    EXPECT_EQ(shower->cType(), CControler::CType::Shower);
    EXPECT_FALSE(preview->gameObject().activeSelf());
    EXPECT_TRUE(shower->Status()->curHealth() > 0);
    EXPECT_EQ(preview->rootBone.get(), shower->rootBone.get());
    ASSERT_NE(shower->CharModel.get(), nullptr);
    EXPECT_EQ(shower->CharModel->name().rfind("Hero_0", 0), 0u) << shower->CharModel->name();
    CameraFellow* camera = preview->previewCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FollowControler.get(), shower);
    EXPECT_EQ(camera->followType, CameraFellow::FollowType::Fellow);
    // Its camera draws into the preview's picture and films nothing of the battle.
    const auto* lens = camera->getComponent<engine::Camera>();
    ASSERT_NE(lens->targetTexture, nullptr);
    EXPECT_TRUE(lens->showsLayer(shower->CharModel->layer()));
    EXPECT_FALSE(engine::Camera::main()->showsLayer(shower->CharModel->layer()));
    // Hidden, a move given to it does not loop.
    preview->ShowSkill(skill("SkillA11"));
    preview->SetActive(false);
    const std::size_t m = FightField::mark();
    field.frames(300);
    EXPECT_TRUE(entered(m).empty());
}

TEST_F(SkillPreviewTest, LoopsItsMoveAlsoOneThatEndsWithAMotionCall) {
    // SkillB11 sets the idle motion as it ends, SkillA31 on its timeline one frame before the end.
    for (const std::string id : {"SkillA11", "SkillB11", "SkillA31"}) {
        SCOPED_TRACE(id);
        const std::size_t m = FightField::mark();
        show(id);
        ASSERT_TRUE(field.until(
            [&] {
                int starts = 0;
                for (const auto& [frame, state] : entered(m)) starts += state == id;
                return starts >= 3;
            },
            3000));
        // Between the runs the fighter only passes through idle.
        for (const auto& [frame, state] : entered(m))
            EXPECT_TRUE(state == id || state == "IdleState") << state;
    }
}

TEST_F(SkillPreviewTest, ASecondSkillReplacesTheFirstAtOnce) {
    show("SkillA11");
    field.frames(10);
    const std::size_t m = FightField::mark();
    const std::int64_t now = field.frame();
    preview->ShowSkill(skill("SkillC21"));
    const auto switched = entered(m);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], std::make_pair(now, std::string("SkillC21")));
    EXPECT_EQ(FightField::about(name, m)[0].text, "SkillA11") << "the old move was left";
    // From now on the new move loops.
    field.frames(600);
    for (const auto& [frame, state] : entered(m)) EXPECT_NE(state, "SkillA11");
}

TEST_F(SkillPreviewTest, TheSameSkillAgainStartsOverFromItsFirstFrame) {
    const std::size_t first = FightField::mark();
    show("SkillA21");
    field.frames(40);
    const std::vector<double> opening = events(first);
    ASSERT_GE(opening.size(), 2u);
    const std::size_t m = FightField::mark();
    preview->ShowSkill(skill("SkillA21"));
    ASSERT_EQ(entered(m).size(), 1u);
    EXPECT_EQ(entered(m)[0].second, "SkillA21");
    field.frames(40);
    const std::vector<double> again = events(m);
    ASSERT_GE(again.size(), opening.size());
    EXPECT_EQ(std::vector<double>(again.begin(), again.begin() + static_cast<long>(opening.size())), opening);
}

// The trace of a duel in which the hero plays a move that hits, launches, shakes and freezes, with the
// preview looping such a move beside it or not; and what the display fighter itself did.
struct DuelTrace {
    std::vector<std::string> battle;      // every line about anyone but the display fighter
    std::vector<CombatTrace::Entry> own;  // the display fighter's
};

DuelTrace DuelBeside(const char* previewMove) {
    FightField field;
    field.frames(1);
    SkillPreview* preview = SkillPreview::Instance();
    const std::string name = preview->Shower()->gameObject().name();
    if (previewMove) {
        preview->ShowSkill(GameConfigMgr::Instance()->FindSkillData(previewMove));
        preview->SetActive(true);
    }
    const auto [hero, enemy] = field.duel(2);
    const std::size_t m = FightField::mark();
    hero->SwitchState("SkillA43");
    field.frames(600);
    DuelTrace run;
    const auto& entries = CombatTrace::Get().entries();
    for (std::size_t i = m; i < entries.size(); ++i) {
        if (entries[i].subject == name)
            run.own.push_back(entries[i]);
        else
            run.battle.push_back(CombatTrace::Line(entries[i]));
    }
    return run;
}

TEST(SkillPreviewBesideABattle, TheDisplayFighterLeavesTheBattleAlone) {
    const DuelTrace alone = DuelBeside(nullptr);
    ASSERT_FALSE(alone.battle.empty());
    for (const char* move : {"SkillA43", "SkillB41", "SkillC43"}) {
        SCOPED_TRACE(move);
        const DuelTrace beside = DuelBeside(move);
        EXPECT_EQ(beside.battle, alone.battle);
        ASSERT_FALSE(beside.own.empty()) << "the preview played";
        for (const auto& e : beside.own)
            EXPECT_TRUE(e.kind == Kind::State || e.kind == Kind::Event || e.kind == Kind::Effect)
                << CombatTrace::Line(e);
    }
}

}  // namespace
