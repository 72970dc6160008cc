// The challenge screen's skill grid: one tile for each skill of the skill book the player has unlocked,
// at its star level, in a fixed order. Nothing here is saved; each visit starts from the full set.
#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/board/UI_Skill.h"

class SkillGroup;
class UI_ChallengeMode;

class UI_ChallengeShortage {
public:
    engine::Ref<engine::GridLayoutGroup> content;
    engine::Ref<UI_ChallengeMode> HostUI;
    std::vector<engine::Ref<engine::RectTransform>> shortageSlots;
    std::map<int, engine::Ref<UI_Skill>> shortageSkills;
    int SlotCount = 0;
    // The fixed skill set: group letter and the skill's number within the group.
    static constexpr std::array<std::string_view, 12> shortageSkillss{
        "A,1", "A,2", "B,1", "B,2", "C,1", "C,2", "A,3", "A,4", "B,3", "B,4", "C,3", "C,4"};

    // Names the slots and fills them from slot 0 with the unlocked skills of the set, in its order.
    void SetupShortage();
    void SyncShortage();
    // A tile of the group's skill `number` (counted from 1) at its star level.
    UI_Skill* CreateSkill(SkillGroup& group, int number);
    void AddToShortage(int slot, UI_Skill* tile);
    // Forgets the slot's tile; the tile stays where it is.
    void RemoveFromShortage(int slot);
    bool isSlotEmpty(int slot) const;
    UI_Skill* SkillAt(int slot) const;
    void SwitchShortage(int a, int b);
};
