// What the four hit reactions share: the hurt clip, then a slide to the point `hitDistance` behind the
// fighter (fixed at entry), eased in each tick; idle afterwards, or the fall to death.
#pragma once

#include <string>

#include "combat/fsm/CAnimaState.h"
#include "engine/base/Math.h"

class CommonHitState : public CAnimaState {
public:
    class HitSequence : public Sequence {
    public:
        HitSequence(std::string clip, std::string handler)
            : clip_(std::move(clip)), handler_(std::move(handler)) {}
        void InitSequence() override;

    private:
        std::string clip_;
        std::string handler_;
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override;
    void Enter(FSMCore& fsm) override;
    void Stay(FSMCore& fsm, float timeHeap) override;
    void onSequenceEnd(FSMCore& fsm) override;

    engine::Vec3 targetPos;

protected:
    CommonHitState(std::string clip, std::string handler, float slideRate)
        : clip_(std::move(clip)), handler_(std::move(handler)), slideRate_(slideRate) {}

private:
    std::string clip_;
    std::string handler_;
    float slideRate_;
};
