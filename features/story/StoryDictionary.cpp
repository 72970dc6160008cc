/*
 * Loads the story assets, finds steps by number and checks a story's structure. A step number is a
 * position in StoryDatas counted from 1, and both the lookup and the reachability walk go by
 * position, while Problems reports stepId fields that disagree with it.
 */
#include "features/story/StoryDictionary.h"

#include <deque>

#include "core/text/TextFormat.h"
#include "engine/resources/Resources.h"

std::vector<std::shared_ptr<StoryDictionary>> StoryDictionary::LoadAll() {
    return engine::Resources::loadAll<StoryDictionary>(Folder);
}

// The separator keeps pairs apart: story 1 step 12 gives "1_12" and story 11 step 2 gives "11_2".
std::string StoryDictionary::RewardKey(int storyId, int stepId) {
    return TextFormat::Format("{0}_{1}", storyId, stepId);
}

const StoryDictionary::StoryData* StoryDictionary::Step(int stepId) const {
    // With 4 steps, 1 to 4 give entries 0 to 3, while 0 and 5 give null.
    if (stepId < 1 || stepId > StepCount()) return nullptr;
    return &StoryDatas[static_cast<size_t>(stepId - 1)];
}

std::vector<std::string> StoryDictionary::Problems() const {
    std::vector<std::string> problems;
    const int n = StepCount();
    // Returns early because the walk below marks entry 0 as reached, which needs at least one
    // step.
    if (n == 0) return {"the story has no steps"};
    auto where = [](int position) { return "step at position " + std::to_string(position + 1); };
    for (int i = 0; i < n; ++i) {
        const StoryData& step = StoryDatas[static_cast<size_t>(i)];
        if (step.stepId != i + 1)
            problems.push_back(where(i) + ": stepId " + std::to_string(step.stepId) + " is out of order");
        for (const auto& [name, choice] : {std::pair{"SelA", &step.SelA}, std::pair{"SelB", &step.SelB}}) {
            // The target of a choice that ends the story is ignored, so it may hold any number.
            if (!choice->storyEnd && (choice->unLockId < 1 || choice->unLockId > n))
                problems.push_back(where(i) + ": " + name + " leads to step " +
                                   std::to_string(choice->unLockId) + ", outside 1 to " + std::to_string(n));
        }
    }
    // Which steps the choices reach from step 1.
    std::vector<bool> reached(static_cast<size_t>(n), false);
    // Holds positions counted from 0. A step is marked when it is queued, so it enters once and a
    // story that loops back still finishes. If step 1 leads to 2 and step 2 only back to 1, a
    // third step is reported as unreachable.
    std::deque<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const StoryData& step = StoryDatas[static_cast<size_t>(open.front())];
        open.pop_front();
        for (const SelectBody* choice : {&step.SelA, &step.SelB}) {
            const int next = choice->unLockId - 1;
            if (choice->storyEnd || next < 0 || next >= n || reached[static_cast<size_t>(next)]) continue;
            reached[static_cast<size_t>(next)] = true;
            open.push_back(next);
        }
    }
    for (int i = 0; i < n; ++i)
        if (!reached[static_cast<size_t>(i)]) problems.push_back(where(i) + ": step 1 cannot reach it");
    return problems;
}
