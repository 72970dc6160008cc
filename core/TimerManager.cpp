/*
 * Runs delayed callbacks from the component's update. ApplyTimer() only queues a timer; onUpdate()
 * moves the queue into timerCaches, advances each timer by real or game time, and erases the
 * finished ones last.
 */
#include "core/TimerManager.h"

#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(TimerManager)

void TimerManager::TimerData::SetTimer(float count, std::function<void()> cb, bool ignoreScale) {
    countTime = count;
    callback = std::move(cb);
    ignoreTimeScale = ignoreScale;
}

void TimerManager::TimerData::InvokeCB() {
    if (callback) callback();
}

// The flag is set before the callback runs, so a callback that throws is not called again. A delay
// of 0.5 with steps of 0.3 fires on the second step, at 0.6.
void TimerManager::TimerData::Advance(float delta) {
    if (isFinish_) return;
    timer += delta;
    if (countTime <= timer) {
        isFinish_ = true;
        InvokeCB();
    }
}

int TimerManager::ApplyTimer(float countTime, std::function<void()> callback, bool ignoreTimeScale) {
    TimerData data;
    data.SetTimer(countTime, std::move(callback), ignoreTimeScale);
    data.identity_ = ++nextIdentity_;
    const int identity = data.identity_;
    addStack.push(std::move(data));
    return identity;
}

// Restarts the real-time measure, so the time spent disabled is not charged to the timers.
void TimerManager::onEnable() {
    _lastUpdateTime = engine::Time::realtimeSinceStartup();
}

void TimerManager::onUpdate() {
    finishList.clear();
    const double now = engine::Time::realtimeSinceStartup();
    const float realDelta = static_cast<float>(now - _lastUpdateTime);
    _lastUpdateTime = now;

    // The stack hands timers out newest first, but the map sorts by identity, so timers due in the
    // same step fire in the order they were applied.
    while (!addStack.empty()) {
        TimerData data = std::move(addStack.top());
        addStack.pop();
        const int identity = data.identity_;
        timerCaches.try_emplace(identity, std::move(data));
    }

    // A callback may apply new timers (they wait on addStack) but never touches timerCaches' shape.
    // When a callback throws, the step ends here; fired timers stay finished and go at a later step.
    const float gameDelta = engine::Time::deltaTime();
    for (auto& [identity, data] : timerCaches) {
        data.Advance(data.ignoreTimeScale ? realDelta : gameDelta);
        if (data.isFinish()) finishList.push_back(identity);
    }

    // Erasing inside the loop above would invalidate its iterator.
    for (const int identity : finishList) timerCaches.erase(identity);
}
