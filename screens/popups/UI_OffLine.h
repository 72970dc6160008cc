// The offline-earnings panel: the money earned while the game was away, collected plainly or doubled
// after a rewarded advert. Collecting marks the offline step done, which lets the sign-in open.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_OffLine : public UIBase {
public:
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> doubleGetButton;
    engine::Ref<engine::Text> moneyText;
    double offlineMoney = 0;

    FIELDS(UIBase, getButton, doubleGetButton, moneyText)

    void OnView() override;
    void OnDisview() override;

    // Shows the amount and brings the panel to the front.
    void SetMoney(double amount);
    void onGet();
    void onDoubleGet();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void SetButtons(bool usable);
    // The coins fly to the main screen's money; the pay and the close follow their arrival.
    void Collect(double amount, bool resume);
    // The advert's answer is for this opening only.
    int opening_ = 0;
    bool collecting_ = false;
};
