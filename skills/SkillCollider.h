// A marker component of the skill templates; it carries nothing and nothing looks it up.
#pragma once

#include "engine/scene/Component.h"

class SkillCollider : public engine::Component {};
