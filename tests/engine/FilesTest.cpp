#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    void TearDown() override {
        Files::setFailBeforeRenameForTest(false);
        Files::setCallHookForTest(nullptr);
    }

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

// Only a regular file (or a link to one) of at most the bound is read. Whatever else stands in a file's
// place is refused with one line naming it and why, before a byte is read (so at once and with no
// memory to speak of, a pipe without waiting for a writer), and is left as it was.
TEST_F(FilesTest, OnlyARegularFileOfAtMostTheBoundIsRead) {
    namespace fs = std::filesystem;
    const auto sized = [&](const char* name, std::uintmax_t bytes) {
        std::ofstream(folder / name).close();
        fs::resize_file(folder / name, bytes);  // sparse: quick to make
        return folder / name;
    };
    const auto atBound = sized("at-bound", Files::maxReadBytes);
    const auto beyond = sized("beyond", Files::maxReadBytes + 1);
    const auto huge = sized("huge", 100 * 1024 * 1024);
    fs::create_symlink("/dev/zero", folder / "zero");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directories(folder / "folder");
    std::ofstream(folder / "folder" / "inside") << "kept";
    fs::create_symlink(atBound, folder / "link");

    std::vector<fs::path> reads;
    Files::setCallHookForTest([&](std::string_view call, const fs::path& path) {
        if (call == "read") reads.push_back(path);
        return 0;
    });
    const struct {
        const char* name;
        fs::path path;
        const char* reason;
    } refused[] = {
        {"a link to /dev/zero", folder / "zero", "it is a character device, not a regular file"},
        {"a pipe", folder / "pipe", "it is a pipe, not a regular file"},
        {"a folder", folder / "folder", "it is a folder, not a regular file"},
        {"100 MB", huge, "it holds more than 16 MB, far more than any record"},
        {"one byte beyond the bound", beyond, "it holds more than 16 MB, far more than any record"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        log.clear();
        const auto result = Files::readUnlogged(c.path);
        EXPECT_EQ(result.failure, Files::ReadResult::Failure::Refused);
        EXPECT_EQ(result.problem, "Files: not reading \"" + c.path.string() + "\": " + c.reason);
        EXPECT_EQ(log.messages().size(), 0u);
        EXPECT_FALSE(Files::readText(c.path).has_value());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.reason));
    }
    EXPECT_TRUE(reads.empty());

    // At the bound, and through a link to a regular file, the file is read.
    EXPECT_EQ(Files::readText(atBound).value_or("").size(), Files::maxReadBytes);
    EXPECT_EQ(Files::readText(folder / "link").value_or("").size(), Files::maxReadBytes);
    EXPECT_EQ(reads.size(), 2u);
    EXPECT_EQ(Files::readUnlogged(folder / "none").failure, Files::ReadResult::Failure::Missing);

    EXPECT_EQ(fs::read_symlink(folder / "zero"), "/dev/zero");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_EQ(Files::readText(folder / "folder" / "inside"), "kept");
    EXPECT_EQ(fs::file_size(huge), 100u * 1024 * 1024);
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

TEST_F(FilesTest, StaleTemporariesOfDeadWritersAreRemovedOthersKept) {
    // A child that has exited and been reaped: its process id is free.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string deadId = std::to_string(dead), ownId = std::to_string(getpid());
    const std::vector<std::string> names = {
        "save.json",
        "save.json.tmp-" + deadId + "-0",  // a dead writer's: removed
        "prefs.json.tmp-" + deadId + "-17",
        "save.json.tmp-" + ownId + "-3",  // this process may be writing it
        "save.json.tmp-1-0",              // a live process (init)
        "save.json.tmp-" + deadId,        // not a name the writer makes
        "save.json.tmp-" + deadId + "-x",
        "save.json.tmp-" + deadId + "-",
    };
    for (const auto& name : names) std::ofstream(folder / name) << "x";
    EXPECT_EQ(Files::removeStaleTemporaries(folder.path()), 2);
    std::vector<std::string> kept = {names[0], names[3], names[4], names[5], names[6], names[7]};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(Files::removeStaleTemporaries(folder / "missing"), 0);
}

// Working folders named after their program's process: a folder of an ended process goes with all it
// holds; a live process's, anything that is no folder (a link is not followed) or has another name stays.
TEST_F(FilesTest, StaleWorkingFoldersOfEndedProcessesAreRemovedOthersKept) {
    namespace fs = std::filesystem;
    const auto deadId = [] {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return std::to_string(child);
    };
    const std::string dead = deadId(), deadToo = deadId(), deadLink = deadId();
    fs::create_directories(folder / ("tool-" + dead) / "Save");
    std::ofstream(folder / ("tool-" + dead) / "Save" / "playerData.json") << "x";
    fs::create_directories(folder / ("tool-" + std::to_string(getpid())));
    fs::create_directories(folder / "tool-1");  // init, alive
    std::ofstream(folder / ("tool-" + deadToo)) << "a file, not a folder";
    fs::create_directories(folder / "target");
    std::ofstream(folder / "target" / "kept") << "x";
    fs::create_directory_symlink(folder / "target", folder / ("tool-" + deadLink));
    fs::create_directories(folder / ("other-" + dead));
    fs::create_directories(folder / ("tool-" + dead + "x"));
    fs::create_directories(folder / "tool-");

    EXPECT_EQ(Files::removeStaleFolders(folder.path(), "tool-"), 1);
    std::vector<std::string> kept = {"tool-" + std::to_string(getpid()),
                                     "tool-1",
                                     "tool-" + deadToo,
                                     "target",
                                     "tool-" + deadLink,
                                     "other-" + dead,
                                     "tool-" + dead + "x",
                                     "tool-"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(), kept);
    EXPECT_TRUE(fs::exists(folder / "target" / "kept"));
    EXPECT_EQ(Files::removeStaleFolders(folder / "missing", "tool-"), 0);
}

TEST_F(FilesTest, AnUnloggedWriteGivesItsProblemBack) {
    const auto result = Files::writeTextUnlogged(folder / "missing" / "save.json", "x");
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.problem.find("cannot create"), std::string::npos);
    EXPECT_EQ(log.messages().size(), 0u);
    const auto good = Files::writeTextUnlogged(folder / "save.json", "x");
    EXPECT_TRUE(good.written);
    EXPECT_EQ(good.problem, "");
    EXPECT_EQ(Files::readText(folder / "save.json"), "x");
}

// A power cut after the rename must find the new content on the disk: the temporary file is synced
// before it is renamed over the target, and the folder after, so that the rename itself lasts.
TEST_F(FilesTest, TheAtomicWriteSyncsTheFileThenRenamesThenSyncsTheFolder) {
    const auto file = folder / "save.json";
    std::vector<std::string> calls;
    Files::setCallHookForTest([&](std::string_view call, const std::filesystem::path& path) {
        const std::string name = path.filename().string();
        calls.push_back(std::string(call) + " " +
                        (path == folder.path()                ? "folder"
                         : name.starts_with("save.json.tmp-") ? "temp"
                                                              : name));
        return 0;
    });
    ASSERT_TRUE(Files::writeText(file, "new"));
    EXPECT_EQ(calls, (std::vector<std::string>{"open temp", "write temp", "fsync temp", "close temp",
                                               "rename save.json", "fsync-folder folder"}));

    // A failed sync stops the write before the rename: the old content stays, no temporary is left.
    Files::setCallHookForTest(
        [](std::string_view call, const std::filesystem::path&) { return call == "fsync" ? EIO : 0; });
    EXPECT_FALSE(Files::writeText(file, "newer"));
    EXPECT_EQ(Files::readText(file), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot flush"));
}
