#include "screens/hud/UI_BuffArea.h"

#include "core/config/GameConfigMgr.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(UI_BuffArea)

namespace {
constexpr float kIconSize = 48;
}

void UI_BuffArea::AddBuffIcon(CBuffType type) {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const GameConfig::BuffIcon* icon = config ? config->GetBuffIcon(type) : nullptr;
    if (!icon) return;
    engine::Ref<engine::Image>& shown = icons_[type];
    if (!shown) {
        engine::SceneObject& object = world().createObject(std::string(engine::enumName(type)), &gameObject());
        object.setLayer(gameObject().layer());
        object.addComponent<engine::RectTransform>()->setSizeDelta({kIconSize, kIconSize});
        engine::Image* image = object.addComponent<engine::Image>();
        image->setSprite(engine::Resources::load<engine::Sprite>(icon->buffIcon));
        image->setRaycastTarget(false);
        shown = image;
    }
    shown->gameObject().setActive(true);
}

void UI_BuffArea::RemoveBuffIcon(CBuffType type) {
    if (const auto it = icons_.find(type); it != icons_.end() && it->second) it->second->gameObject().setActive(false);
}

void UI_BuffArea::ClearAllBuffIcon() {
    for (auto& [type, icon] : icons_)
        if (icon) icon->gameObject().setActive(false);
}
