// The whole game, headless, on the economy fixture, with its clocks under the test's hand: the device
// clock starts where the test puts it (given as wall time of UTC+8, the day of the daily reset), and
// the time service is this computer's clock unless the test names a service.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SpineGame.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/StableClock.h"
#include "screens/main/UI_Main.h"

class ClockFixture : public ::testing::Test {
protected:
    void TearDown() override { run.reset(); }

    // The player record the next start reads: these members after a player who has seen the opening.
    void writePlayer(const std::string& members = {}) {
        run.reset();  // a run still open would save over it
        std::filesystem::create_directories(folder / "Save");
        ASSERT_TRUE(engine::Files::writeText(folder / "Save" / "playerData.json",
                                             R"(0{"opLoaded":1,"saveMoney":"100")" + members + "}"));
    }

    // (Re)starts the game, its clock first moved to `at` (UTC+8 wall time) when given.
    void start(std::optional<engine::DateTime> at = std::nullopt) {
        run.reset();
        if (!engine::Files::exists(folder / "Save" / "playerData.json")) writePlayer();
        run = std::make_unique<SpineGame>(folder.path(), "economy");
        if (!timeService.empty()) engine::Settings::set("WUXIA_TIME_URL", timeService);
        if (at) moveClockTo(*at);
        ASSERT_TRUE(run->bootUntilTop<UI_Main>());
        run->harness->frames(2);  // the first answer of the time source
    }

    // Time passes (both device clocks move) until it is `at`, UTC+8; never backwards.
    void moveClockTo(engine::DateTime at) {
        const double seconds = at.addHours(-8).secondsSince(engine::StableClock::utcNow());
        ASSERT_GE(seconds, 0);
        run->harness->deviceClock().advance(seconds);
    }

    // Lets the time source answer again (it asks every 5 s of real time).
    void nextAnswer() { run->harness->seconds(5.1); }

    int logged(std::string_view fragment, engine::LogLevel level) const {
        return run->harness->log().count(level, fragment);
    }
    int resets() const { return logged("day of year  = ", engine::LogLevel::Info); }

    GameManager& game() { return run->game(); }
    GameManager::PlayerSaveData& player() { return *game().GetPlayerData(); }
    GameManager::AdditionSaveData& addition() { return *game().GetAdditionData(); }
    GameConfig& config() { return *GameConfigMgr::Instance()->gameConfig(); }

    enginetest::TempFolder folder;
    std::string timeService;  // the time service's address; none: this computer's clock
    std::unique_ptr<SpineGame> run;
};

inline engine::DateTime utc8(int year, int month, int day, int hour, int minute = 0) {
    return engine::DateTime(year, month, day, hour, minute, 0);
}
