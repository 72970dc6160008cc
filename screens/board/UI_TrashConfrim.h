// The question before a valuable tile is recycled: cancel or confirm. It pauses the fight while shown.
#pragma once

#include <functional>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class UI_TrashConfrim : public UIBase {
public:
    std::function<void(bool)> confrimCb;
    engine::Ref<engine::Button> CancelBtn;
    engine::Ref<engine::Button> ConfrimBtn;

    FIELDS(UIBase, CancelBtn, ConfrimBtn)

    void OnView() override;
    void OnDisview() override;

private:
    void Answer(bool yes);
    engine::ListenerId cancelListener_{};
    engine::ListenerId confirmListener_{};
};
