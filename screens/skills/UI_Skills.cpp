/*
 * Fills the skill book panel and holds the battle paused while it is in view. onCreate spaces the
 * three rows, collects their cells and wires the buttons; it has to come before Refresh, which
 * walks the collected lists. OnView pauses the battle and redraws everything, and OnDisview
 * resumes it, so the two have to stay paired. Refresh only reads the player record and the config
 * and writes the result to the widgets.
 */
#include "screens/skills/UI_Skills.h"

#include "core/GameManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "screens/skills/SkillBookShow.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Skills)

namespace {

// The cells under a row, in child order.
std::vector<engine::Ref<UI_OpSkill>> cellsOf(const engine::Ref<engine::HorizontalLayoutGroup>& row) {
    std::vector<engine::Ref<UI_OpSkill>> cells;
    // A row reference that is not set gives an empty list, and RefreshOpSkill then does nothing
    // for that group.
    if (const engine::HorizontalLayoutGroup* layout = row.get())
        for (UI_OpSkill* cell : layout->gameObject().getComponentsInChildren<UI_OpSkill>(true))
            cells.emplace_back(cell);
    return cells;
}

}  // namespace

void UI_Skills::onCreate() {
    UIBase::onCreate();
    // Five cell widths across the canvas: the four cells of a row and the space around them.
    const float spacing = (UIMgr::Instance()->canvasWidth - 5 * opSkillSizeX) / 5;
    // With cells of 150 and a canvas 1000 wide the gap is (1000 - 750) / 5 = 50.
    for (const auto* row : {&AlayoutGroup, &BlayoutGroup, &ClayoutGroup})
        if (engine::HorizontalLayoutGroup* layout = row->get()) layout->setSpacing(spacing);
    AopSkill = cellsOf(AlayoutGroup);
    BopSkill = cellsOf(BlayoutGroup);
    CopSkill = cellsOf(ClayoutGroup);
    ListenClick(backButton.get(), this, &UI_Skills::Back);
    ListenClick(buttonBuyLevel.get(), this, &UI_Skills::openBuyLevel);
    ListenClick(buttonShortageLevel.get(), this, &UI_Skills::openShortageLevel);
}

void UI_Skills::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    Refresh();
}

void UI_Skills::OnDisview() {
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
}

void UI_Skills::Back() {
    UIMgr::Instance()->CloseUI(Identity, false);
}

void UI_Skills::openBuyLevel() {
    UIMgr::Instance()->OpenUI<UIBase>("UI_Quality");
}

void UI_Skills::openShortageLevel() {}

void UI_Skills::RefreshOpSkill(const std::vector<engine::Ref<UI_OpSkill>>& cells,
                               SkillGroupData::GroupType groupType) {
    const SkillGroup* group = GameManager::Instance()->GetSkillGroup(groupType);
    for (size_t i = 0; i < cells.size(); ++i) {
        UI_OpSkill* cell = cells[i].get();
        if (!cell) continue;
        // The cell's place in the row is its group skill index, so reordering the cells under a
        // row changes which skill each one shows.
        cell->SetGroupInfo(groupType, static_cast<int>(i));
        if (group && group->groupIndex == static_cast<int>(i)) cell->SetSelected(true);
    }
}

void UI_Skills::Refresh() {
    RefreshOpSkill(AopSkill, SkillGroupData::GroupType::A);
    RefreshOpSkill(BopSkill, SkillGroupData::GroupType::B);
    RefreshOpSkill(CopSkill, SkillGroupData::GroupType::C);
    RefreshBuyLevel();
    RefreshShortageLevel();
}

void UI_Skills::RefreshBuyLevel() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player) return;
    if (engine::Text* text = buyLevelText.get()) text->setText(std::to_string(player->buyLevel));
    // The cost comes from the row of the next level: at level 4 the row for 5 is read. When there
    // is no such row, the bar is shown as full and the arrow is hidden.
    if (const auto next = GameConfigMgr::Instance()->FindBuyData(player->buyLevel + 1)) {
        SkillBookShow::Progress(buyMatText.get(), buyLevelFill.get(), player->buyMat, next->NeedMat);
        SkillBookShow::SetShown(buyLevelArrow.get(), player->buyMat >= next->NeedMat);
    } else {
        SkillBookShow::Full(buyMatText.get(), buyLevelFill.get(), "最高等级");
        SkillBookShow::SetShown(buyLevelArrow.get(), false);
    }
}

void UI_Skills::RefreshShortageLevel() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (!player || !config) return;
    const int level = player->shortageLevel;
    if (engine::Text* text = shortageLevelText.get()) text->setText(std::to_string(level));
    const auto& costs = config->shortageNeedMat;
    // Costs are indexed by the current level: with three entries, levels 0 to 2 show progress and
    // level 3 shows as full. The test for a negative level also keeps the cast to size_t from
    // wrapping.
    if (level >= 0 && level < static_cast<int>(costs.size()))
        SkillBookShow::Progress(shortageMatText.get(), shortageLevelFill.get(), player->shortageMat,
                                costs[static_cast<size_t>(level)]);
    else
        SkillBookShow::Full(shortageMatText.get(), shortageLevelFill.get(), "最高等级");
}
