// The bounce of a floating number each time it shows: bigger for a critical hit.
#pragma once

#include "engine/scene/Component.h"

class ReboundEffect : public engine::Component {
public:
    bool isCriticalStrike = false;
    FIELDS(engine::Component, isCriticalStrike)

protected:
    void onEnable() override;
};
