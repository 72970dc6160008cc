// Shows the picture of the language in use on its scene object's image, once, when it starts.
#pragma once

#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

class LanImage : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> spriteZh;
    std::shared_ptr<const engine::Sprite> spriteEn;
    engine::Ref<engine::Image> selfImage;
    FIELDS(engine::Component, spriteZh, spriteEn)

protected:
    void onStart() override;
};
