// The duel on hand-built fighters: the choice of target, the order of turns with empty slots and
// extra attacks, a hero without skills, and the boss banner that holds the first turn back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/FightField.h"
#include "combat/RecordingView.h"
#include "combat/buffs/CBuffer.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

namespace {

using Kind = CombatTrace::Kind;

class BattleDuelTest : public ::testing::Test {
protected:
    BattleManager& battle() { return *BattleManager::Instance(); }

    // Fighters that do not die in the test, the enemy with one plain skill.
    std::pair<CControler*, CControler*> strongDuel(float enemyZ = 2) {
        auto [hero, enemy] = field.duel(enemyZ);
        for (CControler* c : {hero, enemy}) {
            c->Status()->BaseHealth = 1e9;
            c->Status()->Reborn();
        }
        EnemyData::EnemySkill skill;
        skill.SkillIdentity = "SkillA11";
        enemy->enemySkills = {skill};
        hero->playerEquipGroup.clear();
        return {hero, enemy};
    }

    // The turns judged from now on, as "H" for a hero attack, "-<slot>" for a skipped empty slot, "x<slot>"
    // for a slot whose group skill is locked and "E" for the enemy, until `count` are there.
    std::vector<std::string> turns(std::size_t from, std::size_t count) {
        std::vector<std::string> out;
        auto collect = [&] {
            out.clear();
            const auto& entries = CombatTrace::Get().entries();
            for (std::size_t i = from; i < entries.size(); ++i) {
                const auto& e = entries[i];
                if (e.kind != Kind::Turn) continue;
                if (e.subject != "Hero")
                    out.push_back("E");
                else if (e.text == "empty_slot")
                    out.push_back("-" + e.detail);
                else if (e.text == "locked_skill")
                    out.push_back("x" + e.detail);
                else
                    out.push_back("H");
            }
            return out.size() >= count;
        };
        field.until(collect, 60 * 120);
        out.resize(std::min(out.size(), count));
        return out;
    }

    FightField field;
};

TEST_F(BattleDuelTest, TheTargetIsTheNearestLivingEnemyTheEarlierOfEqualOnesOrTheFirstInTheDemo) {
    struct Case {
        std::vector<float> z;
        std::vector<bool> dead;
        bool demo;
        int expected;
    };
    const Case cases[] = {
        {{3, -2, 5}, {false, false, false}, false, 1},
        {{2, -2}, {false, false}, false, 0},           // equal distances: the earlier
        {{-1, 4}, {true, false}, false, 1},            // the dead are passed over
        {{6, 1, -3}, {false, false, false}, true, 0},  // the demo takes the first
        {{1, 2}, {true, true}, false, -1},             // nobody alive: the target stays as it was
    };
    CControler* hero = field.place("Hero", CControler::CType::Player, 0);
    battle().playerCtl = hero;
    for (const Case& c : cases) {
        battle().ResetBattle();
        GameConfigMgr::Instance()->gameConfig()->ShowMode = c.demo;
        for (std::size_t i = 0; i < c.z.size(); ++i) {
            CControler* e = field.place("E" + std::to_string(i), CControler::CType::Snotlings, c.z[i]);
            if (c.dead[i]) e->Status()->setCurHealth(0);
            battle().playerEnemyCtls.emplace_back(e);
        }
        battle().SwitchEnemy();
        const CControler* expected =
            c.expected < 0 ? nullptr : battle().playerEnemyCtls[static_cast<std::size_t>(c.expected)].get();
        EXPECT_EQ(battle().currentTargetEnemy.get(), expected) << "case with first z " << c.z[0];
    }
    GameConfigMgr::Instance()->gameConfig()->ShowMode = false;
}

TEST_F(BattleDuelTest, TurnsAlternateEmptySlotsPassAndAnExtraAttackKeepsTheSide) {
    struct Case {
        const char* name;
        int openSlots;  // 1 or 3: the row's width at stage level 1 or 7
        std::vector<int> slots;
        bool heroAgain, enemyAgain;
        std::vector<std::string> expected;
        std::vector<int> lockedSlots = {};  // slots holding group B, whose first group skill has no star yet
    };
    const Case cases[] = {
        {"slots 0 and 2 of three", 3, {0, 2}, false, false, {"H", "E", "-1", "E", "H", "E", "H"}},
        {"the hero attacks twice", 1, {0}, true, false, {"H", "H", "E", "H", "E"}},
        {"the enemy attacks twice", 1, {0}, false, true, {"H", "E", "E", "H", "E"}},
        {"a hero without skills", 3, {}, false, false, {"E", "E", "E"}},
        {"a locked group skill passes", 1, {}, false, false, {"x0", "E", "x0", "E"}, {0}},
        {"a locked one beside a playable one",
         3,
         {1},
         false,
         false,
         {"x0", "E", "H", "E", "-2", "E", "x0"},
         {0}},
    };
    for (const Case& c : cases) {
        auto [hero, enemy] = strongDuel();
        GameManager::Instance()->GetPlayerData()->maxPassedSceneLevel = c.openSlots == 3 ? 7 : 1;
        UIMgr::Instance()->FindUI<UI_Main>("UI_Main")->ui_Equipement->RefreshEquipSlotCount();
        SkillGroup* groupA = GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::A);
        for (int slot : c.slots) hero->playerEquipGroup.emplace(slot, EquipGroup(1, groupA));
        SkillGroup* groupB = GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::B);
        ASSERT_EQ(groupB->GetStarLevel(groupB->groupIndex), 0);
        for (int slot : c.lockedSlots) hero->playerEquipGroup.emplace(slot, EquipGroup(1, groupB));
        if (c.heroAgain) hero->cBuffer()->lianjiRate = 100;
        if (c.enemyAgain) enemy->cBuffer()->lianjiRate = 100;
        const int before = battle().curBattleRoundCount();
        const std::size_t from = FightField::mark();
        battle().JudgeBattle();
        EXPECT_EQ(turns(from, c.expected.size()), c.expected) << c.name;
        // Every judged turn counts, the skipped ones too.
        EXPECT_GE(battle().curBattleRoundCount() - before, static_cast<int>(c.expected.size())) << c.name;
        battle().ResetBattle();
        field.harness.world().destroy(&hero->gameObject());
        field.frames(1);
    }
}

TEST_F(BattleDuelTest, ABossDuelWaitsForTheBannerWithBothFightersHeld) {
    CControler* hero = field.place("Hero", CControler::CType::Player, 0, 1e9);
    battle().playerCtl = hero;
    battle().BeginBattle("");
    CControler* boss = field.place("Boss", CControler::CType::Boss, 2, 1e9);
    EnemyData::EnemySkill skill;
    skill.SkillIdentity = "SkillA11";
    boss->enemySkills = {skill};
    hero->SwitchState("IdleState");
    boss->SwitchState("IdleState");
    battle().playerEnemyCtls.emplace_back(boss);
    const std::size_t from = FightField::mark();
    const std::int64_t chosen = field.frame();
    battle().SwitchEnemy();
    ASSERT_EQ(battle().currentTargetEnemy.get(), boss);
    ASSERT_TRUE(field.until([&] {
        for (const auto& e : FightField::about("Hero", from))
            if (e.kind == Kind::Turn) return true;
        return false;
    }));
    std::int64_t banner = -1, firstTurn = -1;
    bool heroHeld = false, bossHeld = false;
    for (const auto& e : CombatTrace::Get().entries()) {
        if (e.frame < chosen) continue;
        if (e.kind == Kind::Effect && e.text == "TestCharEffect") banner = e.frame;
        if (e.kind == Kind::HitStop && e.text == "begin") (e.subject == "Hero" ? heroHeld : bossHeld) = true;
        if (e.kind == Kind::Turn && firstTurn < 0) firstTurn = e.frame;
    }
    // 0.2 s after the choice the banner shows; 1 s of real time later the hero takes the first turn.
    EXPECT_NEAR(static_cast<double>(banner - chosen), 12, 1);
    EXPECT_NEAR(static_cast<double>(firstTurn - banner), 60, 1);
    EXPECT_TRUE(heroHeld);
    EXPECT_TRUE(bossHeld);
}

TEST_F(BattleDuelTest, EveryHeroTurnMarksItsSlotOnTheViewAnEmptyOneTooAndEveryHitFloatsItsNumber) {
    {
        RecordingView view;
        view.slotCount = 3;
        battle().SetView(&view);
        auto [hero, enemy] = strongDuel();
        SkillGroup* groupA = GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::A);
        for (int slot : {0, 2}) hero->playerEquipGroup.emplace(slot, EquipGroup(1, groupA));
        const std::size_t from = FightField::mark();
        battle().JudgeBattle();
        ASSERT_EQ(turns(from, 7), (std::vector<std::string>{"H", "E", "-1", "E", "H", "E", "H"}));
        // Each hero turn marks its slot on the view, the empty slot 1 too, and every hit floats its
        // number over the one it hit, in the order of the hits.
        EXPECT_EQ(view.only({"SetCurrentUseEquip"}),
                  (std::vector<std::string>{"SetCurrentUseEquip 0", "SetCurrentUseEquip 1",
                                            "SetCurrentUseEquip 2", "SetCurrentUseEquip 0"}));
        std::vector<std::string> hits;
        for (const auto& e : CombatTrace::Get().entries())
            if (e.kind == Kind::Hit)
                hits.push_back("ShowDamage " + e.text + (e.detail == "critical" ? " critical" : ""));
        EXPECT_FALSE(hits.empty());
        EXPECT_EQ(view.only({"ShowDamage"}), hits);
    }
    // A view that is gone is let go of: the fight shows on the main screen again.
    EXPECT_EQ(battle().View(), findMainScreen<BattleView>());
    EXPECT_NE(battle().View(), nullptr);
}

}  // namespace
