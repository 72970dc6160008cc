// One buff icon of a buff row.
#pragma once

#include "combat/buffs/CBuffType.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_Buff : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> CountText;  // part of the template; the icon never writes it
    FIELDS(engine::Component, Icon, CountText)

    // The configured sprite of the kind.
    void SetupBuff(CBuffType buffType);
};
