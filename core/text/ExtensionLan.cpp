/*
 * Static helpers for display texts: lookup through the current LanManager, a null-checked set, and
 * shortening.
 */
#include "core/text/ExtensionLan.h"

#include "core/text/LanManager.h"
#include "engine/base/Utf.h"
#include "engine/ui/Text.h"

std::string ExtensionLan::Lan(std::string_view txt) {
    if (!LanManager::Instance()) return std::string(txt);
    return LanManager::Instance()->Get(txt);
}

void ExtensionLan::SafeSet(engine::Text* txt, std::string_view str) {
    if (txt) txt->setText(std::string(str));
}

std::string ExtensionLan::Cut(std::string_view str, int len) {
    // Keeps len - 3 from going negative before the cast to size_t. With len 5, "abcdef" becomes
    // "ab...".
    if (len < 3) len = 3;
    if (engine::utf16Length(str) <= static_cast<size_t>(len)) return std::string(str);
    return engine::firstUtf16Units(str, static_cast<size_t>(len - 3)) + "...";
}

void ExtensionLan::SetLan(engine::SceneObject*) {}
