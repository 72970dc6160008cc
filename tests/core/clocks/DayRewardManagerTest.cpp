/*
 * Checks when the daily reset runs, from the bare rule up to a whole game asking a time service.
 * The first tests call the static rule and the answer parser directly. The next ones write a
 * player record, start a game at a chosen UTC+8 moment and move the clock between answers, then
 * compare the reset count, the player's fields and the saved file. The last ones put a local HTTP
 * server behind the game, so that request, delay and parsing take part too. The record is written
 * before the start, because the game decides from what it loads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/DayRewardManager.h"
#include "core/clocks/ClockFixture.h"
#include "engine/net/HttpSystem.h"
#include "support/LocalHttpServer.h"

namespace {

// Two things decide: the calendar days between the stored reset and the answer, and the side of
// five on which the hours fall. With 0 days, stored hour 3 is followed by a reset at 5 but not at
// 4. With 1 day, hour 22 to hour 4 is still the same game day and hour 5 is not. From 2 days on
// the hour no longer matters.
TEST(DayChangeRule, ANewDayBeginsAtFiveOClockAndHourZeroCountsAsTheDayBefore) {
    struct Case {
        int days, storedHour, hour;
        bool reset;
    };
    const Case cases[] = {
        {0, 3, 5, true},  {0, 3, 4, false},  // reset in the small hours: again at 05:00
        {0, 0, 6, false},                    // a reset in hour 0 is not followed by one at 05:00
        {0, 4, 23, true}, {0, 5, 23, false}, {0, 22, 23, false},  {1, 22, 4, false}, {1, 22, 5, true},
        {2, 22, 1, true}, {30, 12, 0, true}, {-1, 10, 12, false},  // an answer before the stored reset
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayRewardManager::IsNewDay(c.days, c.storedHour, c.hour), c.reset)
            << c.days << " days, stored hour " << c.storedHour << ", hour " << c.hour;
}

// The digits are UTC seconds since 1970 and the result lies eight hours on: 1798732800 is 16:00
// UTC on 31 December 2026 and so gives midnight of 1 January 2027. What follows the tenth digit is
// ignored.
TEST(DayChangeRule, TheAnswerIsKeyEqualsTenDigitsOfUnixSecondsReadAsUtcPlusEight) {
    std::string problem;
    struct Case {
        const char* text;
        engine::DateTime moment;
    };
    const Case good[] = {{"t=0000000000", engine::DateTime(1970, 1, 1, 8)},
                         {"t=0000086400", engine::DateTime(1970, 1, 2, 8)},
                         {"time=1798732800123", engine::DateTime(2027, 1, 1, 0)},  // milliseconds: first ten
                         {"x=1798732800 trailing", engine::DateTime(2027, 1, 1, 0)}};
    for (const auto& c : good) {
        const auto t = DayRewardManager::ParseAnswer(c.text, problem);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.moment) << c.text;
    }
    // Refused are a missing key, fewer than ten digits, the letter O for a zero, and a blank or
    // minus sign where the first digit belongs.
    for (const char* bad :
         {"", "1798729200", "t=", "t=179872920", "t=17987292OO", "t= 179872920", "t=-179872920"})
        EXPECT_FALSE(DayRewardManager::ParseAnswer(bad, problem)) << bad;
}

class DayRewardManagerTest : public ClockFixture {};

// dayOfYear counts from 1: day 100 of 2026 is 10 April, day 60 of 2024 is 29 February. The
// difference has to span years, so day 365 of 2026 to day 1 of 2027 is one day, and the same day
// number a year later is not zero days.
TEST_F(DayRewardManagerTest, TheStoredResetAndTheAnswerDecideTheResetAcrossYearsLeapDaysAndOlderFiles) {
    struct Case {
        const char* name;
        std::string stored;
        engine::DateTime answer;
        bool reset;
    };
    // An older file has no resetYear, so curYear has to stand in for it. With curYear 2027 and day
    // 365 the stored day would lie 364 days after 1 January 2027; the expected reset shows that it
    // is taken as 31 December 2026 instead. With curYear 2100 nothing resets in 2026.
    const Case cases[] = {
        {"new record", "", utc8(2026, 6, 1, 12), true},
        {"same day after the small hours",
         R"(,"curYear":2026,"resetYear":2026,"dayOfYear":100,"hourOfDay":3)", utc8(2026, 4, 10, 5), true},
        {"same day before five", R"(,"curYear":2026,"resetYear":2026,"dayOfYear":100,"hourOfDay":3)",
         utc8(2026, 4, 10, 4, 59), false},
        {"hour 0", R"(,"curYear":2026,"resetYear":2026,"dayOfYear":100,"hourOfDay":0)", utc8(2026, 4, 10, 6),
         false},
        {"31 December to 1 January", R"(,"curYear":2026,"resetYear":2026,"dayOfYear":365,"hourOfDay":10)",
         utc8(2027, 1, 1, 6), true},
        {"a year later on the same day", R"(,"curYear":2026,"resetYear":2026,"dayOfYear":100,"hourOfDay":10)",
         utc8(2027, 4, 10, 12), true},
        {"leap day to 1 March before five",
         R"(,"curYear":2024,"resetYear":2024,"dayOfYear":60,"hourOfDay":22)", utc8(2024, 3, 1, 4), false},
        {"31 December of a leap year", R"(,"curYear":2024,"resetYear":2024,"dayOfYear":366,"hourOfDay":10)",
         utc8(2025, 1, 1, 5), true},
        {"older file, its own year", R"(,"curYear":2026,"dayOfYear":365,"hourOfDay":10)", utc8(2027, 1, 1, 6),
         true},
        {"older file whose year an answer moved", R"(,"curYear":2027,"dayOfYear":365,"hourOfDay":10)",
         utc8(2027, 1, 1, 6), true},
        {"older file, same day", R"(,"curYear":2026,"dayOfYear":365,"hourOfDay":10)", utc8(2026, 12, 31, 23),
         false},
        {"a reset stored in a later year",
         R"(,"curYear":2100,"resetYear":2100,"dayOfYear":100,"hourOfDay":10)", utc8(2026, 6, 1, 12), false},
        {"older file, a reset in a later year", R"(,"curYear":2100,"dayOfYear":100,"hourOfDay":10)",
         utc8(2026, 6, 1, 12), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writePlayer(c.stored);
        start(c.answer);
        EXPECT_EQ(resets(), c.reset ? 1 : 0);
        EXPECT_TRUE(DayRewardManager::Instance()->inited());
        if (c.reset) {
            EXPECT_EQ(player().dayOfYear, c.answer.dayOfYear());
            EXPECT_EQ(player().resetYear, c.answer.year());
            EXPECT_TRUE(player().canGetSignReward);
        }
        // The year follows the answer even when nothing resets, which is why it cannot tell the
        // year of the stored day.
        EXPECT_EQ(player().curYear, c.answer.year());
    }
}

TEST_F(DayRewardManagerTest, AResetOnTheLastDayOfTheYearIsFollowedByOneAtFiveOnNewYearsDay) {
    // Day 300 is 27 October, so the start on 31 December resets and stores day 365, hour 10.
    writePlayer(R"(,"curYear":2026,"resetYear":2026,"dayOfYear":300,"hourOfDay":10,"storyShowCount":0)");
    start(utc8(2026, 12, 31, 10));
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(player().storyShowCount, config().storyShowPerDay);
    EXPECT_EQ(player().dayOfYear, 365);
    // Emptied so that the refill by the next reset can be seen.
    player().storyShowCount = 0;

    moveClockTo(utc8(2027, 1, 1, 3));
    nextAnswer();
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(player().curYear, 2027);
    EXPECT_EQ(player().resetYear, 2026);  // the year of the stored day is kept beside it

    // Day 1 of 2027 is measured against day 365 of resetYear 2026: one day, and past five. Against
    // curYear it would come out as 364 days back.
    moveClockTo(utc8(2027, 1, 1, 6));
    nextAnswer();
    EXPECT_EQ(resets(), 2);
    EXPECT_EQ(player().dayOfYear, 1);
    EXPECT_EQ(player().resetYear, 2027);
    EXPECT_EQ(player().storyShowCount, config().storyShowPerDay);
    // The save has one character ahead of its JSON, which the parser must not see.
    const auto saved = engine::Json::parse(run->save("playerData.json").substr(1));
    EXPECT_EQ(saved["resetYear"], 2027);
    EXPECT_EQ(saved["dayOfYear"], 1);
}

TEST_F(DayRewardManagerTest, AFailingStepOfTheResetStopsNoOtherStepAndIsNotRetried) {
    // The fixture has no free-equipment asset: that step fails, the rest of the reset runs and saves.
    writePlayer(R"(,"curYear":2026,"resetYear":2026,"dayOfYear":10,"hourOfDay":10,"storyShowCount":1)");
    start(utc8(2026, 6, 1, 12));
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(logged("No free equipment", engine::LogLevel::Error), 1);
    const auto saved = engine::Json::parse(run->save("playerData.json").substr(1));
    EXPECT_EQ(saved["dayOfYear"], utc8(2026, 6, 1, 12).dayOfYear());
    EXPECT_EQ(saved["storyShowCount"], config().storyShowPerDay);
    // The reset is already stored for day 152, so further answers that day start neither it nor
    // its failed step again.
    nextAnswer();
    nextAnswer();
    EXPECT_EQ(resets(), 1);
    EXPECT_EQ(logged("No free equipment", engine::LogLevel::Error), 1);
}

TEST_F(DayRewardManagerTest, TheSignInOpensOnceARunWhenItsConditionsHold) {
    writePlayer(R"(,"maxPassedSceneLevel":23,"getSignRewardDay":0)");
    start(utc8(2026, 6, 1, 12));
    EXPECT_EQ(logged("UI_SignIn", engine::LogLevel::Error), 0);  // no sign-in days configured
    // The conditions are looked at while the game runs: filling the list after the start is enough
    // to bring the request.
    config().rewardInfos.resize(7);
    run->harness->frames(2);
    // The fixture has no sign-in panel: asking for it is logged, never a crash.
    EXPECT_EQ(logged("Can't Find UI by Name = UI_SignIn", engine::LogLevel::Error), 1);
    moveClockTo(utc8(2026, 6, 2, 12));
    nextAnswer();
    EXPECT_EQ(resets(), 2);
    EXPECT_EQ(logged("Can't Find UI by Name = UI_SignIn", engine::LogLevel::Error), 1);
}

// The time service as a local HTTP server whose answer the test chooses.
class TimeServiceTest : public ClockFixture {
protected:
    void SetUp() override {
        // The handler runs on the server's thread. It copies the answer and the delay under the
        // lock and sleeps after releasing it, so a slow answer does not hold up answerWith.
        server.server().Get("/cgi-bin/gts/time5a.pr",
                            [this](const httplib::Request&, httplib::Response& res) {
                                std::string body;
                                int delay = 0;
                                {
                                    std::lock_guard lock(mutex);
                                    body = answer;
                                    delay = delayMs;
                                }
                                if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                                ++asked;
                                res.set_content(body, "text/plain");
                            });
        ASSERT_GT(server.start(), 0);
        // The address is asked for once the server runs, and the game needs it before it boots.
        timeService = server.url("");
    }

    void answerWith(const std::string& body, int delay = 0) {
        std::lock_guard lock(mutex);
        answer = body;
        delayMs = delay;
    }

    // Frames until the request in flight has its answer (the server answers in real time).
    void untilAnswered() {
        // Gives up after 3000 rounds, so a lost answer fails the test instead of hanging it. The 1
        // ms sleep leaves the server real time to reply, which simulated frames alone would not.
        auto& http = run->harness->world().system<engine::HttpSystem>();
        for (int i = 0; i < 3000 && http.pendingCount() > 0; ++i) {
            run->harness->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        run->harness->frames(1);
    }

    // The reverse of ParseAnswer: back eight hours to UTC, whole seconds since 1970, then 000 as
    // in a millisecond value. Midnight of 1 January 2027 becomes t=1798732800000.
    static std::string unixAnswer(engine::DateTime utc8Moment) {
        const auto seconds = (utc8Moment.addHours(-8).ticks() - engine::DateTime::UnixEpochTicks) /
                             engine::TimeSpan::TicksPerSecond;
        return "t=" + std::to_string(seconds) + "000";
    }

    test::LocalHttpServer server;
    std::mutex mutex;
    std::string answer;
    int delayMs = 0;
    std::atomic<int> asked{0};
};

TEST_F(TimeServiceTest, AWellFormedAnswerResetsAndAMalformedOneIsLoggedAndChangesNothing) {
    answerWith("nonsense");
    start();
    untilAnswered();
    EXPECT_GE(asked.load(), 1);
    EXPECT_EQ(resets(), 0);
    EXPECT_FALSE(DayRewardManager::Instance()->inited());
    EXPECT_GE(logged("Sync Timestamp Error => ", engine::LogLevel::Info), 1);
    EXPECT_EQ(player().dayOfYear, -1);

    // The service's time, not this computer's, decides the day.
    answerWith(unixAnswer(utc8(2030, 2, 3, 9)));
    nextAnswer();
    untilAnswered();
    EXPECT_EQ(resets(), 1);
    EXPECT_TRUE(DayRewardManager::Instance()->inited());
    EXPECT_EQ(player().dayOfYear, 34);
    EXPECT_EQ(player().curYear, 2030);
    EXPECT_EQ(DayRewardManager::Instance()->updatedNow(), utc8(2030, 2, 3, 9));
}

// Nothing tells one wrong answer years ahead from a right one, so it resets. The right time after it
// finds the stored reset in its future: that is said once and taken as made now, with no reset for it,
// and the next real day resets again, once.
TEST_F(TimeServiceTest, AnAnswerYearsAheadDoesNotStopTheNextDaysReset) {
    const auto answerAndWait = [&](engine::DateTime at) {
        answerWith(unixAnswer(at));
        nextAnswer();
        untilAnswered();
    };
    answerWith(unixAnswer(utc8(2026, 6, 1, 12)));
    start();
    untilAnswered();
    ASSERT_EQ(resets(), 1);
    answerAndWait(utc8(2100, 6, 1, 12));
    EXPECT_EQ(resets(), 2);
    EXPECT_EQ(player().resetYear, 2100);

    // At 13:00 the stored reset of 2100 lies ahead, so it is rewritten as day 152, hour 13 of
    // 2026. At 14:00 it lies in the past and stays as it is, so the hour below is still 13.
    answerAndWait(utc8(2026, 6, 1, 13));
    answerAndWait(utc8(2026, 6, 1, 14));
    EXPECT_EQ(resets(), 2);
    EXPECT_EQ(logged("lies after the time now", engine::LogLevel::Warning), 1);
    EXPECT_EQ(player().resetYear, 2026);
    EXPECT_EQ(player().dayOfYear, utc8(2026, 6, 1, 13).dayOfYear());
    EXPECT_EQ(player().hourOfDay, 13);
    EXPECT_EQ(engine::Json::parse(run->save("playerData.json").substr(1))["resetYear"], 2026);

    // Counted from the rewritten moment: the next day at 4 is too early, at 6 the third reset
    // comes, and at 7 the stored hour is 6 of the same day, so nothing follows.
    answerAndWait(utc8(2026, 6, 2, 4));
    EXPECT_EQ(resets(), 2);
    answerAndWait(utc8(2026, 6, 2, 6));
    answerAndWait(utc8(2026, 6, 2, 7));
    EXPECT_EQ(resets(), 3);
    EXPECT_EQ(player().resetYear, 2026);
    EXPECT_EQ(logged("lies after the time now", engine::LogLevel::Warning), 1);
}

TEST_F(TimeServiceTest, ASlowOrRefusedServiceChangesNothingAndIsAskedAgain) {
    answerWith(unixAnswer(utc8(2030, 2, 3, 9)), 1500);
    writePlayer();
    // Built by hand instead of with start(), because the timeout has to be set before the game
    // boots. It is far shorter than the server's 1500 ms.
    run = std::make_unique<SpineGame>(folder.path(), "economy");
    engine::Settings::set("WUXIA_TIME_URL", timeService);
    run->harness->world().system<engine::HttpSystem>().setTimeout(0.3f);
    ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    untilAnswered();
    EXPECT_EQ(resets(), 0);
    EXPECT_FALSE(DayRewardManager::Instance()->inited());

    server.stop();  // refused from now on
    nextAnswer();
    untilAnswered();
    EXPECT_EQ(resets(), 0);
    EXPECT_FALSE(DayRewardManager::Instance()->inited());
    EXPECT_EQ(logged("Sync Timestamp Error", engine::LogLevel::Info), 0);  // errors are silent
}

}  // namespace
