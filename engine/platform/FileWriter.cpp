/*
 * Queues file contents and writes them on one background thread. order_ holds the paths waiting
 * and queued_ their newest text, and both change together under mutex_. run() takes the front
 * path, marks it in writing_, writes with the lock released, then records the result and wakes
 * those blocked in waitFor() or flush().
 */
#include "engine/platform/FileWriter.h"

#include <utility>

#include "engine/platform/Files.h"

namespace engine {

// thread_ is declared last, so the other members exist before run() touches them.
FileWriter::FileWriter() : thread_([this] { run(); }) {}

FileWriter::~FileWriter() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that the thread cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FileWriter::write(std::filesystem::path file, std::string content) {
    std::string replaced;  // freed outside the lock
    {
        const std::lock_guard lock(mutex_);
        auto [it, added] = queued_.try_emplace(file);
        // A path already queued keeps its place; only its text is replaced.
        if (added) order_.push_back(std::move(file));
        replaced = std::exchange(it->second, std::move(content));
    }
    wake_.notify_one();
}

bool FileWriter::busyWith(const std::filesystem::path& file) const {
    return queued_.contains(file) || (writing_ && *writing_ == file);
}

bool FileWriter::waitFor(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return !busyWith(file); });
    const auto it = lastWritten_.find(file);
    // A file this writer has not written counts as success.
    return it == lastWritten_.end() || it->second;
}

void FileWriter::flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return order_.empty() && !writing_; });
}

std::vector<FileWriter::Problem> FileWriter::takeProblems() {
    const std::lock_guard lock(mutex_);
    hasProblems_ = false;
    return std::exchange(problems_, {});
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !order_.empty(); });
        if (order_.empty()) return;  // stopping, and nothing left to write
        const std::filesystem::path file = std::move(order_.front());
        order_.pop_front();
        const std::string content = std::move(queued_.extract(file).mapped());
        // Set before unlocking, so a waiter still sees the file as busy although it has left the
        // queue.
        writing_ = file;
        lock.unlock();
        Files::WriteResult result = Files::writeTextUnlogged(file, content);
        lock.lock();
        lastWritten_[file] = result.written;
        ++writeCount_;
        if (!result.problem.empty()) {
            problems_.push_back(
                {file, result.written ? LogLevel::Warning : LogLevel::Error, std::move(result.problem)});
            hasProblems_ = true;
        }
        writing_.reset();
        written_.notify_all();
    }
}

}  // namespace engine
