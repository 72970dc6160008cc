/*
 * Drives the alpha of an image and a text together, in real time. Show and Hide both go through
 * Fade, which starts one tween per part and hangs the callback on a single leading part;
 * ShowAndAutoHide chains Show, a timer and Hide. Callbacks that run later hold a Ref to the banner
 * and test it before use.
 */
#include "screens/hud/UI_FadeText.h"

#include <optional>

#include "core/TimerManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

REGISTER_COMPONENT(UI_FadeText)

namespace {

// From the given alpha, or from where the part stands when `from` is unset.
engine::TweenHandle fadeAlpha(engine::Graphic& graphic, std::optional<float> from, float to, float duration) {
    // A fade still running on this part would go on writing alpha against the new one.
    engine::Tweens::kill(&graphic);
    if (from) graphic.setAlpha(*from);
    const engine::Ref<engine::Graphic> part(&graphic);
    return engine::Tween::to([part] { return part ? part->color().a : 0.0f; },
                             [part](float a) {
                                 if (engine::Graphic* g = part.get()) g->setAlpha(a);
                             },
                             to, duration)
        .setTarget(graphic)
        .setUpdate(true);
}

}  // namespace

void UI_FadeText::Fade(std::optional<float> from, float to, float duration, std::function<void()> done) {
    // The image leads when there is one, else the text. Two tweens may run, but `done` hangs on
    // the leader's alone.
    engine::Graphic* leader = imageBg ? static_cast<engine::Graphic*>(imageBg.get()) : fadeText.get();
    if (engine::Text* text = fadeText.get(); text && text != leader) fadeAlpha(*text, from, to, duration);
    // With neither part set, `done` runs at once, inside the call, so Hide still deactivates the
    // object.
    if (!leader) {
        if (done) done();
        return;
    }
    fadeAlpha(*leader, from, to, duration).onComplete([done = std::move(done)] {
        if (done) done();
    });
}

void UI_FadeText::Show(float duration, std::function<void()> onFinish) {
    gameObject().setActive(true);
    Fade(0, 1, duration, std::move(onFinish));
}

void UI_FadeText::Hide(float duration, std::function<void()> onFinish) {
    const engine::Ref<UI_FadeText> self(this);
    Fade(std::nullopt, 0, duration, [self, onFinish = std::move(onFinish)] {
        if (UI_FadeText* banner = self.get()) banner->gameObject().setActive(false);
        if (onFinish) onFinish();
    });
}

void UI_FadeText::ShowAndAutoHide(float fadeDuration, float heapDuration, std::function<void()> onFinish) {
    const engine::Ref<UI_FadeText> self(this);
    // ShowAndAutoHide(0.5, 1, f) takes about 2 s: 0.5 in, 1 kept, 0.5 out, then f.
    Show(fadeDuration, [self, fadeDuration, heapDuration, onFinish]() mutable {
        TimerManager::Instance()->ApplyTimer(
            heapDuration,
            [self, fadeDuration, onFinish] {
                if (UI_FadeText* banner = self.get()) banner->Hide(fadeDuration, onFinish);
            },
            true);
    });
}

void UI_FadeText::SetText(const std::string& text) {
    if (engine::Text* t = fadeText.get()) t->setText(text);
}
