// The daily reset on network time. Every 5 s of real time it asks the time service (the setting
// WUXIA_TIME_URL names it; without one, this computer's clock answers in the same form), and a new day
// begins at 05:00 of UTC+8. After the first answer, its per-frame step runs the treasure-box upkeep once
// a second and opens the daily sign-in when it is due. The game manager makes it at start-up (not in
// the demo mode).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/MonoSinglton.h"
#include "engine/scene/Routine.h"
#include "engine/time/DateTime.h"

class DayRewardManager : public MonoSinglton<DayRewardManager> {
public:
    static constexpr const char* TimeUrlSetting = "WUXIA_TIME_URL";
    static constexpr const char* TimePath = "/cgi-bin/gts/time5a.pr?a=2";
    static constexpr float PollSeconds = 5;

    engine::DateTime updatedNow() const { return updatedNow_; }
    double realTimeNowUpdated() const { return realTimeNowUpdated_; }
    bool inited() const { return inited_; }

    // The last network time moved on by the real time since it came.
    engine::DateTime Now() const;
    // The next sign-in day once a network time came, else -1.
    int GetDayRewrd() const;

    // The moment an answer gives (UTC+8 as a plain date-time); nothing, with the reason, when the answer
    // is not key '=' a value whose first ten characters are digits.
    static std::optional<engine::DateTime> ParseAnswer(std::string_view text, std::string& problem);
    // Whether an answer of `hour` that lies `days` calendar days after the stored reset (made at
    // `storedHour`) begins a new day. A new record (no stored day) is handled by the caller.
    static bool IsNewDay(int days, int storedHour, int hour);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Routine GetNetWorkTime();
    void OnAnswer(const std::string& text);
    // The calendar days from the stored reset to the day of `t`.
    int DaysSinceReset(engine::DateTime t, int curYearAsRead) const;
    void ResetDay(engine::DateTime t);
    // Moves a stored reset that lies after `t` back to `t`, without a reset.
    void TakeAnswersDay(engine::DateTime t);

    bool inited_ = false;
    bool show_ = false;
    float delayTime_ = 0;
    engine::DateTime updatedNow_;
    double realTimeNowUpdated_ = 0;
};
