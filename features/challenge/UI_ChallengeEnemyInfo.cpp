/*
 * Previews up to two enemies of a stage's spawn set, with health and skill figures scaled by the
 * danger degree. InitChallengeEnemyInfo clears the last stage, fills the two enemy slots and opens
 * the first; the head buttons then switch between them through ShowEnemyInfo, which also wires
 * each skill cell to the shared tooltip. Opening a stage or switching enemy hides the tooltip, and
 * otherwise onUpdate hides it after a short time.
 */
#include "features/challenge/UI_ChallengeEnemyInfo.h"

#include <cmath>

#include "combat/buffs/BuffHelper.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/ui/PanelControls.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "screens/skills/UI_SkillDetailDes.h"
#include "skills/SkillData.h"

REGISTER_COMPONENT(UI_ChallengeEnemyInfo)

namespace {

constexpr double kTooltipSeconds = 2;

// An empty path clears the sprite, so a reused image does not keep the previous enemy's picture.
void showSprite(engine::Image* image, const std::string& path) {
    if (image) image->setSprite(path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path));
}

}  // namespace

void UI_ChallengeEnemyInfo::onStart() {
    if (engine::Button* b = Enemy1.get()) {
        // The listener holds a Ref and checks it on each tap, so a tap that arrives after this
        // component is gone does nothing.
        const engine::Ref<UI_ChallengeEnemyInfo> self(this);
        b->onClick.addListener([self] {
            if (auto* info = self.get()) info->ShowEnemyInfo1();
        });
    }
    if (engine::Button* b = Enemy2.get()) {
        const engine::Ref<UI_ChallengeEnemyInfo> self(this);
        b->onClick.addListener([self] {
            if (auto* info = self.get()) info->ShowEnemyInfo2();
        });
    }
    HideSkillDetail();
}

// Places the tooltip relative to the tapped cell: cell 0 shifts it 80 to the right, cell 4 shifts
// it 80 to the left with a mirrored background, and the cells between keep it centred. All sit 125
// lower than the cell.
UI_ChallengeEnemyInfo::TipPlace UI_ChallengeEnemyInfo::TipPlaceFor(int cell) {
    if (cell == 4) return {-80, -125, true, 2};
    if (cell == 0) return {80, -125, false, 1};
    return {0, -125, false, 0};
}

// The danger degree is stored before any enemy is shown, because the health and attack figures are
// worked out from it. A null spawn set counts as having no enemies and slides the panel away.
void UI_ChallengeEnemyInfo::InitChallengeEnemyInfo(const SpawnData* spawn, float danger) {
    HideSkillDetail();
    diffcultRate = danger;
    setShown(Enemy1, false);
    setShown(Enemy2, false);
    setShown(EnemyInfo1, false);
    setShown(EnemyInfo2, false);
    setShown(HealthText, false);
    EnemyData1.reset();
    EnemyData2.reset();
    int taken = 0;
    if (spawn)
        for (const auto& entry : spawn->spawnList) {
            // Skipped entries take no slot: if only the second, third and fourth entries are
            // flagged, the second and third fill the two heads and the fourth is not reached.
            if (!entry.ShowChallengePreview) continue;
            auto data = GameConfigMgr::Instance()->FindEnemyDataByUid(entry.EnemyIdentity);
            engine::Button* head = taken == 0 ? Enemy1.get() : Enemy2.get();
            setShown(head, true);
            if (head && data) showSprite(dynamic_cast<engine::Image*>(head->targetGraphic()), data->HeadIcon);
            (taken == 0 ? EnemyData1 : EnemyData2) = std::move(data);
            if (++taken == 2) break;
        }
    if (taken > 0) {
        ShowInfo();
        ShowEnemyInfo1();
    } else {
        HideInfo();
    }
}

void UI_ChallengeEnemyInfo::ShowInfo() {
    if (engine::RectTransform* rect = engine::rectTransformOf(gameObject())) {
        // A slide started by HideInfo may still be running and would carry the panel off again
        // after it is put back.
        engine::Tweens::kill(rect);
        rect->setAnchoredPosition({0, -47.5f});
    }
}

void UI_ChallengeEnemyInfo::HideInfo() {
    if (engine::RectTransform* rect = engine::rectTransformOf(gameObject()))
        engine::tweenAnchorPos(*rect, {0, 1000}, 0.5f);
}

// Does nothing for an empty slot. Health is multiplied by 1.5 to the power of the danger degree: a
// base of 1000 at degree 2 shows as 2250.
void UI_ChallengeEnemyInfo::ShowEnemyInfo(int which) {
    const EnemyData* enemy = (which == 1 ? EnemyData1 : EnemyData2).get();
    if (!enemy) return;
    HideSkillDetail();
    setText(HealthText,
            "血量：" + Utils::GetNumberString(
                           std::pow(1.5, static_cast<double>(diffcultRate)) * enemy->Health, "0.00"));
    setShown(HealthText, true);
    setShown(EnemyInfo1, which == 1);
    setShown(EnemyInfo2, which == 2);
    auto& cells = which == 1 ? Enemy1Skills : Enemy2Skills;
    // A shared copy for the listeners below, which keeps the enemy's data alive even when the next
    // stage resets the slots.
    const auto shared = which == 1 ? EnemyData1 : EnemyData2;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::RectTransform* cell = cells[i].get();
        if (!cell) continue;
        // Cells beyond the enemy's skill count are hidden, since an earlier showing may have left
        // them visible.
        if (i >= enemy->enemySkillList.size()) {
            cell->gameObject().setActive(false);
            continue;
        }
        const EnemyData::EnemySkill& skill = enemy->enemySkillList[i];
        const auto data = GameConfigMgr::Instance()->FindSkillData(skill.SkillIdentity);
        engine::SceneObject* icon = cell->gameObject().find("icon");
        if (icon) showSprite(icon->getComponent<engine::Image>(), skill.SkillIcon);
        if (engine::SceneObject* type = cell->gameObject().find("icon/Text"))
            setText(type->getComponent<engine::Text>(), data ? data->skillTypeName : std::string());
        cell->gameObject().setActive(true);
        if (engine::Button* button = icon ? icon->getComponent<engine::Button>() : nullptr) {
            // The cells are filled again on every showing; without this, one tap would also run
            // the listeners of earlier showings.
            button->onClick.removeAllListeners();
            const engine::Ref<UI_ChallengeEnemyInfo> self(this);
            const engine::Ref<engine::RectTransform> at(cell);
            const int index = static_cast<int>(i);
            button->onClick.addListener([self, at, shared, index] {
                UI_ChallengeEnemyInfo* info = self.get();
                engine::RectTransform* rect = at.get();
                if (!info || !rect || !shared || index >= static_cast<int>(shared->enemySkillList.size()))
                    return;
                info->ShowSkillDetail(index, *rect, *shared,
                                      shared->enemySkillList[static_cast<size_t>(index)]);
            });
        }
        setShown(cell->gameObject().find("Effect"), skill.SpecialInChallengeMode);
    }
}

void UI_ChallengeEnemyInfo::ShowSkillDetail(int cell, engine::RectTransform& rect, const EnemyData& enemy,
                                            const EnemyData::EnemySkill& skill) {
    UI_SkillDetailDes* tip = ui_SkillDetailDes.get();
    engine::RectTransform* tipRect = tip ? tip->rect() : nullptr;
    if (!tip || !tipRect) return;
    const auto data = GameConfigMgr::Instance()->FindSkillData(skill.SkillIdentity);
    // At degree 1, an attack of 200 with a skill rate of 1.2 gives 1.5 × 200 × 1.2 = 360.
    const double attack = std::pow(1.5, static_cast<double>(diffcultRate)) * enemy.Attack * skill.SkillRate;
    tip->SetInfo(data ? data->skillName : std::string(), 0, attack,
                 BuffHelper::GetBuffDesString(skill.buffData));
    const TipPlace place = TipPlaceFor(cell);
    tip->SetBg(place.side);
    // The background is always flipped vertically; only the horizontal flip depends on the cell.
    if (engine::Image* bg = tip->Desbg.get())
        bg->transform().setLocalScale({place.mirrored ? -1.0f : 1.0f, -1, 1});
    // Shown first: a hidden rectangle is not placed.
    tip->Show();
    // The tooltip first takes the cell's position, and the offset is then added to the anchored
    // position that results. In the other order the offset would be overwritten.
    tipRect->transform().setPosition(rect.transform().position());
    tipRect->setAnchoredPosition(tipRect->anchoredPosition() + engine::Vec2{place.dx, place.dy});
    inShowSkillDetail = true;
    // Set on each showing, so tapping another skill starts the countdown again.
    _showSkillDetailTime = engine::Time::realtimeSinceStartup();
}

void UI_ChallengeEnemyInfo::HideSkillDetail() {
    inShowSkillDetail = false;
    if (UI_SkillDetailDes* tip = ui_SkillDetailDes.get()) tip->Hide();
}

// Measured in real time, so a paused or slowed game clock does not hold the tooltip open.
void UI_ChallengeEnemyInfo::onUpdate() {
    if (inShowSkillDetail && engine::Time::realtimeSinceStartup() - _showSkillDetailTime >= kTooltipSeconds)
        HideSkillDetail();
}
