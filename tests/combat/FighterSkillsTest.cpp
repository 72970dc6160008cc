// The fighter's skill cursors and facing: the hero's slot cycle, an enemy's skill list, the current
// skill's name, animation and reach, and the mirror of a turn.
#include <gtest/gtest.h>

#include "FightField.h"
#include "core/config/GameConfigMgr.h"

namespace {

// Fighters are placed without a duel and asked directly for their skills and their facing. Asking
// moves the cursor: GetCurEquipGroup and GetCurEnemySkill answer one entry and step to the next,
// so the number of calls decides what comes back. The getters of the current skill only read, and
// NextSkillStep moves a multi-step skill on. Each test places its own fighter, so no cursor
// carries over between tests.
class FighterSkillsTest : public ::testing::Test {
protected:
    FightField field;
};

TEST_F(FighterSkillsTest, TheHeroCyclesThroughItsSlotsFromZeroAfterAReset) {
    // Without a main screen the row has its full five slots.
    CControler* hero = field.place("Hero", CControler::CType::Player, 0);
    hero->playerEquipGroup = {{0, EquipGroup(1, nullptr)}, {2, EquipGroup(3, nullptr)}};
    hero->ResetRoundSkill();
    std::vector<int> levels;  // -1 for an empty slot
    for (int turn = 0; turn < 7; ++turn) {
        // Seven calls over five slots visit 0, 1, 2, 3, 4, 0, 1. An empty slot is not skipped: it
        // takes its turn and answers null.
        const EquipGroup* g = hero->GetCurEquipGroup();
        levels.push_back(g ? g->groupLv() : -1);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, -1, 3, -1, -1, 1, -1}));
}

TEST_F(FighterSkillsTest, AnEnemyUsesItsSkillsInListOrderOverAndOver) {
    CControler* enemy = field.place("Enemy", CControler::CType::Snotlings, 3);
    struct Case {
        std::vector<std::string> skills;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"SkillA11", "SkillB11"}, {"SkillA11", "SkillB11", "SkillA11", "SkillB11"}},
        {{"SkillA12"}, {"SkillA12", "SkillA12", "SkillA12", "SkillA12"}}};
    for (const auto& c : cases) {
        std::vector<EnemyData::EnemySkill> list;
        for (const auto& id : c.skills) list.push_back(EnemyData::EnemySkill{id, "", 1, false, {}});
        // Set by hand so that each case starts at the first skill of its list, wherever the case
        // before left the cursor.
        enemy->currentRoundSkill = 0;
        enemy->InitEnemyStatus(list);
        std::vector<std::string> used;
        for (int i = 0; i < 4; ++i) used.push_back(enemy->GetCurEnemySkill()->SkillIdentity);
        EXPECT_EQ(used, c.expected);
    }
}

TEST_F(FighterSkillsTest, TheCurrentSkillGivesItsStateAnimationAndReach) {
    CControler* hero = field.place("Hero", CControler::CType::Player, 0);
    // A copy, because the test changes the skill further down and the configuration's own record
    // must stay as it is for others.
    auto skill = std::make_shared<SkillData>(*GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    const int uid = hero->curAttackUid();
    hero->EqupeSkill(skill);
    EXPECT_EQ(hero->curAttackUid(), uid + 1);
    EXPECT_EQ(hero->GetCurSkillStateName(), "SkillA11");
    EXPECT_EQ(hero->GetCurSkillAnimation(), "any2attack1");
    EXPECT_FLOAT_EQ(hero->GetCurSkillAtkDistance(), skill->attackDistance);
    // A multi-step skill answers its current step, and nothing past its last one.
    skill->isMultiStepSkill = true;
    // The hero holds this same object, so the change made after equipping shows at once: the
    // step's values now win over the skill's own.
    skill->skillStepList = {{"SkillB11", "any2attack2", 2.5f}};
    EXPECT_EQ(hero->GetCurSkillStateName(), "SkillB11");
    EXPECT_FLOAT_EQ(hero->GetCurSkillAtkDistance(), 2.5f);
    hero->NextSkillStep();
    EXPECT_EQ(hero->GetCurSkillStateName(), "");
    EXPECT_EQ(hero->GetCurSkillAnimation(), "");
    // With no step left the reach is the largest float, not 0, so callers must not take it for a
    // real distance.
    EXPECT_EQ(hero->GetCurSkillAtkDistance(), std::numeric_limits<float>::max());
}

TEST_F(FighterSkillsTest, TurningMirrorsTheFighterAlongZOnly) {
    CControler* enemy = field.place("Enemy", CControler::CType::Snotlings, 3);
    // Three different sizes, so a turn that touched x or y, or reset the scale to 1, would be
    // noticed.
    enemy->transform().setLocalScale({2, 3, 1});
    enemy->SetToward(CControler::Toward::Right);  // already facing right: untouched
    EXPECT_EQ(enemy->transform().localScale(), (engine::Vec3{2, 3, 1}));
    enemy->SetToward(CControler::Toward::Left);
    EXPECT_EQ(enemy->transform().localScale(), (engine::Vec3{2, 3, -1}));
    EXPECT_EQ(enemy->CForward(), (engine::Vec3{0, 0, -1}));
    EXPECT_EQ(CControler::OppositeToward(CControler::Toward::Left), CControler::Toward::Right);
}

TEST_F(FighterSkillsTest, AStateNameThatNamesNoStateIsLoggedAndChangesNothing) {
    CControler* enemy = field.place("Enemy", CControler::CType::Snotlings, 3);
    enemy->SwitchState("IdleState");
    engine::LogCapture log;
    enemy->SwitchState("SkillD11");
    // One frame more, so that a switch put off to the next tick would show as well.
    field.frames(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Can't Find FSM State by Type = SkillD11"));
    EXPECT_EQ(enemy->CurState, "IdleState");
}

}  // namespace
