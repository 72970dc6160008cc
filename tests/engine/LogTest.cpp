/*
 * Checks that LogCapture records messages of all three levels in order, and that a subscriber may
 * remove itself from within its own callback.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEveryLevelAndSubscribersCanLeaveWhileTold) {
    LogCapture capture;
    int seen = 0;
    // Captured by reference, because subscribe() returns the id only after the callback has been
    // made.
    int id = 0;
    id = Log::subscribe([&](const engine::LogMessage&) {
        ++seen;
        Log::unsubscribe(id);
    });
    Log::info("one");
    Log::warning("two");
    Log::error("three", "stack text");
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(capture.messages().size(), 3u);
    EXPECT_EQ(capture.messages()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.messages()[2].stack, "stack text");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "two"));
    EXPECT_FALSE(capture.contains(LogLevel::Error, "two"));
    EXPECT_EQ(capture.count(LogLevel::Info), 1);
}
