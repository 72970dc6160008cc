// The language manager placed in the game scene: holds the Chinese and the English table and answers
// lookups in the table of the language code. The last one created is the one the game asks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/LanObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

class LanManager : public engine::Component {
public:
    static engine::Ref<LanManager> Instance;
    // Fixed for the whole run.
    static std::string LangCode;

    std::shared_ptr<LanObject> lanZh;
    std::shared_ptr<LanObject> lanEn;

    // The lookup in the table of the current language code; the key itself when that table is absent.
    std::string Get(std::string_view lanKey) const;

    FIELDS(engine::Component, lanZh, lanEn)

protected:
    void onCreate() override;
};
