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
#include "screens/hud/UI_BuffArea.h"
#include "screens/hud/UI_FadeText.h"
#include "screens/hud/UI_LevelBar.h"

class CControler;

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

    // The head-up display of the fight: health bars over the fighters, floating numbers, the fighting
    // power, the recommended power, buff rows, the stage strip and a full-screen mask.
    engine::Ref<engine::Image> pcHealthBar, pcHealthBarFill, aiHealthBar, aiHealthBarFill;
    engine::Vec2 HealthBarOffset{0, 180};  // from a fighter's root bone, interface units
    float HealthBarSpeed = 2;
    engine::Ref<engine::RectTransform> FloatNumberTextPanel;
    engine::Ref<engine::Text> floatNumberText;  // the floating number's template
    float FloatTextHeightOffset = 0;
    engine::Color damageColor, damageOutline, HealColor, HealOutline;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> MultiRateText;
    engine::Ref<engine::SceneObject> BattlePowerUpEffect;
    engine::Ref<engine::Button> RefrencePowerButton;
    engine::Ref<engine::Image> RefrencePower;
    engine::Ref<engine::Text> RefrencePowerText;
    engine::Ref<engine::Image> overlayMask;
    engine::Ref<UI_BuffArea> playerBuffArea, enemyBuffArea;
    engine::Ref<UI_LevelBar> uiLevelBar;
    double targetDisplayPower = 0;
    double curDisplayPower = 0;

    FIELDS(UIBase, moneytext, sceenLevelText, gameSceneOverlay, WinFade, LoseFade, LevelFade, BuySkillButton,
           equipSkillGroup, storageSkillGroup, uiSkillTemp, uiBoxTemp, mergeAnimaTime, UnlockShortageSprite,
           lockShortageSprite, TrashCan, EmptyEquipSlotHint, pcHealthBar, pcHealthBarFill, aiHealthBar,
           aiHealthBarFill, HealthBarOffset, HealthBarSpeed, FloatNumberTextPanel, floatNumberText,
           FloatTextHeightOffset, damageColor, damageOutline, HealColor, HealOutline, statusText, MultiRateText,
           BattlePowerUpEffect, RefrencePowerButton, RefrencePower, RefrencePowerText, overlayMask, playerBuffArea,
           enemyBuffArea, uiLevelBar)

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

    // Health bars: both full, the hero's placed over the hero, both shown; hidden; the enemy's full again.
    void ShowBar();
    void HideBar();
    void ResetEnemyHealthBar();
    // Each frame: the bars follow their fighters and their fills glide to the health left.
    void UpdateHealthBar();
    // A damage number ("-950", "暴击-100") or a heal number ("+25") rising over a fighter.
    void ShowDamage(double damage, CControler* controler, bool isCritical);
    void ShowHeal(double heal, CControler* controler);
    void ShowFloatText(const std::string& text, CControler* controler, engine::Color textColor,
                       engine::Color outLineColor, int fontSize, bool isCritical, float duration);
    void RecyleFloatText(engine::Text* obj);
    // Each frame on top in the stage ladder: the boost multiplier and the fighting power counting up.
    void UpdateStatus();
    // Each frame while the pop-up shows: the recommended power for the next boss level.
    void CheckReferencePower();
    // The recommended-power pop-up: fades in, stays 3.5 s, fades out (real time).
    void ShowReferencePower();
    // Darkens the screen for 3 s of real time, then clears it and calls CB.
    void ShowOverlay(std::function<void()> CB);

    bool isShowingBar() const { return showBar; }
    float pcTargetFillAmount() const { return pcTargetFill; }
    float aiTargetFillAmount() const { return aiTargetFill; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    std::vector<std::string> newSkillStack_;
    float pcTargetFill = 1, aiTargetFill = 1;
    bool showBar = false;
    double _lastTargePower = 0;
    int cachedReferenceLevelId = 0;
    // The floating numbers at rest, the last returned first.
    std::vector<engine::Ref<engine::Text>> showTextPool;
    void PlaceBar(engine::Image* bar, const CControler* fighter, float follow);
    // At the start: the bars hidden until a fight shows them, the recommended-power button wired.
    void InitHud();
    // Builds the grid and the row from the player record and hands the row's skills to the hero.
    void InitBoard();
};
