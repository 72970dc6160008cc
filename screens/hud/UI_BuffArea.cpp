/*
 * Maps each buff kind to one icon object and switches that object on or off as the buff comes and
 * goes. Adding a kind looks in the map first and clones the template only if no living icon is
 * found; removing and clearing leave the map entries in place for reuse.
 */
#include "screens/hud/UI_BuffArea.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(UI_BuffArea)

void UI_BuffArea::AddBuffIcon(CBuffType buffType) {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (!config || !config->GetBuffIcon(buffType)) return;
    UI_Buff* icon = IconOf(buffType);
    if (!icon) {
        // Without a layout group the icon goes directly under this object.
        const UI_Buff* proto = BuffTemplate.get();
        engine::SceneObject* parent = group ? &group->gameObject() : &gameObject();
        engine::SceneObject* made = proto ? world().instantiate(proto->gameObject(), parent) : nullptr;
        icon = made ? made->getComponent<UI_Buff>() : nullptr;
        if (!icon) return;
        icon->SetupBuff(buffType);
        // Assignment also replaces an entry whose icon has been destroyed, since IconOf gives null
        // for it as well.
        addedBuff[buffType] = icon;
    }
    icon->gameObject().setActive(true);
}

void UI_BuffArea::RemoveBuffIcon(CBuffType buffType) {
    if (UI_Buff* icon = IconOf(buffType)) icon->gameObject().setActive(false);
}

void UI_BuffArea::ClearAllBuffIcon() {
    for (const auto& [type, icon] : addedBuff)
        if (UI_Buff* shown = icon.get()) shown->gameObject().setActive(false);
}

UI_Buff* UI_BuffArea::IconOf(CBuffType buffType) const {
    const auto it = addedBuff.find(buffType);
    return it == addedBuff.end() ? nullptr : it->second.get();
}
