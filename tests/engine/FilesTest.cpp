#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using enginetest::TempFolder;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::setFailBeforeRenameForTest(false); }

    // Everything in the folder, so a test can see that no temporary file was left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    LogCapture log;
};

}  // namespace

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNothingElse) {
    const auto file = folder / "save.json";
    ASSERT_TRUE(Files::writeText(file, "a long first version of the file"));
    ASSERT_TRUE(Files::writeText(file, "short"));
    EXPECT_EQ(Files::readText(file), "short");
    EXPECT_EQ(entries(), std::vector<std::string>{"save.json"});

    // Any bytes, including NULs, come back as written.
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(Files::writeText(file, bytes));
    EXPECT_EQ(Files::readText(file), bytes);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWhole) {
    const auto file = folder / "save.json";
    ASSERT_TRUE(Files::writeText(file, "old content"));
    Files::setFailBeforeRenameForTest(true);
    EXPECT_FALSE(Files::writeText(file, "new content that never lands"));
    EXPECT_EQ(Files::readText(file), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(log.contains(LogLevel::Error, "save.json"));

    Files::setFailBeforeRenameForTest(false);
    EXPECT_TRUE(Files::writeText(file, "new content"));
    EXPECT_EQ(Files::readText(file), "new content");
}

TEST_F(FilesTest, FailedWritesAreLoggedAndCleanedUp) {
    EXPECT_FALSE(Files::writeText(folder / "missing" / "save.json", "x"));
    // The target is a folder: everything up to the rename works, the rename does not.
    std::filesystem::create_directories(folder / "taken" / "inside");
    EXPECT_FALSE(Files::writeText(folder / "taken", "x"));
    EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST_F(FilesTest, ReadingAMissingFileIsQuietOtherFailuresAreNot) {
    EXPECT_FALSE(Files::readText(folder / "none.txt").has_value());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_FALSE(Files::readText(folder.path()).has_value());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    std::ofstream(folder / "empty.txt").close();
    EXPECT_EQ(Files::readText(folder / "empty.txt"), "");
}

TEST_F(FilesTest, FoldersExistenceRemovalAndMovingAside) {
    const auto deep = folder / "a" / "b" / "c";
    EXPECT_TRUE(Files::createDirectories(deep));
    EXPECT_TRUE(Files::createDirectories(deep));  // already there
    EXPECT_TRUE(Files::exists(deep));

    const auto file = folder / "prefs.json";
    ASSERT_TRUE(Files::writeText(file, "first"));
    EXPECT_FALSE(Files::createDirectories(file / "below"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);

    // A second move aside does not overwrite the first.
    EXPECT_EQ(Files::renameAside(file, ".corrupt"), folder / "prefs.json.corrupt");
    ASSERT_TRUE(Files::writeText(file, "second"));
    EXPECT_EQ(Files::renameAside(file, ".corrupt"), folder / "prefs.json.corrupt.1");
    EXPECT_FALSE(Files::exists(file));
    EXPECT_EQ(Files::readText(folder / "prefs.json.corrupt"), "first");
    EXPECT_EQ(Files::readText(folder / "prefs.json.corrupt.1"), "second");
    EXPECT_FALSE(Files::renameAside(file, ".corrupt").has_value());

    EXPECT_TRUE(Files::remove(folder / "prefs.json.corrupt"));
    EXPECT_FALSE(Files::exists(folder / "prefs.json.corrupt"));
    EXPECT_TRUE(Files::remove(folder / "never-there"));
    EXPECT_FALSE(Files::remove(folder / "a"));  // not empty
}
