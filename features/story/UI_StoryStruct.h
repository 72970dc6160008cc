// The story tree: a scrollable chart of the story's steps, one box per step placed under the step that
// first leads to it. Played steps show their titles and the lines from the steps that lead to them, in
// the colour of the choice taken there; the current step is marked; the others read "????". It changes
// nothing in the save.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "features/story/StoryDictionary.h"

class UI_StoryStruct : public UIBase {
public:
    static constexpr const char* UnknownTitle = "????";
    // A played step so titled is an ending of its own and takes no end mark.
    static constexpr const char* EndingWord = "结局";

    class StoryNode {
    public:
        std::string rewardStr;
        int nodeID = 0;
        engine::Ref<engine::RectTransform> rect;
        std::vector<int> fatherSels;  // 0: the parent's choice A leads here, 1: its choice B
        std::vector<StoryNode*> fatherNodes;
        std::string nodeTitle;
        bool hasEnd = false;
        int endSel = -1;
    };

    engine::Color SelAColor{0.76f, 0.34f, 0.17f, 1};
    engine::Color SelBColor{0.18f, 0.44f, 0.62f, 1};
    engine::Ref<engine::SceneObject> storyTemp;
    engine::Ref<engine::RectTransform> structMap;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vec2 SizeOffset{300, 150};
    engine::Vec2 CellSize{400, 150};
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::RectTransform> linePanel;
    engine::Ref<engine::Image> lineTemp;
    engine::Ref<engine::Image> EndLineTemp;

    // Step number -> its node, for the tree now shown.
    std::map<int, StoryNode> nodes;

    FIELDS(UIBase, SelAColor, SelBColor, storyTemp, structMap, scrollRect, SizeOffset, CellSize, backButton,
           linePanel, lineTemp, EndLineTemp)

    void OnView() override;
    void OnDisview() override;
    void Back();

    // The first story asset of that number, or none.
    static std::shared_ptr<StoryDictionary> LoadStoryData(int storyId);
    void InitStruct();
    void CollectAllNode();
    void ClearStruct();
    void DrawLine(engine::Vec2 start, engine::Vec2 end, engine::Color color, float offset);
    void DrawEndLine(engine::Vec2 point, engine::Color color);
    int GetChildNodeCount(int stepId) const;
    void AppendChildNodeCount(int stepId);

    // The bounds of the placed boxes' anchored positions.
    struct Extent {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Extent Bounds() const { return {left, bottom, right, top}; }

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void FollowStructMap();

    std::shared_ptr<StoryDictionary> storyDictionary;
    std::map<int, int> childNodesCount;
    float left = 0, bottom = 0, right = 0, top = 0;
};
