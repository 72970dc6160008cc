/*
 * Draws one equipment piece on a reusable card and opens its detail panel on a tap. SetupEquip
 * stores the piece and whether it is worn, and the listener added once in onStart reads both at
 * the time of the tap, so reusing the cell needs no new listener.
 */
#include "features/equipment/EquipItem.h"

#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(EquipItem)

void EquipItem::onStart() {
    // Once per cell: a pooled cell keeps its listener through every use.
    if (engine::Button* button = BgQuality.get()) {
        const engine::Ref<EquipItem> self(this);
        button->onClick.addListener([self] {
            if (EquipItem* item = self.get()) item->showDetail();
        });
    }
}

void EquipItem::SetupEquip(const PlayerEquipment& piece, bool worn, bool resetPosition) {
    if (engine::SceneObject* lock = Lock.get()) lock->setActive(piece.isLock);
    if (engine::Button* frame = BgQuality.get())
        if (auto* image = frame->getComponent<engine::Image>()) image->setSprite(piece.getQualitySprite());
    // The cell keeps its own copy, so later changes to the caller's piece show up only after
    // another SetupEquip.
    equipment_ = piece;
    isSuit = worn;
    if (resetPosition) {
        if (auto* rect = engine::rectTransformOf(gameObject())) rect->setAnchoredPosition({0, 0});
        transform().setLocalScale({1, 1, 1});
    }
    gameObject().setActive(true);
    if (engine::Image* icon = Icon.get()) {
        const auto* setup = piece.qualitySetup();
        // A piece without a setup for its quality, or with an empty icon path, clears the sprite,
        // so a reused cell does not keep the previous icon.
        icon->setSprite(setup && !setup->icon.empty() ? engine::Resources::load<engine::Sprite>(setup->icon)
                                                      : nullptr);
    }
}

void EquipItem::showDetail() {
    if (!equipment_) return;
    // A panel missing from the resources is logged by the panel manager.
    UIBase* detail = UIMgr::Instance()->OpenUI<UIBase>(DetailPanel);
    if (!detail) return;
    // The method is called by name with the piece as text, so this code does not depend on the
    // detail panel's class; a false result means the call did not go through.
    if (!detail->callMethod(isSuit ? "SetupWornEquip" : "SetupEquip", equipment_->GetSaveString()))
        engine::Log::warning(std::string(DetailPanel) + " cannot show a piece");
}
