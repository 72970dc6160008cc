// On the hero model shown in the equipment bag: when a free pose ends, the bag puts the model back to
// idle and lets it be tapped again.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

class IdleAnimReceiver : public engine::Component {
public:
    FIELDS_NONE(engine::Component)

    // Tells the cached bag panel that a free pose has ended.
    void ResetIdleAnim();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    int listener_ = 0;
};
