/*
 * Checks a writer that saves files on its own thread. write hands over a path and text and
 * returns; waitFor blocks for one file and reports whether its save worked, while flush waits for
 * everything queued. Failures are kept until the caller collects them with takeProblems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

using engine::Files;
using engine::FileWriter;
using engine::LogCapture;
using engine::LogLevel;
using enginetest::TempFolder;

namespace {

TEST(FileWriterTest, SavesThatComeCloseTogetherAreWrittenOnceWithTheNewestText) {
    TempFolder folder;
    FileWriter writer;
    constexpr int handOffs = 200;
    for (int n = 0; n < handOffs; ++n) {
        writer.write(folder / "a.json", "a" + std::to_string(n));
        writer.write(folder / "b.json", "b" + std::to_string(n));
    }
    // Waits for a.json alone, so b.json may still be queued until the flush below.
    EXPECT_TRUE(writer.waitFor(folder / "a.json"));
    EXPECT_EQ(Files::readText(folder / "a.json"), "a199");
    writer.flush();
    EXPECT_EQ(Files::readText(folder / "b.json"), "b199");
    // Each write flushes to the disk; hand-overs take a fraction of that, so most of them are merged.
    EXPECT_LT(writer.writeCount(), 2u * handOffs);
    // Two different files never merge with each other, so each is written at least once.
    EXPECT_GE(writer.writeCount(), 2u);
    EXPECT_FALSE(writer.hasProblems());
}

TEST(FileWriterTest, FailuresWaitForTheCallersThreadAndAreNotLoggedOnTheWriters) {
    TempFolder folder;
    LogCapture log;
    FileWriter writer;
    // The parent folder does not exist, so the file cannot be created.
    writer.write(folder / "missing" / "a.json", "x");
    EXPECT_FALSE(writer.waitFor(folder / "missing" / "a.json"));
    EXPECT_TRUE(writer.hasProblems());
    EXPECT_TRUE(log.messages().empty());
    const auto problems = writer.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, folder / "missing" / "a.json");
    EXPECT_EQ(problems[0].level, LogLevel::Error);
    EXPECT_NE(problems[0].text.find("cannot create"), std::string::npos);
    // Taking the problems also empties the list.
    EXPECT_FALSE(writer.hasProblems());
    EXPECT_TRUE(writer.takeProblems().empty());

    // A later write of the same file that lands clears its failure.
    std::filesystem::create_directories(folder / "missing");
    writer.write(folder / "missing" / "a.json", "y");
    EXPECT_TRUE(writer.waitFor(folder / "missing" / "a.json"));
    // A file with nothing queued and no recorded failure counts as written, so this returns true
    // without waiting.
    EXPECT_TRUE(writer.waitFor(folder / "never-handed-over.json"));
}

TEST(FileWriterTest, TheEndOfTheWriterWritesWhatIsStillQueued) {
    TempFolder folder;
    {
        // Nothing waits or flushes in this scope; the destructor has to finish the queue before
        // the files are read below.
        FileWriter writer;
        for (int n = 0; n < 50; ++n) writer.write(folder / ("f" + std::to_string(n)), std::to_string(n));
    }
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(Files::readText(folder / ("f" + std::to_string(n))), std::to_string(n));
}

}  // namespace
