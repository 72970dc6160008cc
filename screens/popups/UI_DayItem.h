// One day of the sign-in cycle: its coins and, once taken, the taken mark.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_DayItem : public engine::Component {
public:
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Image> getImage;

    FIELDS(engine::Component, moneyText, getImage)

    void SetGet();
    void SetUnget();
    bool isGet() const;
};
