/*
 * Queues every advert asked for, counts its time down in update() and passes its result to the
 * handler from finish(). show() only appends, so an answer never arrives inside that call.
 * showing_ is set by show() and cleared by finish(), which keeps one advert on the screen at a
 * time; refusals wait in the same queue without touching it.
 */
#include "engine/platform/SimulatedAdvertService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::string lower(std::string text) {
    // tolower is undefined for negative values, so each character goes in as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int64_t currentFrame() {
    // Without a world the frame counts as 0, so the advert can be answered from frame 1 on.
    return World::hasCurrent() ? World::current().clock().frameCount() : 0;
}

}  // namespace

SimulatedAdvertService::SimulatedAdvertService() {
    if (const auto text = Settings::get(ResultSetting)) {
        const std::string wanted = lower(*text);
        bool known = wanted == "none";
        if (known) result_.reset();
        for (const auto& entry : entriesOf<AdvertResult>()) {
            // Both sides are lowered, so "Skipped" and "SKIPPED" choose the same result.
            if (lower(std::string(entry.name)) != wanted) continue;
            result_ = entry.value;
            known = true;
        }
        if (!known)
            Log::warning(std::string(ResultSetting) + " \"" + *text +
                         "\" is none of finished, skipped, failed, none; adverts finish");
    }
    if (const auto text = Settings::get(DelaySetting)) {
        const auto seconds = parseFloat(*text);
        if (seconds && std::isfinite(*seconds) && *seconds >= 0 && *seconds <= MaxDelay)
            delay_ = *seconds;
        else
            Log::warning(std::string(DelaySetting) + " \"" + *text +
                         "\" is not a number of seconds; no delay");
    }
}

void SimulatedAdvertService::initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) Log::warning("Advert service initialised without a game identifier");
    gameId_ = gameId;
    initialized_ = true;
    Log::info("Simulated advert service for game \"" + gameId + "\"" + (testMode ? " (test mode)" : ""));
}

bool SimulatedAdvertService::isReady(std::string_view placement) const {
    return initialized_ && ready_ && !showing_ && !placement.empty();
}

void SimulatedAdvertService::setDelay(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0 && seconds <= MaxDelay)
        delay_ = seconds;
    else
        Log::warning("Advert delay must be between 0 and " + std::to_string(MaxDelay) + " seconds");
}

void SimulatedAdvertService::show(const std::string& placement, ResultHandler onResult) {
    // Starts as a refusal: failed, no time left, not on screen. Only the ready branch below turns
    // it into a real showing.
    Showing s{std::move(onResult), AdvertResult::Failed, 0.0f, currentFrame(), false};
    if (!isReady(placement)) {
        // Like a real service: a refused advert still answers, and still not inside this call.
        Log::warning("Advert \"" + placement + "\" is not ready; it fails");
    } else {
        s.result = result_;
        // Result and delay are copied here, so later setResult() and setDelay() calls do not alter
        // an advert already showing. Without a result there is no countdown, and update() passes
        // the entry over until closeNow() gives it a time.
        s.remaining = result_ ? std::optional<float>(delay_) : std::nullopt;
        s.onScreen = true;
        showing_ = true;
    }
    pending_.push_back(std::move(s));
}

void SimulatedAdvertService::closeNow() {
    // Only the time is set to zero; the next update() in a later frame does the rest, and
    // isShowing() stays true until then.
    for (Showing& s : pending_)
        if (s.onScreen) s.remaining = 0.0f;
}

std::optional<float> SimulatedAdvertService::remainingSeconds() const {
    for (const Showing& s : pending_)
        if (s.onScreen)
            return s.remaining ? std::optional<float>(std::max(0.0f, *s.remaining)) : std::nullopt;
    return std::nullopt;
}

void SimulatedAdvertService::update(World& world) {
    const int64_t frame = world.clock().frameCount();
    const float delta = world.clock().unscaledDeltaTime();
    std::vector<Showing> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Shown in frame 10 with a delay of 0.5 s and frames of 0.2 s, an advert is passed over in
        // frame 10, has 0.3 left in frame 11 and 0.1 in frame 12, and is due in frame 13.
        if (it->shownInFrame >= frame || !it->remaining) {
            ++it;
            continue;
        }
        *it->remaining -= delta;
        // A zero delay still waits for a frame after the show; a longer one counts from then.
        if (*it->remaining > 1e-6f) {
            ++it;
            continue;
        }
        // Moved out before the erase, which destroys the entry and gives the iterator of the next
        // one.
        due.push_back(std::move(*it));
        it = pending_.erase(it);
    }
    // Handlers may show the next advert, so they run once the list is settled.
    for (Showing& s : due) finish(s);
}

void SimulatedAdvertService::finish(Showing& s) {
    // Cleared before the handler runs, so the handler can show the next advert without being
    // refused. An advert without a result also frees the screen here, then returns unanswered.
    if (s.onScreen) showing_ = false;
    if (!s.result || !s.onResult) return;
    try {
        s.onResult(*s.result);
    } catch (const std::exception& e) {
        // A handler's standard exception stops here, so the other adverts due in this frame still
        // get their answers.
        Log::error(std::string("Advert result handler failed: ") + e.what());
    }
}

}  // namespace engine
