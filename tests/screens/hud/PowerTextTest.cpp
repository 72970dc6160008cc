#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/fighter/EnemyData.h"
#include "core/Utils.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "screens/hud/HudGame.h"
#include "screens/hud/UI_CharEffect.h"

namespace {

std::string powerLabel() {
    return ExtensionLan::Lan("战斗力：");
}

// A stronger tile in the equip row raises the hero's power; the text counts up a fifth of the gap per
// frame, with the power-up effect playing until it arrives.
TEST(PowerTextTest, ThePowerCountsUpAfterAnEquipmentChange) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    const CStatus& status = *game.hero().Status();
    const double before = status.battlePower;
    ASSERT_GT(before, 0);
    EXPECT_NEAR(main.curDisplayPower, before, before * 0.00001);
    EXPECT_EQ(main.statusText->text(), powerLabel() + Utils::GetNumberString(before, "0"));
    EXPECT_FALSE(main.BattlePowerUpEffect->activeSelf());

    main.ui_Equipement->LoadList({"A,1", "A,9", "Null", "Null", "Null"});
    const double after = status.battlePower;
    ASSERT_GT(after, before * 10);
    double shown = main.curDisplayPower;
    int frames = 0;
    for (; frames < 200 && std::fabs(shown - after) > after * 0.00001; ++frames) {
        game.frames(1);
        EXPECT_NEAR(main.curDisplayPower, shown + (after - shown) * 0.2, 1e-9 * after) << "frame " << frames;
        shown = main.curDisplayPower;
        EXPECT_EQ(main.statusText->text(), powerLabel() + Utils::GetNumberString(shown, "0"));
        if (std::fabs(shown - after) > after * 0.00001) {
            EXPECT_TRUE(main.BattlePowerUpEffect->activeSelf()) << "frame " << frames;
        }
    }
    EXPECT_GT(frames, 20);
    game.frames(1);
    EXPECT_FALSE(main.BattlePowerUpEffect->activeSelf());
}

// From 8,000 to 12,000 the shown power is whole while below ten thousand and in units after, since the
// hero's power is above ten thousand.
TEST(PowerTextTest, AboveTenThousandThePowerShowsInUnits) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    CStatus& status = *game.hero().Status();
    status.battlePower = 8000;
    game.frames(120);
    EXPECT_EQ(main.statusText->text(), powerLabel() + "8000");
    status.battlePower = 12000;
    game.frames(1);
    EXPECT_NEAR(main.curDisplayPower, 8800, 0.1);
    EXPECT_EQ(main.statusText->text(), powerLabel() + "8800");
    game.frames(3);  // 9440, 9952, 10361.6
    // The unit of ten thousand as the player's language writes it.
    EXPECT_EQ(main.statusText->text(), powerLabel() + Utils::RoundNumberString(1.03616) + "e4");
    game.frames(120);
    EXPECT_EQ(main.statusText->text(), powerLabel() + Utils::RoundNumberString(1.2) + "e4");
}

// The double-attack boost shows its multiplier beside the power.
TEST(PowerTextTest, TheDoubleAttackBoostShowsItsMultiplier) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    engine::SceneObject& plate = *main.MultiRateText->gameObject().parent();
    game.frames(1);
    EXPECT_FALSE(plate.activeSelf());
    GameManager::Instance()->SyncDoubleAttack();
    game.frames(1);
    const float multi = game.hero().Status()->doubleMultiRate();
    ASSERT_GT(multi, 1);
    EXPECT_TRUE(plate.activeSelf());
    EXPECT_EQ(main.MultiRateText->text(), "X" + TextFormat::Format("{0}", multi));
}

// The recommended power is that of the next boss level (the last level near the end of the ladder):
// the configured rate × 1.5 ^ the level's strength × the mean skill rate of its first enemy; it is
// worked out while the pop-up shows and only when that level changes.
TEST(PowerTextTest, TheRecommendedPowerNamesTheNextBossLevel) {
    const int highest = [] {
        HudGame probe(1);
        return GameConfigMgr::Instance()->MaxSceneLevel();
    }();
    for (const auto& [current, reference] :
         {std::pair{12, 15}, std::pair{15, 20}, std::pair{highest - 3, highest}}) {
        HudGame game(current);
        ASSERT_TRUE(game.booted);
        UI_Main& main = game.main();
        const auto level = GameConfigMgr::Instance()->FindSecenLevelData(reference);
        ASSERT_TRUE(level && level->isBossLevel) << reference;
        const auto enemy = GameConfigMgr::Instance()->FindEnemyDataByUid(
            level->levelSpawnData->spawnList.front().EnemyIdentity);
        float sum = 0;
        for (const auto& skill : enemy->enemySkillList) sum += skill.SkillRate;
        const float mean = sum / static_cast<float>(enemy->enemySkillList.size());
        const double power = GameConfigMgr::Instance()->gameConfig()->refrencePowerRate *
                             static_cast<float>(std::pow(1.5, level->sceneLevelMulti)) * mean;

        ASSERT_TRUE(game.input->click(main.RefrencePowerButton->gameObject().path()));
        EXPECT_TRUE(main.RefrencePower->gameObject().activeSelf());
        game.frames(1);
        int unit = 0;
        const double value = Utils::FormatNumber(power, unit);
        const std::string amount = power > 10000
                                       ? Utils::RoundNumberString(value) + "e" + std::to_string(4 * unit)
                                       : Utils::GetNumberString(power, "0");
        EXPECT_EQ(main.RefrencePowerText->text(),
                  TextFormat::Format(ExtensionLan::Lan("下个强敌推荐战力：{0}"), amount))
            << current;
        // The pop-up shows for four seconds of real time and then goes.
        game.seconds(4.2);
        EXPECT_FALSE(main.RefrencePower->gameObject().activeSelf());
    }
}

// A boss without skills has no mean rate: the old text stays (no "NaN") and the fault is logged once.
TEST(PowerTextTest, ABossWithoutSkillsKeepsTheOldTextAndLogsOnce) {
    HudGame game(12);
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    const auto level = GameConfigMgr::Instance()->FindSecenLevelData(15);
    GameConfigMgr::Instance()
        ->FindEnemyDataByUid(level->levelSpawnData->spawnList.front().EnemyIdentity)
        ->enemySkillList.clear();
    main.RefrencePowerText->setText("old");
    const int errors = game.harness->log().count(engine::LogLevel::Error);
    main.ShowReferencePower();
    game.frames(30);
    EXPECT_EQ(main.RefrencePowerText->text(), "old");
    EXPECT_EQ(game.harness->log().count(engine::LogLevel::Error), errors + 1);
}

// The boss title spells its English words ("Boss Fight") in cells as wide as the banner allows, a
// quarter second apart in real time, each word small enough for its cell, and goes when its time is up.
TEST(PowerTextTest, TheBossTitleSpellsItsWordsOneByOne) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    engine::Time::setTimeScale(0.3f);
    Utils::ShowCharEffect("TestCharEffect", 2, {0, 100});
    const engine::Ref<UI_CharEffect> banner =
        game.main().gameSceneOverlay->gameObject().getComponentInChildren<UI_CharEffect>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title(), "强敌出现");
    EXPECT_EQ(banner->getComponent<engine::GridLayoutGroup>()->cellSize().x, 275.0f);
    const auto* first = banner->gameObject().children()[0]->getComponent<engine::Text>();
    const auto* second = banner->gameObject().children()[1]->getComponent<engine::Text>();
    EXPECT_EQ(first->text(), "Boss");
    EXPECT_EQ(second->text(), "Fight");
    EXPECT_LE(second->fontSize() * 0.6f * 5, 275.0f);
    const auto shownChars = [&] {
        int n = 0;
        for (const auto& child : banner->gameObject().children()) n += child->activeSelf() ? 1 : 0;
        return n;
    };
    // Frames of 1/60 s of real time each, whatever the time scale.
    game.frames(1);
    EXPECT_EQ(shownChars(), 1);
    game.frames(15);
    EXPECT_EQ(shownChars(), 2);
    game.frames(30);
    EXPECT_EQ(shownChars(), 2);
    game.frames(60);
    EXPECT_TRUE(banner);
    game.frames(20);
    EXPECT_FALSE(banner);
    engine::Time::setTimeScale(1);
}

}  // namespace
