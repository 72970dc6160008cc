/*
 * Looks up the icon entry of a buff kind and puts its sprite on the image; without a config, an
 * entry or an image the picture stays as it was.
 */
#include "screens/hud/UI_Buff.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_Buff)

void UI_Buff::SetupBuff(CBuffType buffType) {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const GameConfig::BuffIcon* icon = config ? config->GetBuffIcon(buffType) : nullptr;
    if (engine::Image* image = Icon.get(); image && icon)
        image->setSprite(engine::Resources::load<engine::Sprite>(icon->buffIcon));
}
