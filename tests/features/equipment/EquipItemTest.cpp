// The equipment cell on the shipped template and art: what it shows of a piece, and where it stands.
#include <gtest/gtest.h>

#include "core/fx/AssetsManager.h"
#include "core/fx/ObjPool.h"
#include "features/equipment/EquipItem.h"
#include "screens/board/BoardGame.h"

namespace {

// Runs against a started BoardGame, since a cell comes from the object pool and its frames from
// the AssetsManager.
class EquipItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty record has to be on disk before the game is built and started on that folder.
        BoardGame::writeRecord(folder.path(), engine::Json::object());
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // A cell from the pool, placed under the interface root.
    EquipItem& cell() {
        engine::SceneObject* object = ObjPool::Instance()->Pop(EquipItem::PoolName);
        EXPECT_NE(object, nullptr);
        object->setParent(UIMgr::Instance()->UIRoot.get(), false);
        return *object->getComponent<EquipItem>();
    }
    // The text must be one FromSaveString can read, because its optional result is dereferenced
    // without a check.
    static PlayerEquipment piece(const char* text) { return *PlayerEquipment::FromSaveString(text); }
    static const engine::Sprite* frameOf(const EquipItem& item) {
        return item.BgQuality->getComponent<engine::Image>()->sprite().get();
    }

    // Declared before the game so that it is destroyed after it: members go in reverse order.
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(EquipItemTest, ItShowsThePieceInItsQualityFrameWithItsIconAndLock) {
    EquipItem& item = cell();
    EXPECT_EQ(engine::rectTransformOf(item.gameObject())->width(), 109);  // the bag's spacing counts on it
    const auto& frames = AssetsManager::Ins()->List_Equip_QualityLevel;
    ASSERT_EQ(frames.size(), 5u);

    struct Case {
        const char* text;
        bool worn;
        size_t frame;
        bool locked;
    };
    // The frame is the quality's place in the list: White 0, Purple 3, Gold 4. All cases go
    // through the same cell, so the second one also shows that the lock of the first is switched
    // off again.
    for (const Case& c :
         {Case{"Cloth_Weapon,Purple,1", false, 3, true}, Case{"Dragon_Shoe,White,0", true, 0, false},
          Case{"Sand_Item,Gold,0", false, 4, false}}) {
        SCOPED_TRACE(c.text);
        const PlayerEquipment shown = piece(c.text);
        item.SetupEquip(shown, c.worn, true);
        EXPECT_TRUE(item.gameObject().activeSelf());
        EXPECT_EQ(item.Lock->activeSelf(), c.locked);
        // Compares addresses, so the cell has to show the very sprite held in the list.
        EXPECT_EQ(frameOf(item), frames[c.frame].get());
        EXPECT_EQ(item.Icon->sprite().get(),
                  engine::Resources::load<engine::Sprite>(shown.qualitySetup()->icon).get());
        EXPECT_EQ(item.isSuit, c.worn);
        ASSERT_TRUE(item.equipment());
        EXPECT_EQ(item.equipment()->GetSaveString(), shown.GetSaveString());
    }
}

TEST_F(EquipItemTest, OnlyTheResetFlagPutsTheCellBackAtItsParentsOriginAtScaleOne) {
    EquipItem& item = cell();
    auto* rect = engine::rectTransformOf(item.gameObject());
    // Both values differ from what a reset gives, so a skipped reset and a done one can't look
    // alike.
    const auto moveAway = [&] {
        rect->setAnchoredPosition({40, -25});
        item.transform().setLocalScale({1.2f, 1.2f, 1.2f});
    };
    moveAway();
    // The third argument is the reset flag: false must leave position and scale alone, true below
    // clears both.
    item.SetupEquip(piece("Cloth_Armor,Green,0"), false, false);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(40, -25));
    EXPECT_EQ(item.transform().localScale(), engine::Vec3(1.2f, 1.2f, 1.2f));
    item.SetupEquip(piece("Cloth_Armor,Green,0"), false, true);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(item.transform().localScale(), engine::Vec3(1, 1, 1));
}

}  // namespace
