// The story panel on the shipped story through the real main screen: a step read and a choice taken by
// the pointer, the once-per-step coins, the place kept in the save, the day's showings and cooldown with
// its advert page, and the place left by an older version in the preferences.
#include <gtest/gtest.h>

#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/DateTime.h"
#include "features/story/StoryGame.h"

namespace {

// Helpers fetch the panel and the steps afresh at each call, because start() throws the running
// game away and builds another, which leaves older pointers and references dead.
class StoryPanelTest : public ::testing::Test {
protected:
    // The ASSERT sits in a void helper, so a failed start marks the test as failed but returns
    // only from here; the calls after it in the test still run.
    void start(engine::Json record = engine::Json::object()) { ASSERT_TRUE(run.start(std::move(record))); }
    // Valid only while the panel is shown: run.story() is null for a closed panel, and this
    // dereferences it.
    UI_Story& panel() { return *run.story(); }
    // Step numbers run from 1 to StepCount(); Step() gives null outside them, so the caller must
    // pass a number the shipped story has.
    const StoryDictionary::StoryData& step(int id) { return *run.shipped().Step(id); }
    // The step the panel shows, by its title.
    std::string title() { return panel().Title->text(); }
    // Opens the panel as the story button does.
    void open() {
        ASSERT_TRUE(run.click(StoryGame::kStoryButton));
        ASSERT_NE(run.story(), nullptr);
    }
    // Reads the place from the saved record, while run.player().stepId is the place in memory.
    // Comparing the two shows when a move is written.
    int savedStep() { return run.game->savedRecord()["stepId"].get<int>(); }

    // Must stay above `run`, which takes its path on construction. Members go in reverse order, so
    // the game is gone before its folder.
    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
};

// Follows one paid visit from the opening to the continue button: the choice starts the coin
// flight, the landing pays and shows the result, and the continue writes the new place and uses a
// showing.
TEST_F(StoryPanelTest, AtLevelTwentyTheButtonOpensStepOneAndTheFirstChoicePaysWhenTheCoinsLand) {
    start();
    open();
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    const auto& first = step(1);
    EXPECT_EQ(title(), first.Title);
    EXPECT_EQ(panel().storyText->text(), first.StoryText);
    EXPECT_EQ(StoryGame::label(panel().btnPlayA), first.SelA.btnText);
    EXPECT_EQ(StoryGame::label(panel().btnPlayB), first.SelB.btnText);
    EXPECT_FALSE(StoryGame::shownObject(&panel().btnEnd->gameObject()));
    EXPECT_TRUE(StoryGame::shownObject(panel().Reward_Coin.get()));
    EXPECT_FALSE(StoryGame::shownObject(panel().Reward_Get.get()));
    EXPECT_EQ(panel().Reward_Coin->getComponentInChildren<engine::Text>(true)->text(),
              "+ " + std::to_string(first.rewardNum));
    EXPECT_EQ(panel().CoinNum->text(), "0");

    ASSERT_TRUE(run.click(StoryGame::kA));
    // The coins are in flight: nothing is paid yet, and the choices wait.
    run.seconds(0.5);
    // Half a second is well inside the flight, so an early payment would show here. The key "0_1"
    // is story 0, step 1, and it is recorded with the payment, not with the tap.
    EXPECT_EQ(run.player().GetCoin(), 0);
    EXPECT_FALSE(run.collected("0_1"));
    EXPECT_FALSE(panel().btnPlayA->interactable());
    EXPECT_FALSE(panel().btnPlayB->interactable());
    run.seconds(StoryGame::kFlight);
    EXPECT_EQ(run.player().GetCoin(), first.rewardNum);
    EXPECT_TRUE(run.collected("0_1"));
    EXPECT_EQ(panel().CoinNum->text(), std::to_string(first.rewardNum));
    EXPECT_TRUE(panel().btnPlayA->interactable());
    // The result, and the place moved on at once; the file keeps the old place until the continue.
    EXPECT_EQ(panel().storyText->text(), first.SelA.storyResult);
    EXPECT_EQ(StoryGame::label(panel().btnEnd), ExtensionLan::Lan("了解"));
    EXPECT_FALSE(StoryGame::shownObject(&panel().btnPlayA->gameObject()));
    // Memory and file differ here on purpose: the place in memory is already the next step, the
    // saved one is still 1, yet the coins are in the file.
    EXPECT_EQ(run.player().stepId, first.SelA.unLockId);
    EXPECT_EQ(savedStep(), 1);
    EXPECT_EQ(run.game->savedRecord()["saveCoin"], std::to_string(first.rewardNum));

    ASSERT_TRUE(run.click(StoryGame::kEnd));
    EXPECT_EQ(run.story(), nullptr);
    EXPECT_EQ(savedStep(), first.SelA.unLockId);
    // A new day's 8 showings less the one this visit used.
    EXPECT_EQ(run.player().storyShowCount, 7);
    run.game->harness->frames(2);
    EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());

    // The next visit shows the step the choice led to.
    run.readyForAVisit();
    // The finished visit started a cooldown, so without readyForAVisit() before it this opening
    // would not reach the step page.
    open();
    EXPECT_EQ(title(), step(first.SelA.unLockId).Title);
}

// Step 3 is already in the collected list as "0_3", so the choice skips the flight and the payment
// but still moves the place on.
TEST_F(StoryPanelTest, AReplayShowsTheCollectedMarkAndPaysNothing) {
    start({{"stepId", 3}, {"collectStoryReward", {"0_3"}}, {"saveCoin", "5"}});
    open();
    EXPECT_EQ(title(), step(3).Title);
    EXPECT_TRUE(StoryGame::shownObject(panel().Reward_Get.get()));
    EXPECT_FALSE(StoryGame::shownObject(
        &panel().Reward_Coin->getComponentInChildren<engine::Text>(true)->gameObject()));
    ASSERT_TRUE(run.click(StoryGame::kB));
    // No flight: the result is there at once.
    EXPECT_EQ(panel().storyText->text(), step(3).SelB.storyResult);
    // Waits out a whole flight although none is expected, so that a late payment would be caught.
    // The list must also stay at one key: a replay adds no duplicate.
    run.seconds(StoryGame::kFlight);
    EXPECT_EQ(run.player().GetCoin(), 5);
    EXPECT_EQ(run.player().collectStoryReward.size(), 1u);
    EXPECT_EQ(run.player().stepId, step(3).SelB.unLockId);
}

// Both ways to an ending are covered: by a choice, where the result page comes first and the place
// stays until the continue, and by a final step, which offers just the end button.
TEST_F(StoryPanelTest, AnEndingTakesThePlaceBackToStepOne) {
    struct Case {
        const char* what;
        int step;
        bool played;
    };
    // Step 2's second choice ends the story; step 14 is a final step (both choices end).
    for (const Case& c : {Case{"an ending choice", 2, false}, Case{"a final step", 14, false},
                          Case{"a final step replayed", 14, true}}) {
        SCOPED_TRACE(c.what);
        const std::string key = "0_" + std::to_string(c.step);
        engine::Json record{{"stepId", c.step}};
        if (c.played) record["collectStoryReward"] = {key};
        start(record);
        open();
        const auto& s = step(c.step);
        if (s.IsFinal()) {
            EXPECT_FALSE(StoryGame::shownObject(&panel().btnPlayA->gameObject()));
            EXPECT_FALSE(StoryGame::shownObject(&panel().btnPlayB->gameObject()));
            EXPECT_EQ(StoryGame::label(panel().btnEnd), ExtensionLan::Lan("剧情回溯"));
            // On a final step this one tap has to bring the coins as well, which is why the panel
            // and the balance are checked only after the wait below.
            ASSERT_TRUE(run.click(StoryGame::kEnd));
        } else {
            ASSERT_TRUE(run.click(StoryGame::kB));
            run.seconds(StoryGame::kFlight);
            EXPECT_EQ(StoryGame::label(panel().btnEnd), ExtensionLan::Lan("回溯"));
            EXPECT_EQ(run.player().stepId, c.step);  // an ending does not move the place before the continue
            ASSERT_TRUE(run.click(StoryGame::kEnd));
        }
        run.seconds(StoryGame::kFlight);
        EXPECT_EQ(run.story(), nullptr);
        // The replayed final step pays 0, but like the other two cases it still returns to step 1
        // and uses a showing, 8 to 7.
        EXPECT_EQ(run.player().GetCoin(), c.played ? 0 : s.rewardNum);
        EXPECT_TRUE(run.collected(key));
        EXPECT_EQ(run.player().stepId, 1);
        EXPECT_EQ(savedStep(), 1);
        EXPECT_EQ(run.player().storyShowCount, 7);
    }
}

// With 2 showings left a visit leaves 1 and a cooldown of 1800 seconds; with 1 left it leaves 0
// and no cooldown, as there is no further showing to wait for.
TEST_F(StoryPanelTest, EachFinishedVisitUsesAShowingAndAllButTheLastStartACooldown) {
    const float interval = 1800;
    // Both tuples must deduce to the same type for the list, hence 0.0f beside the float interval.
    for (const auto& [left, after, cooldown] : {std::tuple{2, 1, interval}, std::tuple{1, 0, 0.0f}}) {
        SCOPED_TRACE(left);
        // The reward of step 3 is already collected, so no coins fly and the end button can be
        // tapped straight after the choice.
        start({{"stepId", 3}, {"collectStoryReward", {"0_3"}}});
        // Set after the start, because the daily reset that start() waits for would put the count
        // back to 8.
        run.player().storyShowCount = left;
        open();
        ASSERT_TRUE(run.click(StoryGame::kA));
        ASSERT_TRUE(run.click(StoryGame::kEnd));
        EXPECT_EQ(run.player().storyShowCount, after);
        EXPECT_NEAR(GameManager::Instance()->GetStoryShowRestTime(), cooldown, 0.1);
        EXPECT_EQ(run.game->savedRecord()["storyShowCount"], after);
        // During the cooldown, and with no showing left, the button opens nothing here.
        if (after == 0) {
            run.click(StoryGame::kStoryButton);
            EXPECT_EQ(run.story(), nullptr);
        }
    }
    // Leaving a step without choosing uses nothing.
    start();
    run.player().storyShowCount = 3;
    open();
    // Closed through UIMgr with no choice made: the count stays at 3 and no cooldown moment is
    // written.
    UIMgr::Instance()->CloseUI("UI_Story");
    EXPECT_EQ(run.player().storyShowCount, 3);
    EXPECT_EQ(run.player().lastStoryShowTime, "0");
}

// run.start() returns once the day's reset has come, so the values can be read at once. Opening
// the panel then proves that step 1 shows in place of the cooldown page.
TEST_F(StoryPanelTest, TheDailyResetGivesTheShowingsBackAndEndsTheCooldown) {
    // The record of a day whose showings are used up, the last cooldown still running: the next day's
    // first network time resets them.
    start(
        {{"storyShowCount", 0},
         {"lastStoryShowTime",
          std::to_string(engine::DateTime(2023, 12, 31, 23, 50, 0, engine::DateTimeKind::Utc).toBinary())}});
    EXPECT_EQ(run.player().storyShowCount, 8);
    EXPECT_EQ(run.player().lastStoryShowTime, "0");
    open();
    EXPECT_EQ(title(), step(1).Title);
}

// The wall clock goes 2 hours ahead, then 4 back, ending 2 hours behind. A cooldown measured by it
// would drop below zero in the first pass and grow past 1800 in the second.
TEST_F(StoryPanelTest, TheDeviceClockNeitherEndsNorLengthensTheCooldown) {
    start({{"stepId", 3}, {"collectStoryReward", {"0_3"}}});
    open();
    ASSERT_TRUE(run.click(StoryGame::kA));
    ASSERT_TRUE(run.click(StoryGame::kEnd));
    run.seconds(10);
    auto& clock = run.game->harness->deviceClock();
    for (const double hours : {2.0, -4.0}) {
        clock.setWall(clock.wallNow().addHours(hours));
        run.seconds(1);
        // After the 10 seconds above and one more in each pass, about 1789 and then 1788 seconds
        // are left, inside the bounds of 1780 and 1790.
        EXPECT_LT(GameManager::Instance()->GetStoryShowRestTime(), 1800 - 10);
        EXPECT_GT(GameManager::Instance()->GetStoryShowRestTime(), 1800 - 20);
    }
}

TEST_F(StoryPanelTest, TheCooldownPageShowsFromHalfASecondLeftAndItsAdvertCountsWhateverItsEnd) {
    // The order matters: the 0.6 case comes last and leaves the panel on the cooldown page, which
    // the checks after the loop use.
    for (const auto& [left, cooling] : {std::pair{0.4, false}, std::pair{0.6, true}}) {
        SCOPED_TRACE(left);
        start();
        // With 0.4 left the cooldown began 1799.6 seconds ago and the step page shows; with 0.6
        // left it began 1799.4 seconds ago and still holds the panel back.
        run.player().lastStoryShowTime = StoryGame::momentAgo(1800 - left);
        UIMgr::Instance()->OpenUI<UI_Story>("UI_Story");
        EXPECT_EQ(title(), cooling ? ExtensionLan::Lan("冷却中") : step(1).Title);
        EXPECT_EQ(StoryGame::shownObject(panel().MoneyPart.get()), !cooling);
    }
    EXPECT_EQ(StoryGame::label(panel().btnPlayA), ExtensionLan::Lan("取消"));
    EXPECT_EQ(StoryGame::label(panel().btnPlayB), ExtensionLan::Lan("去看广告"));
    EXPECT_EQ(panel().storyText->text(), ExtensionLan::Lan("剧情功能冷却中, 观看广告可直接观看剧情"));
    // Cancel leaves the cooldown as it was.
    ASSERT_TRUE(run.click(StoryGame::kA));
    EXPECT_EQ(run.story(), nullptr);
    EXPECT_GT(GameManager::Instance()->GetStoryShowRestTime(), 0);

    auto& adverts = *run.game->harness->world().system<engine::AdvertSystem>().simulated();
    // A failed advert and a finished one must give the same outcome: the cooldown is lifted and
    // the watched count rises by one.
    for (const auto end : {engine::AdvertResult::Failed, engine::AdvertResult::Finished}) {
        adverts.setResult(end);
        const int watched = GameManager::Instance()->GetAdditionData()->watchAdCount;
        // Set again in each pass, since taking the advert writes "0" here. 100 seconds gone leaves
        // 1700, far from the half-second limit.
        run.player().lastStoryShowTime = StoryGame::momentAgo(100);
        UIMgr::Instance()->OpenUI<UI_Story>("UI_Story");
        ASSERT_TRUE(run.click(StoryGame::kB));
        // The step page is there before the advert plays.
        EXPECT_EQ(title(), step(1).Title);
        // The cooldown is dropped by the tap itself, before the advert has ended, so its result
        // cannot bring the cooldown back.
        EXPECT_EQ(run.player().lastStoryShowTime, "0");
        run.seconds(3);
        EXPECT_EQ(GameManager::Instance()->GetAdditionData()->watchAdCount, watched + 1);
        ASSERT_NE(run.story(), nullptr);
        EXPECT_EQ(title(), step(1).Title);
        UIMgr::Instance()->CloseUI("UI_Story");
    }
}

// A saved place of 0 stands for none saved, and then the old preference is used. A number that
// names no step reads as 1 with a warning; a preference of the wrong type reads as 1 without one.
TEST_F(StoryPanelTest, APlaceNamingNoStepReadsAsStepOneAndTheOldPreferenceIsReadOnce) {
    struct Case {
        const char* what;
        int stepId;
        std::optional<engine::Json> pref;
        int shown;
        bool warned;
    };
    // This first game serves just to read the step count that the table needs; each case starts
    // its own.
    start();
    const int n = run.shipped().StepCount();
    const Case cases[] = {
        {"the preference of an older version", 0, 4, 4, false},
        {"no preference", 0, std::nullopt, 1, false},
        {"a preference past the steps", 0, n + 1, 1, true},
        {"a preference that is not a number", 0, "four", 1, false},
        {"a saved place past the steps", n + 1, std::nullopt, 1, true},
        {"a negative saved place", -3, std::nullopt, 1, true},
        {"the last step", n, std::nullopt, n, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({{"stepId", c.stepId}});
        // Written between the start and the opening, because the panel takes the preference over
        // when it opens.
        if (c.pref && c.pref->is_number()) engine::Prefs::setInt(UI_Story::StoryStepPref, c.pref->get<int>());
        if (c.pref && c.pref->is_string())
            engine::Prefs::setString(UI_Story::StoryStepPref, c.pref->get<std::string>());
        // Cleared so that the warning looked for below can only come from opening the panel.
        run.game->harness->log().clear();
        open();
        EXPECT_EQ(title(), step(c.shown).Title);
        // The place is corrected in the record too, not just on the page, and the preference key
        // is gone afterwards, so a later opening cannot read it again.
        EXPECT_EQ(run.player().stepId, c.shown);
        EXPECT_FALSE(engine::Prefs::hasKey(UI_Story::StoryStepPref));
        EXPECT_EQ(run.game->harness->log().contains("names no step"), c.warned);
    }
}

}  // namespace
