#include "app/GameScene.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/GameManager.h"
#include "core/NimboAdsMsg.h"
#include "core/TimeManager.h"
#include "engine/physics/PlaneCollider.h"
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

    // The fight: the ground, the hero at the origin, the battle that brings the enemies to it, and a
    // camera looking at the fight from the side.
    engine::SceneObject& gameScene = world.createObject("GameScene");
    engine::SceneObject& ground = world.createObject("Ground", &gameScene);
    ground.transform().setPosition({0, CControler::kGroundHeight, 0});
    // The ground holds a landing fighter where it lands, as a real floor would.
    ground.addComponent<engine::PlaneCollider>()->friction = 0.6f;
    engine::SceneObject& view = world.createObject("Main Camera");
    view.setTag("MainCamera");
    view.transform().setPosition({-18, CControler::kGroundHeight - 3, 0});
    view.transform().setEulerAngles({0, 90, 0});
    view.addComponent<engine::Camera>();
    auto* battle = world.createObject("BattleManager").addComponent<BattleManager>();
    if (engine::SceneObject* hero = engine::Resources::instantiate("Prefabs/Fighter/Hero", &gameScene)) {
        hero->setName("Hero");
        hero->transform().setPosition({0, CControler::kGroundHeight, 0});
        battle->playerCtl = hero->getComponent<CControler>();
    }

    world.createObject("GameManager").addComponent<GameManager>();
}
