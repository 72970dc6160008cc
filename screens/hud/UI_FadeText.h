// A banner (background image and text) that fades in and out in real time: the stage number before a
// fight, the win and defeat captions after it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_FadeText : public engine::Component {
public:
    engine::Ref<engine::Image> imageBg;
    engine::Ref<engine::Text> fadeText;

    // Shows the banner and fades both parts in from transparent; onFinish when the fade ends.
    void Show(float duration, std::function<void()> onFinish);
    // Fades both parts out from where they stand, hides the banner, then onFinish.
    void Hide(float duration, std::function<void()> onFinish);
    // Show, keep `heapDuration` seconds of real time, Hide.
    void ShowAndAutoHide(float fadeDuration, float heapDuration, std::function<void()> onFinish);
    void SetText(const std::string& text);

    FIELDS(engine::Component, imageBg, fadeText)

private:
    // Fades the parts from `from` (where they stand when unset) to `to` and calls `done` once, when the
    // image's fade (or the text's, without an image) has ended.
    void Fade(std::optional<float> from, float to, float duration, std::function<void()> done);
};
