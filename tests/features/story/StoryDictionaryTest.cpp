// What the story check refuses, on small stories: steps out of order, a choice leading outside the
// story, a step that step 1 cannot reach; and what it accepts (loops back, endings).
#include <gtest/gtest.h>

#include "features/story/StoryDictionary.h"

namespace {

// Steps by where their choices lead (0: the choice ends the story), numbered in order unless `ids`.
StoryDictionary story(const std::vector<std::pair<int, int>>& leads, std::vector<int> ids = {}) {
    StoryDictionary s;
    for (size_t i = 0; i < leads.size(); ++i) {
        StoryDictionary::StoryData step;
        step.stepId = ids.empty() ? static_cast<int>(i) + 1 : ids[i];
        step.SelA.unLockId = leads[i].first;
        step.SelA.storyEnd = leads[i].first == 0;
        step.SelB.unLockId = leads[i].second;
        step.SelB.storyEnd = leads[i].second == 0;
        s.StoryDatas.push_back(step);
    }
    return s;
}

TEST(StoryDictionaryTest, TheCheckNamesEachFaultAndAcceptsLoopsAndEndings) {
    struct Case {
        const char* what;
        StoryDictionary story;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"a whole story with a loop back", story({{2, 3}, {1, 0}, {0, 0}}), {}},
        {"steps out of order",
         story({{2, 0}, {0, 0}}, {1, 3}),
         {"step at position 2: stepId 3 is out of order"}},
        {"a choice past the last step",
         story({{2, 3}, {0, 0}}),
         {"step at position 1: SelB leads to step 3, outside 1 to 2"}},
        {"a step nobody reaches",
         story({{2, 0}, {0, 0}, {2, 0}}),
         {"step at position 3: step 1 cannot reach it"}},
        {"no steps", story({}), {"the story has no steps"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.story.Problems(), c.problems) << c.what;

    // A choice that names step 0 without ending leads nowhere.
    StoryDictionary nowhere = story({{2, 0}, {0, 0}});
    nowhere.StoryDatas[0].SelB.storyEnd = false;
    EXPECT_EQ(nowhere.Problems(),
              (std::vector<std::string>{"step at position 1: SelB leads to step 0, outside 1 to 2"}));
}

TEST(StoryDictionaryTest, StepsAreFoundByNumberOnlyWithinTheStory) {
    const StoryDictionary s = story({{2, 0}, {0, 0}});
    ASSERT_NE(s.Step(2), nullptr);
    EXPECT_EQ(s.Step(2)->stepId, 2);
    EXPECT_TRUE(s.Step(2)->IsFinal());
    for (const int outside : {0, -1, 3}) EXPECT_EQ(s.Step(outside), nullptr) << outside;
    EXPECT_EQ(StoryDictionary::RewardKey(0, 3), "0_3");
}

}  // namespace
