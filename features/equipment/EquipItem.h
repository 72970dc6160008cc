// One equipment piece as a card: the quality frame (a button), the piece's icon and a lock mark. The
// bag shows its worn and stored pieces in these cells, shared through the object pool under the name
// "EquipItem"; the reward cards show the pieces they grant in one. A tap on the frame opens the
// piece's detail panel.
#pragma once

#include <optional>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/equipment/PlayerEquipment.h"

class EquipItem : public engine::Component {
public:
    // The pool's name of the cell, which is also its template under "Prefabs/UI/".
    static constexpr const char* PoolName = "EquipItem";
    // The detail panel a tap opens; it takes the piece through the bound method "SetupEquip" (a bag
    // piece) or "SetupWornEquip" (a worn one), with the piece's save text.
    static constexpr const char* DetailPanel = "UI_EquipDetail";

    engine::Ref<engine::Button> BgQuality;
    engine::Ref<engine::Image> Icon;
    bool isSuit = false;
    engine::Ref<engine::SceneObject> Lock;

    FIELDS(engine::Component, BgQuality, Icon, isSuit, Lock)

    // The piece shown, nothing before the first setup.
    const std::optional<PlayerEquipment>& equipment() const { return equipment_; }

    // Shows the piece (worn or in the bag) and activates the cell; with `resetPosition` the cell goes
    // back to its parent's origin at scale 1.
    void SetupEquip(const PlayerEquipment& piece, bool worn, bool resetPosition);
    // Opens the detail panel for the piece shown.
    void showDetail();

protected:
    void onStart() override;

private:
    std::optional<PlayerEquipment> equipment_;
};
