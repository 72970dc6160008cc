/*
 * Chooses between two sprites by the language code at start.
 */
#include "core/text/LanImage.h"

#include "core/text/LanManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(LanImage)

void LanImage::onStart() {
    selfImage = getComponent<engine::Image>();
    if (!selfImage) return;
    const std::shared_ptr<const engine::Sprite>* picked = nullptr;
    if (LanManager::LangCode() == "zh-cn")
        picked = &spriteZh;
    else if (LanManager::LangCode() == "en")
        picked = &spriteEn;
    // Any other language code, or a sprite left unset, leaves the image as the scene set it.
    if (picked && *picked) selfImage->setSprite(*picked);
}
