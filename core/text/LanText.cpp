/*
 * Translates a text component at start and registers it with the language manager until it is
 * destroyed.
 */
#include "core/text/LanText.h"

#include "core/text/ExtensionLan.h"
#include "core/text/LanManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(LanText)

void LanText::onStart() {
    text = getComponent<engine::Text>();
    if (!text) return;
    const std::string key = LanKey.empty() ? text->text() : LanKey;
    if (key.empty()) return;
    text->setText(ExtensionLan::Lan(key));
    // Registers the key, not the translated text, since a later refresh looks it up again.
    if (LanManager::Instance()) LanManager::Instance()->AddText(text.get(), key);
}

void LanText::onDestroy() {
    if (text && LanManager::Instance()) LanManager::Instance()->DelText(text.get());
}
