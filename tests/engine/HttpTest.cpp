/*
 * Exercises HttpSystem against a local server, from sending a request to its answer in a later
 * world step. The transfer runs on a worker thread, but results and handlers come out only while
 * the world steps, so a test sends with get() and then calls runUntil. The routes are registered
 * before the server starts, and the slow one is released before it stops. Failures, timeouts,
 * destroyed owners, a world closed too early and waiting routines are covered as well.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/HttpSystem.h"
#include "engine/scene/World.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A port on 127.0.0.1 that nothing listens on: bound once by the system's choice, then closed.
int closedLocalPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // Binding to port 0 left the choice to the system, so the number must be read back; it arrives
    // in network byte order.
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    // The socket never listened, so a connection to this port is refused.
    close(s);
    return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
protected:
    // Keeps a proxy set in the environment from taking the requests meant for the loopback server.
    // It has to be in place before the first request goes out.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    void SetUp() override {
        server.serve("/cgi-bin/gts/time5a.pr", "nowtime=1700000000123");
        server.serve("/missing", "not here", 404);
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer for up to 5 s (500 waits of 10 ms), but looks at the flag on each
            // pass so that it can leave early.
            for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override {
        // Has to come before stop(): a slow handler may still be waiting, and without the flag it
        // would go on for the rest of its 5 s.
        release = true;
        server.stop();
    }

    // Runs frames until the condition holds; the transfer itself takes real time on the worker.
    bool runUntil(World& world, const std::function<bool()>& condition) {
        // 2500 passes with a 2 ms sleep give the worker at least 5 s of real time, while the game
        // clock moves about 42 s. A false result means the limit ran out.
        for (int i = 0; i < 2500; ++i) {
            world.step(1.0 / 60.0);
            if (condition()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    // Atomic because the test thread sets it while a server thread reads it. Declared before the
    // server, so it is destroyed after it.
    std::atomic<bool> release{false};
    test::LocalHttpServer server;
};

// A bare component to tie a handler to, so that its owner can be destroyed before the answer
// comes.
class Owner : public Component {};

TEST_F(HttpTest, AnswerArrivesOnTheMainThreadInALaterFrameWithTheBody) {
    World world;
    auto& http = world.system<HttpSystem>();
    std::optional<std::thread::id> handlerThread;
    int64_t handlerFrame = -1;
    std::string body;
    const int64_t sentFrame = world.clock().frameCount();
    // The handler captures locals by reference, so they must stay in scope until runUntil has
    // delivered the answer.
    auto request = http.get(server.url("/cgi-bin/gts/time5a.pr?a=2"), [&](const HttpRequest& r) {
        handlerThread = std::this_thread::get_id();
        handlerFrame = world.clock().frameCount();
        body = r.text();
        EXPECT_TRUE(r.isDone());
    });
    // Never inside the call, even when the worker is quick.
    std::this_thread::sleep_for(50ms);
    // Even if the transfer finished during the sleep, no step has run yet, so the request must
    // still look unfinished.
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(handlerThread);

    ASSERT_TRUE(runUntil(world, [&] { return request->isDone(); }));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_GT(handlerFrame, sentFrame);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "nowtime=1700000000123");
    EXPECT_EQ(body, request->text());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpTest, FailuresAnswerWithAnErrorText) {
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedLocalPort()) + "/"},
        {"error status", server.url("/missing")},
        {"not a URL", "::"},
        {"protocol other than HTTP", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case leaves no earlier request behind. Text that is no usable URL
        // is also answered through the handler, so callers have one path for all of these errors.
        World world;
        bool called = false;
        auto request = world.system<HttpSystem>().get(c.url, [&](const HttpRequest&) { called = true; });
        ASSERT_TRUE(runUntil(world, [&] { return request->isDone(); }));
        EXPECT_TRUE(called);
        EXPECT_FALSE(request->error().empty());
    }
}

TEST_F(HttpTest, ErrorStatusKeepsTheBodyAndTheCode) {
    World world;
    auto request = world.system<HttpSystem>().get(server.url("/missing"));
    ASSERT_TRUE(runUntil(world, [&] { return request->isDone(); }));
    // An error status is still a full answer: error() mentions the code, while the body and the
    // code stay readable.
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_NE(request->error().find("404"), std::string::npos);
    EXPECT_EQ(request->text(), "not here");
}

TEST_F(HttpTest, SlowAnswerTimesOut) {
    World world;
    auto& http = world.system<HttpSystem>();
    // The slow route holds its answer for up to 5 s, so a limit of 0.2 s runs out first.
    http.setTimeout(0.2f);
    auto request = http.get(server.url("/slow"));
    ASSERT_TRUE(runUntil(world, [&] { return request->isDone(); }));
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(HttpTest, HandlerOfADestroyedOwnerIsDropped) {
    World world;
    auto* owner = world.createObject("DayRewardManager").addComponent<Owner>();
    bool called = false;
    auto request = world.system<HttpSystem>().get(server.url("/cgi-bin/gts/time5a.pr"), *owner,
                                                  [&](const HttpRequest&) { called = true; });
    // No step has run yet, so the handler cannot have been called before its owner goes. Only the
    // callback is dropped; the request still completes and keeps its text.
    world.destroy(&owner->gameObject());
    ASSERT_TRUE(runUntil(world, [&] { return request->isDone(); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(request->text(), "nowtime=1700000000123");
}

TEST_F(HttpTest, ClosingTheWorldWithARequestInFlightEndsItWithoutAnswer) {
    bool called = false;
    // Held outside the inner scope, so the request outlives its world and can be examined
    // afterwards.
    std::shared_ptr<HttpRequest> request;
    {
        World world;
        request =
            world.system<HttpSystem>().get(server.url("/slow"), [&](const HttpRequest&) { called = true; });
        world.step(1.0 / 60.0);
    }  // must not wait for the slow answer
    EXPECT_FALSE(called);
    // Closing the world marks the request done with an error, so code that still holds it does not
    // see it as pending for good.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->error().empty());
}

class Poller : public Component {
public:
    std::string url;
    std::string got;
    int passes = 0;
    // Suspends at untilDone() and goes on in a later step. The counter is raised last, so a test
    // that sees it change can rely on the result being stored.
    Routine poll() {
        auto request = world().system<HttpSystem>().get(url);
        co_await request->untilDone();
        got = request->error().empty() ? request->text() : "error";
        ++passes;
    }
};

TEST_F(HttpTest, RoutineWaitsForTheAnswer) {
    World world;
    auto* poller = world.createObject("Poller").addComponent<Poller>();
    // Must be set before the routine starts, because poll() reads it for its request.
    poller->url = server.url("/cgi-bin/gts/time5a.pr");
    poller->startRoutine(poller->poll());
    ASSERT_TRUE(runUntil(world, [&] { return poller->passes == 1; }));
    EXPECT_EQ(poller->got, "nowtime=1700000000123");
}

TEST_F(HttpTest, HandlerErrorIsLoggedAndLaterAnswersStillArrive) {
    World world;
    LogCapture log;
    auto& http = world.system<HttpSystem>();
    auto first = http.get(server.url("/cgi-bin/gts/time5a.pr"),
                          [](const HttpRequest&) { throw std::runtime_error("bad"); });
    // The exception must not escape from the world's step: it ends up in the log, and the request
    // still counts as done.
    ASSERT_TRUE(runUntil(world, [&] { return first->isDone(); }));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad"));
    auto second = http.get(server.url("/cgi-bin/gts/time5a.pr"));
    ASSERT_TRUE(runUntil(world, [&] { return second->isDone(); }));
    EXPECT_EQ(second->error(), "");
}

}  // namespace
