#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/buffs/BuffHelper.h"
#include "combat/camera/CameraFellow.h"
#include "core/Utils.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/ReboundEffect.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Outline.h"
#include "screens/hud/HudGame.h"

namespace {

engine::Vec2 anchored(const engine::Image& image) {
    return image.getComponent<engine::RectTransform>()->anchoredPosition();
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

BuffData buff(CBuffType type, std::vector<float> params) {
    BuffData data;
    data.buffType = type;
    data.buffParams = std::move(params);
    return data;
}

const GameConfig& config() {
    return *GameConfigMgr::Instance()->gameConfig();
}

// A hit through the battle floats the health lost over the enemy in the damage colours, rises 100
// units over half a second of game time and goes back to the pool, from which the next hit takes it.
TEST(FightHudTest, AHitFloatsItsDamageOverTheTargetAndRises) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    CControler* enemy = game.duel();
    UI_Main& main = game.main();
    const double before = enemy->Status()->curHealth();
    BattleManager::Instance()->DamageOther(&game.hero(), 40);
    const double lost = before - enemy->Status()->curHealth();
    ASSERT_GT(lost, 0);

    auto shown = game.shownNumbers();
    ASSERT_EQ(shown.size(), 1u);
    engine::Text* number = shown[0];
    EXPECT_EQ(number->text(), "-" + Utils::GetNumberString(lost, "0"));
    EXPECT_EQ(number->color(), main.damageColor);
    EXPECT_EQ(number->getComponent<engine::Outline>()->effectColor(), main.damageOutline);
    EXPECT_EQ(number->fontSize(), config().FloatNormalFontSize);
    const engine::Vec2 over =
        Utils::GetRootboneScreenPosition(enemy) + engine::Vec2{0, main.FloatTextHeightOffset};
    EXPECT_LT(distance(number->rectTransform().anchoredPosition(), over), 0.01f);

    const float startY = number->transform().localPosition().y;
    game.seconds(0.25);
    const float midY = number->transform().localPosition().y;
    EXPECT_GT(midY, startY + 10);
    EXPECT_LT(midY, startY + 100);
    game.seconds(0.3);
    EXPECT_NEAR(number->transform().localPosition().y, startY + 100, 0.01f);
    EXPECT_FALSE(number->gameObject().activeSelf());
    EXPECT_TRUE(game.shownNumbers().empty());

    BattleManager::Instance()->DamageOther(&game.hero(), 40);
    ASSERT_EQ(game.shownNumbers().size(), 1u);
    EXPECT_EQ(game.shownNumbers()[0], number);
}

// The amount's text: whole below ten thousand, in the unit of ten thousand with two decimals above,
// never with ".00"; a critical hit leads with its word, in the larger font, for 0.7 s and pops larger.
TEST(FightHudTest, DamageNumbersReadAsTheAmountsAndCriticalsStandOut) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    CControler* enemy = game.duel();
    const std::string unit = ExtensionLan::Lan(config().moneyUnit.at(0));  // "e4" in English
    struct Case {
        double damage;
        bool critical;
        std::string text;
    };
    const Case cases[] = {
        {12345, false, "-1.23" + unit},
        {29960, false, "-3" + unit},
        {950, false, "-950"},
        {100, true, ExtensionLan::Lan("暴击") + "-100"},
    };
    for (const Case& c : cases) {
        game.main().ShowDamage(c.damage, enemy, c.critical);
        engine::Text* number = game.shownNumber(c.text);
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->fontSize(),
                  c.critical ? config().FloatEffectFontSize : config().FloatNormalFontSize);
        float peak = 0;
        for (int i = 0; i < 12; ++i) {
            game.frames(1);
            peak = std::max(peak, number->transform().localScale().x);
        }
        EXPECT_NEAR(peak, c.critical ? 2.2f : 1.7f, 0.05f) << c.text;
        game.seconds(0.35);
        EXPECT_EQ(number->gameObject().activeSelf(), c.critical) << c.text << " lasts 0.7 s when critical";
        game.seconds(0.2);
        EXPECT_FALSE(number->gameObject().activeSelf()) << c.text;
    }
    // A heal rises in the heal colours.
    game.main().ShowHeal(25, &game.hero());
    engine::Text* heal = game.shownNumber("+25");
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->color(), game.main().HealColor);
    EXPECT_FALSE(heal->getComponent<ReboundEffect>()->isCriticalStrike);
    // No fighter, no number.
    game.seconds(1);
    const size_t before = game.shownNumbers().size();
    game.main().ShowDamage(5, nullptr, false);
    EXPECT_EQ(game.shownNumbers().size(), before);
}

// The fills glide towards the health left at the bar speed in game time, and the bars close half the
// way to their fighters each frame.
TEST(FightHudTest, HealthBarsFollowTheFightersAndTheirFillsGlide) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    CControler* enemy = game.duel();
    UI_Main& main = game.main();
    // Still figures and a still battle camera, so that only the test moves what the bars follow.
    for (CControler* fighter : {enemy, &game.hero()})
        for (auto* animator : fighter->gameObject().getComponentsInChildren<engine::Animator>())
            animator->setEnabled(false);
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* follow = camera->gameObject().getComponent<CameraFellow>()) follow->setEnabled(false);
    ASSERT_TRUE(main.aiHealthBar->gameObject().activeSelf());
    ASSERT_TRUE(main.pcHealthBar->gameObject().activeSelf());
    game.frames(30);
    const auto barOver = [&](CControler* fighter) {
        return Utils::GetRootboneScreenPosition(fighter) + main.HealthBarOffset;
    };
    EXPECT_LT(distance(anchored(*main.aiHealthBar), barOver(enemy)), 0.01f);
    // The hero may still be stepping into the duel, and its bar halves the gap each frame.
    EXPECT_LT(distance(anchored(*main.pcHealthBar), barOver(&game.hero())), 3);

    enemy->Status()->setCurHealth(enemy->Status()->totalHealth() * 0.25);
    game.frames(1);
    const float target = main.aiTargetFillAmount();
    EXPECT_NEAR(target, 0.25f, 0.001f);
    const float dt = engine::Time::deltaTime();
    EXPECT_NEAR(main.aiHealthBarFill->fillAmount(), 1 + (target - 1) * main.HealthBarSpeed * dt, 1e-4f);
    float last = main.aiHealthBarFill->fillAmount();
    for (int i = 0; i < 240; ++i) {
        game.frames(1);
        EXPECT_LE(main.aiHealthBarFill->fillAmount(), last);
        last = main.aiHealthBarFill->fillAmount();
    }
    EXPECT_NEAR(last, main.aiTargetFillAmount(), 0.01f);
    EXPECT_NEAR(main.pcHealthBarFill->fillAmount(), main.pcTargetFillAmount(), 0.01f);

    // The enemy steps back: its bar halves the gap every frame.
    const engine::Vec2 from = anchored(*main.aiHealthBar);
    enemy->transform().setPosition(enemy->transform().position() + engine::Vec3{0, 0, 2});
    const engine::Vec2 goal = barOver(enemy);
    game.frames(1);
    EXPECT_LT(distance(anchored(*main.aiHealthBar), (from + goal) * 0.5f), 0.01f);

    // The enemy dies: its bar goes, the hero's keeps following the hero.
    enemy->Status()->setCurHealth(0);
    game.frames(1);
    EXPECT_FALSE(main.aiHealthBar->gameObject().activeSelf());
    EXPECT_TRUE(main.pcHealthBar->gameObject().activeSelf());
    game.hero().transform().setPosition(game.hero().transform().position() + engine::Vec3{0, 0, -1});
    game.frames(30);
    EXPECT_LT(distance(anchored(*main.pcHealthBar), barOver(&game.hero())), 3);

    // A new duel fills the enemy's bar again; without a target it is hidden.
    main.ResetEnemyHealthBar();
    EXPECT_TRUE(main.aiHealthBar->gameObject().activeSelf());
    EXPECT_EQ(main.aiHealthBarFill->fillAmount(), 1);
    BattleManager::Instance()->currentTargetEnemy = nullptr;
    game.frames(1);
    EXPECT_FALSE(main.aiHealthBar->gameObject().activeSelf());
    main.HideBar();
    EXPECT_FALSE(main.pcHealthBar->gameObject().activeSelf());
}

// Buff icons go to the owner's row, the three debuffs to the opponent's; each kind has one icon, made
// once and then shown and hidden; a fighter's clearing hides its own row only.
TEST(FightHudTest, BuffRowsFollowTheBuffs) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    CControler* enemy = game.duel();
    UI_BuffArea& heroRow = *game.main().playerBuffArea;
    UI_BuffArea& enemyRow = *game.main().enemyBuffArea;
    const auto shown = [](const UI_BuffArea& row, CBuffType type) {
        const UI_Buff* icon = row.IconOf(type);
        return icon && icon->gameObject().activeSelf();
    };
    game.hero().RealAddBuff(buff(CBuffType::qianghua, {0.2f}));
    game.hero().RealAddBuff(buff(CBuffType::pofang, {0.3f, 4}));
    enemy->RealAddBuff(buff(CBuffType::tiebi, {0.5f, 4}));
    EXPECT_TRUE(shown(heroRow, CBuffType::qianghua));
    EXPECT_TRUE(shown(enemyRow, CBuffType::pofang));
    EXPECT_TRUE(shown(enemyRow, CBuffType::tiebi));
    EXPECT_EQ(heroRow.IconOf(CBuffType::pofang), nullptr);
    EXPECT_EQ(enemyRow.IconOf(CBuffType::pofang)->Icon->sprite(),
              engine::Resources::load<engine::Sprite>(config().GetBuffIcon(CBuffType::pofang)->buffIcon));
    // The order in the row is the order the kinds first appeared.
    const auto& icons = enemyRow.group->gameObject().children();
    ASSERT_GE(icons.size(), 3u);
    EXPECT_EQ(icons[1].get(), &enemyRow.IconOf(CBuffType::pofang)->gameObject());
    EXPECT_EQ(icons[2].get(), &enemyRow.IconOf(CBuffType::tiebi)->gameObject());

    UI_Buff* first = enemyRow.IconOf(CBuffType::pofang);
    game.hero().ReadRemoveBuff(CBuffType::pofang);
    EXPECT_FALSE(shown(enemyRow, CBuffType::pofang));
    game.hero().RealAddBuff(buff(CBuffType::pofang, {0.3f, 4}));
    EXPECT_EQ(enemyRow.IconOf(CBuffType::pofang), first);
    EXPECT_TRUE(shown(enemyRow, CBuffType::pofang));

    enemy->ClearAllBuff();
    EXPECT_FALSE(shown(enemyRow, CBuffType::tiebi));
    EXPECT_FALSE(shown(enemyRow, CBuffType::pofang));
    EXPECT_TRUE(shown(heroRow, CBuffType::qianghua));

    // A buff's name floats over its owner in the buff colours.
    const auto numbers = game.shownNumbers();
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front()->text(), BuffHelper::GetBuffName(CBuffType::qianghua));
    EXPECT_EQ(numbers.front()->color(), config().BuffTextColors.at(0));
    EXPECT_EQ(numbers.front()->fontSize(), config().FloatEffectFontSize);
}

// The banners fade in real time, so a hit-stop's slow motion does not hold them; a banner hidden while
// it fades in leaves from where it stands.
TEST(FightHudTest, BannersAppearAndFadeInRealTime) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    UI_FadeText& banner = *main.LevelFade;
    ASSERT_FALSE(banner.gameObject().activeSelf());
    int finished = 0;
    engine::Time::setTimeScale(0.3f);
    main.ShowLevelFade(7, [&] { ++finished; });
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_EQ(banner.fadeText->text(), TextFormat::Format(ExtensionLan::Lan("第{0}关"), 7));
    EXPECT_EQ(banner.imageBg->color().a, 0);
    // Frames of 1/60 s of real time each, whatever the time scale.
    game.frames(15);
    EXPECT_GT(banner.imageBg->color().a, 0.3f);
    EXPECT_LT(banner.imageBg->color().a, 0.95f);
    game.frames(18);
    EXPECT_EQ(banner.imageBg->color().a, 1);
    EXPECT_EQ(banner.fadeText->color().a, 1);
    game.frames(96);
    EXPECT_FALSE(banner.gameObject().activeSelf());
    EXPECT_EQ(finished, 1);
    game.frames(120);
    EXPECT_EQ(finished, 1);
    engine::Time::setTimeScale(1);

    banner.Show(1, nullptr);
    game.seconds(0.5);
    const float halfway = banner.imageBg->color().a;
    banner.Hide(1, nullptr);
    game.frames(1);
    EXPECT_LE(banner.imageBg->color().a, halfway);
    game.seconds(1.1);
    EXPECT_FALSE(banner.gameObject().activeSelf());
}

}  // namespace
