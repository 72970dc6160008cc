// The head icon of a seat or an award: its picture and disciple, held for the templates' sake.
#pragma once

#include <memory>

#include "engine/base/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class UI_Headicon : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> sprite;
    int discipleIndex = 0;

    FIELDS(engine::Component, sprite, discipleIndex)
};
