// The meridian panel: a meditation tab that gathers acupoint power over time (sped up or doubled by
// adverts) and a meridian tab that spends it on the next point of the meridian lines, over the hero in
// the current skin. A totals page sums what the opened points and completed lines give. Every
// collection and opened point opens the panel again, so that all it shows is read from the save.
#pragma once

#include <memory>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/acupoints/AcupointsData.h"

class UI_AcupointsInfo;

class UI_Acupoints : public UIBase {
public:
    static constexpr const char* OrbTemplate = "Prefabs/Effect/PowerOrbSmallBlue";
    static constexpr int OrbCount = 5;
    // Real seconds between an opened point and the panel offering the next one.
    static constexpr float NextPointDelay = 0.5f;

    std::shared_ptr<const engine::Sprite> selectedSprite;
    std::shared_ptr<const engine::Sprite> unselectedSprite;
    std::shared_ptr<const engine::Sprite> pointLockedSprite;
    std::shared_ptr<const engine::Sprite> pointUnlockedSprite;
    std::shared_ptr<const engine::Sprite> curPointSprite;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Text> AcuNameText;
    engine::Ref<engine::Text> AcuEffectText;
    engine::Ref<engine::Text> AcupowerText;
    engine::Ref<engine::Button> GainPowerButton;
    engine::Ref<engine::Button> GainAcuButton;
    engine::Ref<engine::RectTransform> Overlay;
    engine::Ref<engine::RectTransform> GainPowerPanel;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> GainButton;
    engine::Ref<engine::Button> DoubleButton;
    engine::Ref<engine::Button> DoGainPowerButton;
    engine::Ref<engine::Text> RestTitleText;
    engine::Ref<engine::Text> RestTimeText;
    engine::Ref<engine::Text> RestCountText;
    engine::Ref<engine::Text> GainPowerText;
    engine::Ref<engine::RectTransform> GainAcuPanel;
    engine::Ref<engine::Text> pointNameText;
    engine::Ref<engine::Text> pointAtkText;
    engine::Ref<engine::Text> pointHpText;
    engine::Ref<engine::Text> needPowerText;
    engine::Ref<engine::Button> gainPointButton;
    engine::Ref<engine::Text> unlockText;
    engine::Color textColor{0.2f, 0.8f, 0.3f, 1};
    engine::Ref<engine::Text> canGainText;
    engine::Ref<engine::SceneObject> panelRed;
    engine::Ref<engine::SceneObject> buttonRed;
    engine::Ref<engine::RectTransform> HeroParent;
    std::shared_ptr<const engine::AnimatorController> AnimatorController;
    engine::Ref<engine::Button> TotalButton;
    engine::Ref<engine::Button> CloseTotalButton;
    engine::Ref<engine::RectTransform> TotalPanel;
    engine::Ref<engine::Text> TotalText;
    engine::Ref<engine::SceneObject> PointEffectObject;
    // The power counter the orbs fly to.
    engine::Ref<engine::SceneObject> PowerIcon;

    FIELDS(UIBase, selectedSprite, unselectedSprite, pointLockedSprite, pointUnlockedSprite, curPointSprite,
           BackButton, AcuNameText, AcuEffectText, AcupowerText, GainPowerButton, GainAcuButton, Overlay,
           GainPowerPanel, SkipButton, GainButton, DoubleButton, DoGainPowerButton, RestTitleText,
           RestTimeText, RestCountText, GainPowerText, GainAcuPanel, pointNameText, pointAtkText, pointHpText,
           needPowerText, gainPointButton, unlockText, textColor, canGainText, panelRed, buttonRed,
           HeroParent, AnimatorController, TotalButton, CloseTotalButton, TotalPanel, TotalText,
           PointEffectObject, PowerIcon)

    void OnView() override;
    void OnDisview() override;

    void SelectGainPowerPanel();
    void SelectAcuPanel();
    void NormalGain();
    void DoubleGain();
    void Skip();
    void GainPoint();
    void PlayFinishAcupointEffect();
    void SetUpHero();
    static std::string GetAcuEffectString(const AcupointsData& line);

    // The line and point offered; the map now shown (none on the meditation tab).
    int CurAcuUid() const { return curAcuUid; }
    int CurPointIndex() const { return curPointIndex; }
    UI_AcupointsInfo* CurAcuMap() const { return curAcuMap.get(); }
    engine::SceneObject* HeroModel() const { return heroModel_.get(); }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void ChooseLineAndPoint();
    void ShowTotal();
    void CloseTotal();
    void StartMeditation();
    // Runs `reward` when the advert at `position` finishes while this showing's meditation runs.
    void AfterAdvert(const std::string& position, void (*reward)(UI_Acupoints&));
    void UpdateMeditation();
    void SetTabLooks(bool meditation);
    void SetGlow(bool active);
    // The offered point, or none.
    const AcupointsData::Acupoint* OfferedPoint() const;
    // Every line open: nothing is left to ask the player for.
    bool AllOpen() const;
    // The stage level reached is below the line's.
    bool LineLocked() const;

    int curAcuUid = 1;
    int curPointIndex = 0;
    std::shared_ptr<AcupointsData> curAcupointsData;
    engine::Ref<UI_AcupointsInfo> curAcuMap;
    engine::Ref<engine::ParticleSystem> glow_;
    engine::Ref<engine::ParticleSystem> activateGlow_;
    engine::Ref<engine::SceneObject> heroModel_;
    // An advert's answer or a delayed reopening belongs to the showing it started in.
    int showing_ = 0;
};
