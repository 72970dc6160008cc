// The enemy preview of the challenge fight panel: up to two enemy heads of the stage, the health of the
// one selected at the stage's danger degree and its skills, each with a tooltip of its attack and
// effect. It slides out of sight when the fight starts.
#pragma once

#include <array>
#include <memory>

#include "combat/battle/SpawnData.h"
#include "combat/fighter/EnemyData.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_SkillDetailDes;

class UI_ChallengeEnemyInfo : public engine::Component {
public:
    std::shared_ptr<EnemyData> EnemyData1, EnemyData2;
    engine::Ref<engine::Button> Enemy1, Enemy2;
    engine::Ref<engine::RectTransform> EnemyInfo1;
    std::array<engine::Ref<engine::RectTransform>, 5> Enemy1Skills;
    engine::Ref<engine::RectTransform> EnemyInfo2;
    std::array<engine::Ref<engine::RectTransform>, 5> Enemy2Skills;
    engine::Ref<engine::Text> HealthText;
    float diffcultRate = 0;
    engine::Ref<UI_SkillDetailDes> ui_SkillDetailDes;
    double _showSkillDetailTime = 0;
    bool inShowSkillDetail = false;

    FIELDS(engine::Component, Enemy1, Enemy2, EnemyInfo1, Enemy1Skills, EnemyInfo2, Enemy2Skills, HealthText,
           ui_SkillDetailDes)

    // The stage's enemies marked for the preview (the first two), at danger degree `danger`.
    void InitChallengeEnemyInfo(const SpawnData* spawn, float danger);
    void ShowInfo();
    // Slides out of sight over 0.5 s.
    void HideInfo();

    // Where the tooltip of skill cell `cell` stands against the cell: its offset, and whether mirrored.
    struct TipPlace {
        float dx, dy;
        bool mirrored;
        int side;
    };
    static TipPlace TipPlaceFor(int cell);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void ShowEnemyInfo(int which);
    void ShowEnemyInfo1() { ShowEnemyInfo(1); }
    void ShowEnemyInfo2() { ShowEnemyInfo(2); }
    void ShowSkillDetail(int cell, engine::RectTransform& rect, const EnemyData& enemy,
                         const EnemyData::EnemySkill& skill);
    void HideSkillDetail();
};
