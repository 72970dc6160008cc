/*
 * Fills one reward card from a drawn entry. Init hides both glows, then hands the entry to one of
 * three fillers: inner power material, skill fragments or an equipment piece. The first two share
 * the icon, the slider and a count that adds the reward to the held amount, since the entry is
 * granted only when the player collects; a piece shows the equipment cell instead. The fillers
 * switch on the glow an entry earns, and Init last scales the glows to the result grid's cells.
 */
#include "screens/rewards/UI_Reward_Item.h"

#include <climits>
#include <string>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/AssetsManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/PanelControls.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "features/equipment/PlayerEquipment.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Reward_Item)

namespace {

void play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.get()) {
        p->gameObject().setActive(true);
        p->play();
    }
}
// The share of the next level a card's count brings the held amount to.
void setProgress(engine::Slider* bar, int reached, int need) {
    // A need of 0 or less fills the bar and keeps the division away from zero. 30 of 40 gives
    // 0.75; the share is not capped here, so 50 of 40 passes on 1.25.
    if (bar) bar->setValue(need > 0 ? static_cast<float>(reached) / static_cast<float>(need) : 1.0f);
}
std::shared_ptr<const engine::Sprite> sprite(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path);
}

}  // namespace

void UI_Reward_Item::Init(const RewardData& data, bool isOther) {
    // Both glows go off before a filler runs, because the filler may switch one on; hiding them
    // later would lose it, and a card filled again must not keep its earlier glow.
    setShown(lv3.get(), false);
    setShown(lv4.get(), false);
    setText(rewardNum, "x " + std::to_string(data.rewardNum));
    if (data.isBuyMat || data.equipIdentity.empty()) {
        setShown(Slider.get(), true);
        setShown(Icon.get(), true);
        setShown(EquipItem.get(), false);
        setShown(OtherReward, isOther);
        if (data.isBuyMat)
            InitMaterial(data);
        else
            InitFragments(data);
    } else {
        InitEquipment(data);
    }
    // A result card is smaller than the big card the effects are drawn for.
    if (gameObject().name().find("Big") == std::string::npos) {
        engine::SceneObject* parent = gameObject().parent();
        const auto* grid = parent ? parent->getComponent<engine::GridLayoutGroup>() : nullptr;
        if (grid) {
            // A cell 84 wide gives 84 / 168 = 0.5 and halves the glows. A card whose parent has no
            // grid keeps its scale.
            const float k = grid->cellSize().x / BaseWidth;
            for (engine::ParticleSystem* effect : {lv3.get(), lv4.get()})
                if (effect) effect->transform().setLocalScale(effect->transform().localScale() * k);
        }
    }
}

void UI_Reward_Item::InitMaterial(const RewardData& data) {
    setText(SkillTypeName, "");
    setText(rewardName, "内力碎片");
    const engine::Ref<AssetsManager>& assets = AssetsManager::Ins();
    if (Icon && assets) Icon->setSprite(assets->UI_skills_icon_lv);
    if (Background && assets) Background->setSprite(assets->UI_Skills_frame_3);
    const GameManager::PlayerSaveData* player = GameManager::Instance()->GetPlayerData();
    const int level = player ? player->buyLevel : 1;
    const int held = player ? player->buyMat : 0;
    const auto row = GameConfigMgr::Instance()->FindBuyData(level);
    const int need = row ? row->NeedMat : 0;
    setText(Level, std::to_string(level));
    // The reward is not in the held amount yet, so it is added for display: 30 held and 20 won at
    // a need of 40 read "50/40", and the upgrade mark shows.
    setText(matCount, std::to_string(held + data.rewardNum) + "/" + std::to_string(need));
    setProgress(Slider.get(), held + data.rewardNum, need);
    setShown(UpgradeTips, held + data.rewardNum >= need);
    play(lv3);
}

void UI_Reward_Item::InitFragments(const RewardData& data) {
    // groupIndex counts from 1 and the skill group from 0, so an index of 4 reads skill 3. An
    // index of 0 gives -1 and leaves early. The frame list below is indexed by groupIndex itself,
    // without the shift.
    const int i = data.groupIndex - 1;
    if (data.groupIndex == 4) play(lv4);
    if (data.groupIndex == 3) play(lv3);
    SkillGroup* group = GameManager::Instance()->GetSkillGroup(data.Type);
    if (!group || i < 0) return;
    // A locked skill whose fragments already pay for its first star opens as the card shows.
    if (group->GetStarLevel(i) == 0) group->SkillLevelUp(i);
    // Everything from here on is read after the possible level-up; reading it earlier would show
    // the old star level and the old need.
    if (const auto skill = group->GetSkillDataOrDefault(i)) {
        setText(rewardName, skill->skillName);
        setText(SkillTypeName, skill->skillTypeName);
    }
    if (Icon) Icon->setSprite(sprite(group->GetIcon(i)));
    const int need = group->GetNextNeedMat(i);
    const int held = group->GetCurMat(i);
    // INT_MAX stands for "no next star", so it is replaced by a text and not printed as a need.
    if (need == INT_MAX) {
        setText(matCount, "最高等级");
        setShown(UpgradeTips, false);
    } else {
        setText(matCount, std::to_string(held + data.rewardNum) + "/" + std::to_string(need));
        setShown(UpgradeTips, held + data.rewardNum >= need);
    }
    setText(Level, std::to_string(group->GetStarLevel(i)));
    setProgress(Slider.get(), held + data.rewardNum, need);
    const engine::Ref<AssetsManager>& assets = AssetsManager::Ins();
    if (Background && assets && data.groupIndex >= 0 &&
        static_cast<size_t>(data.groupIndex) < assets->List_UI_Skills_frame_.size())
        Background->setSprite(assets->List_UI_Skills_frame_[static_cast<size_t>(data.groupIndex)]);
}

void UI_Reward_Item::InitEquipment(const RewardData& data) {
    setShown(OtherReward, false);
    setShown(UpgradeTips, false);
    setShown(Slider.get(), false);
    setShown(Icon.get(), false);
    const PlayerEquipment piece(data.equipIdentity, data.equipLevel);
    // The leading :: is needed because the member EquipItem hides the class of the same name in
    // here.
    if (::EquipItem* cell = EquipItem.get()) {
        cell->SetupEquip(piece, false, false);
        // The card only shows the piece: a tap goes to the box, not to the piece's details.
        if (engine::Button* frame = cell->BgQuality.get()) {
            frame->setInteractable(false);
            if (auto* image = frame->gameObject().getComponent<engine::Image>())
                image->setRaycastTarget(false);
        }
    }
    if (Background) Background->setSprite(piece.getQualityBgSprite());
    const auto* setup = piece.qualitySetup();
    setText(rewardName, setup ? setup->equipmentName : data.equipIdentity);
    setText(matCount, "");
    setText(Level, "");
    setText(SkillTypeName, "");
    if (data.equipLevel == QualityLevel::Gold) play(lv4);
    if (data.equipLevel == QualityLevel::Purple) play(lv3);
}
