// A row of buff icons for one side of the fight: one icon per buff kind, made the first time the kind
// appears and then only shown or hidden, so the row keeps the order in which the kinds first came.
#pragma once

#include <map>

#include "combat/buffs/CBuffType.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "screens/hud/UI_Buff.h"

class UI_BuffArea : public engine::Component {
public:
    engine::Ref<UI_Buff> BuffTemplate;
    engine::Ref<engine::HorizontalLayoutGroup> group;
    FIELDS(engine::Component, BuffTemplate, group)

    // Nothing for a kind without a configured icon.
    void AddBuffIcon(CBuffType buffType);
    void RemoveBuffIcon(CBuffType buffType);
    void ClearAllBuffIcon();

    // The icon made for a kind, shown or hidden; null before the kind first appeared.
    UI_Buff* IconOf(CBuffType buffType) const;

private:
    std::map<CBuffType, engine::Ref<UI_Buff>> addedBuff;
};
