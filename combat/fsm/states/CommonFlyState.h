// What the two knock-back flights share: the flight clip loops for the fighter's fly time while its
// timed move carries it; then the quick recovery, or the landing.
#pragma once

#include <string>

#include "combat/fsm/CAnimaState.h"

class CommonFlyState : public CAnimaState {
public:
    class FlySequence : public Sequence {
    public:
        explicit FlySequence(std::string clip) : clip_(std::move(clip)) {}
        void InitSequence() override;
        void Fly(CControler* fighter);

    private:
        std::string clip_;
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override;
    void onSequenceEnd(FSMCore& fsm) override;

protected:
    explicit CommonFlyState(std::string clip) : clip_(std::move(clip)) {}

private:
    std::string clip_;
};
