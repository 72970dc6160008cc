// The challenge lose panel: a lost or abandoned stage, which records nothing; its one button leads back
// to the map panel.
#pragma once

#include <functional>

#include "core/ui/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class UI_ChallengeLose : public UIBase {
public:
    engine::Ref<engine::Button> BtnBack;
    // Run after the player has left the panel.
    std::function<void()> CloseCB;

    FIELDS(UIBase, BtnBack)

    void SetCB(std::function<void()> cb) { CloseCB = std::move(cb); }
    void Back();

protected:
    void onCreate() override;
};
