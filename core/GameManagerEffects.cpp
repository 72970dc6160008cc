// The game manager's reward fly effects: coin, money or steel icons spring from a point and fly to a
// counter on the screen; the reward is counted in the finish action, once the last icon has arrived.
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr const char* kEffectFolder = "Prefabs/UI/UIEffect/";

struct FlyView {
    engine::Camera* camera = nullptr;
    engine::Vec2 canvasSize;
    // The root canvas overlays the screen, so the world positions of its parts are screen pixels.
    bool overlay = false;
};

// The interface camera and the root canvas's size; nothing when either is missing.
std::optional<FlyView> findView(engine::World& world) {
    engine::SceneObject* cameraObject = world.find("UICamera");
    engine::SceneObject* root = world.find("UI");
    engine::Camera* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    const engine::RectTransform* rootRect = root ? engine::rectTransformOf(*root) : nullptr;
    if (!camera || !rootRect) return std::nullopt;
    const auto* canvas = root->getComponent<engine::Canvas>();
    const bool overlay = canvas && (canvas->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay ||
                                    canvas->worldCamera() == nullptr);
    return FlyView{camera, {rootRect->width(), rootRect->height()}, overlay};
}

// A world point in canvas units around the screen centre.
engine::Vec2 toCanvas(const FlyView& view, engine::Vec3 world) {
    const engine::Vec3 screen = view.overlay ? world : view.camera->worldToScreenPoint(world);
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    if (sw <= 0 || sh <= 0) return {};
    return {(screen.x - static_cast<float>(engine::Screen::width() / 2)) * view.canvasSize.x / sw,
            (screen.y - static_cast<float>(engine::Screen::height() / 2)) * view.canvasSize.y / sh};
}

// Runs the finish action exactly once, whichever of completion or an early end comes first.
std::function<void()> once(std::function<void()> callback) {
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    return [pending] {
        if (!*pending) return;
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

void flyIcons(const std::string& iconName, std::optional<engine::Vec2> startAt, engine::Vec3 startWorld,
              engine::SceneObject* target, engine::SceneObject* parent, std::function<void()> callback,
              int count) {
    const auto finish = once(std::move(callback));
    engine::World& world = engine::World::current();
    const auto view = findView(world);
    if (!view || !target || target->isDestroyPending() || !parent) {
        engine::Log::warning("The " + iconName +
                             " fly effect cannot be shown; the reward is counted at once");
        finish();
        return;
    }
    const engine::Vec2 start = startAt ? *startAt : toCanvas(*view, startWorld);
    const engine::Vec2 end = toCanvas(*view, target->transform().position());

    engine::Sequence sequence = engine::Tween::sequence();
    auto icons = std::make_shared<std::vector<engine::Ref<engine::SceneObject>>>();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* icon = engine::Resources::instantiate(kEffectFolder + iconName, nullptr);
        engine::RectTransform* rect = icon ? engine::rectTransformOf(*icon) : nullptr;
        if (!rect) {
            if (icon) world.destroy(icon);
            engine::Log::error("No fly icon " + std::string(kEffectFolder) + iconName);
            break;
        }
        icon->setParent(parent, false);
        rect->setAnchoredPosition(start);
        const float burst = engine::Random::range(0.4f, 0.6f);
        const engine::Vec2 spot = start + engine::Random::insideUnitCircle() * (0.2f * view->canvasSize.x);
        sequence.insert(0, engine::tweenAnchorPos(*rect, spot, burst).setEase(engine::Ease::OutSine));
        const float flight = engine::Random::range(0.8f, 1.2f);
        const engine::Ref<engine::SceneObject> iconRef(icon);
        icons->push_back(iconRef);
        sequence.insert(
            burst,
            engine::tweenAnchorPos(*rect, end, flight).setEase(engine::Ease::InOutSine).onComplete([iconRef] {
                if (engine::SceneObject* o = iconRef.get()) engine::World::current().destroy(o);
            }));
    }
    sequence.appendCallback(finish);
    // Should the target go before the icons arrive, the sequence ends early: the reward still counts,
    // and the icons still on their way go with it.
    sequence.onKill([finish, icons] {
        finish();
        for (const auto& icon : *icons)
            if (engine::SceneObject* o = icon.get()) engine::World::current().destroy(o);
    });
    sequence.setTarget(*target);
    sequence.setUpdate(true);
    sequence.play();
}

}  // namespace

void GameManager::ShowCoinAddEffect(engine::Vec3 startWorld, engine::SceneObject* target,
                                    engine::SceneObject* parent, std::function<void()> callback, bool isMoney,
                                    int count) {
    flyIcons(isMoney ? "MoneyEffect" : "CoinEffect", std::nullopt, startWorld, target, parent,
             std::move(callback), count);
}

void GameManager::ShowSteelAddEffect(engine::Vec3 /*startWorld*/, engine::SceneObject* target,
                                     engine::SceneObject* parent, std::function<void()> callback, int count) {
    // The steel icons burst from the parent's origin.
    flyIcons("SteelEffect", engine::Vec2{}, {}, target, parent, std::move(callback), count);
}
