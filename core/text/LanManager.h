// The language manager placed in the game scene: holds the Chinese and the English table and answers
// lookups in the table of the language code. The last one created is the one the game asks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/LanObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LanManager : public engine::Component {
public:
    // Both kept in the world's services.
    static engine::Ref<LanManager>& Instance();
    // Fixed for the whole run.
    static std::string& LangCode();

    std::shared_ptr<LanObject> lanZh;
    std::shared_ptr<LanObject> lanEn;

    // Scene texts registered for a later refresh, by component.
    struct TextKey {
        engine::Ref<engine::Text> text;
        std::string key;
    };
    std::map<uint64_t, TextKey> dicText;
    // Kept for scene images; nothing registers them.
    std::map<uint64_t, engine::Ref<engine::Image>> dicImage;

    // The lookup in the table of the current language code; the key itself when that table is absent.
    std::string Get(std::string_view lanKey) const;

    // Registers a text under a key; a text registered already keeps its first key.
    void AddText(engine::Text* text, std::string str);
    void DelText(engine::Text* text);
    // Sets every registered text that still exists to the lookup of its key, then forgets them all.
    void UpdateTextAll();

    FIELDS(engine::Component, lanZh, lanEn)

protected:
    void onCreate() override;
};
