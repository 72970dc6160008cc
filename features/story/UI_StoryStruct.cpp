/*
 * Builds the story tree when the panel is shown and takes it down when it is hidden. InitStruct
 * copies one box per step, has CollectAllNode link the steps, then places the boxes, draws lines
 * and end marks for collected steps, sizes the map and scrolls to the current step. Boxes go under
 * structMap and lines under linePanel, and FollowStructMap keeps the two layers aligned.
 * ClearStruct has to run before the next InitStruct, which neither removes old boxes nor resets
 * the bounds.
 */
#include "features/story/UI_StoryStruct.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UI_StoryStruct)

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A live copy of a template object under `parent`.
engine::SceneObject* copyUnder(const engine::SceneObject& original, engine::RectTransform& parent) {
    return engine::World::current().instantiate(original, &parent.gameObject());
}

}  // namespace

void UI_StoryStruct::onStart() {
    if (engine::SceneObject* box = storyTemp.get()) box->setActive(false);
    if (lineTemp) lineTemp->gameObject().setActive(false);
    if (EndLineTemp) EndLineTemp->gameObject().setActive(false);
    ListenClick(backButton.get(), this, &UI_StoryStruct::Back);
}

void UI_StoryStruct::OnView() {
    UIBase::OnView();
    // Paused here and resumed in OnDisview, so the two calls have to stay paired.
    GameManager::Instance()->PauseBattle();
    InitStruct();
}

void UI_StoryStruct::OnDisview() {
    UIBase::OnDisview();
    ClearStruct();
    GameManager::Instance()->ResumeBattle();
}

void UI_StoryStruct::Back() {
    UIMgr::Instance()->CloseUI(Identity, false);
}

std::shared_ptr<StoryDictionary> UI_StoryStruct::LoadStoryData(int storyId) {
    for (auto& story : StoryDictionary::LoadAll())
        if (story->StoryId == storyId) return story;
    return nullptr;
}

void UI_StoryStruct::InitStruct() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player || !structMap || !storyTemp) return;
    storyDictionary = LoadStoryData(player->storyId);
    nodes.clear();
    childNodesCount.clear();
    if (!storyDictionary) {
        engine::Log::warning("No story numbered " + std::to_string(player->storyId) + " under " +
                             StoryDictionary::Folder + "; the tree stays empty");
        return;
    }
    const StoryDictionary& story = *storyDictionary;
    engine::Log::info("count = " + std::to_string(story.StepCount()));

    for (const auto& step : story.StoryDatas) {
        engine::SceneObject* box = copyUnder(*storyTemp, *structMap);
        StoryNode node;
        node.rect = box ? engine::rectTransformOf(*box) : nullptr;
        const std::string key = StoryDictionary::RewardKey(story.StoryId, step.stepId);
        const bool current = step.stepId == player->stepId;
        if (box) {
            // The title shows once the step's reward key is collected, and also while the step is
            // the current one, whose reward may not be collected yet.
            if (auto* title = box->getComponentInChildren<engine::Text>(true))
                title->setText(contains(player->collectStoryReward, key) || current ? step.Title
                                                                                    : UnknownTitle);
            box->setName(std::to_string(step.stepId));
            box->setActive(true);
            if (engine::SceneObject* mark = box->find("Current")) mark->setActive(current);
        }
        // Every box starts at SizeOffset; a step that no choice leads to stays there.
        if (node.rect) node.rect->setAnchoredPosition(SizeOffset);
        node.rewardStr = key;
        node.nodeID = step.stepId;
        node.nodeTitle = step.Title;
        if (current) engine::Log::info("cur step id = " + std::to_string(step.stepId));
        nodes[step.stepId] = std::move(node);
    }
    CollectAllNode();

    const int n = story.StepCount();
    auto at = [](const StoryNode& node) {
        return node.rect ? node.rect->anchoredPosition() : engine::Vec2{};
    };
    // Boxes are placed in step order, each measured from its first father. A father therefore
    // needs a lower number than its child, or the child is measured from the father's starting
    // place.
    for (int k = 1; k <= n; ++k) {
        StoryNode& node = nodes[k];
        if (node.fatherNodes.empty()) continue;
        const StoryNode& father = *node.fatherNodes.front();
        const int c = GetChildNodeCount(father.nodeID);
        // With the default sizes, a father at (300, 150) puts its first child at (300, 300) and
        // its second at (700, 300).
        const engine::Vec2 p = at(father) + engine::Vec2{CellSize.x * static_cast<float>(c), CellSize.y};
        if (node.rect) node.rect->setAnchoredPosition(p);
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
        // Raised only after the box is placed, so the first child gets column 0 and the next one
        // column 1.
        AppendChildNodeCount(father.nodeID);
    }

    for (int k = 1; k <= n; ++k) {
        const StoryNode& node = nodes[k];
        // A current step that is not collected yet shows its title but gets no lines.
        if (!contains(player->collectStoryReward, node.rewardStr)) continue;
        const size_t parents = node.fatherNodes.size();
        for (size_t i = 0; i < parents; ++i) {
            // A lone line runs from centre to centre; with more, the first shifts by -10 and the
            // others by 10. A step reached by both choices of one father lists that father twice
            // and so gets two parallel lines.
            const float offset = parents < 2 ? 0.0f : (i == 0 ? -10.0f : 10.0f);
            DrawLine(at(*node.fatherNodes[i]), at(node), node.fatherSels[i] == 0 ? SelAColor : SelBColor,
                     offset);
        }
        if (node.hasEnd && node.nodeTitle.find(EndingWord) == std::string::npos)
            DrawEndLine(at(node), node.endSel == 0 ? SelAColor : SelBColor);
    }

    // With boxes at (300, 150), (300, 300) and (700, 300) the bounds run from (0, 0) to (700,
    // 300), which makes the map 1000 by 450. A current step at (700, 300) then scrolls to 0.8
    // across and about 0.67 up.
    const engine::Vec2 size = engine::Vec2{right - left, top - bottom} + SizeOffset;
    structMap->setSizeDelta(size);
    if (const auto it = nodes.find(player->stepId); it != nodes.end()) {
        const engine::Vec2 c = at(it->second);
        if (scrollRect) scrollRect->setNormalizedPosition({(c.x + 100) / size.x, c.y / size.y});
    } else {
        engine::Log::warning("The story place " + std::to_string(player->stepId) +
                             " names no step; the tree shows no current step");
    }
    FollowStructMap();
}

// Runs after nodes is filled, because it stores pointers into it. A std::map does not move its
// elements when others are added, so the pointers hold until nodes is cleared. Steps must be
// numbered from 1 without gaps, since nodes[k] adds a blank node for a missing number.
void UI_StoryStruct::CollectAllNode() {
    const StoryDictionary& story = *storyDictionary;
    const int n = story.StepCount();
    for (int k = 1; k <= n; ++k) {
        StoryNode& node = nodes[k];
        for (const auto& d : story.StoryDatas) {
            // Choice and father are pushed together, so fatherSels[i] always belongs to
            // fatherNodes[i]. The order of StoryDatas decides which father comes first and so
            // where the box goes.
            if (d.SelA.unLockId == k) {
                node.fatherSels.push_back(0);
                node.fatherNodes.push_back(&nodes[d.stepId]);
            }
            if (d.SelB.unLockId == k) {
                node.fatherSels.push_back(1);
                node.fatherNodes.push_back(&nodes[d.stepId]);
            }
        }
        // Read by place and not by number, so step k has to be entry k - 1. If both choices end
        // the story, choice A sets the mark's colour.
        const auto& step = story.StoryDatas[static_cast<size_t>(k - 1)];
        if (step.SelA.storyEnd) {
            node.hasEnd = true;
            node.endSel = 0;
        } else if (step.SelB.storyEnd) {
            node.hasEnd = true;
            node.endSel = 1;
        }
    }
}

void UI_StoryStruct::ClearStruct() {
    // All children of both layers are destroyed, so the templates have to live outside them.
    for (engine::RectTransform* layer : {structMap.get(), linePanel.get()}) {
        if (!layer) continue;
        // Destroying may take effect at once (outside a frame), so the children are listed first.
        std::vector<engine::SceneObject*> children;
        for (const auto& child : layer->gameObject().children()) children.push_back(child.get());
        for (engine::SceneObject* child : children) {
            // Switched off first, so that it disappears at once even if the removal itself comes
            // later.
            child->setActive(false);
            engine::World::current().destroy(child);
        }
    }
    nodes.clear();
    if (structMap && UIMgr::HasInstance())
        structMap->setSizeDelta({UIMgr::Instance()->canvasWidth, UIMgr::Instance()->canvasHeigth});
    left = bottom = right = top = 0;
}

void UI_StoryStruct::DrawLine(engine::Vec2 start, engine::Vec2 end, engine::Color color, float offset) {
    if (!lineTemp || !linePanel) return;
    engine::SceneObject* line = copyUnder(lineTemp->gameObject(), *linePanel);
    engine::RectTransform* rect = line ? engine::rectTransformOf(*line) : nullptr;
    if (!rect) return;
    if (auto* image = line->getComponent<engine::Image>()) image->setColor(color);
    line->setActive(true);
    // From (300, 150) to (700, 300) this gives (-400, -150): a line about 427 long, turned by
    // about -159 degrees and centred on (500, 225).
    const engine::Vec2 along = start - end;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const float degrees = std::atan2(along.y, along.x) * engine::kRad2Deg;
    line->transform().setLocalEulerAngles({0, 0, degrees});
    // Shifted across its own direction, so that two lines into one step lie side by side.
    const float radians = degrees * engine::kDeg2Rad;
    const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
    rect->setAnchoredPosition((start + end) * 0.5f + up * offset);
    rect->setSizeDelta({length, rect->sizeDelta().y});
}

void UI_StoryStruct::DrawEndLine(engine::Vec2 point, engine::Color color) {
    if (!EndLineTemp || !linePanel) return;
    engine::SceneObject* mark = copyUnder(EndLineTemp->gameObject(), *linePanel);
    if (!mark) return;
    if (auto* image = mark->getComponent<engine::Image>()) image->setColor(color);
    if (engine::RectTransform* rect = engine::rectTransformOf(*mark)) rect->setAnchoredPosition(point);
    mark->setActive(true);
}

// Counts the children placed so far, not all that the step has.
int UI_StoryStruct::GetChildNodeCount(int stepId) const {
    const auto it = childNodesCount.find(stepId);
    return it == childNodesCount.end() ? 0 : it->second;
}

void UI_StoryStruct::AppendChildNodeCount(int stepId) {
    ++childNodesCount[stepId];
}

void UI_StoryStruct::onLateUpdate() {
    FollowStructMap();
}

void UI_StoryStruct::FollowStructMap() {
    if (!structMap || !linePanel) return;
    // Lines are not children of the map, so they stay on their boxes only by copying its position
    // and size again after it moves.
    linePanel->transform().setPosition(structMap->transform().position());
    linePanel->setSizeDelta(structMap->sizeDelta());
}
