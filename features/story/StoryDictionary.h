// The story: a branching tale under "Config/Story", told one step at a time. Entry k of StoryDatas is
// the step whose stepId is k + 1; each step offers two choices that lead on to another step or end the
// story (the place then goes back to step 1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class StoryDictionary {
public:
    static constexpr const char* Folder = "Config/Story";

    class SelectBody {
    public:
        bool storyEnd = false;
        int unLockId = 0;  // the step it leads to when it does not end the story
        std::string btnText;
        std::string storyResult;
        FIELDS(engine::NoBase, storyEnd, unLockId, btnText, storyResult)
    };

    class StoryData {
    public:
        int stepId = 0;
        std::string Title;
        int rewardNum = 0;
        std::string StoryText;
        SelectBody SelA;
        SelectBody SelB;
        // Both choices end the story: the step shows only the rewind button.
        bool IsFinal() const { return SelA.storyEnd && SelB.storyEnd; }
        FIELDS(engine::NoBase, stepId, Title, rewardNum, StoryText, SelA, SelB)
    };

    int StoryId = 0;
    std::vector<StoryData> StoryDatas;
    FIELDS(engine::NoBase, StoryId, StoryDatas)

    // Every story asset of the folder, in file-name order.
    static std::vector<std::shared_ptr<StoryDictionary>> LoadAll();
    // The key of a paid step in the player's collected rewards: "{story}_{step}".
    static std::string RewardKey(int storyId, int stepId);

    int StepCount() const { return static_cast<int>(StoryDatas.size()); }
    // The step of that number, or none when the story has no such step.
    const StoryData* Step(int stepId) const;
    // What is wrong with the story as data: steps out of order, a choice leading outside the steps, a
    // step that step 1 cannot reach. Each problem names the step and the choice.
    std::vector<std::string> Problems() const;
};
