// The main screen, on which the game is played: the fight runs behind it and most panels open over
// it. Its being the top panel means the fight is uncovered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/board/UI_Equipement.h"
#include "screens/board/UI_Shortage.h"
#include "screens/hud/UI_FadeText.h"

class UI_Main : public UIBase {
public:
    engine::Ref<engine::Text> moneytext;
    engine::Ref<engine::Text> sceenLevelText;
    engine::Ref<engine::RectTransform> gameSceneOverlay;
    engine::Ref<UI_FadeText> WinFade;
    engine::Ref<UI_FadeText> LoseFade;
    engine::Ref<UI_FadeText> LevelFade;
    engine::Ref<engine::Button> BuySkillButton;
    // The merge board: the two layouts of slots, the tile and box templates, the slot pictures.
    engine::Ref<engine::HorizontalLayoutGroup> equipSkillGroup;
    engine::Ref<engine::GridLayoutGroup> storageSkillGroup;
    std::string uiSkillTemp;
    std::string uiBoxTemp;
    float mergeAnimaTime = 1;
    std::shared_ptr<const engine::Sprite> UnlockShortageSprite;
    std::shared_ptr<const engine::Sprite> lockShortageSprite;
    engine::Ref<engine::Image> TrashCan;
    std::vector<engine::Ref<engine::RectTransform>> EmptyEquipSlotHint;
    // Made at the start from the player record.
    std::unique_ptr<UI_Equipement> ui_Equipement;
    std::unique_ptr<UI_Shortage> ui_Shortage;
    bool showReborn = false;

    FIELDS(UIBase, moneytext, sceenLevelText, gameSceneOverlay, WinFade, LoseFade, LevelFade, BuySkillButton,
           equipSkillGroup, storageSkillGroup, uiSkillTemp, uiBoxTemp, mergeAnimaTime, UnlockShortageSprite,
           lockShortageSprite, TrashCan, EmptyEquipSlotHint)

    UI_Main();
    ~UI_Main() override;

    void OnView() override;
    void OnDisview() override;

    // The demo fight in the demo mode, the current stage level's fight in the stage ladder.
    void BeginBattle();
    // The stage caption "第{0}关": in over 0.5 s, kept 1 s, out over 0.5 s (real time), then onFinish.
    void ShowLevelFade(int levelId, std::function<void()> onFinish);
    // The feature buttons' shown and locked state by the stage level reached.
    void RefreshButtonUnlock();
    // The buy button: a tile into the first empty storage slot.
    void BuySkill();
    // Tells the player that a purchase lacked money.
    void ShowBuyHint() {}
    // Raises every tile below the inner-power level to it and packs grid and row from slot 0.
    void SyncAllSkillLevel(int curBuyLevel);
    // Queues a new-skill mark ("B#1") for the new-skill pop-up; a mark already queued is ignored.
    void AddNewSkillShow(const std::string& mark);
    // The queued marks, the most recent last: shown one at a time, most recent first.
    const std::vector<std::string>& newSkillStack() const { return newSkillStack_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    std::vector<std::string> newSkillStack_;
    // Builds the grid and the row from the player record and hands the row's skills to the hero.
    void InitBoard();
};
