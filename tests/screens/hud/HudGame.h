// The real game headless at the main screen of a chosen stage level, with the hero from its template,
// a battle camera filming the fight from the side, and an enemy placed on demand: the head-up display
// is driven by real hits, buffs and level changes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "support/Harness.h"
#include "support/PastTutorials.h"

class HudGame {
public:
    explicit HudGame(int level = 12, engine::Json record = engine::Json::object()) {
        record["opLoaded"] = 1;
        record["curGuideState"] = 11;
        // Past the last sign-in day, so that the daily sign-in stays shut.
        if (!record.contains("getSignRewardDay")) record["getSignRewardDay"] = 1000;
        record["currentSceneLevel"] = level;
        if (!record.contains("maxPassedSceneLevel")) record["maxPassedSceneLevel"] = level;
        record["equipSkills"] = {"A,1", "Null", "Null", "Null", "Null"};
        std::filesystem::create_directories(folder.path() / "Save");
        engine::Files::writeText(folder.path() / "Save" / "playerData.json", "0" + record.dump());
        // Past the tutorials that open with the features, so that none covers the main screen.
        engine::Files::writeText(folder.path() / "Save" / "additionData.json",
                                 "0" + engine::Json{{"conditionGuideState", kConditionTutorialsPast}}.dump());
        GameHarness::Options options;
        options.dataDir = folder.path().string();
        harness = std::make_unique<GameHarness>(options);
        booted = harness->boot([this] {
            if (!GameManager::HasInstance() || !GameManager::Instance()->GetPlayerData()) return false;
            // The hero stands before the main screen starts, as in the game scene.
            if (!BattleManager::Instance()->playerCtl)
                BattleManager::Instance()->playerCtl = place("Hero", true, 0);
            return UIMgr::HasInstance() && dynamic_cast<UI_Main*>(UIMgr::Instance()->TopUI.get());
        });
        engine::SceneObject& ground = harness->world().createObject("Ground");
        ground.transform().setPosition({0, CControler::kGroundHeight, 0});
        ground.addComponent<engine::PlaneCollider>();
        engine::SceneObject& camera = harness->world().createObject("BattleCamera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({-9, 1.2f, 1.5f});
        camera.transform().setRotation(engine::Quat::euler({0, 90, 0}));
        camera.addComponent<engine::Camera>();
        input = std::make_unique<engine::InputInjector>(harness->host());
        // The start's stage caption goes and the level's battle begins behind it; the test's own duel
        // takes its place.
        harness->seconds(2.5);
        BattleManager::Instance()->ResetBattle();
    }
    ~HudGame() {
        input.reset();
        harness.reset();
    }

    // A fighter from the shipped templates on the ground at z.
    CControler* place(const std::string& name, bool hero, float z, double health = 1000) {
        engine::SceneObject* object =
            engine::Resources::instantiate(hero ? "Prefabs/Fighter/Hero" : "Prefabs/Fighter/Enemy");
        object->setName(name);
        object->transform().setPosition({0, CControler::kGroundHeight, z});
        auto* fighter = object->getComponent<CControler>();
        fighter->LoadModel(hero ? "Prefabs/Model/Hero_0" : "Prefabs/Model/Bandit_Minion1");
        fighter->SetCType(hero ? CControler::CType::Player : CControler::CType::Snotlings);
        fighter->Status()->BaseHealth = health;
        fighter->InitEnemyStatus({});
        return fighter;
    }

    // The hero against an enemy in an open duel, the bars shown as the battle shows them.
    CControler* duel(float enemyZ = 3, double health = 1000) {
        CControler* enemy = place("Enemy", false, enemyZ, health);
        BattleManager& battle = *BattleManager::Instance();
        battle.BeginBattle("");
        // Neither side has a move, so the duel stands still and only the test hits.
        hero().playerEquipGroup.clear();
        battle.currentTargetEnemy = enemy;
        battle.BeginBattleRound(false);
        // The battle camera over the middle of the duel, where it settles a moment into a fight.
        if (engine::Camera* camera = engine::Camera::main()) {
            const engine::Vec3 at = camera->transform().position();
            camera->transform().setPosition({at.x, at.y, enemyZ / 2});
        }
        main().ShowBar();
        frames(1);
        return enemy;
    }

    UI_Main& main() const { return *UIMgr::Instance()->FindUI<UI_Main>("UI_Main"); }
    CControler& hero() const { return *BattleManager::Instance()->playerCtl; }
    GameManager::PlayerSaveData& player() const { return *GameManager::Instance()->GetPlayerData(); }
    void frames(int n) { harness->frames(n); }
    void seconds(double s) { harness->seconds(s); }

    // The floating numbers on screen now.
    std::vector<engine::Text*> shownNumbers() const {
        std::vector<engine::Text*> out;
        for (auto* text : main().FloatNumberTextPanel->gameObject().getComponentsInChildren<engine::Text>())
            if (text != main().floatNumberText.get()) out.push_back(text);
        return out;
    }

    // The floating number on screen that reads `text`, or null.
    engine::Text* shownNumber(const std::string& text) const {
        for (engine::Text* number : shownNumbers())
            if (number->text() == text) return number;
        return nullptr;
    }

    enginetest::TempFolder folder;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<engine::InputInjector> input;
    bool booted = false;
};
