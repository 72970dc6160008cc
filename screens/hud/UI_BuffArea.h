// A row of buff icons over a fighter's health bar, one icon per buff kind.
#pragma once

#include <map>

#include "combat/buffs/CBuffType.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class UI_BuffArea : public engine::Component {
public:
    // Shows the kind's icon, made once; nothing for a kind the configuration gives no icon.
    void AddBuffIcon(CBuffType type);
    void RemoveBuffIcon(CBuffType type);
    void ClearAllBuffIcon();

private:
    std::map<CBuffType, engine::Ref<engine::Image>> icons_;
};
