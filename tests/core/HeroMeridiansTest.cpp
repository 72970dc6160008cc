// The hero's meridians as the game manager finds them: the timed boosts are lengthened by the
// meridians of whoever is the battle's hero now, and by no component that has gone.
#include <gtest/gtest.h>

#include "combat/FightField.h"
#include "combat/fighter/CAcupoint.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "features/acupoints/AcupointsData.h"

namespace {

TEST(HeroMeridiansTest, TheDoubleAttackLastsByTheMeridiansOfTheHeroOfTheMoment) {
    FightField field;
    CControler* lined = field.place("Lined", CControler::CType::Player, 0);
    CControler* plain = field.place("Plain", CControler::CType::Player, 2);
    field.frames(1);
    // The first line lengthens the double attack; only the first hero has it complete.
    const auto line = GameConfigMgr::Instance()->FindAcupointsData(1);
    ASSERT_TRUE(line && !line->acupoints.empty());
    ASSERT_EQ(line->effectData.effectType, AcupointsData::EffectType::D_AtkDuration);
    lined->cAcupoint()->GainAcupoint(1, static_cast<int>(line->acupoints.size()) - 1);
    const float multi = lined->cAcupoint()->GetAtkDurationMulti();
    ASSERT_GT(multi, 1);

    GameManager& game = *GameManager::Instance();
    BattleManager& battle = *BattleManager::Instance();
    const auto rest = [&] { return game.GetDoubleAttackRestTime(); };
    battle.playerCtl = lined;
    game.SyncDoubleAttack();
    const float plainRest = static_cast<float>(GameConfigMgr::Instance()->gameConfig()->doubleAttackDuration);
    const float linedRest = std::trunc(plainRest * multi);
    EXPECT_NEAR(rest(), linedRest, 0.5);
    field.frames(1);
    EXPECT_NEAR(rest(), linedRest, 0.5);

    // Another hero takes the fight, and back.
    battle.playerCtl = plain;
    EXPECT_EQ(game.HeroAcupoint(), plain->cAcupoint());
    EXPECT_NEAR(rest(), plainRest, 0.5);
    battle.playerCtl = lined;
    EXPECT_NEAR(rest(), linedRest, 0.5);

    // The meridians of the hero go, at once and once destroyed: the world's remaining ones count.
    battle.playerCtl = plain;
    EXPECT_NEAR(rest(), plainRest, 0.5);
    field.harness.world().destroy(plain->cAcupoint());
    EXPECT_EQ(game.HeroAcupoint(), lined->cAcupoint());
    EXPECT_NEAR(rest(), linedRest, 0.5);
    field.frames(1);
    EXPECT_EQ(game.HeroAcupoint(), lined->cAcupoint());
    // No hero at all, and no meridians left anywhere: the boost lasts its configured time.
    field.harness.world().destroy(lined->cAcupoint());
    battle.playerCtl = nullptr;
    field.frames(1);
    EXPECT_EQ(game.HeroAcupoint(), nullptr);
    EXPECT_NEAR(rest(), plainRest, 0.5);
}

}  // namespace
