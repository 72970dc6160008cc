/*
 * Shows a reward box as a button with the sprite of its type, and removes it from its slot on
 * request.
 */
#include "screens/board/UI_Box.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(UI_Box)

void UI_Box::onStart() {
    if (engine::Button* button = boxButton.get()) {
        // The listener holds a Ref, not a bare pointer, so a click after the box is gone does
        // nothing.
        const engine::Ref<UI_Box> self(this);
        button->onClick.addListener([self] {
            if (UI_Box* box = self.get()) box->openBox();
        });
    }
}

void UI_Box::SetBox(BoxType type) {
    boxType = type;
    engine::Button* button = boxButton.get();
    engine::Image* image = button ? button->getComponent<engine::Image>() : nullptr;
    if (image) image->setSprite(type == BoxType::BigBox ? spriteBigBox : spriteSmallBox);
}

void UI_Box::Desrtroy() {
    gameObject().setParent(nullptr);
    gameObject().setActive(false);
    world().destroy(&gameObject());
}
