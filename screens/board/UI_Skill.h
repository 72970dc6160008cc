// The draggable skill tile of the merge board: one skill group at one merge level, showing the group's
// selected skill. It lives in one slot (its host, also its parent), is lifted above the board while
// dragged, and on the drop moves, swaps, merges, equips, is recycled or goes back to its slot by the tag
// of what lies under the pointer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "skills/SkillGroupData.h"

class SkillGroup;

class UI_Skill : public engine::Component,
                 public engine::DragHandler,
                 public engine::BeginDragHandler,
                 public engine::EndDragHandler,
                 public engine::PointerClickHandler {
public:
    engine::Ref<engine::Image> RaycastImage;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> NameBg;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> SkillTypeName;
    engine::Ref<engine::Image> LvBg;
    engine::Ref<engine::Text> LvText;
    engine::Ref<engine::Image> CurBg;
    engine::Ref<engine::SceneObject> SkillNum;
    engine::Ref<engine::RectTransform> DetailDesRect;
    engine::Ref<engine::Text> DetailDesText;
    int Level = 0;
    SkillGroupData::GroupType groupType = SkillGroupData::GroupType::A;
    int groupIndex = 0;
    engine::Ref<engine::RectTransform> HostSlot;
    bool isChallenge = false;
    // World units (a tenth of the screen's height) per second.
    float FlySpeed = 1;
    std::vector<engine::Ref<engine::SceneObject>> mergeEffectTemps;
    bool canDrag = true;
    engine::Ref<engine::SceneObject> currentOverlayObj;
    bool isFlying = false;
    bool playMergeEffect = false;
    // The tile an auto-merge made: its appearance lets the next pair start.
    bool endsAutoMerge = false;
    float showDelayTime = 0;
    float showDelayTimer = 0;
    std::function<void()> onPointClickCB;

    FIELDS(engine::Component, RaycastImage, rectTrans, Icon, NameBg, NameText, SkillTypeName, LvBg, LvText,
           CurBg, SkillNum, DetailDesRect, DetailDesText, FlySpeed, mergeEffectTemps)

    bool isDraging() const { return isDraging_; }
    bool isDestroy() const { return isDestroy_; }
    bool inShowAnima() const { return inShowAnima_; }
    bool isUsed() const { return isUsed_; }
    bool delayShow() const { return delayShow_; }

    void SetInfo(SkillGroup& skillGroup, int groupLv, bool challenge);

    void onBeginDrag(const engine::PointerEventData& data) override;
    void onDrag(const engine::PointerEventData& data) override;
    void onEndDrag(const engine::PointerEventData& data) override;
    void onPointerClick(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) { onBeginDrag(data); }
    void OnDrag(const engine::PointerEventData& data) { onDrag(data); }
    void OnEndDrag(const engine::PointerEventData& data) { onEndDrag(data); }
    void OnPointerClick(const engine::PointerEventData& data) { onPointerClick(data); }

    // The drop rules of a main-board tile, by the tag of currentOverlayObj.
    void HandleEndDrag();
    // The drop rules of a challenge tile on the challenge screen's grid and row: moves and trades only.
    void HandleEndDragForChallenge();
    // Back into the host slot, unless destroyed or flying.
    void Reset2Host();

    // The challenge tooltip of the tile's skill (in the challenge mode only).
    void ShowDetailDes();
    void HideDetailDes();

    void Hide();
    void Show();
    void PlayShowAnima(std::function<void()> onEnd = {});
    void DelayShow(float seconds);
    // Slides to end.x + offset and back (real time), then is destroyed; marked destroyed at once.
    void AnimaDestroy(engine::Vec3 end, float offsetX, float duration);
    void FlyTo(engine::Vec3 end, std::function<void()> onArrive);
    void DestoryUISkill();

    void OnMerge() { CheckGuide(); }
    void CheckGuide();

    void PlayMergeEffect();
    void HideMergeEffect();
    void SetCurrent(bool /*flag*/) { PlayMergeEffect(); }

    void SetHost(engine::RectTransform* slot) { HostSlot = slot; }
    // Becomes the slot's tile: host, parent, local position zero.
    void PlaceIn(engine::RectTransform* slot);
    void SetCanDrag(bool flag) { canDrag = flag; }
    void SetUsed(bool /*flag*/) {}
    void DelayUsed() {}

    // The slot number of a slot object: its name read as a whole number; nothing for any other name.
    static std::optional<int> SlotNumber(const engine::SceneObject* slot);
    // A tenth of the screen's height in world units: the board's unit for slides, flights and hints.
    static float WorldUnit(const engine::SceneObject& onCanvas);

protected:
    void onUpdate() override;

private:
    // A challenge tile's skill: its index, its star level as the tile's level.
    void FillChallenge(SkillGroup& group, int number);
    bool canGesture() const { return !isDestroy_ && !isFlying && canDrag; }
    void HandleDropFromStorage(int host, const std::string& tag, engine::SceneObject* target);
    void HandleDropFromRow(int host, const std::string& tag, engine::SceneObject* target);
    void Recycle(int host);
    void RecycleConfirmed(int host);
    // The tile under the pointer when it is a valid target: not vanishing, and held by the slot its
    // parent names. Its slot number goes to `slot`.
    UI_Skill* TargetTile(engine::SceneObject* target, bool inRow, int& slot) const;

    bool isDraging_ = false;
    bool isDestroy_ = false;
    bool inShowAnima_ = false;
    bool isUsed_ = false;
    bool delayShow_ = false;
};
