/*
 * Checks the round trip between game code and the Android activity, with a fake activity in place
 * of a real one. A call made on the activity is recorded and handed to playVideo, which answers
 * with an object name, a method name and an argument. The host holds that answer until the world
 * steps, then looks up the object and calls the method bound under that name. An activity has to
 * be set first, since on Linux there is none by default.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/AndroidHost.h"
#include "engine/scene/World.h"
#include "support/FakeAndroidActivity.h"

using namespace engine;
using test::FakeAndroidActivity;

namespace {

// Receives the host's answers the way the advert messenger does: methods bound by name.
class Messenger : public Component {
public:
    std::vector<std::pair<std::string, int64_t>> received;  // method:argument, frame

protected:
    // Binds both methods on creation, so an answer finds them from the first step on. The loop
    // variable is captured by value; it points to a string literal and stays valid after the loop.
    void onCreate() override {
        for (const char* method : {"FinishedReward", "VoidFailed"})
            bindMethod(method, [this, method](const std::string& argument) {
                received.emplace_back(std::string(method) + ":" + argument, world().clock().frameCount());
            });
    }
};

// The host's video player: answers a finished video with the method named by the game.
void playVideo(FakeAndroidActivity& activity, const FakeAndroidActivity::Call& call) {
    // The first argument is the name of the method to call back. Other calls, and calls without an
    // argument, get no answer.
    if (call.method == "PlayKeshVideo" && !call.arguments.empty())
        activity.answer("NimboADS", call.arguments[0], "");
}

TEST(AndroidHostTest, NoActivityOnLinux) {
    World world;
    EXPECT_EQ(world.system<AndroidHost>().currentActivity(), nullptr);
}

TEST(AndroidHostTest, FakeActivityReceivesTheCallAndItsAnswerArrivesAsAMessageInALaterFrame) {
    World world;
    auto* messenger = world.createObject("NimboADS").addComponent<Messenger>();
    auto& host = world.system<AndroidHost>();
    // The host takes ownership of the activity and hands back a plain pointer; the cast restores
    // the fake's type to reach its list of calls.
    auto* activity = static_cast<FakeAndroidActivity*>(
        host.setActivity(std::make_unique<FakeAndroidActivity>(&playVideo)));
    ASSERT_EQ(host.currentActivity(), activity);

    world.step(1.0 / 60.0);
    const int64_t calledIn = world.clock().frameCount();
    host.currentActivity()->call("PlayKeshVideo", "FinishedReward");
    ASSERT_EQ(activity->calls().size(), 1u);
    EXPECT_EQ(activity->calls()[0].method, "PlayKeshVideo");
    EXPECT_EQ(activity->calls()[0].arguments, std::vector<std::string>{"FinishedReward"});
    EXPECT_TRUE(messenger->received.empty()) << "never inside the call";

    world.step(1.0 / 60.0);
    ASSERT_EQ(messenger->received.size(), 1u);
    // Nothing follows the colon because playVideo answers with an empty argument.
    EXPECT_EQ(messenger->received[0].first, "FinishedReward:");
    EXPECT_GT(messenger->received[0].second, calledIn);
}

TEST(AndroidHostTest, AnswerToAMissingObjectIsLogged) {
    World world;
    auto& host = world.system<AndroidHost>();
    host.setActivity(std::make_unique<FakeAndroidActivity>(&playVideo));
    LogCapture log;
    host.currentActivity()->call("PlayKeshVideo", "VoidFailed");
    // The receiver is looked up during the step, so a missing object shows up here as a warning
    // and not as a failure of the call.
    world.step(1.0 / 60.0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no active object named NimboADS"));
}

TEST(AndroidHostTest, CallMadeByAReceiverIsAnsweredInTheFollowingFrame) {
    World world;
    auto* messenger = world.createObject("NimboADS").addComponent<Messenger>();
    auto& host = world.system<AndroidHost>();
    host.setActivity(std::make_unique<FakeAndroidActivity>(&playVideo));
    // Replaces the method bound in onCreate. If both stayed bound, the first step would record two
    // entries instead of one.
    messenger->bindMethod("VoidFailed", [&](const std::string&) {
        messenger->received.emplace_back("VoidFailed", world.clock().frameCount());
        host.currentActivity()->call("PlayKeshVideo", "FinishedReward");  // try again at once
    });
    host.currentActivity()->call("PlayKeshVideo", "VoidFailed");
    // The answer to the retry must not be delivered in the same step, or a receiver that retries
    // on each failure could keep one step going forever.
    world.step(1.0 / 60.0);
    ASSERT_EQ(messenger->received.size(), 1u);
    world.step(1.0 / 60.0);
    ASSERT_EQ(messenger->received.size(), 2u);
    EXPECT_EQ(messenger->received[1].first, "FinishedReward:");
    EXPECT_EQ(messenger->received[1].second, messenger->received[0].second + 1);
}

}  // namespace
