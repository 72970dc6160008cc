// The new-skill pop-up: a skill that fragments unlocked, announced over the main screen with its icon,
// names and star-1 attack and health while its move plays in the preview. The fight stays paused until
// its button is pressed. The panel is kept between announcements.
#pragma once

#include <string>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_NewSkill : public UIBase {
public:
    engine::Ref<engine::Button> uiGetButton;
    engine::Ref<engine::Text> uiAttack;
    engine::Ref<engine::Text> uiHealth;
    engine::Ref<engine::Image> uiLight;
    engine::Ref<engine::Image> uiSkillIcon;
    engine::Ref<engine::Text> uiSkillName;
    engine::Ref<engine::Text> uiSkillLv;
    engine::Ref<engine::Text> uiSkillShortName;
    engine::Ref<engine::RectTransform> skillEffect;

    FIELDS(UIBase, uiGetButton, uiAttack, uiHealth, uiLight, uiSkillIcon, uiSkillName, uiSkillLv,
           uiSkillShortName, skillEffect)

    void OnView() override;
    void OnDisview() override;
    // Fills the pop-up for a new-skill mark: the group's member name, '#' and the skill's index.
    void SetNewSkill(const std::string& skill);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void Close();
};
