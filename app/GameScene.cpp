#include "app/GameScene.h"

#include "core/GameManager.h"
#include "core/NimboAdsMsg.h"
#include "core/TimeManager.h"
#include "engine/render/Camera.h"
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
    camera.addComponent<engine::Camera>()->orthographic = true;

    // The coin orbs of dead enemies are placed here in the interface's units.
    engine::SceneObject& dieEffect = world.createObject("DieEffect", &ui);
    dieEffect.setLayer(kUiLayer);
    auto* dieRect = dieEffect.addComponent<engine::RectTransform>();
    dieRect->setAnchors({0, 0}, {1, 1});
    dieRect->setSizeDelta({0, 0});

    // The language tables, before anything looks a display text up.
    engine::Resources::instantiate("Prefabs/LanManager");
    // The shared sprites and notice templates that panels read.
    engine::Resources::instantiate("Prefabs/AssetsManager");

    // The offline stamp and the advert messenger live in the game scene.
    world.createObject("TimeManager").addComponent<TimeManager>();
    world.createObject("NimboAdsMsg").addComponent<NimboAdsMsg>();

    world.createObject("GameManager").addComponent<GameManager>();
}
