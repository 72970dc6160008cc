#include "core/DayRewardManager.h"

#include <cctype>
#include <exception>
#include <functional>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/LocalTimeService.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(DayRewardManager)

namespace {

constexpr int kDayStartHour = 5;         // a new day begins at 05:00
constexpr double kServiceZoneHours = 8;  // days and hours are those of UTC+8
constexpr int kSignInOpenLevel = 22;     // the sign-in opens above this stage level

// One step of the daily reset: a step that fails is logged and the others still run.
void resetStep(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Daily reset: ") + what + " failed: " + e.what());
    }
}

}  // namespace

void DayRewardManager::onCreate() {
    MonoSinglton::onCreate();
    realTimeNowUpdated_ = engine::Time::realtimeSinceStartup();
    if (!engine::Settings::get(TimeUrlSetting))
        engine::Log::info(std::string("No time service is set (") + TimeUrlSetting +
                          "); the daily reset follows this computer's clock");
    startRoutine(GetNetWorkTime(), "GetNetWorkTime");
}

engine::DateTime DayRewardManager::Now() const {
    return updatedNow_.addSeconds(engine::Time::realtimeSinceStartup() - realTimeNowUpdated_);
}

int DayRewardManager::GetDayRewrd() const {
    const GameManager::PlayerSaveData* player =
        GameManager::HasInstance() ? GameManager::Instance()->GetPlayerData() : nullptr;
    return inited_ && player ? player->getSignRewardDay : -1;
}

engine::Routine DayRewardManager::GetNetWorkTime() {
    for (;;) {
        if (const auto service = engine::Settings::get(TimeUrlSetting)) {
            const auto request = world().system<engine::HttpSystem>().get(*service + TimePath);
            co_await request->untilDone();
            // A request error changes nothing; the next one follows.
            if (request->error().empty()) OnAnswer(request->text());
        } else {
            // Like a network answer, the local one comes in a later frame.
            co_await engine::NextFrame{};
            OnAnswer(LocalTimeService::Answer());
        }
        co_await engine::WaitRealSeconds{PollSeconds};
    }
}

std::optional<engine::DateTime> DayRewardManager::ParseAnswer(std::string_view text, std::string& problem) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        problem = "the answer holds no '='";
        return std::nullopt;
    }
    const std::string_view value = text.substr(equals + 1);
    if (value.size() < 10) {
        problem = "the value is shorter than ten characters";
        return std::nullopt;
    }
    for (const char c : value.substr(0, 10)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            problem = "the value does not begin with ten digits";
            return std::nullopt;
        }
    }
    const auto seconds = engine::parseInt64(value.substr(0, 10));
    if (!seconds) {
        problem = "the value does not begin with ten digits";
        return std::nullopt;
    }
    const engine::DateTime epoch(engine::DateTime::UnixEpochTicks);
    return epoch.addSeconds(static_cast<double>(*seconds) + kServiceZoneHours * 3600);
}

bool DayRewardManager::IsNewDay(int days, int storedHour, int hour) {
    if (days > 1) return true;
    if (days == 1) return hour >= kDayStartHour;
    // The same day: a reset made in the small hours (not in hour 0, which counts as a reset of the day
    // before's last moments) is followed by the one at 05:00.
    if (days == 0) return storedHour >= 1 && storedHour < kDayStartHour && hour >= kDayStartHour;
    return false;
}

int DayRewardManager::DaysSinceReset(engine::DateTime t, int curYearAsRead) const {
    const GameManager::PlayerSaveData& player = *GameManager::Instance()->GetPlayerData();
    auto daysFrom = [&](int year) -> std::optional<int64_t> {
        const auto newYear = engine::DateTime::tryCreate(year, 1, 1);
        if (!newYear) return std::nullopt;
        return (t.date() - newYear->addDays(player.dayOfYear - 1)).days();
    };
    // Older records lack the year of their reset: the year they carried, or the one before when that
    // would put the reset after the answer.
    const bool knownYear = player.resetYear > 0;
    auto days = daysFrom(knownYear ? player.resetYear : curYearAsRead);
    if (!knownYear && (!days || *days < 0)) days = daysFrom(curYearAsRead - 1);
    if (!days) return 2;  // no usable year: long ago
    return static_cast<int>(std::clamp<int64_t>(*days, -1, 366));
}

void DayRewardManager::OnAnswer(const std::string& text) {
    GameManager::PlayerSaveData* player =
        GameManager::HasInstance() ? GameManager::Instance()->GetPlayerData() : nullptr;
    if (!player) return;
    std::string problem;
    const auto t = ParseAnswer(text, problem);
    if (!t) {
        engine::Log::info("Sync Timestamp Error => " + problem + "\r\n");
        return;
    }
    const int storedDay = player->dayOfYear;
    const int storedHour = player->hourOfDay;
    const int curYearAsRead = player->curYear;
    updatedNow_ = *t;
    realTimeNowUpdated_ = engine::Time::realtimeSinceStartup();
    if (player->curYear != t->year()) player->curYear = t->year();

    const int d = t->dayOfYear();
    if (storedDay < 0) {
        player->firstLogInDay = d;
        ResetDay(*t);
    } else if (const int days = DaysSinceReset(*t, curYearAsRead); days < 0) {
        TakeAnswersDay(*t);
    } else if (IsNewDay(days, storedHour, t->hour())) {
        ResetDay(*t);
    }
    inited_ = true;
}

void DayRewardManager::TakeAnswersDay(engine::DateTime t) {
    // A stored reset on a later day than the answer's came from a wrong answer (a clock years ahead):
    // kept, no later day would ever reset again. It becomes the answer's moment, which grants nothing
    // now and lets the next day reset as usual.
    GameManager::PlayerSaveData& player = *GameManager::Instance()->GetPlayerData();
    const std::string ofYear = player.resetYear > 0 ? " of " + std::to_string(player.resetYear) : "";
    engine::Log::warning("Daily reset: the last reset (day " + std::to_string(player.dayOfYear) + ofYear +
                         ") lies after the time now (day " + std::to_string(t.dayOfYear()) + " of " +
                         std::to_string(t.year()) + "); it is taken as made now, with no reset for it");
    player.dayOfYear = t.dayOfYear();
    player.hourOfDay = t.hour();
    player.resetYear = t.year();
    GameManager::Instance()->Save();
}

void DayRewardManager::ResetDay(engine::DateTime t) {
    GameManager* game = GameManager::Instance();
    GameManager::PlayerSaveData& player = *game->GetPlayerData();
    GameManager::AdditionSaveData* addition = game->GetAdditionData();
    const auto config = GameConfigMgr::Instance()->gameConfig();

    resetStep("the school's mission refreshes", [&] {
        if (addition && addition->schoolData) addition->schoolData->dailyRefreshMissionCount = 0;
    });
    player.dayOfYear = t.dayOfYear();
    player.hourOfDay = t.hour();
    player.resetYear = t.year();
    player.canGetSignReward = true;
    resetStep("the story viewings", [&] {
        player.lastStoryShowTime = "0";
        if (config) player.storyShowCount = config->storyShowPerDay;
    });
    resetStep("the advert counters and boxes", [&] { game->ResetBox(true); });
    resetStep("the meditations", [&] {
        if (addition) addition->gainAcuPowerCount = 0;
    });
    resetStep("the free equipment", [&] { game->RefreshFreeEquip(); });
    resetStep("saving", [&] { game->Save(); });
    engine::Log::info("day of year  = " + std::to_string(t.dayOfYear()));
}

void DayRewardManager::onUpdate() {
    if (!inited_ || !GameManager::HasInstance()) return;
    GameManager* game = GameManager::Instance();
    delayTime_ += engine::Time::deltaTime();
    if (delayTime_ >= 1) {
        delayTime_ = 0;
        game->ResetBox(false);
    }
    const GameManager::PlayerSaveData* player = game->GetPlayerData();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (show_ || !player || !config) return;
    if (player->getSignRewardDay < static_cast<int>(config->rewardInfos.size()) && player->canGetSignReward &&
        player->maxPassedSceneLevel > kSignInOpenLevel && game->isShowOffline()) {
        show_ = true;
        UIMgr::Instance()->OpenUI<UIBase>("UI_SignIn");
    }
}
