// The inner-power panel: the inner-power level, the material held against the cost of the next level,
// and the button that raises it, which lifts every tile below the new level to it. After a raise the
// button rests for 1.5 s of real time. It opens over the skill book and goes back to it.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_Quality : public UIBase {
public:
    static constexpr float LevelUpRestSeconds = 1.5f;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> buttonBuyLevelUp;
    engine::Ref<engine::Text> LvText;
    engine::Ref<engine::Text> MatText;
    engine::Ref<engine::Text> MatText2;
    engine::Ref<engine::Text> BuyLevelText;
    engine::Ref<engine::Image> MatFill;
    bool inLevelUpCD = false;
    engine::Ref<engine::RectTransform> lvUpEffect;
    int needBuyMat = 0;

    FIELDS(UIBase, backButton, buttonBuyLevelUp, LvText, MatText, MatText2, BuyLevelText, MatFill, lvUpEffect)

    void OnView() override;
    void OnDisview() override;

    // The buttons' handlers, public for the inner-power tutorial.
    void BuyLevelUp();
    void Back();

protected:
    void onStart() override;
};
