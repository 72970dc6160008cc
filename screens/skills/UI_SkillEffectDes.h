// Marks an object of the skill screens; it has no fields and does nothing.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

class UI_SkillEffectDes : public engine::Component {
public:
    FIELDS_NONE(engine::Component)
};
