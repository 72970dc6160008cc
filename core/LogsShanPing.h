// The splash scene's component: after a second of the splash, the game scene loads.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class LogsShanPing : public engine::Component {
public:
    static constexpr int kGameScene = 1;

protected:
    void onStart() override;

private:
    engine::Routine PlaySplash();
};
