// The main screen, on which the game is played: the fight runs behind it and most panels open over
// it. Its being the top panel means the fight is uncovered, and only then do its waiting pop-ups (new
// skills, the revive offer, condition tutorials) appear.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle/BattleView.h"
#include "core/ui/ShownValue.h"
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
#include "screens/shop/TreasureData.h"
#include "skills/SkillGroupData.h"

class CControler;
namespace engine {
class Camera;
}

class UI_Main : public UIBase, public BattleView {
public:
    engine::Ref<engine::RectTransform> moveItemPanel;
    engine::Ref<engine::Button> BuySkillButton;
    engine::Ref<engine::Text> buyLevelText;
    engine::Ref<engine::Text> buyCostText;
    engine::Ref<engine::Text> moneytext;
    engine::Ref<engine::Text> sceenLevelText;
    // The merge board: the two layouts of slots, the tile and box templates, the slot pictures.
    engine::Ref<engine::HorizontalLayoutGroup> equipSkillGroup;
    engine::Ref<engine::GridLayoutGroup> storageSkillGroup;
    std::string uiSkillTemp;
    std::string uiBoxTemp;
    engine::Ref<engine::RectTransform> gameSceneOverlay;
    float mergeAnimaTime = 1;
    // The feature buttons; the five that can be locked carry a child named "lock".
    engine::Ref<engine::Button> PackButton;
    engine::Ref<engine::Button> ChallengeButton;
    engine::Ref<engine::SceneObject> ChallengeButtonLock;
    engine::Ref<engine::Button> MissionButton;
    engine::Ref<engine::Button> SchoolButton;
    engine::Ref<engine::Button> AcupointsButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Button> SkillButton;
    engine::Ref<engine::Button> AutoMergeButton;
    engine::Ref<engine::Button> DoubleAttackButton;
    engine::Ref<engine::Button> DoubleBonusButton;
    engine::Ref<engine::SceneObject> skillUpArrow;
    engine::Ref<engine::Text> AutoMergeText;
    engine::Ref<engine::Text> DoubleAttackText;
    engine::Ref<engine::Text> DoubleBonusText;
    engine::Ref<engine::SceneObject> StoryIntervalText;
    engine::Ref<engine::SceneObject> StoryTips;
    engine::Ref<UI_FadeText> WinFade;
    engine::Ref<UI_FadeText> LoseFade;
    engine::Ref<UI_FadeText> LevelFade;
    float widthRatio = 1;
    engine::Ref<engine::RectTransform> BottomButtonLayout;
    std::shared_ptr<const engine::Sprite> UnlockShortageSprite;
    std::shared_ptr<const engine::Sprite> lockShortageSprite;
    engine::Ref<UI_LevelBar> uiLevelBar;
    engine::Ref<engine::Image> TrashCan;
    engine::Ref<engine::Text> BuyHint;
    engine::Ref<engine::Text> BuyEnoughHint;
    float buyHintShowTime = 1.5f;
    engine::Ref<engine::RectTransform> newSkillHint;
    std::vector<engine::Ref<engine::RectTransform>> EmptyEquipSlotHint;
    engine::Ref<engine::SceneObject> AcupointRedPoint;
    engine::Ref<engine::SceneObject> ShopRedpoint;
    engine::Ref<engine::SceneObject> PackRedPoint;
    engine::Ref<UI_BuffArea> playerBuffArea;
    engine::Ref<UI_BuffArea> enemyBuffArea;
    engine::Ref<engine::RectTransform> RandomMoneyRect;
    engine::Ref<engine::Button> RandomMoneyButton;
    engine::Ref<engine::Text> RandomMoneyRestTimeText;
    // Indexed by skill group.
    std::vector<engine::Ref<engine::RectTransform>> SkillLvUpEffects;
    std::vector<engine::Ref<engine::RectTransform>> UsingSlotEffects;
    engine::Ref<engine::RectTransform> FreamUpRect;
    engine::Ref<engine::RectTransform> StatusBgRect;
    // The three shop offers the shop's red point watches.
    std::shared_ptr<TreasureData> coinTreasure;
    std::shared_ptr<TreasureData> freeBoxTreasure;
    std::shared_ptr<TreasureData> maxBoxTreasure;
    engine::Ref<engine::RectTransform> LvBoxRect;
    engine::Ref<engine::Button> LvBoxButon;
    engine::Ref<engine::Text> LvBoxText;

    // Made at the start from the player record.
    std::unique_ptr<UI_Equipement> ui_Equipement;
    std::unique_ptr<UI_Shortage> ui_Shortage;
    // Set by the battle after a lost boss fight that allows a revive.
    bool showReborn = false;

    // The head-up display of the fight: health bars over the fighters, floating numbers, the fighting
    // power, the recommended power and a full-screen mask (the buff rows and the stage strip above).
    engine::Ref<engine::Image> pcHealthBar, pcHealthBarFill, aiHealthBar, aiHealthBarFill;
    engine::Vec2 HealthBarOffset{0, 180};  // from a fighter's root bone, interface units
    float HealthBarSpeed = 2;
    engine::Ref<engine::RectTransform> FloatNumberTextPanel;
    // The fight's own region of the screen (clear of the strip, the boosts and the buttons): the bars and
    // the floating numbers stay inside it.
    engine::Ref<engine::RectTransform> fightArea;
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
    double targetDisplayPower = 0;
    double curDisplayPower = 0;

    FIELDS(UIBase, moveItemPanel, BuySkillButton, buyLevelText, buyCostText, moneytext, sceenLevelText,
           equipSkillGroup, storageSkillGroup, uiSkillTemp, uiBoxTemp, gameSceneOverlay, mergeAnimaTime,
           PackButton, ChallengeButton, ChallengeButtonLock, MissionButton, SchoolButton, AcupointsButton,
           ShopButton, SkillButton, AutoMergeButton, DoubleAttackButton, DoubleBonusButton, skillUpArrow,
           AutoMergeText, DoubleAttackText, DoubleBonusText, StoryIntervalText, StoryTips, WinFade, LoseFade,
           LevelFade, BottomButtonLayout, UnlockShortageSprite, lockShortageSprite, uiLevelBar, TrashCan,
           BuyHint, BuyEnoughHint, buyHintShowTime, newSkillHint, EmptyEquipSlotHint, AcupointRedPoint,
           ShopRedpoint, PackRedPoint, playerBuffArea, enemyBuffArea, RandomMoneyRect, RandomMoneyButton,
           RandomMoneyRestTimeText, SkillLvUpEffects, UsingSlotEffects, FreamUpRect, StatusBgRect,
           coinTreasure, freeBoxTreasure, maxBoxTreasure, LvBoxRect, LvBoxButon, LvBoxText, pcHealthBar,
           pcHealthBarFill, aiHealthBar, aiHealthBarFill, HealthBarOffset, HealthBarSpeed,
           FloatNumberTextPanel, floatNumberText, FloatTextHeightOffset, damageColor, damageOutline,
           HealColor, HealOutline, statusText, MultiRateText, BattlePowerUpEffect, RefrencePowerButton,
           RefrencePower, RefrencePowerText, overlayMask, fightArea)

    UI_Main();
    ~UI_Main() override;

    void OnView() override;
    void OnDisview() override;

    // The demo fight in the demo mode, the current stage level's fight in the stage ladder.
    void BeginBattle();
    // The stage caption "第{0}关": in over 0.5 s, kept 1 s, out over 0.5 s (real time), then onFinish.
    void ShowLevelFade(int levelId, std::function<void()> onFinish);
    // The win or defeat banner, then the battle's next step; every third defeat brings the defeat offer.
    void ShowResult(bool win, bool nextLevel) override;
    // The feature buttons' shown and locked state by the stage level reached.
    void RefreshButtonUnlock();
    void CheckSystemOpenGuide();
    // The buy button: a tile into the first empty storage slot.
    void BuySkill();
    void ShowBuyHint();
    void ShowBuyEnoughHint();
    // The lockable feature buttons.
    void GoPack();
    void OpenSchool();
    void OpenAcupoint();
    void OpenPlot();
    void OpenChallenge();
    // The auto-merge boost for an advert; ignored while a boost runs.
    void OnAutoMergeButton();
    // A skill chosen in the skill book refreshes the tiles of its group.
    void RefreshAllGroupSkill(SkillGroupData::GroupType type, int index);
    // Raises every tile below the inner-power level to it and packs grid and row from slot 0.
    void SyncAllSkillLevel(int curBuyLevel);
    // Hides the stage strip and the status frames (the challenge mode's own screen covers them).
    void HideUI(bool isHide);

    // Queues a new-skill mark ("B#1") for the new-skill pop-up; a mark already queued is ignored.
    void AddNewSkillShow(const std::string& mark);
    // The queued marks, the most recent last: shown one at a time, most recent first.
    const std::vector<std::string>& newSkillStack() const { return newSkillShowTasks_; }
    // The in-use mark on the equip slot whose skill the hero is using.
    void SetCurrentUseEquip(int slotIndex) override;
    // The random level-up box over a filled equip slot, while the offer lasts.
    void ShowLvUpBox() override;
    void ShowLvUpEffect(int slotIndex, SkillGroupData::GroupType groupType);

    int deathCount() const { return DeathCount; }
    bool showsChallengeOpenGuide() const { return showChallengeOpenGuide; }

    // Health bars: both full, the hero's placed over the hero, both shown; hidden; the enemy's full again.
    void ShowBar() override;
    void HideBar();
    void ResetEnemyHealthBar() override;
    // The enemy's buff row empties when a fight begins.
    void ClearEnemyBuffArea() override;
    // Each frame: the bars follow their fighters and their fills glide to the health left.
    void UpdateHealthBar();
    // A damage number ("-950", "暴击-100") or a heal number ("+25") rising over a fighter.
    void ShowDamage(double damage, CControler* controler, bool isCritical) override;
    void ShowHeal(double heal, CControler* controler);
    void ShowFloatText(const std::string& text, CControler* controler, engine::Color textColor,
                       engine::Color outLineColor, int fontSize, bool isCritical, float duration) override;
    void RecyleFloatText(engine::Text* obj);
    // The fight's view of the screen: the buff rows, the revive flag and the equip row.
    void AddBuffIcon(bool heroSide, CBuffType buffType) override;
    void RemoveBuffIcon(bool heroSide, CBuffType buffType) override;
    void ClearBuffIcons(bool heroSide) override;
    void OfferReborn() override { showReborn = true; }
    void ShowTitleBanner(const std::string& templatePath, std::string_view text, float showTime,
                         engine::Vec2 offset) override;
    std::optional<std::map<int, EquipGroup>> EquipRowGroups() const override;
    std::optional<int> EquipRowSlotCount() const override;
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
    void onDestroy() override;

private:
    float pcTargetFill = 1, aiTargetFill = 1;
    bool showBar = false;
    double _lastTargePower = 0;
    int cachedReferenceLevelId = 0;
    // The floating numbers at rest, the last returned first.
    std::vector<engine::Ref<engine::Text>> showTextPool;
    // The fight's region: its corners from its parent's lower-left corner, where the bars' panel has its
    // origin; none without the region or its parent.
    struct FightRegion {
        bool known = false;
        engine::Vec2 low, high;
    };
    FightRegion FightRegionNow() const;
    // `camera` and `region`: the battle camera (Utils::BattleCamera()) and FightRegionNow(), found once
    // for both bars of a frame.
    void PlaceBar(engine::Image* bar, const CControler* fighter, float follow, const engine::Camera* camera,
                  const FightRegion& region);
    // A point for something of `halfSize` that rises by `rise`, moved as little as needed to keep it
    // inside the fight's region (interface units from the lower-left corner, as the bars are placed).
    engine::Vec2 InsideFight(engine::Vec2 point, engine::Vec2 halfSize, float rise) const;
    static engine::Vec2 InsideFight(const FightRegion& region, engine::Vec2 point, engine::Vec2 halfSize,
                                    float rise);
    // Start-up. The head-up display: the bars hidden until a fight shows them, the recommended-power
    // button wired.
    void InitHud();
    void InitBoard();
    void WireButtons();
    void WireRandomMoneyButton();
    void Resize();
    // Per frame.
    void UpdateTexts();
    void UpdateTimeText(float heap);
    bool CheckAcupointRed() const;
    bool CheckTreasureRed() const;
    float getResetTime(const TreasureData& treasure, const std::string& time) const;
    void CheckNewSkillHint();
    void ShowNewSkillHint();
    void HideNewSkillHint();
    void NewSkillHintAnima();
    void CheckEffect();
    void HideEquipEffect();
    void CheckShowNewSkill();
    void CheckTrashCanGuide();
    void CheckShowReborn();
    void CheckRandomMoney();
    void CheckLvUpBox();
    bool IsTop() const;
    // A feature's "lock" child is showing: the notice names the level to pass, and true.
    bool RefusedWhileLocked(const engine::Button* button, const char* text, int unlockLevel) const;

    int curBuyLevel = 0;
    ShownValue<int> shownLevel;
    ShownValue<double> shownMoney;
    int DeathCount = 0;
    bool hasResize = false;
    std::vector<engine::Ref<engine::RectTransform>> layoutRects;
    double _lastUpdateTime = 0;
    double _updateTimeTimer = 0;
    std::vector<std::string> newSkillShowTasks_;
    bool isShowSkillHintAnima = false;
    bool playingEquipEffect = false;
    float _shortageFullTimer = 0;
    bool showChallengeOpenGuide = false;
    std::vector<std::pair<SkillGroupData::GroupType, int>> groupListeners_;
};
