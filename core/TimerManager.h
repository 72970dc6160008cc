// One-shot timers that fire after a delay of game time or of real time (real time keeps counting while
// the fight is slowed or paused). A timer joins the running ones at the first timer step after it was
// applied and fires exactly once.
#pragma once

#include <functional>
#include <map>
#include <stack>
#include <vector>

#include "core/MonoSinglton.h"

class TimerManager : public MonoSinglton<TimerManager> {
public:
    class TimerData {
    public:
        std::function<void()> callback;
        float countTime = 0;
        bool ignoreTimeScale = false;

        void SetTimer(float count, std::function<void()> cb, bool ignoreScale);
        void InvokeCB();
        bool isFinish() const { return isFinish_; }
        // Adds the delta unless finished; fires (once) when the delay has been reached.
        void Advance(float delta);

    private:
        friend class TimerManager;
        float timer = 0;
        bool isFinish_ = false;
        int identity_ = 0;
    };

    // Schedules a one-shot timer; the identity number is unique for the run.
    int ApplyTimer(float countTime, std::function<void()> callback, bool ignoreTimeScale);

    std::map<int, TimerData> timerCaches;

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    std::stack<TimerData> addStack;
    std::vector<int> finishList;
    // Real time since start-up at the last step; double, so that long runs keep millisecond deltas.
    double _lastUpdateTime = 0;
    int nextIdentity_ = 0;
};
