// The challenge win panel: the equipment piece the stage pays, and the collect button that puts it into
// the bag and records the win on the map.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/ui/UIBase.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/PlayerEquipment.h"

class UI_ChallengeWin : public UIBase {
public:
    engine::Ref<engine::Text> EquipName;
    engine::Ref<engine::Image> BGQuality;
    engine::Ref<engine::Image> EquipIcon;
    engine::Ref<engine::Text> EquipInfo;
    engine::Ref<engine::Button> BtnGet;
    // The name's colour by quality, White to Gold.
    std::array<engine::Color, 5> qualityColor;

    FIELDS(UIBase, EquipName, BGQuality, EquipIcon, EquipInfo, BtnGet)

    UI_ChallengeWin();
    void OnDisview() override;
    // Shows the piece; collecting it runs `onCollected` after the bag and the map have it.
    void ShowEquip(const PlayerEquipment& piece, std::function<void()> onCollected);

private:
    void Collect();

    std::optional<PlayerEquipment> piece_;
    std::function<void()> onCollected_;
    engine::ListenerId collectListener_;
};
