// The random money offer: a sum that the main screen offers for a while, claimed for a rewarded advert.
// The money flies to the main screen's counter and is paid when it arrives. Kept between openings.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_RandomMoney : public UIBase {
public:
    engine::Ref<engine::RectTransform> moneyBg;
    engine::Ref<engine::RectTransform> IconBg;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> getButton;
    double addMoney = 0;
    engine::Ref<engine::Text> counterText;

    FIELDS(UIBase, moneyBg, IconBg, MoneyText, backButton, getButton, counterText)

    void OnView() override;
    void OnDisview() override;
    void onGet();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void Close();
    void Claim();
    // An advert's answer belongs to the opening it was asked in; a claim pays once.
    int opening_ = 0;
    bool claimed_ = false;
};
