// The battle as the game runs it from a new game on the shipped content, through the headless host
// with a fixed seed: levels won and paid, boss levels with their reward box, defeats stepping back,
// the revive, the stall watchdogs, the pause by a covering panel and resets in the middle of a fight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/RecordingView.h"
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "support/GuideFinger.h"
#include "support/Harness.h"
#include "support/RewardBoxTaps.h"

namespace {

using Kind = CombatTrace::Kind;

class BattleFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The new game's first tutorial is played as its finger shows, then its fight begins.
        ASSERT_TRUE(bootIntoFirstFight(harness));
        // Past the last sign-in day, so that the daily sign-in stays shut above level 22.
        player().getSignRewardDay = 1000;
    }

    static BattleManager& battle() { return *BattleManager::Instance(); }
    static CControler& hero() { return *BattleManager::Instance()->playerCtl.get(); }
    static GameManager::PlayerSaveData& player() { return *GameManager::Instance()->GetPlayerData(); }
    static int level() { return player().currentSceneLevel; }

    // Frame by frame until the condition holds or the game seconds run out.
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            harness.frames(1);
        }
        return condition();
    }
    // The hero made unbeatable, or weak enough to fall to the first blows; the school's multipliers
    // are the ones nothing else sets during a fight.
    static void heroStrength(float health, float attack = 1) {
        hero().Status()->school_hp_addtion = health;
        hero().Status()->school_atk_addtion = attack;
    }
    // The battle of a chosen stage level, begun as the level bar would.
    void startLevel(int id) {
        battle().ResetBattle();
        player().currentSceneLevel = id;
        player().maxPassedSceneLevel = std::max(player().maxPassedSceneLevel, id);
        GameManager::Instance()->BeginSceneLevelBattle();
        CombatTrace::Get().clear();
    }
    static std::vector<CombatTrace::Entry> traced(Kind kind, const std::string& text = {}) {
        std::vector<CombatTrace::Entry> out;
        for (const auto& e : CombatTrace::Get().entries())
            if (e.kind == kind && (text.empty() || e.text == text)) out.push_back(e);
        return out;
    }
    static bool seen(Kind kind, const std::string& text = {}) { return !traced(kind, text).empty(); }

    GameHarness harness;
};

TEST_F(BattleFlowTest, ANewGameWinsTheFirstLevelPaysEveryKillAndClimbs) {
    const double money = player().GetMoney();
    ASSERT_TRUE(runUntil([] { return level() == 2; }, 180)) << "the new game did not win level 1";
    // Three ordinary enemies, at most two at once: the second 0.5 s after the first, the third only
    // after a death.
    const auto spawns = traced(Kind::Spawn);
    ASSERT_GE(spawns.size(), 3u);
    EXPECT_NEAR(static_cast<double>(spawns[1].frame - spawns[0].frame), 30, 1);
    std::int64_t firstDeath = -1;
    for (const auto& e : traced(Kind::Death))
        if (e.subject != "Hero" && firstDeath < 0) firstDeath = e.frame;
    EXPECT_GT(spawns[2].frame, firstDeath);
    EXPECT_EQ(traced(Kind::Result, "win").size(), 1u);
    EXPECT_EQ(traced(Kind::Result, "lose").size(), 0u);
    const auto paid = traced(Kind::Reward, "money");
    ASSERT_EQ(paid.size(), 3u);
    for (const auto& e : paid) EXPECT_EQ(e.value, 25);
    EXPECT_DOUBLE_EQ(player().GetMoney(), money + 75);
    EXPECT_EQ(traced(Kind::Effect, "PowerOrbSmallYellow").size(), 3u);
    EXPECT_EQ(harness.log().count(engine::LogLevel::Error), 0);
}

TEST_F(BattleFlowTest, ABossLevelOpensTheRewardBoxAndTheNextLevelFollowsOnceThePlayerCollects) {
    heroStrength(1e6, 1e3);
    startLevel(5);
    ASSERT_TRUE(runUntil([] { return seen(Kind::Reward, "box"); }, 120));
    // Nobody taps: the box waits over the paused fight and the level stays.
    harness.seconds(6);
    EXPECT_EQ(level(), 5);
    EXPECT_TRUE(battle().isPauseBattle());
    engine::InputInjector input(harness.host());
    ASSERT_TRUE(runUntil(
        [&] {
            tapRewardBox(input);
            return level() == 6;
        },
        30));
    const auto level5 = GameConfigMgr::Instance()->FindSecenLevelData(5);
    const auto box = traced(Kind::Reward, "box");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].detail, level5->DropUid);
    const auto won = traced(Kind::Result, "win");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].detail, "");  // the box, not the banner, leads on
    const auto orbs = traced(Kind::Effect, "PowerOrbSmallYellow");
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_EQ(orbs[0].value, 5);
    EXPECT_EQ(traced(Kind::Reward, "money").at(0).value, level5->RewardMoney);
    EXPECT_TRUE(seen(Kind::Effect, "TestCharEffect"));
    EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>("UI_Reward")->gameObject().activeSelf());
    // The next level's fight runs once the skill that the box's fragments unlocked has been announced
    // and taken: enemies come and fall.
    CombatTrace::Get().clear();
    bool announced = false;
    ASSERT_TRUE(runUntil(
        [&] {
            const auto* pop = UIMgr::Instance()->FindUI<UIBase>("UI_NewSkill");
            if (pop && pop->gameObject().activeSelf()) {
                announced = true;
                input.click("UI/UI_NewSkill/Card/uiGetButton");
            }
            return seen(Kind::Death);
        },
        60));
    EXPECT_TRUE(announced);
    EXPECT_FALSE(battle().isPauseBattle());
}

TEST_F(BattleFlowTest, ADefeatStepsBackOneLevelAndALostBossLevelIsRecorded) {
    struct Case {
        int level;
        int after;
        int failedBoss;
    };
    for (const Case c : {Case{3, 2, -1}, Case{25, 24, 25}, Case{1, 1, -1}}) {
        player().failedBossLevel = -1;
        heroStrength(0.01f);
        startLevel(c.level);
        ASSERT_TRUE(runUntil([] { return seen(Kind::Result, "lose"); }, 60)) << "level " << c.level;
        EXPECT_TRUE(runUntil([&] { return level() == c.after && battle().isUnderGroupBattle(); }, 10))
            << "level " << c.level;
        EXPECT_EQ(level(), c.after);
        EXPECT_EQ(player().failedBossLevel, c.failedBoss) << "level " << c.level;
        EXPECT_FALSE(seen(Kind::Result, "revive_offer"));
        // A failed boss level bars the way up until the boss is challenged again.
        GameManager::Instance()->NextSceneLevel();
        EXPECT_EQ(level(), c.failedBoss > 0 ? c.after : c.after + 1) << "level " << c.level;
    }
}

TEST_F(BattleFlowTest, ABossLostAboveLevel25OffersOneReviveThatGoesOnWithTheHerosTurn) {
    heroStrength(0.05f);
    startLevel(30);
    ASSERT_TRUE(runUntil([] { return seen(Kind::Result, "revive_offer"); }, 60));
    // A panel over the main screen holds the offer back, so that the test takes it as the player would.
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    UI_Main* main = UIMgr::Instance()->FindUI<UI_Main>("UI_Main");
    EXPECT_FALSE(main->showReborn);
    ASSERT_TRUE(runUntil([main] { return main->showReborn; }, 1.1));
    EXPECT_EQ(player().failedBossLevel, -1);
    EXPECT_FALSE(seen(Kind::Result, "lose"));
    // The player takes the offer.
    main->showReborn = false;
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    const int rounds = battle().curBattleRoundCount();
    CombatTrace::Get().clear();
    battle().ContinueCurSceneLevel();
    EXPECT_EQ(hero().Status()->curHealth(), hero().Status()->totalHealth());
    ASSERT_TRUE(runUntil([] { return seen(Kind::Turn); }, 5));
    const auto first = traced(Kind::Turn).front();
    EXPECT_EQ(first.subject, "Hero");
    EXPECT_EQ(first.value, rounds);
    EXPECT_FALSE(seen(Kind::Effect, "TestCharEffect"));  // no banner the second time
    // Falling again in the same attempt is a defeat.
    ASSERT_TRUE(runUntil([] { return seen(Kind::Result, "lose"); }, 60));
    EXPECT_FALSE(seen(Kind::Result, "revive_offer"));
    EXPECT_EQ(player().failedBossLevel, 30);
    EXPECT_TRUE(runUntil([] { return level() == 29; }, 10));
}

TEST_F(BattleFlowTest, ACoveringPanelPausesTheFightersWhileSpawningAndTimersGoOn) {
    ASSERT_TRUE(runUntil([] { return battle().playerEnemyCtls.size() == 1; }, 5));
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    ASSERT_TRUE(battle().isPauseBattle());
    EXPECT_TRUE(hero().isPause);
    // The second enemy comes on time, paused at once; no fighter moves.
    ASSERT_TRUE(runUntil([] { return battle().playerEnemyCtls.size() == 2; }, 2));
    for (const auto& e : battle().playerEnemyCtls) EXPECT_TRUE(e->isPause);
    const auto positions = [] {
        std::vector<float> z;
        for (const auto& e : battle().playerEnemyCtls) z.push_back(e->transform().position().z);
        return z;
    };
    const auto still = positions();
    harness.seconds(12);  // longer than any watchdog: they wait under the panel
    EXPECT_EQ(positions(), still);
    EXPECT_FALSE(seen(Kind::Result, "restart"));
    EXPECT_EQ(battle().playerEnemyCtls.size(), 2u);

    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    harness.frames(2);
    EXPECT_FALSE(battle().isPauseBattle());
    EXPECT_FALSE(hero().isPause);
    for (const auto& e : battle().playerEnemyCtls) EXPECT_FALSE(e->isPause);
}

TEST_F(BattleFlowTest, TheWatchdogsRestartAStalledLevelAndWakeAnIdleHero) {
    // A wave that finds no enemy for 10 s starts again.
    battle().EnemyMaxCountInScreen = 0;
    startLevel(1);
    ASSERT_TRUE(runUntil([] { return battle().isUnderGroupBattle(); }, 3));
    harness.seconds(9.8);
    EXPECT_FALSE(seen(Kind::Result, "restart"));
    ASSERT_TRUE(runUntil([] { return seen(Kind::Result, "restart"); }, 0.5));
    battle().EnemyMaxCountInScreen = 2;

    // An enemy whose skill no skill has passes its turns; the idle hero looks for its enemy again.
    ASSERT_TRUE(runUntil([] { return battle().isUnderSingleBattle(); }, 10));
    CControler* target = battle().currentTargetEnemy.get();
    ASSERT_NE(target, nullptr);
    EnemyData::EnemySkill unknown;
    unknown.SkillIdentity = "NoSuchSkill";
    for (const auto& e : battle().playerEnemyCtls) e->enemySkills = {unknown};
    heroStrength(1e6, 1e-6f);
    CombatTrace::Get().clear();
    ASSERT_TRUE(runUntil([] { return traced(Kind::Target).size() >= 1; }, 15));
    EXPECT_TRUE(harness.log().contains(engine::LogLevel::Error, "找不到武功数据，UID = NoSuchSkill"));

    // Out of a wave for more than 10 s, the level starts again.
    battle().ResetBattle();
    CombatTrace::Get().clear();
    harness.seconds(9.9);
    EXPECT_FALSE(battle().isUnderGroupBattle());
    ASSERT_TRUE(runUntil([] { return seen(Kind::Result, "restart"); }, 1));
    EXPECT_TRUE(runUntil([] { return battle().isUnderGroupBattle(); }, 3));
}

// The stall watchdog counts only the time the main screen is on top: under a panel, under a new panel
// made after the first was destroyed, and again once the main screen is uncovered.
TEST_F(BattleFlowTest, TheStallWatchdogCountsOnlyWhileTheMainScreenIsOnTop) {
    battle().EnemyMaxCountInScreen = 0;
    startLevel(1);
    ASSERT_TRUE(runUntil([] { return battle().isUnderGroupBattle(); }, 3));
    harness.seconds(4);
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    harness.seconds(12);
    UIMgr::Instance()->CloseUI("UI_TrashConfrim", true);
    harness.seconds(4);
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    harness.seconds(12);
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    EXPECT_FALSE(seen(Kind::Result, "restart"));
    // 8 s uncovered so far: the level starts again 2 s on.
    harness.seconds(1.8);
    EXPECT_FALSE(seen(Kind::Result, "restart"));
    EXPECT_TRUE(runUntil([] { return seen(Kind::Result, "restart"); }, 0.4));
    battle().EnemyMaxCountInScreen = 2;
}

// A reset in the middle of each timed step: the timers already queued find their fighters gone and do
// nothing, and the game runs at its normal speed again.
TEST_F(BattleFlowTest, AResetInTheMiddleOfATimedStepLeavesNothingActingAndTheTimeScaleAtOne) {
    struct Case {
        const char* moment;
        int level;
        float health;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"after a death", 1, 1e6f,
         [] {
             for (const auto& e : traced(Kind::Death))
                 if (e.subject != "Hero") return true;
             return false;
         }},
        {"during a boss banner", 5, 1e6f, [] { return seen(Kind::Effect, "TestCharEffect"); }},
        {"during a hit-stop", 1, 1e6f, [] { return engine::Time::timeScale() < 1; }},
        {"with enemies running forward", 3, 0.01f,
         [] {
             for (const auto& e : traced(Kind::State))
                 if (e.subject != "Hero" && e.detail == "RunSatte" && seen(Kind::Result, "lose")) return true;
             return false;
         }},
    };
    for (const Case& c : cases) {
        heroStrength(c.health);
        startLevel(c.level);
        ASSERT_TRUE(runUntil(c.reached, 60)) << c.moment;
        harness.log().clear();
        battle().ResetBattle();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << c.moment;
        EXPECT_TRUE(battle().playerEnemyCtls.empty() && battle().deadEnemyCtls.empty()) << c.moment;
        EXPECT_FALSE(battle().currentTargetEnemy) << c.moment;
        harness.seconds(3);  // every queued timer falls due
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << c.moment;
        EXPECT_EQ(harness.log().count(engine::LogLevel::Error), 0) << c.moment;
        EXPECT_FALSE(battle().isUnderSingleBattle()) << c.moment;
    }
    // The game plays on afterwards.
    heroStrength(1e6);
    startLevel(2);
    EXPECT_TRUE(runUntil([] { return seen(Kind::Turn); }, 10));
}

TEST_F(BattleFlowTest, ALevelShowsItsFightOnAViewInPlaceOfTheMainScreenInTheOrderOfTheRules) {
    RecordingView view;
    const UI_Main* main = findMainScreen<UI_Main>();
    view.slotCount = main->ui_Equipement->SlotCount;
    view.groups = main->ui_Equipement->GetEquipGroup();
    ASSERT_FALSE(view.groups->empty());
    battle().SetView(&view);
    heroStrength(1e6, 1e3);
    startLevel(1);
    ASSERT_TRUE(runUntil([&] { return !view.only({"ShowResult"}).empty(); }, 120));
    // The wave's start, then for each of its three enemies: the duel's bar, the hero's slot marked, its
    // hits, the level-up box at the death; the result after the last one.
    std::vector<std::string> shown;
    for (const std::string& call :
         view.only({"ShowBar", "ClearEnemyBuffArea", "ResetEnemyHealthBar", "SetCurrentUseEquip",
                    "ShowDamage", "ShowLvUpBox", "ShowResult"}))
        if (shown.empty() || shown.back() != call) shown.push_back(call);
    std::vector<std::string> expected = {"ShowBar", "ClearEnemyBuffArea"};
    for (const auto& e : traced(Kind::Death, "dead")) {
        for (const char* call : {"ResetEnemyHealthBar", "SetCurrentUseEquip 0"}) expected.push_back(call);
        expected.push_back("ShowDamage " + e.subject);
        expected.push_back("ShowLvUpBox");
    }
    expected.push_back("ShowResult win next");
    EXPECT_EQ(traced(Kind::Death, "dead").size(), 3u);
    EXPECT_EQ(shown, expected);
}

}  // namespace
