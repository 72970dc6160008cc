/*
 * Turns a stage level or a condition into a tutorial panel by name and hands that name to UIMgr.
 * Story progress is one number, curGuideState, which onCreate loads, StartGuide compares and
 * NextGuide advances; condition progress is a list of names in the additional save data. Open
 * panels raise and lower one counter through SetInGuide, which gates saving and keeps a condition
 * tutorial from opening over another tutorial.
 */
#include "tutorials/GuideManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(GuideManager)

namespace {

constexpr std::array<std::pair<int, GuideManager::GuideState>, 11> kStoryLevels{{
    {1, GuideManager::GuideState::Guide1},
    {2, GuideManager::GuideState::Guide2},
    {3, GuideManager::GuideState::Guide3},
    {7, GuideManager::GuideState::Guide4},
    {10, GuideManager::GuideState::Guide6},
    {11, GuideManager::GuideState::Guide6_1},
    {12, GuideManager::GuideState::Guide7},
    {14, GuideManager::GuideState::Guide8},
    {15, GuideManager::GuideState::Guide9},
    {17, GuideManager::GuideState::Guide10},
    {22, GuideManager::GuideState::Guide12},
}};

// Guide6_1 gives "UI_Guide6_1", so renaming an enumerator also changes which panel is looked up.
std::string panelOf(std::string_view memberName) {
    return "UI_" + std::string(memberName);
}

}  // namespace

void GuideManager::onCreate() {
    MonoSinglton::onCreate();
    if (const auto* player = GameManager::Instance()->GetPlayerData()) {
        const auto saved = static_cast<GuideState>(player->curGuideState);
        // A saved number outside the enum restarts the story at Guide1. Without player data the
        // member keeps its default Max, which matches no level in the table.
        curGuideState = engine::enumIsValid(saved) ? saved : GuideState::Guide1;
    }
    engine::Log::info("init guide state = " + std::string(engine::enumName(curGuideState)));
}

void GuideManager::SetInGuide(bool value) {
    if (value) {
        if (openGuides_++ == 0) GameManager::Instance()->SetCanSave(false);
        return;
    }
    // A close without a matching open is ignored, so the count can't go negative.
    if (openGuides_ == 0) return;
    if (--openGuides_ > 0) return;
    // Saving has to be allowed again before Save, or the progress made during the tutorial would
    // meet the freeze.
    GameManager::Instance()->SetCanSave(true);
    GameManager::Instance()->Save();
}

bool GuideManager::GuideOfLevel(int levelId, GuideState& step) {
    for (const auto& [level, state] : kStoryLevels) {
        if (level != levelId) continue;
        step = state;
        return true;
    }
    return false;
}

bool GuideManager::CheckGuideState() {
    const auto level = GameManager::Instance()->GetCurrentSceneLevel();
    if (!level) return false;
    GuideState step{};
    if (!GuideOfLevel(level->LevelID, step)) return false;
    return StartGuide(step);
}

bool GuideManager::StartGuide(GuideState step) {
    // Level 12 maps to Guide7, but it opens only while Guide7 is the one due; replaying a level
    // shows nothing.
    if (step != curGuideState) return false;
    // Only a tutorial that really opened holds the stage battle back; a missing one lets it begin.
    return UIMgr::Instance()->OpenUI<UIBase>(panelOf(engine::enumName(step))) != nullptr;
}

void GuideManager::NextGuide(GuideState finished) {
    if (curGuideState == GuideState::Max) return;
    // Finishing Guide6_1 (5) makes Guide7 (6) due; finishing Guide12 (10) gives Max (11), where
    // the story stays.
    curGuideState =
        static_cast<GuideState>(std::min(static_cast<int>(finished) + 1, static_cast<int>(GuideState::Max)));
    GameManager::Instance()->SetCurGuideState(static_cast<int>(curGuideState));
}

bool GuideManager::isFinishConditionGuide(ConditionGuideState condition) const {
    const auto* addition = GameManager::Instance()->GetAdditionData();
    if (!addition) return false;
    const auto& done = addition->conditionGuideState;
    return std::find(done.begin(), done.end(), engine::enumName(condition)) != done.end();
}

void GuideManager::FinishConditionGuide(ConditionGuideState condition) {
    auto* addition = GameManager::Instance()->GetAdditionData();
    if (!addition) return;
    // The record holds the enumerator's name, which isFinishConditionGuide compares as text, so a
    // renamed condition would count as not yet done.
    addition->conditionGuideState.emplace_back(engine::enumName(condition));
    GameManager::Instance()->Save();
}

void GuideManager::StartConditionGuide(ConditionGuideState condition) {
    if (inGuide() || isFinishConditionGuide(condition)) return;
    // A request made while another panel is on top is dropped, not queued; the caller has to ask
    // again.
    if (!dynamic_cast<UI_Main*>(UIMgr::Instance()->TopUI.get())) return;
    UIMgr::Instance()->OpenUI<UIBase>(panelOf(engine::enumName(condition)));
}
