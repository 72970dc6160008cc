// A bonus panel with a take and a pass button. Nothing in the game opens it; both buttons close it and
// grant nothing.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class UI_Bonus : public UIBase {
public:
    engine::Ref<engine::Button> gainButton;
    engine::Ref<engine::Button> passButton;

    FIELDS(UIBase, gainButton, passButton)

    void OnView() override;
    void OnDisview() override;
    void WatchAD();
    void onWatchAD();
    void Gain();
    void Pass();

protected:
    void onStart() override;
};
