// Pops its object in from nothing and removes it after `destroyTime` seconds.
#pragma once

#include "engine/scene/Component.h"

class Zoom : public engine::Component {
public:
    float destroyTime = 0;
    FIELDS(engine::Component, destroyTime)

protected:
    void onCreate() override;
};
