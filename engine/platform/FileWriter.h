// Writes whole files on a thread of its own, each one atomically (Files::writeText), so that the caller
// only hands the text over. A file handed over again before its write began is written once, with the
// newest text; files are written in the order they were first handed over.
//
// The writer's thread never logs: what went wrong waits in takeProblems() for the caller's thread.
// A reader calls waitFor first to see the newest content. Destroying the writer writes
// everything still queued, then ends the thread.
//
//     writer.write(folder / "playerData.json", "0{...}");   // returns at once
//     writer.flush();                                       // everything handed over is on the disk
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class FileWriter {
public:
    struct Problem {
        std::filesystem::path file;
        LogLevel level = LogLevel::Error;  // an error when the file was not written, else a warning
        std::string text;
    };

    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Hands the file's new content over and returns; the folder must exist when it is written.
    void write(std::filesystem::path file, std::string content);
    // Waits until the file's queued content is written; false when that write failed.
    bool waitFor(const std::filesystem::path& file);
    // Waits until everything handed over so far is written.
    void flush();

    // What went wrong since the last call, in the order it happened.
    std::vector<Problem> takeProblems();
    bool hasProblems() const { return hasProblems_.load(std::memory_order_relaxed); }
    // Writes carried out so far; a file handed over again while it waited counts once.
    uint64_t writeCount() const { return writeCount_.load(std::memory_order_relaxed); }

private:
    void run();
    bool busyWith(const std::filesystem::path& file) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the thread: work came, or the end
    std::condition_variable written_;  // waiters: a write finished
    std::deque<std::filesystem::path> order_;
    std::map<std::filesystem::path, std::string> queued_;
    std::optional<std::filesystem::path> writing_;
    std::map<std::filesystem::path, bool> lastWritten_;
    std::vector<Problem> problems_;
    std::atomic<bool> hasProblems_{false};
    std::atomic<uint64_t> writeCount_{0};
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
