/*
 * Builds short scale and colour tweens for buttons, text shadows and marks. The press animation
 * depends on a table of resting scales, filled on a button's first press and used afterwards to
 * tell whether the button is at rest. The mark loop alternates a one-second timer with a squash
 * sequence whose final callback starts the next round.
 */
#include "core/ui/VantoCustomExtion.h"

#include <cstdio>
#include <exception>

#include "core/TimerManager.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIBase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"

namespace {
// A type of its own, so that the table has its own slot in the services.
struct ButtonScales {
    std::map<std::string, engine::Vec3> scales;
};
}  // namespace

std::map<std::string, engine::Vec3>& VantoCustomExtion::btnScales() {
    return engine::Services::current().slot<ButtonScales>().scales;
}

engine::TweenHandle VantoCustomExtion::DOColor(engine::Shadow& target, engine::Color endValue,
                                               float duration) {
    return engine::tweenColor(target, endValue, duration);
}

void VantoCustomExtion::DoClick(engine::Button& btn) {
    try {
        engine::Transform& t = btn.transform();
        // A button named "Ok" at local y 40 gets "Ok" followed by the text of 40. Buttons with the
        // same name and height therefore share one resting scale.
        const std::string key = btn.gameObject().name() + TextFormat::Default(t.localPosition().y);
        auto& scales = btnScales();
        const auto found = scales.find(key);
        if (found == scales.end()) {
            // The first press takes the present scale as the resting one, so the button must be at
            // rest by then.
            scales.emplace(key, t.localScale());
        } else if (!(t.localScale() == found->second)) {
            return;  // still pressed, or scaled by someone else since
        }
        const engine::Vec3 rest = scales.at(key);
        // Ends tweens still running on the button, so they do not compete with the new sequence
        // for its scale.
        engine::Tweens::kill(&btn.gameObject());
        // Presses animate in real time: buttons stay lively while the fight is slowed or paused.
        engine::Tween::sequence()
            .append(engine::tweenScale(t, rest * 0.9f, 0.1f))
            .append(engine::tweenScale(t, rest, 0.05f))
            .setUpdate(true);
    } catch (const std::exception& e) {
        // Caught here so that a failed animation does not break off the click that asked for it.
        std::printf("%s\n", e.what());
    }
}

void VantoCustomExtion::SquashMarkLoop(std::function<engine::Transform*()> mark) {
    if (!mark || !mark()) return;
    TimerManager::Instance()->ApplyTimer(
        1,
        [mark] {
            // Asked again after the wait, since the mark may have gone or stopped needing the
            // animation during that second.
            engine::Transform* t = mark();
            if (!t) return;
            engine::Tweens::kill(*t);
            auto squash = engine::Tween::sequence();
            squash.append(engine::tweenScale(*t, engine::Vec3{1.5f, 1, 1}, 0.1f))
                .append(engine::tweenScale(*t, engine::Vec3{1, 1.5f, 1}, 0.1f))
                .append(engine::tweenScale(*t, engine::Vec3{1, 1, 1}, 0.1f))
                .appendCallback([mark] { SquashMarkLoop(mark); });
            // Ties the sequence to the mark's object instead of leaving it without a target.
            squash.setTarget(t->sceneObject());
            squash.setUpdate(true);
        },
        true);
}
