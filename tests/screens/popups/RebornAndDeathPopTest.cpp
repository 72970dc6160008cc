// The revive offer after a lost boss fight and the death offer after repeated defeats, played through
// the real panels with the pointer on the shipped content: a fixed seed, the simulated advert service
// and the headless host's clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/config/GameConfigMgr.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/Time.h"
#include "screens/board/BoardGame.h"
#include "screens/popups/UI_AdPop.h"
#include "screens/popups/UI_DeathPop.h"
#include "screens/popups/UI_Reborn.h"

namespace {

using Kind = CombatTrace::Kind;

// Fights are run here until an offer covers them, and the tests then check what each way out of it
// does to the battle. The fixture starts a game at a given boss or stage level, and its helpers
// read the panel, the player data and the combat trace, which records turns and results.
// RebornTest reaches its offer by really losing a boss fight, while DeathPopTest opens its panel
// by name. Pausing is the state both share: an offer holds the fight, and closing it must let the
// right fight go on. Several tests change the global time scale to tell game time from real time.
class OfferTest : public ::testing::Test {
protected:
    void start(int level) {
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = level;
        record["currentSceneLevel"] = level;
        game.reset();
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // The limit is turned into frames at sixty to the second, so it measures real time however
    // slow the game runs. The condition is checked once more after the last frame.
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            game->harness->frames(1);
        }
        return condition();
    }
    static BattleManager& battle() { return *BattleManager::Instance(); }
    GameManager::PlayerSaveData& player() const { return game->player(); }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    // The first traced event of the kind (with that text, when one is given), or none.
    static const CombatTrace::Entry* first(Kind kind, const std::string& text = {}) {
        // Entries are searched from the oldest, and an empty text matches any entry of the kind.
        // The result points at an entry of the trace itself, so it must not be kept across a
        // clear().
        for (const auto& e : CombatTrace::Get().entries())
            if (e.kind == kind && (text.empty() || e.text == text)) return &e;
        return nullptr;
    }
    static bool traced(Kind kind, const std::string& text) { return first(kind, text) != nullptr; }
    int logged(std::string_view fragment) const { return game->harness->log().count(fragment); }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

// A boss level above 25 lost by a weak hero: the offer on the screen.
class RebornTest : public OfferTest {
protected:
    // The health factor of 0.05 makes the hero lose soon, and 90 s is only the upper limit for
    // that fight. The trace is cleared once the offer shows, so that a turn or result found later
    // can only come from what the test did. Tests that need a second offer call this again and get
    // a new game.
    void SetUp() override {
        start(30);
        game->hero().Status()->school_hp_addtion = 0.05f;
        ASSERT_TRUE(runUntil([this] { return panel() != nullptr; }, 90)) << "no revive offer";
        CombatTrace::Get().clear();
    }
    // A closed offer stays cached and can still be found by name, so only an active one counts as
    // showing.
    UI_Reborn* panel() const {
        auto* p = UIMgr::Instance()->FindUI<UI_Reborn>("UI_Reborn");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    bool lost() const { return traced(Kind::Result, "lose"); }
    static constexpr const char* kRevive = "UI/UI_Reborn/Card/rebornButton";
    static constexpr const char* kBack = "UI/UI_Reborn/Card/backButton";
};

// The fight must go on where it stopped, not start over: the hero comes back with full health, the
// first turn traced afterwards is his and carries the round count noted before the revive, and no
// defeat is recorded.
TEST_F(RebornTest, AWatchedAdvertRevivesTheHeroWithFullHealthAndTheRoundCountKept) {
    EXPECT_TRUE(battle().isPauseBattle());
    EXPECT_TRUE(game->hero().Status()->hasDead);
    EXPECT_EQ(logged("Boss关卡复活!"), 1);
    const int rounds = battle().curBattleRoundCount();
    // A delay of one second opens a gap between the press and the reward, in which the panel must
    // still be standing.
    adverts().setDelay(1);
    ASSERT_TRUE(game->input->click(kRevive));
    EXPECT_EQ(logged("ShowReward reborn"), 1);
    EXPECT_NE(panel(), nullptr);  // until the advert ends
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 2));
    EXPECT_NE(UIMgr::Instance()->FindUI<UI_Reborn>("UI_Reborn"), nullptr) << "closed, kept cached";
    EXPECT_EQ(game->hero().Status()->curHealth(), game->hero().Status()->totalHealth());
    EXPECT_FALSE(game->hero().Status()->hasDead);
    ASSERT_TRUE(runUntil([] { return first(Kind::Turn) != nullptr; }, 5));
    const CombatTrace::Entry* turn = first(Kind::Turn);
    EXPECT_EQ(turn->subject, "Hero");
    EXPECT_EQ(turn->value, rounds);
    EXPECT_FALSE(battle().isPauseBattle());
    EXPECT_FALSE(lost());
    // -1 means that no boss bars the way; a defeat would have put the level here.
    EXPECT_EQ(player().failedBossLevel, -1);
}

// Both ways out must lead to the same defeat: the offer closes, the trace holds a loss, level 30
// is noted as failed, and the player drops to 29. The first round uses the offer from the
// fixture's own SetUp, the second needs a newly lost fight.
TEST_F(RebornTest, DecliningOrTheRealTimeCountdownEndsTheLevelAsLost) {
    for (const bool decline : {true, false}) {
        if (!decline) SetUp();
        const double opened = engine::Time::realtimeSinceStartup();
        if (decline) {
            ASSERT_TRUE(game->input->click(kBack));
        } else {
            // A slowed game does not slow the countdown.
            engine::Time::setTimeScale(0.3f);
            // 594 frames at sixty to the second are 9.9 s, but at a scale of 0.3 just 2.97 s of
            // game time. The offer must still stand here and be gone within the next 0.2 s, which
            // a countdown on game time would miss by far.
            game->harness->frames(594);  // 9.9 s of real time, under 3 s of game time
            ASSERT_NE(panel(), nullptr);
            EXPECT_FALSE(lost());
            ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 0.2));
            EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, UI_Reborn::CountdownSeconds, 0.05);
            engine::Time::setTimeScale(1);
        }
        EXPECT_EQ(panel(), nullptr) << "decline " << decline;
        EXPECT_TRUE(UIMgr::Instance()->ContainUI("UI_Reborn")) << "closed, kept cached";
        EXPECT_TRUE(lost()) << "decline " << decline;
        EXPECT_EQ(player().failedBossLevel, 30) << "decline " << decline;
        // The defeat steps back one level, which the failed boss then bars.
        EXPECT_TRUE(runUntil([this] { return player().currentSceneLevel == 29; }, 10))
            << "decline " << decline;
    }
}

// Once the player has chosen the advert, its failure must not cost the fight through a countdown
// still running. The offer then waits without limit, and a second try or the back button decides
// as usual.
TEST_F(RebornTest, AFailedAdvertKeepsTheOfferWithoutItsCountdownAndBothButtonsStillWork) {
    for (const bool reviveAfter : {true, false}) {
        if (!reviveAfter) SetUp();
        adverts().setResult(engine::AdvertResult::Failed);
        ASSERT_TRUE(game->input->click(kRevive));
        // Longer than the whole countdown, so one that had merely been paused or restarted by the
        // failure would have closed the panel by now.
        game->harness->seconds(12);
        ASSERT_NE(panel(), nullptr);
        EXPECT_FALSE(panel()->onCancel);
        EXPECT_FALSE(lost());
        adverts().setResult(engine::AdvertResult::Finished);
        ASSERT_TRUE(game->input->click(reviveAfter ? kRevive : kBack));
        ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 1)) << "revive after " << reviveAfter;
        EXPECT_EQ(traced(Kind::Result, "revive"), reviveAfter);
        EXPECT_EQ(lost(), !reviveAfter);
        EXPECT_EQ(player().failedBossLevel, reviveAfter ? -1 : 30);
    }
}

TEST_F(RebornTest, EachOpeningStartsTheCountdownAfresh) {
    // A failed advert stops this offer's countdown; the next opening of the kept panel has its own.
    adverts().setResult(engine::AdvertResult::Failed);
    ASSERT_TRUE(game->input->click(kRevive));
    game->harness->seconds(1);
    ASSERT_FALSE(panel()->onCancel);
    // Closing with false keeps the panel cached, so the opening below gets the same object with
    // its countdown already dropped. It has to set up a new one: still open after 9.9 s, gone 0.2
    // s later and the fight lost.
    UIMgr::Instance()->CloseUI("UI_Reborn", false);
    UI_Reborn* again = UIMgr::Instance()->OpenUI<UI_Reborn>("UI_Reborn");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->onCancel);
    game->harness->seconds(9.9);
    EXPECT_NE(panel(), nullptr);
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 0.2));
    EXPECT_TRUE(lost());
}

TEST_F(RebornTest, AnOfferWhoseBattleWasResetEndsWithoutTouchingTheNewFight) {
    // The game moves on while the offer shows: the lost fight's enemies are destroyed, a new one begins.
    game->hero().Status()->school_hp_addtion = 1;
    // The order matters: the lost battle is cleared away first, then the level begins again. The
    // hero's health factor is back at 1 by now, so he does not fall at once in the new fight.
    battle().ResetBattle();
    GameManager::Instance()->BeginSceneLevelBattle();
    game->harness->frames(3);
    ASSERT_TRUE(game->input->click(kRevive));
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 1));
    // The advert's reward arrives for a battle that no longer exists. It must be dropped with one
    // line in the log, with neither a revive nor a defeat traced, since either would act on the
    // wrong fight.
    EXPECT_EQ(logged("The revive offer's battle was reset meanwhile"), 1);
    EXPECT_FALSE(traced(Kind::Result, "revive"));
    EXPECT_FALSE(lost());
    EXPECT_EQ(player().failedBossLevel, -1);
    // The new fight goes on uncovered.
    ASSERT_TRUE(runUntil([] { return battle().isUnderGroupBattle(); }, 5));
    EXPECT_FALSE(battle().isPauseBattle());
    EXPECT_FALSE(game->hero().Status()->hasDead);
}

class DeathPopTest : public OfferTest {
protected:
    // Opened by name, which spares the test the repeated defeats; the two frames let the layout
    // and the pause take effect before anything is checked.
    UI_DeathPop* open() {
        auto* pop = UIMgr::Instance()->OpenUI<UI_DeathPop>("UI_DeathPop");
        game->harness->frames(2);
        return pop;
    }
    // No check for an active panel is needed here, as this one is destroyed on closing and then no
    // longer found.
    static UI_DeathPop* panel() { return UIMgr::Instance()->FindUI<UI_DeathPop>("UI_DeathPop"); }
    static std::string cell(const char* name) {
        return std::string("UI/UI_DeathPop/Card/Grid/") + name + "/Button";
    }
};

TEST_F(DeathPopTest, TheLastThreeCellsFollowTheUnlockLevelsAndTheGridSpansTheCanvas) {
    start(1);
    // Copied by value, because each round of the loop below replaces the running game. The first
    // start is needed only to read these levels.
    const GameConfig config = *GameConfigMgr::Instance()->gameConfig();
    struct Case {
        int level;
        int cells;
    };
    // One level below the first unlock shows just the three basic cells, and each unlock level
    // reached adds one more. The cells fill from the front, so cell i shows exactly when i is less
    // than the count.
    for (const Case c : {Case{config.unlockAcupointLevel - 1, 3}, Case{config.unlockAcupointLevel, 4},
                         Case{config.unlockEquipLevel, 5}, Case{config.unlockChallengeLevel, 6}}) {
        start(c.level);
        UI_DeathPop* pop = open();
        ASSERT_NE(pop, nullptr);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pop->Cell(i)->activeSelf(), i < c.cells) << "level " << c.level << " cell " << i;
        // Three columns share the canvas width exactly; wider cells would push the third onto the
        // next row.
        EXPECT_FLOAT_EQ(pop->GridLayoutGroup->cellSize().x, UIMgr::Instance()->canvasWidth / 3);
        // Three across: the fourth cell starts the second row under the first.
        if (c.cells > 3) {
            const auto first = pop->Cell(0)->transform().position();
            const auto fourth = pop->Cell(3)->transform().position();
            EXPECT_NEAR(fourth.x, first.x, 0.5f);
            EXPECT_LT(fourth.y, first.y);
        }
        EXPECT_TRUE(battle().isPauseBattle());
    }
}

TEST_F(DeathPopTest, ItClosesByItselfAfterTenSecondsOfGameTimeAndTheFightResumes) {
    start(30);
    game->harness->seconds(3);  // past the stage banner, after which the fight sets the time scale
    ASSERT_NE(open(), nullptr);
    engine::Time::setTimeScale(0.5f);
    const double opened = engine::Time::realtimeSinceStartup();
    // seconds() counts game time: at half speed 9.75 s take 19.5 s on the real clock, as measured
    // below. The panel surviving that long shows that its ten seconds follow the game, unlike the
    // revive offer's countdown.
    game->harness->seconds(9.75);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, 19.5, 0.1);
    game->harness->seconds(0.5);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(UIMgr::Instance()->ContainUI("UI_DeathPop"));
    engine::Time::setTimeScale(1);
    game->harness->frames(2);
    EXPECT_FALSE(battle().isPauseBattle());
}

// Every button closes the offer, and the fight stays paused exactly when another panel takes its
// place; the plain button opens none and lets the fight run. Each case starts a new game at level
// 50, at which the three unlockable cells can be pressed too.
TEST_F(DeathPopTest, EachButtonOpensItsPanelAndClosesTheOffer) {
    struct Case {
        std::string control;
        std::string opens;       // not built yet, so the panel manager logs it; "" for none
        bool feedback;           // the progress cells lose the press feedback with their listeners
        std::string shows = "";  // a panel that is built: it opens over the fight and keeps it paused
    };
    int presses = 0;
    for (const Case& c :
         {Case{"UI/UI_DeathPop/Card/DeathButton", "", true}, Case{cell("DoubleAttack"), "", true, "UI_AdPop"},
          Case{cell("BuyLevel"), "", true, "UI_Treasure"}, Case{cell("BuySkill"), "", true, "UI_Treasure"},
          Case{cell("Acupoints"), "", false, "UI_Acupoints"}, Case{cell("Equipment"), "", false, "UI_Pack"},
          Case{cell("Challenge"), "", false, "UI_ChallengeManager"}}) {
        start(50);
        UIBase::SetPressFeedback([&presses](engine::Button&) { ++presses; });
        ASSERT_NE(open(), nullptr);
        // An empty name gives zero without asking the log, because the bare message would match a
        // line about any missing panel.
        const auto openings = [&] {
            return c.opens.empty() ? 0 : logged("Can't Find UI by Name = " + c.opens);
        };
        const int before = openings();
        // Reset after the offer has opened, so that only the press under test is counted.
        presses = 0;
        ASSERT_TRUE(game->input->click(c.control)) << c.control;
        game->harness->frames(2);
        EXPECT_EQ(panel(), nullptr) << c.control;
        EXPECT_EQ(openings(), c.opens.empty() ? 0 : before + 1) << c.control;
        EXPECT_EQ(presses, c.feedback ? 1 : 0) << c.control;
        if (!c.shows.empty()) {
            const auto* shown = UIMgr::Instance()->FindUI<UIBase>(c.shows);
            ASSERT_NE(shown, nullptr) << c.control;
            EXPECT_TRUE(shown->gameObject().activeSelf()) << c.control;
        }
        EXPECT_EQ(battle().isPauseBattle(), !c.shows.empty()) << c.control;
        // The boost panel serves several offers, so it is not enough that it opens: it has to be
        // set to the attack boost.
        if (c.shows == "UI_AdPop") {
            const auto* offer = UIMgr::Instance()->FindUI<UI_AdPop>("UI_AdPop");
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->_adType, UI_AdPop::ADType::DOUBLEATTACK);
        }
    }
}

TEST_F(DeathPopTest, ABattleResetUnderTheOfferLeavesItAndTheNewFightSound) {
    start(29);
    game->harness->seconds(3);
    ASSERT_NE(open(), nullptr);
    // The defeat's step back begins the level again while the offer shows.
    battle().ResetBattle();
    GameManager::Instance()->BeginSceneLevelBattle();
    // Long enough for the new fight to bring up its enemies while the offer still covers it. They
    // did not exist when the pause began, so each must have been paused on arrival, and closing
    // the offer must release them all.
    game->harness->seconds(4);
    for (const auto& enemy : battle().playerEnemyCtls) EXPECT_TRUE(enemy->isPause);
    ASSERT_TRUE(game->input->click("UI/UI_DeathPop/Card/DeathButton"));
    game->harness->frames(2);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(battle().isPauseBattle());
    for (const auto& enemy : battle().playerEnemyCtls) EXPECT_FALSE(enemy->isPause);
    game->harness->seconds(3);
}

}  // namespace
