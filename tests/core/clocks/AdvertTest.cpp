/*
 * Runs reward adverts through the whole headless game and checks that each request gets one answer
 * and that music and battle return to normal. A test installs the finish callback, calls
 * GDTAD::ShowReward and then lets game time run so that the answer can arrive. The answer comes
 * from the simulated advert service, from a fake Android activity, or from a listener called
 * directly. The callback, the playing flag, the mute and the pause are shared by all these routes,
 * so they are checked again after each advert.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "combat/battle/BattleManager.h"
#include "core/GDTAD.h"
#include "core/GDTObject.h"
#include "core/NimboAdsMsg.h"
#include "core/clocks/ClockFixture.h"
#include "core/fx/SoundMgr.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/scene/World.h"
#include "support/FakeAndroidActivity.h"

namespace {

using AdEnd = GDTAD::AdEnd;
using engine::AdvertResult;

// What the finish callback received: whether the advert was watched to its end, and how it ended.
struct Answer {
    bool finished;
    AdEnd end;
};

class AdvertTest : public ClockFixture {
protected:
    // The game must be running before the helpers below are used, since they reach into it through
    // run.
    void SetUp() override { start(); }

    engine::SimulatedAdvertService& service() {
        return *run->harness->world().system<engine::AdvertSystem>().simulated();
    }
    // Dereferences the current instance, so it must not be called once a test has destroyed the
    // messenger.
    NimboAdsMsg& messenger() { return *NimboAdsMsg::ins(); }

    // Asks for an advert as an offer does, and lets its answer come.
    std::vector<Answer> watch(const char* position = "random_money") {
        std::vector<Answer> answers;
        // Every call is recorded, not just the last, so a doubled answer shows in the size of the
        // list. Only answers that come before watch returns are counted.
        GDTAD::ADFinishCallBack() = [&answers](bool finished, AdEnd end) {
            answers.push_back({finished, end});
        };
        shown = GDTAD::ShowReward(position);
        // Pause and mute are read before any time passes; after the half second below the advert
        // is over and both are back to normal.
        pausedWhileShowing = BattleManager::Instance()->isPauseBattle();
        mutedWhileShowing = SoundMgr::Instance()->isBgmMute();
        run->harness->seconds(0.5);
        return answers;
    }

    void expectBackToTheFight() {
        EXPECT_FALSE(GDTAD::playing());
        EXPECT_FALSE(SoundMgr::Instance()->isBgmMute());
        EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
    }

    // Overwritten by each watch, so they describe the latest request only.
    bool shown = false;
    bool pausedWhileShowing = false;
    bool mutedWhileShowing = false;
};

TEST_F(AdvertTest, EveryEndOfTheEnginesAdvertIsAnsweredOnceAndTheFightGoesOn) {
    struct Case {
        std::optional<AdvertResult> result;
        bool ready;
        Answer expected;
    };
    // In the last case the result is Finished but the service is not ready: readiness decides, and
    // the answer is NotShown.
    const Case cases[] = {{AdvertResult::Finished, true, {true, AdEnd::Finished}},
                          {AdvertResult::Skipped, true, {false, AdEnd::Skipped}},
                          {AdvertResult::Failed, true, {false, AdEnd::Failed}},
                          {AdvertResult::Finished, false, {false, AdEnd::NotShown}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::enumName(c.expected.end)));
        service().setResult(c.result);
        service().setReady(c.ready);
        const auto answers = watch();
        // True means that the request was accepted, not that a video ran; it holds for the service
        // that is not ready too.
        EXPECT_TRUE(shown);
        EXPECT_TRUE(pausedWhileShowing);
        EXPECT_EQ(mutedWhileShowing, c.ready);  // a video that is not ready lets the music play on
        // Must stop the test here, as the next lines read the first element.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].finished, c.expected.finished);
        EXPECT_EQ(answers[0].end, c.expected.end);
        expectBackToTheFight();
    }
}

TEST_F(AdvertTest, WhileTheAdvertShowsTheBattleStaysPaused) {
    service().setDelay(2);
    GDTAD::ADFinishCallBack() = [](bool, AdEnd) {};
    ASSERT_TRUE(GDTAD::ShowReward("reborn"));
    run->harness->seconds(1);
    EXPECT_TRUE(GDTAD::playing());
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    EXPECT_TRUE(SoundMgr::Instance()->isBgmMute());
    // 2.5 s in all, past the delay of 2 s.
    run->harness->seconds(1.5);
    expectBackToTheFight();
}

TEST_F(AdvertTest, ASecondRequestBeforeTheAnswerTakesTheAnswer) {
    service().setDelay(1);
    int first = 0, second = 0;
    GDTAD::ADFinishCallBack() = [&first](bool, AdEnd) { ++first; };
    GDTAD::ShowReward("random_lvup");
    // There is a single callback slot, so this replaces the first one while its request is still
    // waiting.
    GDTAD::ADFinishCallBack() = [&second](bool, AdEnd) { ++second; };
    GDTAD::ShowReward("random_lvup");
    // Long enough for both delays of 1 s to run out, so an answer for each request would make
    // second 2.
    run->harness->seconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    expectBackToTheFight();
}

TEST_F(AdvertTest, TheAndroidHostAnswersOncePerRequestAndNoHostAnswersNotShown) {
    // Turns requests away from the simulated service towards the Android host, which has no
    // activity yet.
    messenger().IsNimboAds = false;
    auto answers = watch();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].end, AdEnd::NotShown);
    EXPECT_TRUE(run->harness->log().contains("jo = null:错误"));
    expectBackToTheFight();

    // The activity's lambda captures this variable by reference, so assigning a new text later
    // changes what the same activity answers.
    const char* reply = "FinishedReward";
    // The host takes ownership of the activity; the raw pointer is kept only to read the recorded
    // calls.
    auto* activity = static_cast<test::FakeAndroidActivity*>(
        run->harness->world().system<engine::AndroidHost>().setActivity(
            std::make_unique<test::FakeAndroidActivity>(
                [&reply](test::FakeAndroidActivity& self, const auto&) {
                    // The host answers twice; only the first answer counts.
                    self.answer("NimboADS", reply);
                    self.answer("NimboADS", reply);
                })));
    answers = watch();
    ASSERT_EQ(activity->calls().size(), 1u);
    EXPECT_EQ(activity->calls()[0].method, "PlayKeshVideo");
    // The request carries the word the host is to send back for a watched advert; the first reply
    // is that same word.
    EXPECT_EQ(activity->calls()[0].arguments, std::vector<std::string>{"FinishedReward"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].finished);
    expectBackToTheFight();

    reply = "VoidFailed";
    answers = watch();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].end, AdEnd::Failed);
    expectBackToTheFight();
}

TEST_F(AdvertTest, WithoutAMessengerTheRequestFailsAndIsAnsweredAtOnce) {
    run->harness->world().destroy(&messenger().gameObject());
    // Lets the destroyed object go before the advert is requested.
    run->harness->frames(1);
    const auto answers = watch();
    // The request is refused, yet the callback still runs, so an offer that waits for its answer
    // is not left hanging.
    EXPECT_FALSE(shown);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].end, AdEnd::NotShown);
    EXPECT_TRUE(run->harness->log().contains(engine::LogLevel::Error, "ShowReward:"));
    expectBackToTheFight();
}

TEST_F(AdvertTest, TheMediationListenersFinishCountsAWatchedAdvertAndAnswersOnce) {
    auto* listener = run->harness->world().createObject("GDTObject").addComponent<GDTObject>();
    struct Case {
        const char* completed;
        Answer expected;
        int counted;
    };
    for (const auto& c : {Case{"yes", {true, AdEnd::Finished}, 1}, Case{"no", {false, AdEnd::Failed}, 0}}) {
        SCOPED_TRACE(c.completed);
        // Both cases share one game, so the count is compared with its value just before the case.
        const int before = addition().watchAdCount;
        std::vector<Answer> answers;
        GDTAD::ADFinishCallBack() = [&answers](bool finished, AdEnd end) {
            answers.push_back({finished, end});
        };
        // No ShowReward runs here, so the state of a showing advert is set by hand; otherwise the
        // checks that the listener clears it would prove nothing.
        SoundMgr::Instance()->SetBgmMute(true);
        GDTAD::playing() = true;
        listener->onAdFinish(c.completed);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].finished, c.expected.finished);
        EXPECT_EQ(answers[0].end, c.expected.end);
        EXPECT_EQ(addition().watchAdCount, before + c.counted);
        EXPECT_FALSE(GDTAD::playing());
        EXPECT_FALSE(SoundMgr::Instance()->isBgmMute());
    }
}

}  // namespace
