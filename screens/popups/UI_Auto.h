// An auto-merge panel with a progress fill, a time text, a back and a take button. Nothing in the game
// opens it, and it never writes the fill or the time; back closes it, take does nothing.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_Auto : public UIBase {
public:
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> getButton;

    FIELDS(UIBase, fillImage, timeText, backButton, getButton)

    void OnView() override;
    void OnDisview() override;
    void onBack();
    void onGet() {}

protected:
    void onStart() override;
};
