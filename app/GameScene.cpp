#include "app/GameScene.h"

#include "core/GameManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr int kUiLayer = 5;
}

void buildGameScene(engine::World& world) {
    engine::SceneObject& ui = world.createObject("UI");
    ui.setLayer(kUiLayer);
    ui.addComponent<engine::RectTransform>();
    auto* scaler = ui.addComponent<engine::CanvasScaler>();
    scaler->setReferenceResolution({kReferenceWidth, kReferenceHeight});
    scaler->setMatchWidthOrHeight(0.5f);
    ui.addComponent<engine::Canvas>();

    engine::SceneObject& camera = world.createObject("UICamera");
    camera.setLayer(kUiLayer);

    world.createObject("DieEffect");

    // The language tables, before anything looks a display text up.
    engine::Resources::instantiate("Prefabs/LanManager");

    world.createObject("GameManager").addComponent<GameManager>();
}
