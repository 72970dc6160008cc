// A reward box held in a storage slot. Opening it gives nothing yet.
#pragma once

#include <memory>

#include "core/BoardBoxType.h"
#include "engine/base/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

class UI_Box : public engine::Component {
public:
    using BoxType = BoardBoxType;

    std::shared_ptr<const engine::Sprite> spriteSmallBox;
    std::shared_ptr<const engine::Sprite> spriteBigBox;
    engine::Ref<engine::Button> boxButton;
    // SetBox sets this together with the button's sprite; assigning it directly would leave the
    // old picture showing.
    BoxType boxType = BoxType::SmallBox;
    // Only a reference to the slot: setting it through SetHost does not move the box under that
    // slot.
    engine::Ref<engine::RectTransform> HostSlot;

    // boxType and HostSlot are left out, as they are set at run time through SetBox and SetHost.
    FIELDS(engine::Component, spriteSmallBox, spriteBigBox, boxButton)

    void SetBox(BoxType type);
    void SetHost(engine::RectTransform* host) { HostSlot = host; }
    void openBox() {}
    void Desrtroy();

protected:
    void onStart() override;
};
