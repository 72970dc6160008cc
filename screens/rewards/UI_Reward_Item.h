// One reward card: the icon or equipment piece of an entry, its count, how far it takes the skill,
// the inner power or nothing (for a piece), a glow for rare entries and the marks for an extra draw
// and for an upgrade within reach.
#pragma once

#include "core/config/RewardData.h"
#include "engine/base/Reflect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipItem.h"

class UI_Reward_Item : public engine::Component {
public:
    // The width the rarity effects are drawn for; result cards scale them to their own width.
    static constexpr float BaseWidth = 168;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Text> rewardNum;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> matCount;
    engine::Ref<engine::Text> Level;
    engine::Ref<engine::Text> rewardName;
    engine::Ref<engine::Text> SkillTypeName;
    engine::Ref<::EquipItem> EquipItem;
    engine::Ref<engine::ParticleSystem> lv3;
    engine::Ref<engine::ParticleSystem> lv4;
    engine::Ref<engine::SceneObject> UpgradeTips;
    engine::Ref<engine::SceneObject> OtherReward;

    FIELDS(engine::Component, Icon, Background, rewardNum, Slider, matCount, Level, rewardName, SkillTypeName,
           EquipItem, lv3, lv4, UpgradeTips, OtherReward)

    // Fills the card for `data`; `isOther` marks an extra draw bought with an advert.
    void Init(const RewardData& data, bool isOther);

private:
    void InitMaterial(const RewardData& data);
    void InitFragments(const RewardData& data);
    void InitEquipment(const RewardData& data);
};
