// The small skill tooltip the challenge screens show beside a tile or an enemy skill: name, star,
// attack and buff over a background whose edge form points away from the side of the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class UI_SkillDetailDes : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> normalSprite;
    std::shared_ptr<const engine::Sprite> edgeSprite;
    engine::Ref<engine::Image> Desbg;
    engine::Ref<engine::Text> starLevelText;
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Text> atkText;
    engine::Ref<engine::Text> effectText;

    FIELDS(engine::Component, normalSprite, edgeSprite, Desbg, starLevelText, skillName, atkText, effectText)

    void SetInfo(const std::string& name, int star, double attack, const std::string& effect);
    // 1: the edge form; 2: the edge form mirrored; 0: the plain form, leaving the scale as it was; any
    // other side changes nothing.
    void SetBg(int side);
    void Show();
    void Hide();
    // The tooltip's own rectangle, for placing it.
    engine::RectTransform* rect();

private:
    engine::Ref<engine::RectTransform> rect_;
};
