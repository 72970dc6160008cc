// The challenge mode's fight panel. The player drags up to five of the unlocked skills of the skill
// book from a grid into a row, looks at the stage's enemies and starts the fight, which runs with the
// board covered. Back leaves before the fight and gives it up during it. While this panel is the top
// panel the fight is uncovered, as under the main screen.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/challenge/ChallengeData.h"
#include "features/challenge/UI_ChallengeEquipment.h"
#include "features/challenge/UI_ChallengeShortage.h"

class UI_ChallengeEnemyInfo;
class UI_SkillDetailDes;

class UI_ChallengeMode : public UIBase {
public:
    std::string uiSkillTemp;  // the skill tile's template
    std::unique_ptr<UI_ChallengeShortage> ui_Shortage;
    std::unique_ptr<UI_ChallengeEquipment> ui_Equipement;
    ChallengeData::ChallengeItem _challenge;
    engine::Ref<engine::HorizontalLayoutGroup> equipSkillGroup;
    engine::Ref<engine::GridLayoutGroup> storageSkillGroup;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnBattle;
    // Per row slot, the skill within its group that the slot fires.
    std::array<int, 5> skillIndexForGroup{};
    // The strength of the stage's enemies: their attack and health grow by 1.5 raised to it.
    float attackPower = 1;
    engine::Ref<engine::Text> textHealth;
    engine::Ref<engine::Button> LockFrame;  // covers the grid and the row during the fight
    bool inBattle = false;
    engine::Ref<UI_SkillDetailDes> pcSkillDetailDes;
    engine::Ref<UI_ChallengeEnemyInfo> ui_challengeEnemyInfo;
    // The in-use marks, one per skill group (A, B, C).
    std::vector<engine::Ref<engine::RectTransform>> UsingSlotEffects;
    double _showSkillDetailTime = 0;
    bool inShowSkillDetail = false;

    FIELDS(UIBase, uiSkillTemp, equipSkillGroup, storageSkillGroup, BtnBack, BtnBattle, textHealth, LockFrame,
           pcSkillDetailDes, ui_challengeEnemyInfo, UsingSlotEffects)

    void OnView() override;
    void OnDisview() override;

    // The stage to fight, handed over by the map panel.
    void SetupChallenge(const ChallengeData::ChallengeItem& stage);
    void BeginBattle();
    void Back();
    // The fight is over: the win or lose panel 1.5 s later (real time).
    void showResult(bool win);
    // Marks the row slot whose skill the hero plays now.
    void SetCurrentUseEquip(int slot);
    void ShowSkillDetail(const std::string& name, int star, double attack, const std::string& effect,
                         engine::RectTransform* rect, int side);
    void HideSkillDetail();
    // The hero's health line and the tooltip's timeout.
    void UpdateStatus();
    // From the end of a fight until its result panel opens.
    bool resultPending() const { return resultPending_; }

    // The health line for a hero's total health: "blood", then the number, in the money units from 10^4.
    static std::string HealthLine(double health);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void OnBattleButton();
    void ShowResultPanel(bool win);
    void DestroyTiles(engine::Component* layout);

    bool resultPending_ = false;
    engine::ListenerId lockListener_;
};
