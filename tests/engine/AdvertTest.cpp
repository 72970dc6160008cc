/*
 * Drives the simulated advert service through a world and checks when and with which result it
 * answers, then checks the lookup order of Settings. A test gets the service from the world's
 * AdvertSystem, initialises it, calls show with a recording handler and steps the world; the
 * answer comes out of a later step, not out of show or closeNow. Result and delay come from
 * environment settings, put in place before the world is built, or from setters on the running
 * service. The settings tests load small JSON files from a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/scene/World.h"

using namespace engine;
using enginetest::ScopedEnv;

namespace {

constexpr const char* Placement = "rewardedVideo";

// Records the answers of an advert; results[i] came in frame frames[i]. The handler keeps a
// pointer to this object and a reference to the world, so both must still exist when it is called.
struct Answers {
    std::vector<AdvertResult> results;
    std::vector<int64_t> frames;
    AdvertService::ResultHandler handler(World& world) {
        return [this, &world](AdvertResult r) {
            results.push_back(r);
            frames.push_back(world.clock().frameCount());
        };
    }
};

class AdvertTest : public ::testing::Test {
protected:
    // A null value unsets the variable. Without this, a result or delay set in the shell that runs
    // the tests would change what the tests expecting the defaults see.
    AdvertTest()
        : unsetResult(SimulatedAdvertService::ResultSetting, nullptr),
          unsetDelay(SimulatedAdvertService::DelaySetting, nullptr) {}

    // The game id goes through Settings, which is how a GameIdSetting placed in the environment by
    // a test reaches gameId(). The service belongs to the world, so the returned reference is good
    // for as long as the world is.
    SimulatedAdvertService& startService(World& world) {
        auto* service = world.system<AdvertSystem>().simulated();
        EXPECT_NE(service, nullptr);
        service->initialize(Settings::get(AdvertService::GameIdSetting, ""), false);
        return *service;
    }
    static void run(World& world, int frames) {
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60.0);
    }

    ScopedEnv unsetResult;
    ScopedEnv unsetDelay;
};

TEST_F(AdvertTest, FinishedArrivesInALaterFrameNotInsideShow) {
    ScopedEnv id(AdvertService::GameIdSetting, "3456789");
    World world;
    auto& service = startService(world);
    EXPECT_EQ(service.gameId(), "3456789");
    ASSERT_TRUE(service.isReady(Placement));

    Answers answers;
    // Taken before show, so that the frame of the answer can be proved to be a later one.
    const int64_t shownIn = world.clock().frameCount();
    service.show(Placement, answers.handler(world));
    EXPECT_TRUE(answers.results.empty());
    EXPECT_TRUE(service.isShowing());
    EXPECT_FALSE(service.isReady(Placement)) << "one advert at a time";

    run(world, 1);
    ASSERT_EQ(answers.results, std::vector<AdvertResult>{AdvertResult::Finished});
    EXPECT_GT(answers.frames[0], shownIn);
    EXPECT_FALSE(service.isShowing());
    EXPECT_TRUE(service.isReady(Placement));
    // Further frames would bring out a second answer if the handler were kept after its first
    // call.
    run(world, 5);
    EXPECT_EQ(answers.results.size(), 1u) << "answered once";
}

TEST_F(AdvertTest, ShowFromInsideAFrameAnswersInTheNextFrame) {
    World world;
    auto& service = startService(world);
    Answers answers;
    struct Shower : Component {
        std::function<void()> onFirstUpdate;
        void onUpdate() override {
            // The exchange empties the member before the call, so the function runs in the first
            // update and later updates find nothing to run.
            if (auto f = std::exchange(onFirstUpdate, {})) f();
        }
    };
    auto* shower = world.createObject("NimboADS").addComponent<Shower>();
    int64_t shownIn = -1;
    shower->onFirstUpdate = [&] {
        shownIn = world.clock().frameCount();
        service.show(Placement, answers.handler(world));
    };
    run(world, 3);
    ASSERT_EQ(answers.frames.size(), 1u);
    // Even without a delay the answer waits for the next frame: a show in the update of frame N is
    // answered in N + 1, not at the end of N.
    EXPECT_EQ(answers.frames[0], shownIn + 1);
}

TEST_F(AdvertTest, ResultSettingChoosesTheAnswer) {
    struct Case {
        const char* setting;
        std::optional<AdvertResult> answer;
    };
    // The capitalised "Skipped" checks that letter case does not matter. An empty answer stands
    // for an advert that stays open without calling its handler.
    const Case cases[] = {
        {"finished", AdvertResult::Finished},
        {"skipped", AdvertResult::Skipped},
        {"failed", AdvertResult::Failed},
        {"Skipped", AdvertResult::Skipped},
        {"none", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Set before the world exists, so the service finds the value when it reads its settings.
        ScopedEnv result(SimulatedAdvertService::ResultSetting, c.setting);
        World world;
        auto& service = startService(world);
        Answers answers;
        service.show(Placement, answers.handler(world));
        // Two seconds, far more than the single frame an answer needs without a delay, so silence
        // in the "none" case is no matter of waiting too briefly.
        run(world, 120);
        if (c.answer) {
            EXPECT_EQ(answers.results, std::vector<AdvertResult>{*c.answer});
            EXPECT_FALSE(service.isShowing());
        } else {
            EXPECT_TRUE(answers.results.empty());
            EXPECT_TRUE(service.isShowing()) << "an advert that never answers stays on the screen";
            // With no result configured, closing takes the advert off the screen and the handler
            // is still not called.
            service.closeNow();
            run(world, 1);
            EXPECT_FALSE(service.isShowing());
            EXPECT_TRUE(answers.results.empty());
        }
    }
}

TEST_F(AdvertTest, DelaySettingHoldsTheAnswerInRealTime) {
    ScopedEnv delay(SimulatedAdvertService::DelaySetting, "0.5");
    World world;
    world.clock().setTimeScale(0);  // the fight is paused while the advert plays
    auto& service = startService(world);
    Answers answers;
    service.show(Placement, answers.handler(world));
    // 29 frames are 0.483 s, just short of the 0.5 s delay; the 30th frame reaches it. With the
    // time scale at 0, a delay counted in game time would not end at all.
    run(world, 29);
    EXPECT_TRUE(answers.results.empty());
    EXPECT_TRUE(service.isShowing());
    run(world, 1);
    EXPECT_EQ(answers.results, std::vector<AdvertResult>{AdvertResult::Finished});
}

TEST_F(AdvertTest, CloseNowEndsALongAdvertWithItsResult) {
    World world;
    auto& service = startService(world);
    // 30 s would take 1800 frames. Closing after 10 of them brings the configured result in the
    // next frame, so the rest of the delay is dropped.
    service.setDelay(30);
    service.setResult(AdvertResult::Skipped);
    Answers answers;
    service.show(Placement, answers.handler(world));
    run(world, 10);
    service.closeNow();
    EXPECT_TRUE(answers.results.empty()) << "not inside closeNow either";
    run(world, 1);
    EXPECT_EQ(answers.results, std::vector<AdvertResult>{AdvertResult::Skipped});
}

TEST_F(AdvertTest, RemainingSecondsCountDownWhileTheAdvertShows) {
    World world;
    auto& service = startService(world);
    service.setDelay(2);
    EXPECT_EQ(service.remainingSeconds(), std::nullopt) << "nothing on the screen yet";
    Answers answers;
    service.show(Placement, answers.handler(world));
    // The fallback of -1 turns a missing countdown into a plain mismatch instead of a read from an
    // empty optional.
    EXPECT_FLOAT_EQ(service.remainingSeconds().value_or(-1), 2);
    // 60 frames are one second, which leaves 2 - 1 = 1.
    run(world, 60);
    EXPECT_NEAR(service.remainingSeconds().value_or(-1), 1, 1e-4);
    run(world, 61);  // one frame of slack for the float sum of sixtieths
    EXPECT_EQ(service.remainingSeconds(), std::nullopt) << "answered and gone";

    // An advert that never answers by itself waits for the close button: no countdown to show.
    service.setResult(std::nullopt);
    service.show(Placement, answers.handler(world));
    run(world, 5);
    EXPECT_TRUE(service.isShowing());
    EXPECT_EQ(service.remainingSeconds(), std::nullopt);
}

TEST_F(AdvertTest, RefusedAdvertsFailInALaterFrame) {
    // A state in which the service refuses a show, and the steps that lead to it. The tests calls
    // prepare instead of startService because the first case needs a service that was not
    // initialised.
    struct Case {
        const char* what;
        std::function<void(SimulatedAdvertService&)> prepare;
    };
    const Case cases[] = {
        {"not initialised", [](SimulatedAdvertService&) {}},
        {"not ready",
         [](SimulatedAdvertService& s) {
             s.initialize("id", false);
             s.setReady(false);
         }},
        {"another advert showing",
         [](SimulatedAdvertService& s) {
             s.initialize("id", false);
             // Without a result this first advert stays on the screen, so the show under test
             // finds it taken.
             s.setResult(std::nullopt);
             s.show(Placement, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        auto& service = *world.system<AdvertSystem>().simulated();
        c.prepare(service);
        // Starts after prepare, so the warning looked for below comes from the refused show or its
        // answer and not from the preparation.
        LogCapture log;
        Answers answers;
        service.show(Placement, answers.handler(world));
        EXPECT_TRUE(answers.results.empty());
        run(world, 1);
        EXPECT_EQ(answers.results, std::vector<AdvertResult>{AdvertResult::Failed});
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not ready"));
    }
}

TEST_F(AdvertTest, UnreadableSettingsKeepTheDefaults) {
    ScopedEnv result(SimulatedAdvertService::ResultSetting, "maybe");
    ScopedEnv delay(SimulatedAdvertService::DelaySetting, "-3");
    // Must be listening before the world and its service are set up, because the bad values are
    // reported while the settings are read.
    LogCapture log;
    World world;
    auto& service = startService(world);
    EXPECT_EQ(service.result(), AdvertResult::Finished);
    EXPECT_EQ(service.delay(), 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"maybe\" is none of"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"-3\" is not a number of seconds"));
}

TEST_F(AdvertTest, HandlerErrorIsLoggedAndTheServiceGoesOn) {
    World world;
    auto& service = startService(world);
    LogCapture log;
    // The exception must not leave world.step. The service is ready again afterwards, so the
    // advert counts as finished although its handler failed.
    service.show(Placement, [](AdvertResult) { throw std::runtime_error("reward failed"); });
    run(world, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "reward failed"));
    EXPECT_TRUE(service.isReady(Placement));
}

class SettingsTest : public ::testing::Test {
protected:
    enginetest::TempFolder folder;
};

TEST_F(SettingsTest, ProcessValueBeatsEnvironmentBeatsFile) {
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is loaded. The number under "n" is skipped with a warning and does
        // not make the load fail.
        std::ofstream(folder / "settings.json")
            << R"({"WUXIA_A":"file","WUXIA_B":"file","WUXIA_C":"file","n":5})";
    }
    LogCapture log;
    EXPECT_TRUE(Settings::loadFile(folder / "settings.json"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"n\" is not a text"));
    // A now has a value in the environment and the file and gets a third from the process, B has
    // two, C is in the file alone and D is nowhere. Each lookup therefore shows one step of the
    // order.
    ScopedEnv a("WUXIA_A", "env"), b("WUXIA_B", "env");
    Settings::set("WUXIA_A", "process");
    EXPECT_EQ(Settings::get("WUXIA_A"), "process");
    EXPECT_EQ(Settings::get("WUXIA_B"), "env");
    EXPECT_EQ(Settings::get("WUXIA_C"), "file");
    EXPECT_EQ(Settings::get("n"), std::nullopt);
    EXPECT_EQ(Settings::get("WUXIA_D", "fallback"), "fallback");
    // Removes the process value alone, so the environment value below it shows again.
    Settings::unset("WUXIA_A");
    EXPECT_EQ(Settings::get("WUXIA_A"), "env");
}

TEST_F(SettingsTest, BadOrMissingFileConfiguresNothing) {
    {
        // The first file is valid JSON but holds a list where an object is needed; the second
        // breaks off in the middle.
        std::ofstream(folder / "list.json") << R"(["WUXIA_A"])";
        std::ofstream(folder / "broken.json") << R"({"WUXIA_A":)";
    }
    LogCapture log;
    EXPECT_FALSE(Settings::loadFile(folder / "absent.json"));
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "no settings file is no error";
    EXPECT_FALSE(Settings::loadFile(folder / "list.json"));
    EXPECT_FALSE(Settings::loadFile(folder / "broken.json"));
    // One error for each of the two unusable files; the absent one added none.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(Settings::get("WUXIA_A"), std::nullopt);
}

}  // namespace
