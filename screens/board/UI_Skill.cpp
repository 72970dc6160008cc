/*
 * Fills a skill tile from its group, follows the drag gesture, and runs the tile's appearance,
 * flight and removal. A drag lifts the tile out of its slot but keeps HostSlot, so after the drop
 * handler has run the tile returns to whatever host it then has. The flags isDestroy_, isFlying
 * and canDrag shut out gestures, and the first two also stop the return to the slot. Tween
 * callbacks hold a Ref to the tile and check it, because the tile may be gone before they run. The
 * object's name carries the skill identity, which the merge effect and the gain report read later.
 */
#include "screens/board/UI_Skill.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameManager.h"
#include "core/fx/AssetsManager.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Number.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Skill)

namespace {

// An image that is not set is skipped, so tiles may lack some of these parts.
void show(const engine::Ref<engine::Image>& image, bool visible) {
    if (engine::Image* i = image.get()) i->gameObject().setActive(visible);
}

}  // namespace

// A slot named "7" gives 7; "-1" gives nothing, so callers never get a negative slot.
std::optional<int> UI_Skill::SlotNumber(const engine::SceneObject* slot) {
    if (!slot) return std::nullopt;
    const auto number = engine::parseInt(slot->name());
    if (!number || *number < 0) return std::nullopt;
    return number;
}

float UI_Skill::WorldUnit(const engine::SceneObject& onCanvas) {
    const engine::Canvas* canvas = engine::canvasOf(onCanvas);
    if (!canvas) return 1;
    const engine::Canvas& root = canvas->rootCanvas();
    // A root canvas 1920 high at scale factor 0.5 gives 1920 * 0.5 / 10 = 96. Without a canvas the
    // unit falls back to 1.
    return root.size().y * root.scaleFactor() / 10;
}

// ---------------------------------------------------------------------------------------------
// Filling

void UI_Skill::SetInfo(SkillGroup& skillGroup, int groupLv, bool challenge) {
    isChallenge = challenge;
    // A challenge tile stands for skill number groupLv of the group, at its star level.
    const int index = challenge ? groupLv - 1 : skillGroup.groupIndex;
    const auto skill = challenge ? skillGroup.GetSkillDataOrDefault(index) : skillGroup.GetCurrentSkill();
    if (engine::Image* icon = Icon.get()) {
        const std::string path = skillGroup.GetIcon(index);
        icon->setSprite(path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path));
    }
    Level = groupLv;
    show(LvBg, true);
    if (engine::Image* lvBg = LvBg.get(); lvBg && AssetsManager::Ins())
        lvBg->setSprite(challenge ? AssetsManager::Ins()->UI_skill_icon_star
                                  : AssetsManager::Ins()->UI_NumFrame_gongfu);
    if (engine::SceneObject* num = SkillNum.get()) num->setActive(false);
    if (challenge) FillChallenge(skillGroup, groupLv);
    if (skill) {
        // PlayMergeEffect picks its effect from this name and onUpdate passes it to onGainSkill,
        // so it must stay the identity while the tile lives.
        gameObject().setName(skill->identity);
        if (engine::Text* name = NameText.get()) name->setText(skill->skillName);
        if (engine::Text* type = SkillTypeName.get()) {
            type->setText(skill->skillTypeName);
            type->transform().setLocalPosition({14.6f, 10, 0});
        }
    }
    // Tests Level rather than groupLv, since for a challenge tile FillChallenge has by now put the
    // star level there. A tile at level 0 cannot be dragged.
    if (Level == 0) canDrag = false;
    if (engine::Text* lv = LvText.get()) lv->setText(std::to_string(Level));
    groupType = static_cast<SkillGroupData::GroupType>(skillGroup.groupType);
}

// ---------------------------------------------------------------------------------------------
// The drag gesture

void UI_Skill::onBeginDrag(const engine::PointerEventData& /*data*/) {
    if (!canGesture()) return;
    if (inShowAnima_)
        if (engine::Image* icon = Icon.get()) {
            // A tile picked up during its appearance would otherwise keep a half-squashed icon.
            engine::Tweens::kill(icon->transform());
            icon->transform().setLocalScale({1, 1, 1});
        }
    HideMergeEffect();
    if (isChallenge) HideDetailDes();
    isDraging_ = true;
    // The tile follows the pointer, so its own image must not catch the raycast; the ray has to
    // reach what lies under it.
    if (engine::Image* ray = RaycastImage.get()) ray->setRaycastTarget(false);
    const char* panel = isChallenge ? "UI_ChallengeMode" : "UI_Main";
    // HostSlot is left unchanged here, which is how Reset2Host finds the way back.
    if (UIBase* over = UIMgr::Instance()->FindUI<UIBase>(panel)) gameObject().setParent(&over->gameObject());
    show(NameBg, false);
    show(LvBg, false);
}

void UI_Skill::onDrag(const engine::PointerEventData& data) {
    if (!canGesture()) return;
    transform().setPosition(data.pointerCurrentRaycast.worldPosition);
    currentOverlayObj = data.pointerCurrentRaycast.object();
}

void UI_Skill::onEndDrag(const engine::PointerEventData& data) {
    if (!canGesture()) return;
    // The target is stored before the handlers run, because they choose what to do from
    // currentOverlayObj.
    currentOverlayObj = data.pointerCurrentRaycast.object();
    if (engine::Image* ray = RaycastImage.get()) ray->setRaycastTarget(true);
    show(NameBg, false);
    show(LvBg, true);
    if (isChallenge)
        HandleEndDragForChallenge();
    else
        HandleEndDrag();
    // The handler may have given the tile a new HostSlot, and this step then moves it there. After
    // a refused drop the host is still the old slot.
    Reset2Host();
    isDraging_ = false;
}

void UI_Skill::onPointerClick(const engine::PointerEventData& /*data*/) {
    ShowDetailDes();
    if (onPointClickCB) onPointClickCB();
}

// With no slot the host is cleared, but the tile keeps its present parent and position.
void UI_Skill::PlaceIn(engine::RectTransform* slot) {
    HostSlot = slot;
    if (!slot) return;
    gameObject().setParent(&slot->gameObject(), false);
    transform().setLocalPosition({});
}

void UI_Skill::Reset2Host() {
    if (isDestroy_ || isFlying) return;
    if (HostSlot) PlaceIn(HostSlot.get());
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding

void UI_Skill::Hide() {
    if (engine::Image* ray = RaycastImage.get()) ray->setRaycastTarget(false);
    show(Icon, false);
    show(NameBg, false);
    show(LvBg, false);
    show(CurBg, false);
}

// A second call starts the wait again from zero.
void UI_Skill::DelayShow(float seconds) {
    Hide();
    showDelayTime = seconds;
    showDelayTimer = 0;
    delayShow_ = true;
}

void UI_Skill::Show() {
    // Only the auto-merge's own tile ends its pair; a manual merge shown meanwhile does not.
    if (endsAutoMerge && GameManager::HasInstance()) GameManager::Instance()->inAutoMergingAnima = false;
    endsAutoMerge = false;
    PlayShowAnima();
}

// Shows the icon alone, squashes it wide, then tall, then back to normal in 0.3 seconds, and
// brings the level badge back at the end. Without an icon it stops early and onEnd is not called.
void UI_Skill::PlayShowAnima(std::function<void()> onEnd) {
    Hide();
    show(Icon, true);
    if (engine::Image* ray = RaycastImage.get()) ray->setRaycastTarget(true);
    inShowAnima_ = true;
    engine::Image* icon = Icon.get();
    if (!icon) return;
    engine::Transform& t = icon->transform();
    const engine::Ref<UI_Skill> self(this);
    auto squash = engine::Tween::sequence();
    squash.append(engine::tweenScale(t, engine::Vec3{1.5f, 1, 1}, 0.1f))
        .append(engine::tweenScale(t, engine::Vec3{1, 1.5f, 1}, 0.1f))
        .append(engine::tweenScale(t, engine::Vec3{1, 1, 1}, 0.1f))
        .appendCallback([self, onEnd = std::move(onEnd)] {
            UI_Skill* tile = self.get();
            if (!tile) return;
            if (engine::Image* i = tile->Icon.get()) i->transform().setLocalEulerAngles({});
            show(tile->Icon, true);
            show(tile->NameBg, false);
            show(tile->LvBg, true);
            show(tile->CurBg, false);
            if (onEnd) onEnd();
        });
    squash.setTarget(icon->gameObject());
}

void UI_Skill::onUpdate() {
    if (delayShow_) {
        // Unscaled time keeps the wait running when game time is slowed or stopped. With a delay
        // of 0.5 and frames of 0.2 seconds the tile appears on the third frame, at 0.6.
        showDelayTimer += world().clock().unscaledDeltaTime();
        if (showDelayTimer >= showDelayTime) {
            Show();
            if (GameManager::HasInstance()) GameManager::Instance()->onGainSkill(gameObject().name());
            delayShow_ = false;
        }
    }
    // The effect is put out as soon as another screen covers the main one.
    if (playMergeEffect && !mainScreenOnTop<UI_Main>()) HideMergeEffect();
}

// ---------------------------------------------------------------------------------------------
// Leaving the board

void UI_Skill::AnimaDestroy(engine::Vec3 end, float offsetX, float duration) {
    // Marked before the slide starts, so during it the tile takes no gestures and Reset2Host
    // cannot pull it back.
    isDestroy_ = true;
    HideMergeEffect();
    transform().setPosition(end);
    const engine::Ref<UI_Skill> self(this);
    // Two yoyo loops go out and back, so a duration of 0.2 keeps the tile for 0.4 seconds before
    // it is destroyed.
    engine::tweenMoveX(transform(), end.x + offsetX, duration)
        .setLoops(2, engine::LoopType::Yoyo)
        .setUpdate(true)
        .onComplete([self] {
            if (UI_Skill* tile = self.get()) tile->DestoryUISkill();
        });
}

void UI_Skill::FlyTo(engine::Vec3 end, std::function<void()> onArrive) {
    HideMergeEffect();
    if (engine::Image* icon = Icon.get()) {
        engine::Tweens::kill(icon->transform());
        icon->transform().setLocalEulerAngles({});
    }
    isFlying = true;
    // The lower limit keeps the division below from dividing by zero. With FlySpeed 1 and a unit
    // of 96, a distance of 192 takes 2 seconds.
    const float speed = std::max(FlySpeed, 0.01f) * WorldUnit(gameObject());
    const float time = (end - transform().position()).length() / speed;
    const engine::Ref<UI_Skill> self(this);
    engine::tweenMove(transform(), end, time)
        .setUpdate(true)
        .onComplete([self, onArrive = std::move(onArrive)] {
            // Cleared before onArrive, because the callback may send the tile home and Reset2Host
            // ignores a flying tile. onArrive runs even if the tile is gone, so it must check its
            // own references.
            if (UI_Skill* tile = self.get()) tile->isFlying = false;
            if (onArrive) onArrive();
        });
}

// Renaming, hiding and detaching take effect at once, so the slot loses this child even if the
// object itself is destroyed later in the frame.
void UI_Skill::DestoryUISkill() {
    gameObject().setName("isDestoried");
    gameObject().setActive(false);
    gameObject().setParent(nullptr);
    HostSlot.reset();
    isDestroy_ = true;
    // Outside a frame the destroy is immediate, so nothing of the tile is touched after it.
    world().destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// Merge effect and tutorial hooks

void UI_Skill::PlayMergeEffect() {
    const std::string& name = gameObject().name();
    // Letters are tried in the order A, B, C, so a name holding both A and C uses effect 0. A name
    // with none of them plays nothing.
    const int which = name.find('A') != std::string::npos   ? 0
                      : name.find('B') != std::string::npos ? 1
                      : name.find('C') != std::string::npos ? 2
                                                            : -1;
    if (which >= 0 && which < static_cast<int>(mergeEffectTemps.size()))
        if (engine::SceneObject* effect = mergeEffectTemps[static_cast<size_t>(which)].get()) {
            // Switching the object off and on restarts an effect that is already showing.
            effect->setActive(false);
            effect->setActive(true);
        }
    playMergeEffect = true;
}

void UI_Skill::HideMergeEffect() {
    // All effects are switched off, not just the one last played, since SetInfo may have renamed
    // the tile since then.
    for (const auto& effect : mergeEffectTemps)
        if (engine::SceneObject* e = effect.get()) e->setActive(false);
    playMergeEffect = false;
}
