/*
 * Writes one skill's figures into the tooltip's widgets and switches the background between its
 * forms. Each widget is reached through a reference that may be empty, and an empty one is
 * skipped, so a layout lacking a text still shows the others. Filling and showing are separate:
 * SetInfo and SetBg do not make the object active.
 */
#include "screens/skills/UI_SkillDetailDes.h"

#include "core/Utils.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UI_SkillDetailDes)

void UI_SkillDetailDes::SetInfo(const std::string& name, int star, double attack, const std::string& effect) {
    if (engine::Text* t = skillName.get()) t->setText(name);
    if (engine::Text* t = starLevelText.get()) t->setText(std::to_string(star));
    if (engine::Text* t = atkText.get()) t->setText(Utils::GetNumberString(attack, "0.00"));
    if (engine::Text* t = effectText.get()) t->setText(effect);
}

void UI_SkillDetailDes::SetBg(int side) {
    engine::Image* bg = Desbg.get();
    if (!bg) return;
    switch (side) {
        case 2:
            bg->setSprite(edgeSprite);
            bg->transform().setLocalScale({-1, 1, 1});
            break;
        case 1:
            bg->setSprite(edgeSprite);
            bg->transform().setLocalScale({1, 1, 1});
            break;
        case 0:
            bg->setSprite(normalSprite);
            break;
        default:
            break;
    }
}

void UI_SkillDetailDes::Show() {
    gameObject().setActive(true);
}

void UI_SkillDetailDes::Hide() {
    gameObject().setActive(false);
}

engine::RectTransform* UI_SkillDetailDes::rect() {
    // The lookup result is kept in rect_, so later calls skip the search; while nothing is found,
    // each call tries again.
    if (!rect_) rect_ = engine::rectTransformOf(gameObject());
    return rect_.get();
}
