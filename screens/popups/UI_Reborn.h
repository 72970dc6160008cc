// The revive offer after a lost boss fight: for one rewarded advert the hero stands up with full health
// and the fight goes on; declining, or letting 10 s of real time pass, ends the level as lost. The
// panel is kept between offers.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class UI_Reborn : public UIBase {
public:
    static constexpr float CountdownSeconds = 10;

    engine::Ref<engine::Button> rebornButton;
    engine::Ref<engine::Button> backButton;
    // The countdown runs; a revive asked for stops it for the rest of this offer.
    bool onCancel = false;
    // Real time since start-up when the offer opened.
    double _openOnViewTime = 0;

    FIELDS(UIBase, rebornButton, backButton)

    void OnView() override;
    void onReborn();
    void onCancelReborn();
    // The refused offer: the boss level is recorded as lost to its boss and the defeat shows.
    static void Refuse();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    // Closes the offer; false when the battle it was made for is gone, so nothing more may act on it.
    bool Leave();
    // An advert's answer belongs to the offer it was asked in.
    int opening_ = 0;
    int battleSerial_ = 0;
};
