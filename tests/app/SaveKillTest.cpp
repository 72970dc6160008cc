#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/base/Number.h"
#include "engine/platform/Files.h"

namespace {

// Starts the game in its save loop; its log comes back through `logPipe` (or goes nowhere).
pid_t startSaveLoop(const std::filesystem::path& dataDir, int* logPipe = nullptr) {
    const std::string data = dataDir.string();
    const std::string resources = std::string(WUXIA_SOURCE_DIR) + "/tests/fixtures/spine";
    int fds[2] = {-1, -1};
    if (logPipe && ::pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(logPipe ? fds[1] : null, 2);
        ::execl(WUXIA_BINARY, WUXIA_BINARY, "--headless", "--save-loop", "--data-dir", data.c_str(),
                "--resources", resources.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (logPipe) {
        ::close(fds[1]);
        *logPipe = fds[0];
    }
    return pid;
}

// Reads the game's log until the save loop says it runs; false after ten seconds or at the log's end.
bool waitForLoop(int logPipe) {
    std::string seen;
    char buffer[4096];
    for (;;) {
        pollfd wait{logPipe, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0) return false;
        const ssize_t got = ::read(logPipe, buffer, sizeof buffer);
        if (got <= 0) return false;
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find("save loop: running") != std::string::npos) return true;
        if (seen.size() > 4096) seen.erase(0, seen.size() - 64);
    }
}

// The saved money, or nothing while the file cannot be read.
std::optional<double> savedMoney(const std::filesystem::path& file) {
    const auto text = engine::Files::readText(file);
    if (!text || text->size() < 2) return std::nullopt;
    const auto json = engine::parseJson(std::string_view(*text).substr(1));
    if (!json || !json->is_object() || !(*json)["saveMoney"].is_string()) return std::nullopt;
    return engine::parseDouble((*json)["saveMoney"].get<std::string>());
}

// Waits (ten seconds at most) until the running game has saved more money than `above`.
bool waitForMoneyAbove(const std::filesystem::path& file, double above) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (const auto money = savedMoney(file); money && *money > above) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// A save file as the game reads it: the flag "0" and a JSON object that reads into the record.
template <class Record>
::testing::AssertionResult readable(const std::filesystem::path& file, std::string* money = nullptr) {
    const auto text = engine::Files::readText(file);
    if (!text) return ::testing::AssertionSuccess();  // not written yet
    if (text->empty() || (*text)[0] != '0') return ::testing::AssertionFailure() << file << ": bad flag";
    const auto json = engine::parseJson(std::string_view(*text).substr(1));
    if (!json || !json->is_object()) return ::testing::AssertionFailure() << file << ": not a JSON object";
    Record record;
    engine::JsonReader reader(file.string());
    reader.setLogErrors(false);
    if (!reader.read(*json, record))
        return ::testing::AssertionFailure() << file << ": " << reader.errors().front();
    if constexpr (requires { record.saveMoney; })
        if (money) *money = record.saveMoney.value_or("");
    return ::testing::AssertionSuccess();
}

TEST(SaveKillTest, KillingTheGameAtAnyMomentOfASaveLeavesReadableFiles) {
    enginetest::TempFolder folder;
    const auto save = folder / "Save";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> startMoment(0, 200);     // milliseconds after the start
    std::uniform_int_distribution<int> loopMoment(500, 20000);  // microseconds into the loop
    int advances = 0;
    double lastMoney = 0;
    for (int round = 0; round < 50; ++round) {
        // Even rounds kill at any moment from the start (start-up writes new-game files too); odd rounds
        // kill a few milliseconds into the save loop.
        const bool inLoop = round % 2 == 1;
        int logPipe = -1;
        const pid_t pid = startSaveLoop(folder.path(), inLoop ? &logPipe : nullptr);
        ASSERT_GT(pid, 0);
        if (inLoop) {
            ASSERT_TRUE(waitForLoop(logPipe)) << "round " << round << ": the save loop did not start";
            // Once the loop has saved past the last round's money, any moment of it will do.
            ASSERT_TRUE(waitForMoneyAbove(save / "playerData.json", lastMoney)) << "round " << round;
            std::this_thread::sleep_for(std::chrono::microseconds(loopMoment(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(startMoment(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (logPipe >= 0) ::close(logPipe);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";

        std::string money;
        ASSERT_TRUE(readable<GameManager::PlayerSaveData>(save / "playerData.json", &money))
            << "round " << round;
        ASSERT_TRUE(readable<GameManager::AdditionSaveData>(save / "additionData.json")) << "round " << round;
        if (const auto amount = engine::parseDouble(money); amount && *amount > lastMoney) {
            lastMoney = *amount;
            ++advances;
        }
    }
    // Every run went on from the last one's file.
    EXPECT_GE(advances, 25);

    // The next start clears what the killed runs left behind half-written.
    int logPipe = -1;
    const pid_t pid = startSaveLoop(folder.path(), &logPipe);
    EXPECT_TRUE(waitForLoop(logPipe));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(logPipe);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(save))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_LE(leftovers, 1);  // at most the one the last kill cut short
}

}  // namespace
