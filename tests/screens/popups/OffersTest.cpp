// The offers of the main screen played through the real panels with the pointer on the shipped content:
// the advert boosts and the story reset, random money and random level-up, the daily sign-in and the two
// panels nothing opens. A fixed seed, the simulated advert service and the headless host's clocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/fighter/CAcupoint.h"
#include "core/DayRewardManager.h"
#include "core/StoredMoment.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/text/LanManager.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "features/acupoints/PlayerAcupoint.h"
#include "screens/board/BoardGame.h"
#include "screens/popups/UI_AdPop.h"
#include "screens/popups/UI_Auto.h"
#include "screens/popups/UI_Bonus.h"
#include "screens/popups/UI_RandomLvUp.h"
#include "screens/popups/UI_RandomMoney.h"
#include "screens/popups/UI_SignIn.h"

namespace {

using ADType = UI_AdPop::ADType;
using engine::AdvertResult;

// The tests here play the main screen's offers by booting a whole game from a save record,
// pressing real buttons and stepping frames until the outcome shows. start() must come first,
// because the other helpers read the game it builds. Each derived fixture adds the way to bring up
// one panel, and its tests compare three places: the panel on screen, the player data in memory
// and the record on disk. Rewards often arrive only after an advert or a coin flight, so waits are
// bounded by runUntil and then checked for late or double payment.
class OffersTest : public ::testing::Test {
protected:
    void start(engine::Json record = engine::Json::object(), int level = 30) {
        record["maxPassedSceneLevel"] = level;
        record["currentSceneLevel"] = level;
        if (!record.contains("saveMoney")) record["saveMoney"] = "1000";
        // The old game has to be gone before the record is written: a game still running would
        // save its own state over it.
        game.reset();
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        // The first network time resets the day's counters; the tests set theirs after it.
        ASSERT_TRUE(runUntil([] { return DayRewardManager::Instance()->inited(); }, 10));
        game->harness->frames(2);
    }
    // Time is counted in frames, sixty to the second, so a limit of 1 allows up to 60 steps. The
    // condition is asked before each step and once more after the last, so one that already holds
    // costs no frame and one met by the final frame still counts.
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            game->harness->frames(1);
        }
        return condition();
    }
    // A panel that was closed but kept cached is still found by name, so the active flag decides.
    // Null means either that there is no such panel or that it is hidden; use ContainUI to tell
    // the two apart.
    template <class T>
    static T* shown(const char* name) {
        auto* p = UIMgr::Instance()->FindUI<T>(name);
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    static GameConfig& config() { return *GameConfigMgr::Instance()->gameConfig(); }
    static GameManager& manager() { return *GameManager::Instance(); }
    GameManager::PlayerSaveData& player() const { return game->player(); }
    // The service is reached through the running game's world, so a test sets its result after
    // start(), not before.
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    int logged(std::string_view fragment) const { return game->harness->log().count(fragment); }
    // A stored moment `seconds` ago.
    static std::string ago(double seconds) {
        // The current moment goes through StoredMoment's own text form, is moved back, and is
        // written as the decimal text of its binary value, which is what the save's time fields
        // take. With a cached duration of 3600 s, ago(2400) leaves 1200 s of a boost.
        return std::to_string(StoredMoment::Parse(StoredMoment::Now())->addSeconds(-seconds).toBinary());
    }

    // Declared before the game so that it is destroyed after it: members go in reverse order, and
    // the game may still need its folder while it shuts down. The same folder serves each start()
    // of a test.
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

// ---------------------------------------------------------------------------------------------
// Advert boosts and the story reset

class AdPopTest : public OffersTest {
protected:
    // The press is only expected, not asserted, because a fatal assertion cannot be used in a
    // function that returns a value. Callers therefore assert that the result is not null before
    // they touch the panel. Any type but DOUBLEATTACK presses the bonus button, so the story reset
    // cannot be opened this way.
    UI_AdPop* openBoost(ADType type) {
        const char* button = type == ADType::DOUBLEATTACK ? "UI/UI_Main/Boosts/DoubleAttackButton"
                                                          : "UI/UI_Main/Boosts/DoubleBonusButton";
        EXPECT_TRUE(game->input->click(button));
        game->harness->frames(1);
        return pop();
    }
    static UI_AdPop* pop() { return shown<UI_AdPop>("UI_AdPop"); }
    // Needs an open panel, as pop() is dereferenced unchecked; the same goes for barPart.
    std::string buttonText() const {
        return pop()->btnAd->gameObject().getComponentInChildren<engine::Text>()->text();
    }
    // The filled width as a share of the track's width: four adverts of five give 0.8, a full
    // cycle gives 1.
    float barPart() const { return pop()->Count->sizeDelta().x / pop()->CountBg->width(); }
    static constexpr const char* kWatch = "UI/UI_AdPop/Card/btnAd";
    static constexpr const char* kBack = "UI/UI_AdPop/Card/Back";
};

// The expected texts use the largest unit that divides the time evenly: 3600 s is one hour and
// 1800 s is 30 minutes, but 90 s stays in seconds. With the line complete, 3600 times 1.5 is 5400
// s, an hour and a half, and so reads as 90 minutes.
TEST_F(AdPopTest, TheBoostButtonSaysWhatOneAdvertAddsWithTheMeridiansMultiplier) {
    start();
    LanManager::LangCode() = "zh-cn";
    struct Case {
        int seconds;
        bool completeLine;  // the first meridian line lengthens the attack boost 1.5 times
        const char* text;
    };
    CAcupoint* acupoint = manager().HeroAcupoint();
    ASSERT_NE(acupoint, nullptr);
    // Points are indexed from zero, so the last one is the size less one. The cases without the
    // multiplier pass -1, a line on which no point has been reached.
    const int lastPoint =
        static_cast<int>(GameConfigMgr::Instance()->FindAcupointsData(1)->acupoints.size()) - 1;
    for (const Case c : {Case{3600, false, "+ 1小时"}, Case{1800, false, "+ 30分钟"},
                         Case{90, false, "+ 90秒"}, Case{3600, true, "+ 90分钟"}}) {
        // The line's state and the duration are set anew in each round and before the button is
        // pressed, since the text is checked on the freshly opened panel.
        acupoint->InitCAcupoionts({PlayerAcupoint{1, c.completeLine ? lastPoint : -1}});
        config().doubleAttackDuration = c.seconds;
        ASSERT_NE(openBoost(ADType::DOUBLEATTACK), nullptr);
        EXPECT_EQ(pop()->title->text(), "双倍战力");
        EXPECT_EQ(buttonText(), c.text) << c.seconds;
        EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
        ASSERT_TRUE(game->input->click(kBack));
        game->harness->frames(2);
        EXPECT_EQ(pop(), nullptr);
        // pop() would also be null for a panel that is merely hidden, so the manager is asked as
        // well.
        EXPECT_FALSE(UIMgr::Instance()->ContainUI("UI_AdPop")) << "closing destroys it";
    }
    // The language is set through a static call and not through this game, so it is put back for
    // the tests that expect English texts such as "50 Ingots".
    LanManager::LangCode() = "en";
}

// With 1200 s left, the advert's 3600 s go on top and make 4800. With 0.3 s left there is
// practically nothing to add to, and the player ends with about one full 3600 s. Both boosts must
// behave alike, so each case runs on a new game with only the fields of its own boost changed.
TEST_F(AdPopTest, AWatchStacksOnARunningBoostAndStartsANewOneWhenItIsNearlyOver) {
    struct Case {
        ADType type;
        double left;   // seconds left of a 3600 s boost
        float expect;  // seconds left after one advert
    };
    for (const Case c : {Case{ADType::DOUBLEATTACK, 1200, 4800}, Case{ADType::DOUBLEATTACK, 0.3, 3600},
                         Case{ADType::DOUBLEBOUNS, 1200, 4800}, Case{ADType::DOUBLEBOUNS, 0.3, 3600}}) {
        SCOPED_TRACE(testing::Message() << engine::enumName(c.type) << " " << c.left);
        start();
        // Fixed here so that the sums do not depend on the shipped values: a boost begun 3600 -
        // 1200 = 2400 s ago with a cached duration of 3600 s has 1200 s to run.
        config().doubleAttackDuration = config().doubleMoneyDuration = 3600;
        const bool attack = c.type == ADType::DOUBLEATTACK;
        (attack ? player().lastDoubleAttackTime : player().lastDoubleBonusTime) = ago(3600 - c.left);
        (attack ? player().cacheDoubleAttackDuration : player().cacheDoubleBonusDuration) = 3600;
        const auto rest = [&] {
            return attack ? manager().GetDoubleAttackRestTime() : manager().GetDoubleBonusRestTime();
        };
        ASSERT_NE(openBoost(c.type), nullptr);
        const std::string shownLeft = pop()->time->text();  // written a frame ago
        // The clock may have passed a whole second since the panel wrote its text. The second
        // comparison formats the time as it stood 0.1 s earlier, so either side of the tick is
        // accepted.
        EXPECT_TRUE(shownLeft == Utils::GetTimeString(rest()) ||
                    shownLeft == Utils::GetTimeString(rest() + 0.1f))
            << shownLeft;
        ASSERT_TRUE(game->input->click(kWatch));
        EXPECT_FALSE(pop()->btnAd->interactable()) << "while the advert plays";
        ASSERT_TRUE(runUntil([] { return pop() == nullptr; }, 1));
        // The boost keeps running while the advert plays and the panel closes, which may take up
        // to the second allowed above; the tolerance covers that.
        EXPECT_NEAR(rest(), c.expect, 1.5);
        EXPECT_EQ(manager().GetMainAdCount(c.type), 1);
        // Read from the disk, so the count must have been saved by now and not only raised in
        // memory.
        EXPECT_EQ(game->savedRecord()[attack ? "doubleAttackAdCount" : "doubleBonusAdCount"], 1);
        game->harness->frames(2);
        EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
    }
}

// Failed and skipped adverts are treated the same: no count, no boost, and a button that can be
// pressed again. Both rounds share one game, so anything wrongly granted in the first would also
// show in the second.
TEST_F(AdPopTest, AnAdvertThatDoesNotFinishChangesNothingAndGivesTheButtonBack) {
    start();
    for (const auto result : {AdvertResult::Failed, AdvertResult::Skipped}) {
        adverts().setResult(result);
        ASSERT_NE(openBoost(ADType::DOUBLEBOUNS), nullptr);
        ASSERT_TRUE(game->input->click(kWatch));
        // A full second gives the simulated advert time to end, so the panel found afterwards has
        // stayed open past the result and is not just waiting for it.
        game->harness->seconds(1);
        ASSERT_NE(pop(), nullptr);
        EXPECT_TRUE(pop()->btnAd->interactable());
        EXPECT_EQ(manager().GetMainAdCount(ADType::DOUBLEBOUNS), 0);
        EXPECT_EQ(manager().GetDoubleBonusRestTime(), 0);
        ASSERT_TRUE(game->input->click(kBack));
        game->harness->frames(2);
    }
}

// Follows the counter through a whole cycle. It goes from 4 to 5 when the advert ends, the coins
// are credited when their flight arrives, and only then does the panel close and the counter
// return to 0, in memory and on disk. The next advert starts again at 1 and closes the panel
// without a payment.
TEST_F(AdPopTest, TheFifthAdvertOfADayPaysItsCoinsAfterTheFlightAndTheSixthCountsOne) {
    start();
    // Written straight into the player data after start(), which spares the test four adverts; the
    // bar must then open at 4 of 5, or 0.8.
    player().doubleBonusAdCount = 4;
    ASSERT_NE(openBoost(ADType::DOUBLEBOUNS), nullptr);
    EXPECT_FLOAT_EQ(barPart(), 0.8f);
    EXPECT_EQ(pop()->CoinGetNum->text(), "50 Ingots");
    EXPECT_EQ(pop()->CoinNum->text(), "0");
    ASSERT_TRUE(game->input->click(kWatch));
    // Waits for the counter and not for the panel to close, because on the fifth advert the panel
    // stays up for the coins. The state between the count and the payment can be seen only here.
    ASSERT_TRUE(runUntil([] { return manager().GetMainAdCount(ADType::DOUBLEBOUNS) == 5; }, 1));
    EXPECT_FLOAT_EQ(barPart(), 1);
    EXPECT_EQ(player().GetCoin(), 0) << "the coins are counted when they arrive";
    ASSERT_TRUE(runUntil([this] { return player().GetCoin() > 0; }, 3));
    EXPECT_EQ(player().GetCoin(), config().FiveAdCoinNum);
    ASSERT_NE(pop(), nullptr);
    EXPECT_EQ(pop()->CoinNum->text(), "50");
    // The panel outlasts the arrival of the coins by a moment, so its own counter could be read
    // above; it must then go within 0.3 s, or 18 frames.
    ASSERT_TRUE(runUntil([] { return pop() == nullptr; }, 0.3));
    EXPECT_EQ(manager().GetMainAdCount(ADType::DOUBLEBOUNS), 0);
    EXPECT_EQ(game->savedRecord()["doubleBonusAdCount"], 0);

    // A new cycle: the sixth advert of the day counts one and pays nothing.
    ASSERT_NE(openBoost(ADType::DOUBLEBOUNS), nullptr);
    EXPECT_FLOAT_EQ(barPart(), 0);
    ASSERT_TRUE(game->input->click(kWatch));
    ASSERT_TRUE(runUntil([] { return pop() == nullptr; }, 1));
    EXPECT_EQ(manager().GetMainAdCount(ADType::DOUBLEBOUNS), 1);
    // As long as the wait allowed for the paying flight above, so a payment wrongly started by the
    // sixth advert would have landed by now.
    game->harness->seconds(3);
    EXPECT_EQ(player().GetCoin(), config().FiveAdCoinNum);
}

// The reward must not depend on the panel living long enough to see its coins land. Closing it in
// mid-flight has to remove the coins, credit the full amount, reset the counter and save it, just
// as an undisturbed flight would.
TEST_F(AdPopTest, ClosedDuringTheCoinFlightTheFifthAdvertStillPaysAndStartsANewCycle) {
    start();
    player().doubleAttackAdCount = 4;
    ASSERT_NE(openBoost(ADType::DOUBLEATTACK), nullptr);
    ASSERT_TRUE(game->input->click(kWatch));
    ASSERT_TRUE(runUntil([] { return manager().GetMainAdCount(ADType::DOUBLEATTACK) == 5; }, 1));
    game->harness->frames(10);  // the coins are in the air
    // Counts by name everything under the UI root whose name begins with CoinEffect; each match
    // adds one because a true bool converts to 1. Searching from the root and not from the panel
    // also finds coins that the closed panel left behind.
    const auto flying = [this] {
        int n = 0;
        for (const engine::RectTransform* o :
             game->harness->world().find("UI")->getComponentsInChildren<engine::RectTransform>(true))
            n += o->gameObject().name().starts_with("CoinEffect");
        return n;
    };
    // Guards the test itself: with no coin in the air, the close below would not interrupt
    // anything, and the zero found later would prove nothing.
    ASSERT_GT(flying(), 0);
    ASSERT_TRUE(game->input->click(kBack));
    game->harness->seconds(1);
    EXPECT_FALSE(UIMgr::Instance()->ContainUI("UI_AdPop"));
    EXPECT_EQ(flying(), 0) << "no coin is left standing in the air";
    EXPECT_EQ(player().GetCoin(), config().FiveAdCoinNum);
    EXPECT_EQ(manager().GetMainAdCount(ADType::DOUBLEATTACK), 0);
    EXPECT_EQ(game->savedRecord()["doubleAttackAdCount"], 0);
    // No boost was running before, so the rest is one full duration less the second and the few
    // frames that have passed since the advert.
    EXPECT_NEAR(manager().GetDoubleAttackRestTime(), config().doubleAttackDuration, 2);
}

TEST_F(AdPopTest, TheStoryResetClearsTheCooldownAndOpensTheStory) {
    start();
    // The count and a last showing ten seconds ago set up a cooldown that is still running. The
    // assertion confirms it before the press, as the panel under test is the offer to skip it.
    player().storyShowCount = 2;
    player().lastStoryShowTime = ago(10);
    ASSERT_GT(manager().GetStoryShowRestTime(), 0);
    ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/MissionButton"));
    game->harness->frames(1);
    ASSERT_NE(pop(), nullptr);
    EXPECT_EQ(pop()->title->text(), "Story");
    EXPECT_EQ(buttonText(), "Skip Cooldown");
    EXPECT_NE(pop()->time->text(), "00:00");
    ASSERT_TRUE(game->input->click(kWatch));
    ASSERT_TRUE(runUntil([] { return pop() == nullptr; }, 1));
    EXPECT_EQ(manager().GetStoryShowRestTime(), 0);
    // A cleared moment is stored as the text "0"; the field stays in the record.
    EXPECT_EQ(game->savedRecord()["lastStoryShowTime"], "0");
    EXPECT_EQ(manager().GetMainAdCount(ADType::RESETSTORY), 1);
    // The story opens at once, on its step page.
    const auto* story = UIMgr::Instance()->FindUI<UIBase>("UI_Story");
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->gameObject().activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Random money and random level-up

class RandomMoneyTest : public OffersTest {
protected:
    // The offer is generated directly instead of waiting for chance, and two frames let the main
    // screen bring up its button before the press. As in openBoost, callers must check the result
    // for null.
    UI_RandomMoney* open() {
        manager().TestGenRandomMoney();
        game->harness->frames(2);
        EXPECT_TRUE(game->input->click("UI/UI_Main/RandomMoney/RandomMoneyButton"));
        game->harness->frames(1);
        return panel();
    }
    static UI_RandomMoney* panel() { return shown<UI_RandomMoney>("UI_RandomMoney"); }
    static constexpr const char* kGet = "UI/UI_RandomMoney/Card/getButton";
};

// The amount is the ratio times the buy level, 2.5 * 4 = 10, so the money goes from 1000 to 1010.
// It must stay at 1000 while the coins fly and must rise once, when the panel goes.
TEST_F(RandomMoneyTest, TheOfferShowsAndPaysRatioTimesBuyLevelOnceAfterTheFlight) {
    engine::Json record = engine::Json::object();
    record["buyLevel"] = 4;
    start(record);
    config().RandomMoneyRatio = 2.5f;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(panel()->MoneyText->text(), "10");
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    ASSERT_TRUE(game->input->click(kGet));
    // The locked back button marks the moment the advert has ended and the flight has begun, which
    // is when a second press could do harm.
    ASSERT_TRUE(runUntil([] { return !panel()->backButton->interactable(); }, 1));
    // A second press during the flight pays nothing more.
    EXPECT_FALSE(panel()->getButton->interactable());
    // The result of this click is ignored on purpose; what matters is that the money does not
    // move, now or later.
    game->input->click(kGet);
    EXPECT_DOUBLE_EQ(player().GetMoney(), 1000);
    ASSERT_TRUE(runUntil([] { return panel() == nullptr; }, 3));
    EXPECT_DOUBLE_EQ(player().GetMoney(), 1010);
    EXPECT_FALSE(manager().hasRandomMoney());
    // Waits well past the end of the flight, so a second payment caused by the extra press would
    // show in the sum.
    game->harness->seconds(3);
    EXPECT_DOUBLE_EQ(player().GetMoney(), 1010);
    EXPECT_EQ(game->savedRecord()["saveMoney"], "1010");
}

// The amount is 6250 * 4 = 25000, two and a half units of ten thousand, hence 2.5e4. The second
// half checks that an offer left open does not outlive its own time: the panel closes by itself,
// and the money is still 1000.
TEST_F(RandomMoneyTest, LargeAmountsShowInUnitsOfTenThousandAndThePanelGoesWithTheOffer) {
    engine::Json record = engine::Json::object();
    record["buyLevel"] = 4;
    start(record);
    config().RandomMoneyRatio = 6250;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(panel()->MoneyText->text(), "2.5e4");  // the English name of the unit of ten thousand
    EXPECT_EQ(panel()->counterText->text(),
              "Time left: " + Utils::GetTimeString(manager().GetRandomMoneyRestTime()));
    // A failed advert changes nothing; the offer runs out and takes the panel with it.
    adverts().setResult(AdvertResult::Failed);
    ASSERT_TRUE(game->input->click(kGet));
    ASSERT_NE(panel(), nullptr);
    // Only an upper limit: the wait ends in the frame the panel goes. The time left is printed on
    // failure, to tell a slow offer from a stuck panel.
    ASSERT_TRUE(runUntil([] { return panel() == nullptr; }, 4 * config().RandomMoneyDuration))
        << manager().GetRandomMoneyRestTime() << " s left";
    EXPECT_FALSE(manager().hasRandomMoney());
    EXPECT_DOUBLE_EQ(player().GetMoney(), 1000);
}

class RandomLvUpTest : public OffersTest {
protected:
    // A level-4 tile of group A in equip slot 0.
    void start() {
        // One entry for each of the five slots, in order: group and level joined by a comma, or
        // "Null" for an empty slot.
        engine::Json record = engine::Json::object();
        record["equipSkills"] = std::vector<std::string>{"A,4", "Null", "Null", "Null", "Null"};
        OffersTest::start(record);
        manager().TestGenRandomLvUp();
        // The box appears after the next enemy's death; the battle calls the main screen so.
        game->main()->ShowLvUpBox();
        game->harness->frames(1);
        ASSERT_TRUE(game->main()->LvBoxRect->gameObject().activeSelf());
        ASSERT_TRUE(game->input->click("UI/UI_Main/LvBox/LvBoxButon"));
        game->harness->frames(1);
        ASSERT_NE(panel(), nullptr);
    }
    static UI_RandomLvUp* panel() { return shown<UI_RandomLvUp>("UI_RandomLvUp"); }
    // The child is given as a path below that side of the panel. It has to exist and carry a Text,
    // as neither step is checked.
    static std::string sideText(const engine::Ref<engine::RectTransform>& side, const char* child) {
        return side->gameObject().find(child)->getComponent<engine::Text>()->text();
    }
    static constexpr const char* kGet = "UI/UI_RandomLvUp/Card/getButton";
};

// The same level is held in four places: the tile, its label, the hero's equip group and the saved
// list. A level-up that missed one of them would leave the screen, the fight and the next start
// disagreeing, so all four must go from 4 to 5.
TEST_F(RandomLvUpTest, AnEquippedTileRisesOneLevelOnTheRowInTheHeroAndInTheSave) {
    start();
    UI_Skill* tile = game->row().SkillAt(0);
    ASSERT_NE(tile, nullptr);
    // The panel must point at the very tile on the row, not at a copy, as that is the object whose
    // level is read after the take.
    EXPECT_EQ(panel()->skill.get(), tile);
    EXPECT_EQ(sideText(panel()->leftSkill, "Lv/Text"), "4");
    EXPECT_EQ(sideText(panel()->rightSkill, "Lv/Text"), "5");
    EXPECT_EQ(sideText(panel()->rightSkill, "icon/Text"), tile->NameText->text());
    ASSERT_TRUE(game->input->click(kGet));
    ASSERT_TRUE(runUntil([] { return panel() == nullptr; }, 1));
    EXPECT_EQ(tile->Level, 5);
    EXPECT_EQ(tile->LvText->text(), "5");
    EXPECT_EQ(game->hero().playerEquipGroup.at(0).groupLv(), 5);
    EXPECT_EQ(game->savedList("equipSkills").at(0), "A,5");
    EXPECT_FALSE(manager().hasRandomLvUp());
}

// The level-up is all or nothing. With the hero's group for slot 0 gone, the tile and the save
// must stay at level 4, one line goes to the log, and the offer stays open although its advert was
// watched.
TEST_F(RandomLvUpTest, WithoutTheHerosEquipGroupNothingChangesAndTheOfferRuns) {
    start();
    game->hero().playerEquipGroup.erase(0);
    ASSERT_TRUE(game->input->click(kGet));
    game->harness->seconds(1);
    EXPECT_EQ(logged("the hero has no equip group for slot 0"), 1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(game->row().SkillAt(0)->Level, 4);
    EXPECT_EQ(game->savedList("equipSkills").at(0), "A,4");
    EXPECT_TRUE(manager().hasRandomLvUp());
}

// ---------------------------------------------------------------------------------------------
// The daily sign-in

class SignInTest : public OffersTest {
protected:
    // A player above level 22 with the day's reward open at `day`, back after a short absence.
    void start(int day) {
        engine::Json record = engine::Json::object();
        record["getSignRewardDay"] = day;
        // The qualified call is needed because this start hides the one of the base class. Level
        // 23 is the lowest at which the panel opens.
        OffersTest::start(record, 23);
        ASSERT_TRUE(runUntil([] { return panel() != nullptr; }, 5)) << "the daily-reward manager opens it";
    }
    static UI_SignIn* panel() { return shown<UI_SignIn>("UI_SignIn"); }
    static constexpr const char* kGet = "UI/UI_SignIn/Card/getButton";
    static constexpr const char* kDouble = "UI/UI_SignIn/Card/doubleGetButton";
};

// Two separate conditions are tested: at level 22 three seconds pass without the panel, and at
// level 23 the panel still holds back while the offline earnings are on the screen.
TEST_F(SignInTest, ItWaitsForLevel23AndForTheOfflineEarnings) {
    engine::Json record = engine::Json::object();
    record["getSignRewardDay"] = 0;
    OffersTest::start(record, 22);
    game->harness->seconds(3);
    EXPECT_EQ(panel(), nullptr);
    // Back after two hours: the earnings come first, the sign-in once they are collected.
    const engine::DateTime clock(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    // Counted from the start of the harness's device clock, so 7200 s before it is an absence of
    // two hours whatever the real date is.
    record["lastOfflineTime"] = std::to_string(clock.toLocalTime().addSeconds(-7200).toBinary());
    OffersTest::start(record, 23);
    ASSERT_NE(shown<UIBase>("UI_OffLine"), nullptr);
    game->harness->seconds(3);
    EXPECT_EQ(panel(), nullptr);
    ASSERT_TRUE(game->input->click("UI/UI_OffLine/Card/getButton"));
    EXPECT_TRUE(runUntil([] { return panel() != nullptr; }, 4));
}

// Days count from zero. With day 6 open, cells 0 to 5 show as taken and the last does not. Taking
// it sets the next day to 0 instead of 7, which would lie beyond the seven rewards.
TEST_F(SignInTest, TheDayCellsShowTheirCoinsAndTheDaysTakenAndTheLastDayWrapsToTheFirst) {
    const int last = 6;  // the shipped cycle has seven days
    start(last);
    ASSERT_EQ(config().rewardInfos.size(), 7u);
    ASSERT_EQ(panel()->dayItems.size(), config().rewardInfos.size());
    for (int i = 0; i <= last; ++i) {
        EXPECT_EQ(panel()->dayItems[i]->moneyText->text(),
                  std::to_string(config().rewardInfos[i].rewardCoin));
        EXPECT_EQ(panel()->dayItems[i]->isGet(), i < last) << i;
    }
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    ASSERT_TRUE(game->input->click(kGet));
    // The take is settled within the press itself: the cell, the next day, the closed reward and
    // the coins are all in place before the first coin lands. Only the counter on the panel lags
    // behind.
    EXPECT_TRUE(panel()->dayItems[last]->isGet());
    EXPECT_EQ(player().getSignRewardDay, 0);
    EXPECT_FALSE(player().canGetSignReward);
    EXPECT_EQ(player().GetCoin(), config().rewardInfos[last].rewardCoin);
    EXPECT_EQ(panel()->CoinNum->text(), "0") << "the counter follows the flying coins";
    ASSERT_TRUE(runUntil([] { return panel()->CoinNum->text() != "0"; }, 3));
    EXPECT_EQ(panel()->CoinNum->text(), std::to_string(config().rewardInfos[last].rewardCoin));
    // The closing delay runs from the arrival of the coins and not from the press, so the time is
    // taken here; 0.05 s of slack is three frames.
    const double arrived = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(runUntil([] { return panel() == nullptr; }, 1.5));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - arrived, UI_SignIn::CloseDelay, 0.05);
    EXPECT_EQ(game->savedRecord()["getSignRewardDay"], 0);
    game->harness->frames(2);
    EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
}

TEST_F(SignInTest, TheDoubleTakePaysTwiceForAWatchedAdvertAndAGetAfterTheTakeCloses) {
    start(2);
    // Changed after the panel has opened, so the take must use the configuration as it stands at
    // that moment. An amount of the test's own also makes the sum plain: 2 * 500 = 1000.
    config().rewardInfos[2].rewardCoin = 500;
    adverts().setResult(AdvertResult::Failed);
    ASSERT_TRUE(game->input->click(kDouble));
    game->harness->seconds(1);
    EXPECT_EQ(player().GetCoin(), 0);
    EXPECT_TRUE(player().canGetSignReward);
    adverts().setResult(AdvertResult::Finished);
    ASSERT_TRUE(game->input->click(kDouble));
    ASSERT_TRUE(runUntil([this] { return player().GetCoin() > 0; }, 1));
    EXPECT_EQ(player().GetCoin(), 1000);
    EXPECT_EQ(player().getSignRewardDay, 3);
    // Pressed again after the take, get closes the panel and grants nothing.
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(game->input->click(kGet));
    EXPECT_EQ(panel(), nullptr);
    game->harness->seconds(3);
    EXPECT_EQ(player().GetCoin(), 1000);
    EXPECT_EQ(player().getSignRewardDay, 3);
}

// Once the sign-in has gone from the screen, the very next tap belongs to the main screen, whether it
// comes in the frame its button closes it in, in the frame after, or after it closed by itself.
TEST_F(SignInTest, TheFirstTapAfterItClosesReachesTheMainScreen) {
    const char* kSkills = "UI/UI_Main/BottomButtons/SkillButton";
    for (const bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame ? "tapped in the closing frame" : "tapped in the next frame");
        start(2);
        ASSERT_TRUE(game->input->click(kGet));
        // The next press on get closes the panel only once the reward has been taken, and waiting
        // for the coins puts both rounds at the same point before that press.
        ASSERT_TRUE(runUntil([] { return panel()->CoinNum->text() != "0"; }, 3)) << "the coins arrive";
        ASSERT_FALSE(player().canGetSignReward);
        // Both points are worked out while the panel still stands, because in the first round
        // there is no frame between the two taps in which to look anything up.
        const auto get = game->input->screenPointOf(kGet);
        const auto skills = game->input->screenPointOf(kSkills);
        ASSERT_TRUE(get && skills);
        if (sameFrame) {
            // Sent straight to the event system, so both taps fall into one frame; the single
            // frame() afterwards lets the game act on them. The second tap must find the main
            // screen even though the panel closed only an instant before.
            auto& events = engine::EventSystem::of(game->harness->world());
            events.pointerDown(*get);
            events.pointerUp(*get);
            events.pointerDown(*skills);
            events.pointerUp(*skills);
            game->input->frame();
        } else {
            game->input->clickAt(*get);
        }
        EXPECT_EQ(panel(), nullptr) << "the get button closes it";
        if (!sameFrame) game->input->clickAt(*skills);
        EXPECT_NE(shown<UIBase>("UI_Skills"), nullptr) << "the first tap opens the skill panel";
        // The manager must also name the skill panel as the top one, and not keep the sign-in that
        // has just closed.
        EXPECT_EQ(UIMgr::Instance()->TopUI.get(), shown<UIBase>("UI_Skills"));
    }
    // Closed by itself a second after the coins arrive: the tap of the next frame opens the panel too.
    start(2);
    ASSERT_TRUE(game->input->click(kGet));
    ASSERT_TRUE(runUntil([] { return panel() == nullptr; }, 4));
    ASSERT_TRUE(game->input->click(kSkills));
    EXPECT_NE(shown<UIBase>("UI_Skills"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The panels nothing opens

TEST_F(OffersTest, TheBonusAndAutoMergePanelsOpenByNameAndTheirButtonsCloseThemGrantingNothing) {
    // Both panels are opened by name through the manager, and the four buttons are tried in one
    // game, so the unchanged 1000 and the zero coins at the end of each round cover the earlier
    // rounds as well.
    start();
    struct Case {
        const char* panel;
        const char* button;
    };
    for (const Case c : {Case{"UI_Bonus", "gainButton"}, Case{"UI_Bonus", "passButton"},
                         Case{"UI_Auto", "backButton"}, Case{"UI_Auto", "getButton"}}) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        ASSERT_NE(UIMgr::Instance()->OpenUI<UIBase>(c.panel), nullptr);
        game->harness->frames(2);
        EXPECT_FALSE(BattleManager::Instance()->isPauseBattle()) << "neither pauses the fight";
        ASSERT_TRUE(game->input->click(std::string("UI/") + c.panel + "/Card/" + c.button));
        game->harness->frames(2);
        // The auto-merge panel's take button does nothing at all.
        const bool closes = std::string(c.button) != "getButton";
        EXPECT_EQ(shown<UIBase>(c.panel) == nullptr, closes);
        // The take button has left the panel standing, so the test closes it itself.
        if (!closes) UIMgr::Instance()->CloseUI(c.panel, false);
        EXPECT_DOUBLE_EQ(player().GetMoney(), 1000);
        EXPECT_EQ(player().GetCoin(), 0);
    }
}

}  // namespace
