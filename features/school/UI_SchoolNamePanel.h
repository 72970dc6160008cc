// The naming panel over the school's first visit: a name of one to five characters (UTF-16 units) is
// kept as typed; the panel then goes for good. The name reaches the file with the next save.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class UI_SchoolNamePanel : public engine::Component {
public:
    static constexpr size_t MaxNameUnits = 5;

    engine::Ref<engine::Button> confirm_btn;
    engine::Ref<engine::InputField> schoolName_if;

    FIELDS(engine::Component, confirm_btn, schoolName_if)

    void OnConfirmButtonDown();

protected:
    void onCreate() override;
};
