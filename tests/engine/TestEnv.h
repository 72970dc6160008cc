// Test helpers that change the process surroundings and put them back: environment variables, the time
// zone, and a temporary folder that is removed afterwards; a fresh world for every test, and the
// resource store rooted in the source tree.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"

namespace enginetest {

// Every test runs with a world of its own, made before the fixture and dropped after it, so the
// services a test touches (resource root, settings, preferences, random source, screen, clocks, the
// game's singletons) start from their start-up values. A world the test makes itself has a fresh set
// of its own; a suite that made one for all its tests (SetUpTestSuite) keeps it. Installed by the
// tests' main().
class FreshWorldPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!engine::World::hasCurrent()) world_ = std::make_unique<engine::World>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { world_.reset(); }

private:
    std::unique_ptr<engine::World> world_;
};

// Roots the current world's resource store at a folder of the source tree ("data",
// "tests/fixtures/panels").
inline void useSourceResources(std::string_view folder) {
    engine::Resources::setRoot(std::filesystem::path(WUXIA_SOURCE_DIR) / std::string(folder));
}

class ScopedEnv {
public:
    // A null value unsets the variable for the scope.
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// The C library reads TZ only in tzset(), so the zone is re-read on entry and on exit, and the clock
// told.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        env_.emplace("TZ", zone);
        tzset();
        engine::DateTime::timeZoneChanged();
    }
    ~ScopedTimeZone() {
        env_.reset();
        tzset();
        engine::DateTime::timeZoneChanged();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static bool available(const std::string& zone) {
        return std::filesystem::exists("/usr/share/zoneinfo/" + zone);
    }

private:
    std::optional<ScopedEnv> env_;
};

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("wuxia-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& part) const { return path_ / part; }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
