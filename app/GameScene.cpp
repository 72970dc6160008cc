#include "app/GameScene.h"

#include "combat/battle/BattleManager.h"
#include "combat/camera/BackGround.h"
#include "combat/fighter/CControler.h"
#include "core/GameManager.h"
#include "core/NimboAdsMsg.h"
#include "core/TimeManager.h"
#include "engine/physics/LayerMask.h"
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
    auto* uiCamera = camera.addComponent<engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->cullingMask = 1 << kUiLayer;
    uiCamera->depth = 1;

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

    // The battle camera with the scenery behind the fight, and the skill panels' preview.
    engine::LayerMask::setLayerName(BackGround::kFrontBgLayer, BackGround::kFrontBgName);
    engine::Resources::instantiate("Prefabs/Battle/BattleView");
    engine::Resources::instantiate("Prefabs/Battle/SkillPreview");

    // The offline stamp and the advert messenger live in the game scene.
    world.createObject("TimeManager").addComponent<TimeManager>();
    world.createObject("NimboAdsMsg").addComponent<NimboAdsMsg>();

    // The fight: the ground, the hero at the origin and the battle that brings the enemies to it; the
    // battle camera above follows them.
    engine::SceneObject& gameScene = world.createObject("GameScene");
    engine::SceneObject& ground = world.createObject("Ground", &gameScene);
    ground.transform().setPosition({0, CControler::kGroundHeight, 0});
    // The ground holds a landing fighter where it lands, as a real floor would.
    ground.addComponent<engine::PlaneCollider>()->friction = 0.6f;
    auto* battle = world.createObject("BattleManager").addComponent<BattleManager>();
    if (engine::SceneObject* hero = engine::Resources::instantiate("Prefabs/Fighter/Hero", &gameScene)) {
        hero->setName("Hero");
        hero->transform().setPosition({0, CControler::kGroundHeight, 0});
        battle->playerCtl = hero->getComponent<CControler>();
    }

    world.createObject("GameManager").addComponent<GameManager>();
}
