// The hero's rank: its icon and name, the hero's attack and health, the experience bar and a level-up
// button. Nothing in the game opens it; it shows when something opens it by name. Closing only hides it.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_Lv : public UIBase {
public:
    // How long after a press the fight ends, in real time.
    static constexpr float LvUpDelay = 0.35f;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Image> lvIcon;
    engine::Ref<engine::Text> lvDesText;
    engine::Ref<engine::Image> expFillImage;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> lvupButton;

    FIELDS(UIBase, backButton, lvIcon, lvDesText, expFillImage, statusText, lvupButton)

    void OnView() override;
    void OnDisview() override;
    void onBack();
    // Ends the fight and clears the enemies a moment later; it raises no rank itself.
    void onCanLvUp();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void ShowRank();
    void ShowStatus();
};
