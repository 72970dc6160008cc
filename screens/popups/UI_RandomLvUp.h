// The random level-up offer: one more merge level for a tile of the equip row, claimed for a rewarded
// advert while the offer lasts. The tile rises on the row, in the hero's slot and in the save together.
// Kept between openings.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/board/UI_Skill.h"

class UI_RandomLvUp : public UIBase {
public:
    // After the rise, the hero's power and the slot's effect follow (real time).
    static constexpr float EffectDelay = 0.2f;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> getButton;
    // The tile before and after: "Lv" with "Lv/Text", and "icon" with "icon/Text".
    engine::Ref<engine::RectTransform> leftSkill;
    engine::Ref<engine::RectTransform> rightSkill;
    engine::Ref<UI_Skill> skill;
    engine::Ref<engine::Text> counterText;
    int slotIndex = 0;

    FIELDS(UIBase, backButton, getButton, leftSkill, rightSkill, counterText)

    void OnView() override;
    void OnDisview() override;
    void Back();
    void SetSkill(int slot, UI_Skill* tile);
    void onGet();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    // Raises the tile by one merge level; false (logged, nothing changed) when it cannot.
    bool LevelUp();
    int opening_ = 0;
    bool claimed_ = false;
};
