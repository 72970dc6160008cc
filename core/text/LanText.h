// Localises the text of its scene object once, when it starts: the lookup of LanKey, or of the text
// the scene gave when LanKey is empty.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class LanText : public engine::Component {
public:
    std::string LanKey;
    engine::Ref<engine::Text> text;
    FIELDS(engine::Component, LanKey)

protected:
    void onStart() override;
    void onDestroy() override;
};
