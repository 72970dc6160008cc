/*
 * Shared slot and tile work for the board's rows, kept as free functions without state of their
 * own. SetUp prepares the slot objects, CreateSkill makes a filled tile, and Merge retires two
 * tiles and has the caller's `place` put the new one in. GroupOf supplies the player's group to
 * Merge and EquipGroupsOf.
 */
#include "screens/board/BoardSlots.h"

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

namespace BoardSlots {

std::vector<engine::Ref<engine::RectTransform>> SetUp(engine::SceneObject* content, int count,
                                                      const Look& look) {
    std::vector<engine::Ref<engine::RectTransform>> slots;
    if (!content) return slots;
    // All children are renamed and coloured, but only open ones are returned, so an index in the
    // result is also the slot number. A count above the number of children opens just the children
    // there are.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* slot = content->child(i);
        slot->setName(std::to_string(i));
        const bool open = i < count;
        if (engine::Image* image = slot->getComponent<engine::Image>())
            image->setSprite(open ? look.unlocked : look.locked);
        if (const char* tag = open ? look.unlockedTag : look.lockedTag) slot->setTag(tag);
        if (open) slots.emplace_back(slot->getComponent<engine::RectTransform>());
    }
    return slots;
}

UI_Skill* CreateSkill(UI_Main* host, SkillGroup& group, int groupLv) {
    return host ? CreateSkill(host->uiSkillTemp, host->gameObject(), group, groupLv, false) : nullptr;
}

UI_Skill* CreateSkill(const std::string& tileTemplate, engine::SceneObject& parent, SkillGroup& group,
                      int groupLv, bool challenge) {
    engine::SceneObject* copy = engine::Resources::instantiate(tileTemplate, &parent);
    UI_Skill* tile = copy ? copy->getComponent<UI_Skill>() : nullptr;
    if (!tile) {
        engine::Log::error("No skill tile template at \"" + tileTemplate + "\"");
        return nullptr;
    }
    tile->SetInfo(group, groupLv, challenge);
    return tile;
}

bool Merge(UI_Skill* first, UI_Skill* second, engine::RectTransform* mergeSlot, UI_Main* host,
           const std::function<UI_Skill*(SkillGroup&, int)>& place) {
    if (!first || !second || !mergeSlot || first->groupType != second->groupType ||
        first->Level != second->Level)
        return false;
    // Looked up before either tile is touched, so an unknown group still leaves both as they were.
    SkillGroup* group = GroupOf(second->groupType);
    if (!group) return false;
    const float animaTime = host ? host->mergeAnimaTime : 1.0f;
    const engine::Vec3 p = mergeSlot->transform().position();
    const float slide = 0.2f * UI_Skill::WorldUnit(mergeSlot->gameObject());
    // The old tiles get opposite slides and half the time. With a mergeAnimaTime of 1 they take
    // 0.5, and the new tile is shown after 1.02, once they are done.
    first->AnimaDestroy(p, slide, animaTime * 0.5f);
    second->AnimaDestroy(p, -slide, animaTime * 0.5f);
    UI_Skill* merged = place(*group, second->Level + 1);
    // Still true without a new tile, because the two old ones are already on their way out.
    if (!merged) return true;
    merged->CheckGuide();
    merged->DelayShow(animaTime + 0.02f);
    return true;
}

SkillGroup* GroupOf(SkillGroupData::GroupType type) {
    return GameManager::HasInstance() ? GameManager::Instance()->GetSkillGroup(type) : nullptr;
}

std::map<int, EquipGroup> EquipGroupsOf(const std::map<int, engine::Ref<UI_Skill>>& tiles) {
    std::map<int, EquipGroup> groups;
    for (const auto& [slot, tile] : tiles)
        if (const UI_Skill* t = tile.get()) groups.emplace(slot, EquipGroup(t->Level, GroupOf(t->groupType)));
    return groups;
}

}  // namespace BoardSlots
