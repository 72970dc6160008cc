/*
 * Hooks a panel's buttons up to a shared press feedback while the panel is shown. OnView records a
 * listener for each button not yet known, and OnDisview removes them all again. A click reaches
 * DoClick, which takes the button from the event system's selection and runs the feedback held in
 * the current services.
 */
#include "core/ui/UIBase.h"

#include <stdexcept>

#include "core/ui/VantoCustomExtion.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/EventSystem.h"

REGISTER_COMPONENT(UIBase)

namespace {

// Every button below a shown panel plays the press animation unless a test listens instead.
struct PressFeedback {
    std::function<void(engine::Button&)> feedback = VantoCustomExtion::DoClick;
};

std::function<void(engine::Button&)>& pressFeedback() {
    return engine::Services::current().slot<PressFeedback>().feedback;
}

}  // namespace

void UIBase::SetPressFeedback(std::function<void(engine::Button&)> feedback) {
    pressFeedback() = feedback ? std::move(feedback) : VantoCustomExtion::DoClick;
}

void UIBase::OnView() {
    gameObject().setActive(true);
    for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true)) {
        bool registered = false;
        // Skips buttons that already have a listener, so showing an open panel again hooks up only
        // buttons added since.
        for (const auto& [known, id] : clickListeners_) registered = registered || known.get() == button;
        if (registered) continue;
        const engine::Ref<UIBase> self(this);
        const engine::ListenerId id = button->onClick.addListener([self] {
            // The reference is checked on each click, so one that comes after the panel is gone
            // does nothing.
            if (UIBase* panel = self.get()) panel->DoClick();
        });
        clickListeners_.emplace_back(button, id);
    }
}

void UIBase::OnDisview() {
    // Buttons destroyed in the meantime are skipped; the list is then emptied so that the next
    // OnView registers afresh.
    for (const auto& [button, id] : clickListeners_)
        if (engine::Button* b = button.get()) b->onClick.removeListener(id);
    clickListeners_.clear();
    gameObject().setActive(false);
}

void UIBase::DoClick() {
    try {
        engine::SceneObject* selected = engine::EventSystem::current().currentSelectedGameObject();
        // Caught below and logged as a warning, so the error does not reach the button's click
        // event.
        if (!selected) throw std::runtime_error("no selected object");
        engine::Button* button = selected->getComponent<engine::Button>();
        if (!button) throw std::runtime_error("the selected object " + selected->path() + " has no button");
        // This tag exempts a button from the feedback only; its other click listeners are not
        // affected.
        if (selected->compareTag("CantScale")) return;
        if (pressFeedback()) pressFeedback()(*button);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("DoClick: ") + e.what());
    }
}
