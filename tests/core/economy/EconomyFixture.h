// The whole game, headless, on the economy fixture (tests/fixtures/economy: the spine configuration
// with equipment, one equipment set and three hero skins), at the main screen of a stage level.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SpineGame.h"
#include "combat/fighter/CEquipment.h"
#include "core/GameManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "screens/main/UI_Main.h"

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // (Re)starts the game on the data folder; a first start writes a player who has seen the opening.
    void start() {
        hero_ = nullptr;
        run.reset();
        if (!engine::Files::exists(folder / "Save" / "playerData.json")) {
            std::filesystem::create_directories(folder / "Save");
            ASSERT_TRUE(engine::Files::writeText(folder / "Save" / "playerData.json",
                                                 R"(0{"opLoaded":1,"saveMoney":"100"})"));
        }
        run = std::make_unique<SpineGame>(folder.path(), "economy");
        ASSERT_TRUE(run->bootUntilTop<UI_Main>());
        run->harness->frames(1);  // the main screen's start restores the grid
    }

    GameManager& game() { return run->game(); }
    GameManager::PlayerSaveData& player() { return *game().GetPlayerData(); }
    GameManager::AdditionSaveData& addition() { return *game().GetAdditionData(); }
    UI_Main& mainScreen() { return *run->ui().FindUI<UI_Main>("UI_Main"); }
    UI_Shortage& grid() { return *mainScreen().ui_Shortage; }
    // Lays the board out again from the record's tile lists, as a restart would.
    void reloadBoard() {
        // Copies: clearing the board saves, which rewrites the record's lists.
        const std::vector<std::string> storage = player().playerSkills;
        const std::vector<std::string> row = player().equipSkills;
        grid().LoadList(storage);
        mainScreen().ui_Equipement->LoadList(row);
    }
    engine::Json saved(const std::string& name) const {
        return engine::Json::parse(run->save(name).substr(1));
    }

    void setMoney(double amount) {
        player().SubMoney(player().GetMoney());
        player().AddMoney(amount);
        game().onMoneyChanged();
    }

    // The hero as far as equipment goes: an object with the worn-equipment component.
    CEquipment& hero() {
        if (!hero_) hero_ = run->harness->world().createObject("Hero").addComponent<CEquipment>();
        return *hero_;
    }

    int warningsWith(std::string_view fragment) const {
        return run->harness->log().count(engine::LogLevel::Warning, fragment);
    }

    enginetest::TempFolder folder;
    std::unique_ptr<SpineGame> run;

private:
    CEquipment* hero_ = nullptr;
};
