/*
 * Listens for the end of animation clips on its own object and passes the end of either free pose
 * on to the bag panel. The listener lives from onCreate to onDestroy, and its id is kept for the
 * removal.
 */
#include "features/equipment/IdleAnimReceiver.h"

#include "core/ui/UIMgr.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "features/equipment/UI_Pack.h"

REGISTER_COMPONENT(IdleAnimReceiver)

void IdleAnimReceiver::onCreate() {
    engine::Animator* animator = gameObject().getComponent<engine::Animator>();
    if (!animator) return;
    const engine::Ref<IdleAnimReceiver> self(this);
    listener_ = animator->addClipEndListener([self](const std::string& state) {
        // The animator reports other states too, and those must not reset the model.
        if (state != UI_Pack::FreePose1 && state != UI_Pack::FreePose2) return;
        if (IdleAnimReceiver* receiver = self.get()) receiver->ResetIdleAnim();
    });
}

void IdleAnimReceiver::onDestroy() {
    if (engine::Animator* animator = gameObject().getComponent<engine::Animator>())
        animator->removeClipEndListener(listener_);
}

void IdleAnimReceiver::ResetIdleAnim() {
    // The panel is looked up at each call and not stored, so without one the event is dropped.
    if (UI_Pack* pack = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack")) pack->ResetIdleAnim();
}
