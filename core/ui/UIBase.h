// The base of every panel. Showing a panel activates it and gives each of its buttons the press
// feedback (one registration per button, however often the panel is shown); hiding takes the feedback
// away again and deactivates it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class UIBase : public engine::Component {
public:
    // The panel's name, equal to its name in the panel manager.
    std::string Identity;

    virtual void OnView();
    virtual void OnDisview();
    // The press feedback of the button just pressed (the event system's selected object).
    void DoClick();

    // The animation DoClick plays on a pressed button (the shrink-and-back of VantoCustomExtion; none
    // given puts that back).
    static void SetPressFeedback(std::function<void(engine::Button&)> feedback);

    // Has a press of the button call `handler` on `owner` while the owner lives; the listener's id,
    // none without a button.
    template <class T>
    static engine::ListenerId ListenClick(engine::Button* button, T* owner, void (T::*handler)()) {
        if (!button || !owner) return {};
        const engine::Ref<T> self(owner);
        return button->onClick.addListener([self, handler] {
            if (T* o = self.get()) (o->*handler)();
        });
    }

    FIELDS(engine::Component, Identity)

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::ListenerId>> clickListeners_;
};
