// The whole game headless on the shipped content with the equipment open (stage level 40), a player
// whose worn set, bag and iron are written before the start, and the bag and detail panels pressed
// through the pointer as a player does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/TextFormat.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "features/equipment/EquipItem.h"
#include "features/equipment/UI_EquipDetail.h"
#include "features/equipment/UI_Pack.h"
#include "screens/board/BoardGame.h"

class PackGame : public ::testing::Test {
public:
    using Texts = std::vector<std::string>;

protected:
    // A player at stage level 40 wearing `worn` (the save's list as it stands, "Null" entries too) with
    // `bag` and `iron`.
    void start(const Texts& worn, const Texts& bag, int iron = 0) {
        game.reset();  // a game still running would save over the records
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = 40;
        record["currentSceneLevel"] = 40;
        BoardGame::writeRecord(folder.path(), record);
        engine::Json addition = engine::Json::object();
        addition["usedEquipments"] = worn;
        addition["shortageEquipments"] = bag;
        addition["equipMat"] = iron;
        engine::Files::writeText(folder.path() / "Save" / "additionData.json", "0" + addition.dump());
        restart();
    }
    // A new run on the saves as they are, on the main screen.
    void restart() {
        if (!game) game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->startOnMainScreen());
    }

    void openBag() {
        ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/PackButton"));
        game->harness->frames(1);
        ASSERT_NE(pack(), nullptr);
    }
    UI_Pack* pack() const {
        auto* p = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    UI_EquipDetail* detail() const {
        auto* p = UIMgr::Instance()->FindUI<UI_EquipDetail>("UI_EquipDetail");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    // A press on a control by its path under the bag ("Page/btnSort") or the detail ("Card/btnSuit").
    void press(const std::string& path) {
        ASSERT_TRUE(game->input->click("UI/" + path)) << path;
        game->harness->frames(1);
    }
    void pressBag(const std::string& control) { press("UI_Pack/" + control); }
    void pressDetail(const std::string& control) { press("UI_EquipDetail/" + control); }

    // The cells shown in the grid, in order, and in the worn slots.
    std::vector<EquipItem*> gridCells() const {
        std::vector<EquipItem*> cells;
        engine::SceneObject& grid = pack()->PackGroup->gameObject();
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* cell = grid.child(i)->getComponent<EquipItem>(); cell && grid.child(i)->activeSelf())
                cells.push_back(cell);
        return cells;
    }
    Texts gridTexts() const {
        Texts texts;
        for (const EquipItem* cell : gridCells()) texts.push_back(cell->equipment()->GetSaveString());
        return texts;
    }
    EquipItem* wornCell(const engine::Image* slot) const {
        for (EquipItem* cell : slot->gameObject().getComponentsInChildren<EquipItem>())
            if (cell->gameObject().activeSelf()) return cell;
        return nullptr;
    }
    // Taps the first grid cell showing that piece, or the worn cell of its slot, and waits for the detail.
    void tapPiece(const std::string& text) {
        for (EquipItem* cell : gridCells())
            if (cell->equipment()->GetSaveString() == text) return tap(*cell);
        FAIL() << text << " is not in the grid";
    }
    void tap(const EquipItem& cell) {
        game->input->clickAt(engine::InputInjector::screenPointOf(cell.BgQuality->gameObject()));
        game->harness->frames(1);
        ASSERT_NE(detail(), nullptr);
    }

    GameManager::AdditionSaveData& addition() const { return *GameManager::Instance()->GetAdditionData(); }
    CEquipment& worn() const { return *GameManager::Instance()->HeroEquipment(); }
    Texts wornTexts() const {
        Texts texts;
        for (const auto& [type, piece] : worn().CEquipments) texts.push_back(piece.GetSaveString());
        return texts;
    }
    int iron() const { return GameManager::Instance()->getEquipMat(); }
    static const EquipmentData::QualitySetup& setupOf(const std::string& text) {
        return *PlayerEquipment::FromSaveString(text)->qualitySetup();
    }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    int logged(std::string_view fragment) const { return game->harness->log().count(fragment); }

    // After a change: the saves give the same worn set, bag and iron to a new run, and the bag's
    // texts show the hero's multipliers.
    void expectKeptOverARestart() {
        const Texts wornBefore = wornTexts();
        const Texts bagBefore = addition().shortageEquipments;
        const int ironBefore = iron();
        game->harness->frames(2);
        restart();
        EXPECT_EQ(wornTexts(), wornBefore);
        Texts bag = addition().shortageEquipments, expected = bagBefore;
        std::sort(bag.begin(), bag.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(bag, expected);
        EXPECT_EQ(iron(), ironBefore);
        openBag();
        expectMultipliersShown();
    }
    void expectMultipliersShown() const {
        const CStatus& status = *worn().gameObject().getComponent<CStatus>();
        EXPECT_EQ(status.equip_atk_addtion, worn().GetTotalAtkAddtion());
        EXPECT_EQ(status.equip_hp_addtion, worn().GetTotalHpAddtion());
        EXPECT_EQ(pack()->HpText->text(), TextFormat::Format("HP: {0}%", status.equip_hp_addtion * 100));
        EXPECT_EQ(pack()->AttackText->text(),
                  TextFormat::Format("ATK: {0}%", status.equip_atk_addtion * 100));
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};
