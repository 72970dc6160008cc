// An orb of collected acupoint power: it flies like the coin orb, to the power icon that the meridian
// panel hands it.
#pragma once

#include "core/fx/EnemyDieEffect.h"

class AcupointEffect : public EnemyDieEffect {
public:
    FIELDS_NONE(EnemyDieEffect)

protected:
    // The target comes from the panel, not from the main screen.
    void onCreate() override {}
};
