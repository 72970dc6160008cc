// The equipment detail over the bag on the shipped content: wearing, locking, upgrading, restoring
// after an advert and recycling, each followed by a restart that must give the same equipment back.
#include "core/text/TextFormat.h"
#include "features/equipment/PackGame.h"
#include "screens/popups/UI_Tips.h"

namespace {

// Drives the detail panel through its buttons in a running game. Each test starts from a worn
// list, a bag list and an amount of iron, and then compares panel, record and iron. The helpers
// below read texts off the panel.
class DetailPanelTest : public PackGame {
protected:
    // The caption is looked up among the button's children and followed unchecked, so the button
    // must have a Text.
    std::string label(const engine::Button* button) const {
        return button->gameObject().getComponentInChildren<engine::Text>()->text();
    }
    // Label and value of row i.
    static std::pair<std::string, std::string> row(const std::vector<engine::Ref<engine::Text>>& rows,
                                                   int i) {
        // The value's Text sits on the first child of the label's object, so a row without that
        // child cannot be read.
        const engine::Text& text = *rows[static_cast<size_t>(i)];
        return {text.text(), text.gameObject().child(0)->getComponent<engine::Text>()->text()};
    }
    // Without a tips panel there is no toast, which reads as an empty text and not as a failure.
    std::string toast() const {
        const auto& tips = UI_Tips::Instance();
        return tips ? tips->hint->text() : std::string();
    }
};

// The worn list of a new game: four empty slots.
const PackGame::Texts kNull4(4, "Null");

TEST_F(DetailPanelTest, APieceShowsItsNameFrameLockEffectsAndWhatTheUpgradeCosts) {
    start(kNull4, {"Frost_Weapon,Purple,1"}, 2000);
    openBag();
    tapPiece("Frost_Weapon,Purple,1");
    const UI_EquipDetail& panel = *detail();
    const auto& setup = setupOf("Frost_Weapon,Purple,1");
    // The upgrade preview and its price both come from the next quality. A Purple piece is
    // compared with the Gold setup and costs that setup's needMat, shown as iron owned over iron
    // needed.
    const auto& next = setupOf("Frost_Weapon,Gold,0");
    EXPECT_EQ(panel.Title->text(), setup.equipmentName);
    EXPECT_EQ(panel.QualityBg->sprite(),
              PlayerEquipment::FromSaveString("Frost_Weapon,Purple,1")->getQualitySprite());
    EXPECT_TRUE(panel.LockObject->activeSelf());
    EXPECT_EQ(label(panel.btnLock.get()), "解锁");
    EXPECT_EQ(label(panel.btnSuit.get()), "装备");
    EXPECT_TRUE(panel.btnUpgrade->gameObject().activeSelf());
    EXPECT_TRUE(panel.btnRestore->gameObject().activeSelf());
    EXPECT_EQ(panel.UpgradeNum->text(), TextFormat::Format("2000/{0}", next.needMat));
    for (int i = 0; i < UI_EquipDetail::EffectRows; ++i) {
        SCOPED_TRACE(i);
        // Effect2Str gives label and value as one text with a comma between, and the panel splits
        // it over two Texts. Joining them again allows a direct comparison.
        const std::string now = i < static_cast<int>(setup.equipmentEffects.size())
                                    ? UI_EquipDetail::Effect2Str(setup.equipmentEffects[i])
                                    : "";
        const auto [nowLabel, nowValue] = row(panel.NowParamTexts, i);
        EXPECT_EQ(now.empty() ? "" : nowLabel + "," + nowValue, now);
        const std::string upgraded = i < static_cast<int>(next.equipmentEffects.size())
                                         ? UI_EquipDetail::Effect2Str(next.equipmentEffects[i])
                                         : "";
        const auto [nextLabel, nextValue] = row(panel.UpgradeParamTexts, i);
        EXPECT_EQ(upgraded.empty() ? "" : nextLabel + "," + nextValue, upgraded);
    }
    // A label that has a value beside it stands at -53; a text without a value is centred at 0.
    EXPECT_EQ(panel.NowParamTexts[0]->rectTransform().anchoredPosition().x, -53);
}

TEST_F(DetailPanelTest, WearingTakingOffAndSwappingMoveThePieceBetweenBagAndSlot) {
    start(kNull4, {"Cloth_Weapon,Green,0", "Sand_Weapon,Blue,0", "Cloth_Armor,White,0"});
    openBag();
    // Nothing of its type worn: the piece leaves the bag for its slot.
    tapPiece("Cloth_Weapon,Green,0");
    pressDetail("Card/btnSuit");
    // Wearing closes the panel, so the next piece has to be tapped before another button can be
    // pressed.
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(wornTexts(), Texts{"Cloth_Weapon,Green,0"});
    EXPECT_EQ(gridTexts(), (Texts{"Sand_Weapon,Blue,0", "Cloth_Armor,White,0"}));
    EXPECT_EQ(wornCell(pack()->Weapon.get())->equipment()->GetSaveString(), "Cloth_Weapon,Green,0");
    expectKeptOverARestart();

    // A second weapon swaps with the first, which goes to the end of the bag.
    tapPiece("Sand_Weapon,Blue,0");
    pressDetail("Card/btnSuit");
    EXPECT_EQ(wornTexts(), Texts{"Sand_Weapon,Blue,0"});
    // The record holds one weapon after the swap. Had the first one not been taken off, the second
    // would have been refused as a piece of the same type.
    EXPECT_EQ(addition().usedEquipments, Texts{"Sand_Weapon,Blue,0"});
    // The grid shows the returned weapon ahead of the armour although it was put at the end of the
    // bag: the grid has an order of its own.
    EXPECT_EQ(gridTexts(), (Texts{"Cloth_Weapon,Green,0", "Cloth_Armor,White,0"}));
    expectKeptOverARestart();

    // The worn cell opens the detail of a worn piece: taking it off puts it back in the bag.
    tap(*wornCell(pack()->Weapon.get()));
    // The same button serves both ways, with its caption telling which: "装备" puts a bag piece on,
    // "卸下" takes a worn one off.
    EXPECT_EQ(label(detail()->btnSuit.get()), "卸下");
    pressDetail("Card/btnSuit");
    EXPECT_TRUE(wornTexts().empty());
    EXPECT_EQ(wornCell(pack()->Weapon.get()), nullptr);
    EXPECT_EQ(gridTexts(), (Texts{"Sand_Weapon,Blue,0", "Cloth_Weapon,Green,0", "Cloth_Armor,White,0"}));
    expectKeptOverARestart();
}

// The lock is the last field of the saved text, so locking rewrites the entry in its place: the
// piece neither moves in its list nor changes between bag and slot.
TEST_F(DetailPanelTest, LockingAndUnlockingRewriteThePieceWhereItIs) {
    start({"Cloth_Armor,Blue,0"}, {"Cloth_Weapon,White,0", "Cloth_Item,White,0"});
    openBag();
    tapPiece("Cloth_Weapon,White,0");
    pressDetail("Card/btnLock");
    // Unlike wearing, locking leaves the panel open, and its caption now offers the opposite
    // action.
    EXPECT_EQ(label(detail()->btnLock.get()), "解锁");
    EXPECT_TRUE(detail()->LockObject->activeSelf());
    EXPECT_EQ(addition().shortageEquipments, (Texts{"Cloth_Weapon,White,1", "Cloth_Item,White,0"}));
    EXPECT_TRUE(gridCells()[0]->Lock->activeSelf());
    pressDetail("Card/BtnBack");
    expectKeptOverARestart();

    tap(*wornCell(pack()->Armor.get()));
    pressDetail("Card/btnLock");
    // For a worn piece the same button has to rewrite the worn list, not the bag.
    EXPECT_EQ(wornTexts(), Texts{"Cloth_Armor,Blue,1"});
    EXPECT_TRUE(wornCell(pack()->Armor.get())->Lock->activeSelf());
    pressDetail("Card/btnLock");
    EXPECT_EQ(wornTexts(), Texts{"Cloth_Armor,Blue,0"});
    EXPECT_EQ(label(detail()->btnLock.get()), "锁定");
    pressDetail("Card/BtnBack");
    expectKeptOverARestart();
}

// Runs both sides of the limit. With iron equal to the need the upgrade goes through and leaves 0;
// with one less it is refused and need - 1 stays.
TEST_F(DetailPanelTest, AnUpgradeAtExactlyTheNeedLeavesNoIronAndOneBelowOnlyShowsTheToast) {
    struct Case {
        int below;  // iron short of the need
        bool paid;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.below);
        start({"Cloth_Weapon,White,1"}, {});
        const int need = setupOf("Cloth_Weapon,Green,0").needMat;
        // The game starts without iron, so this sets the amount exactly. The need is read from the
        // Green setup, the quality being bought.
        GameManager::Instance()->GainEquipMat(need - c.below);
        openBag();
        tap(*wornCell(pack()->Weapon.get()));
        // The counter already tells of the shortage before the button is pressed.
        EXPECT_EQ(detail()->UpgradeNum->text().find("材料不足") != std::string::npos, !c.paid);
        const float attack = worn().GetTotalAtkAddtion();
        pressDetail("Card/btnUpgrade");
        if (c.paid) {
            EXPECT_EQ(iron(), 0);
            // The quality rises one step and the lock flag stays 1, so a locked piece can be
            // upgraded and remains locked.
            EXPECT_EQ(wornTexts(), Texts{"Cloth_Weapon,Green,1"});
            EXPECT_GT(worn().GetTotalAtkAddtion(), attack);
            EXPECT_TRUE(detail()->MagicBuff->gameObject().activeSelf());
            EXPECT_EQ(detail()->Title->text(), setupOf("Cloth_Weapon,Green,0").equipmentName);
            // The upgrade effect shows at once and must have switched itself off after 1.1
            // seconds.
            game->harness->seconds(1.1);
            EXPECT_FALSE(detail()->MagicBuff->gameObject().activeSelf());
        } else {
            EXPECT_EQ(iron(), need - 1);
            EXPECT_EQ(wornTexts(), Texts{"Cloth_Weapon,White,1"});
            EXPECT_EQ(toast(), "铁块不足");
            EXPECT_EQ(logged("no enough mat"), 1);
        }
        // The button must be usable again after a paid upgrade as well as after a refused one.
        EXPECT_TRUE(detail()->btnUpgrade->interactable());
        pressDetail("Card/BtnBack");
        expectKeptOverARestart();
    }
}

TEST_F(DetailPanelTest, AGoldPieceOffersNoUpgradeAndAWhiteOneNoRestore) {
    start(kNull4, {"Cloth_Item,Gold,0", "Cloth_Shoe,White,0"});
    openBag();
    tapPiece("Cloth_Item,Gold,0");
    EXPECT_FALSE(detail()->btnUpgrade->gameObject().activeSelf());
    // Gold is the highest quality: there is no next setup to preview, so the upgrade column stays
    // empty.
    EXPECT_TRUE(detail()->LevelMax);
    EXPECT_EQ(row(detail()->UpgradeParamTexts, 0), (std::pair<std::string, std::string>{"", ""}));
    // The button is hidden, so the method is called directly to show that it also refuses by
    // itself, with a log line.
    detail()->Upgrade();
    EXPECT_EQ(logged("already in highest level"), 1);
    pressDetail("Card/BtnBack");
    tapPiece("Cloth_Shoe,White,0");
    EXPECT_FALSE(detail()->btnRestore->gameObject().activeSelf());
    // Called directly for the same reason: White is the lowest quality and has nothing to go back
    // to.
    detail()->Restore();
    EXPECT_EQ(logged("level is last can not restore"), 1);
}

TEST_F(DetailPanelTest, OnlyAFinishedAdvertRestoresAPurplePieceToWhiteKeepingItsLock) {
    for (const auto result :
         {engine::AdvertResult::Skipped, engine::AdvertResult::Failed, engine::AdvertResult::Finished}) {
        SCOPED_TRACE(engine::enumName(result));
        start(kNull4, {"Sand_Armor,Purple,1"}, 7);
        // Read for the Purple piece before the restore, since the refund is the recycling value of
        // the quality given up.
        const int refund = setupOf("Sand_Armor,Purple,1").recyleMat;
        openBag();
        tapPiece("Sand_Armor,Purple,1");
        adverts().setResult(result);
        pressDetail("Card/btnRestore");
        // The advert answers only as game time runs, so nothing can be checked before this.
        game->harness->seconds(1);
        const bool finished = result == engine::AdvertResult::Finished;
        // A finished advert takes the piece from Purple straight to White, not one step down, and
        // the lock flag stays 1. A skipped or failed one leaves the entry untouched.
        EXPECT_EQ(addition().shortageEquipments,
                  Texts{finished ? "Sand_Armor,White,1" : "Sand_Armor,Purple,1"});
        EXPECT_EQ(iron(), finished ? 7 + refund : 7);
        if (finished) {
            EXPECT_FALSE(detail()->btnRestore->gameObject().activeSelf());
            EXPECT_EQ(gridTexts(), Texts{"Sand_Armor,White,1"});
        }
        expectKeptOverARestart();
    }
}

TEST_F(DetailPanelTest, ARestoreWhoseAdvertEndsAfterThePieceWasRecycledPaysNothing) {
    start(kNull4, {"Sand_Armor,Purple,0"}, 7);
    openBag();
    tapPiece("Sand_Armor,Purple,0");
    adverts().setResult(engine::AdvertResult::Finished);
    // No game time passes between this call and the removal below, which puts the advert's answer
    // after the piece has gone.
    detail()->Restore();
    // Before the advert answers, the piece goes.
    GameManager::Instance()->RemoveEquipment(*PlayerEquipment::FromSaveString("Sand_Armor,Purple,0"), false);
    game->harness->seconds(1);
    EXPECT_TRUE(addition().shortageEquipments.empty());
    // A refund here would pay for a piece that no longer exists. The iron stays at 7 and a log
    // line tells why.
    EXPECT_EQ(iron(), 7);
    EXPECT_EQ(logged("is no longer in the bag"), 1);
}

TEST_F(DetailPanelTest, RecyclingGreenIsAtOnceBlueAsksFirstAndAWornPieceComesOff) {
    start({"Cloth_Armor,Purple,0"}, {"Cloth_Weapon,Green,0", "Cloth_Shoe,Blue,0"}, 1);
    openBag();
    const int green = setupOf("Cloth_Weapon,Green,0").recyleMat;
    tapPiece("Cloth_Weapon,Green,0");
    pressDetail("Card/btnDestroy");
    EXPECT_EQ(detail(), nullptr);
    // The piece leaves the bag with the press itself, while the iron and its text are read only
    // after 2.5 seconds of game time.
    EXPECT_EQ(addition().shortageEquipments, Texts{"Cloth_Shoe,Blue,0"});
    game->harness->seconds(2.5);
    EXPECT_EQ(iron(), 1 + green);
    EXPECT_EQ(pack()->EquipMatText->text(), std::to_string(1 + green));
    expectKeptOverARestart();

    tapPiece("Cloth_Shoe,Blue,0");
    pressDetail("Card/btnDestroy");
    // A Blue piece opens the question instead of going at once. The bag must stay unchanged until
    // Confirm, and Cancel closes only the question, so the panel can be used again.
    ASSERT_TRUE(detail()->DestroyPop->activeSelf());
    EXPECT_EQ(detail()->DescText->text(),
              setupOf("Cloth_Shoe,Blue,0").equipmentName + "\n是高等级装备, 是否回收?");
    pressDetail("DestroyPop/Card/Cancel");
    EXPECT_FALSE(detail()->DestroyPop->activeSelf());
    EXPECT_EQ(addition().shortageEquipments, Texts{"Cloth_Shoe,Blue,0"});
    pressDetail("Card/btnDestroy");
    pressDetail("DestroyPop/Card/Confirm");
    game->harness->seconds(2.5);
    EXPECT_TRUE(addition().shortageEquipments.empty());
    EXPECT_EQ(iron(), 1 + green + setupOf("Cloth_Shoe,Blue,0").recyleMat);
    expectKeptOverARestart();

    // The iron gained so far is the base for the last step, so the check sees only what the worn
    // piece pays.
    const int before = iron();
    tap(*wornCell(pack()->Armor.get()));
    pressDetail("Card/btnDestroy");
    pressDetail("DestroyPop/Card/Confirm");
    game->harness->seconds(2.5);
    EXPECT_TRUE(wornTexts().empty());
    // The recycled piece leaves no entry behind in the worn record, not even a "Null".
    EXPECT_TRUE(addition().usedEquipments.empty());
    EXPECT_EQ(iron(), before + setupOf("Cloth_Armor,Purple,0").recyleMat);
    expectKeptOverARestart();
}

}  // namespace
