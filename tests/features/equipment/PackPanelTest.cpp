// The equipment bag on the shipped content: what it shows, its order, the bulk dissolve and the iron's
// flight, driven by the pointer from the main screen.
#include "core/text/TextFormat.h"
#include "engine/ui/GridLayoutGroup.h"
#include "features/equipment/PackGame.h"
#include "features/equipment/PackOrder.h"

namespace {

class PackPanelTest : public PackGame {};

// A worn list with nothing in it: four entries, none of them a piece. They still count as entries
// for the dissolve button.
const PackGame::Texts kNull4(4, "Null");

TEST_F(PackPanelTest, TheBagShowsTheWornPiecesTheMultipliersTheIronAndTheSortedBag) {
    start({"Cloth_Weapon,Blue,0", "Bamboo_Armor,Green,1"},
          {"Sand_Item,White,0", "Cloth_Shoe,Gold,0", "Cloth_Weapon,White,0", "Frost_Weapon,Purple,1"}, 25);
    openBag();
    // Opening the bag pauses the battle. The end of this test checks that the pause is lifted
    // within two frames of closing it.
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    EXPECT_EQ(pack()->EquipMatText->text(), "25");
    EXPECT_EQ(pack()->HeroNameText->text(), "少侠");

    // Each worn piece in its type's slot, enlarged; never in the grid.
    const EquipItem* weapon = wornCell(pack()->Weapon.get());
    const EquipItem* armor = wornCell(pack()->Armor.get());
    ASSERT_TRUE(weapon && armor);
    EXPECT_EQ(weapon->equipment()->GetSaveString(), "Cloth_Weapon,Blue,0");
    EXPECT_EQ(armor->equipment()->GetSaveString(), "Bamboo_Armor,Green,1");
    EXPECT_TRUE(weapon->isSuit);
    EXPECT_TRUE(armor->Lock->activeSelf());
    EXPECT_EQ(weapon->transform().localScale().x, 1.2110091f);
    EXPECT_EQ(wornCell(pack()->Shoot.get()), nullptr);
    EXPECT_EQ(wornCell(pack()->Accessory.get()), nullptr);
    expectMultipliersShown();
    // The check above compares text with status and would also pass if both stayed at 1, so this
    // one makes sure the blue weapon really moved the attack.
    EXPECT_NE(pack()->AttackText->text(), "ATK: 100%");

    // By type from the weapon, then by quality from gold; the record keeps the order.
    const Texts byType = {"Frost_Weapon,Purple,1", "Cloth_Weapon,White,0", "Cloth_Shoe,Gold,0",
                          "Sand_Item,White,0"};
    // Both weapons lead although the shoe is gold, and between them purple goes before white.
    EXPECT_EQ(gridTexts(), byType);
    EXPECT_EQ(addition().shortageEquipments, byType);

    pressBag("Page/backButton");
    EXPECT_EQ(pack(), nullptr);
    game->harness->frames(2);
    EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
}

TEST_F(PackPanelTest, NothingWornShowsHundredPercentAndEmptySlots) {
    start(kNull4, {});
    openBag();
    EXPECT_EQ(pack()->HpText->text(), "HP: 100%");
    EXPECT_EQ(pack()->AttackText->text(), "ATK: 100%");
    for (const auto* slot :
         {pack()->Weapon.get(), pack()->Armor.get(), pack()->Shoot.get(), pack()->Accessory.get()})
        EXPECT_EQ(wornCell(slot), nullptr);
    EXPECT_TRUE(gridCells().empty());
    // Without cells the grid has no rows, so its height falls to 0 and not to one empty row.
    EXPECT_EQ(pack()->PackGroup->height(), 0);
}

TEST_F(PackPanelTest, TheSortButtonTogglesTheOrderAndNamesTheNewOne) {
    // Chosen so that the two orders differ. By type the weapons lead, blue before white, then shoe
    // and item. By quality the two gold pieces lead, and their tie is settled by type, shoe before
    // item.
    const Texts bag = {"Sand_Item,Gold,0", "Cloth_Weapon,White,0", "Bamboo_Shoe,Gold,0",
                       "Frost_Weapon,Blue,0"};
    start(kNull4, bag);
    openBag();
    const auto label = [&] {
        return pack()->btnSort->gameObject().getComponentInChildren<engine::Text>()->text();
    };
    EXPECT_EQ(label(), "Sort by type");
    EXPECT_EQ(gridTexts(), (Texts{"Frost_Weapon,Blue,0", "Cloth_Weapon,White,0", "Bamboo_Shoe,Gold,0",
                                  "Sand_Item,Gold,0"}));

    pressBag("Page/btnSort");
    EXPECT_EQ(label(), "Sort by quality");
    EXPECT_EQ(gridTexts(), (Texts{"Bamboo_Shoe,Gold,0", "Sand_Item,Gold,0", "Frost_Weapon,Blue,0",
                                  "Cloth_Weapon,White,0"}));
    EXPECT_EQ(addition().SortType, SortType::SortByQuality);
    // Leaves the bag of the new run open, which is why the label can be read straight after it.
    expectKeptOverARestart();
    EXPECT_EQ(label(), "Sort by quality");

    pressBag("Page/btnSort");
    EXPECT_EQ(label(), "Sort by type");
    EXPECT_EQ(addition().SortType, SortType::SortByEquip);
}

TEST_F(PackPanelTest, SortShortageOrdersBothWaysAndPutsWhatIsNoPieceLast) {
    // Expected results of the comparison for one pair, once under each sort type.
    struct Case {
        const char* a;
        const char* b;
        bool byEquip;    // a before b by type
        bool byQuality;  // a before b by quality
    };
    // With type and quality equal, the names decide by their UTF-8 bytes: 青 starts with E9 and 布
    // with E5, so the Cloth piece goes first. The pair is given both ways round to show the answer
    // flips. Entries that are no piece lose to any piece and tie with each other; a tie answers
    // false both ways, as a sort's comparison must.
    const Case cases[] = {
        {"Cloth_Weapon,White,0", "Cloth_Armor,Gold,0", true, false},    // type first, or quality first
        {"Cloth_Weapon,Gold,0", "Cloth_Weapon,Blue,0", true, true},     // higher quality first either way
        {"Bamboo_Weapon,Blue,0", "Cloth_Weapon,Blue,0", false, false},  // 青竹剑 after 布衣剑 by bytes
        {"Cloth_Weapon,Blue,0", "Bamboo_Weapon,Blue,0", true, true},
        {"Cloth_Weapon,Blue,0", "Cloth_Weapon,Blue,1", false, false},  // equal: neither goes first
        {"Null", "Cloth_Item,White,0", false, false},
        {"Cloth_Item,White,0", "Nope,White,0", true, true},
        {"Null", "Nope,White,0", false, false},
    };
    // SortShortage takes the sort type from the running game's save data, so a game is needed even
    // though no panel is opened.
    start(kNull4, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        addition().SortType = SortType::SortByEquip;
        EXPECT_EQ(UI_Pack::SortShortage(c.a, c.b), c.byEquip);
        addition().SortType = SortType::SortByQuality;
        EXPECT_EQ(UI_Pack::SortShortage(c.a, c.b), c.byQuality);
    }
}

TEST_F(PackPanelTest, EntriesThatAreNoPieceStayInTheListAfterThePiecesAndAreNotShown) {
    start(kNull4, {"Null", "Cloth_Item,White,0", "Nope,Gold,0", "Cloth_Weapon,Blue,0", "null"});
    openBag();
    // Two of the five entries are pieces, and the white item counts as one although it stands last
    // in the grid.
    EXPECT_EQ(gridTexts(), (Texts{"Cloth_Weapon,Blue,0", "Cloth_Item,White,0"}));
    // The three entries that are no piece compare as equal, yet they keep the order they were
    // given in: "Null", "Nope,Gold,0", "null". Sorting must not shuffle or drop them.
    EXPECT_EQ(addition().shortageEquipments,
              (Texts{"Cloth_Weapon,Blue,0", "Cloth_Item,White,0", "Null", "Nope,Gold,0", "null"}));
}

TEST_F(PackPanelTest, TheGridSpacesFiveColumnsOnACanvasOf750AndGrowsARowAtATime) {
    struct Case {
        float width;
        int columns;
        float spacing;
    };
    // The three rows fit (width - 80 - columns * 109) / (columns - 1), where 109 is the cell width
    // EquipItemTest checks. 750 gives 125 / 4 = 31.25, 1080 gives 237 / 6 = 39.5 and 340 gives 42
    // / 1 = 42.
    for (const Case& c : {Case{750, 5, 31.25f}, Case{1080, 7, 39.5f}, Case{340, 2, 42}}) {
        const auto grid = UI_Pack::GeometryFor(c.width);
        EXPECT_EQ(grid.columns, c.columns) << c.width;
        EXPECT_EQ(grid.spacing, c.spacing) << c.width;
    }

    Texts bag(11, "Cloth_Item,White,0");
    start(kNull4, bag);
    // Set before the bag opens, so that the layout is made for this width and has the five columns
    // the heights below rely on.
    UIMgr::Instance()->canvasWidth = 750;
    openBag();
    auto* layout = pack()->PackGroup->gameObject().getComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(layout->constraintCount(), 5);
    EXPECT_EQ(layout->spacing(), engine::Vec2(31.25f, 20));
    EXPECT_EQ(pack()->PackGroup->height(), 417);  // three rows of 139
    EXPECT_EQ(gridCells().size(), 11u);
    // The list is shortened behind the panel's back, so SetUpPack is called by hand. Integer
    // division rounds the rows up: (10 + 4) / 5 = 2, (5 + 4) / 5 = 1 and (1 + 4) / 5 = 1. Cells
    // left over from the longer list must no longer be active.
    for (const size_t count : {10u, 5u, 1u}) {
        addition().shortageEquipments.resize(count);
        pack()->SetUpPack();
        EXPECT_EQ(pack()->PackGroup->height(), 139 * static_cast<float>((count + 4) / 5)) << count;
        EXPECT_EQ(gridCells().size(), count);
    }
}

TEST_F(PackPanelTest, TheDissolveButtonShowsFromTenEntriesTheNullOnesCountingAndStays) {
    struct Case {
        size_t bagPieces;
        bool shown;
    };
    // The four "Null" worn entries count along with the bag: 4 + 5 = 9 stays under ten, 4 + 6 = 10
    // reaches it. start() writes fresh save data each time, so the second case does not inherit an
    // unlocked button.
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.bagPieces);
        start(kNull4, Texts(c.bagPieces, "Cloth_Item,White,0"));
        openBag();
        EXPECT_EQ(pack()->btnDestroy->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(addition().hasUnLockDestroy, c.shown);
        if (!c.shown) continue;
        // Once shown it stays, with fewer entries too.
        pressBag("Page/btnDestroy");
        pressBag("ConfirmPop/Card/ConfirmBtn");
        // Time for the iron's flight to end. The pieces are white and unlocked, so the dissolve
        // takes them all.
        game->harness->seconds(2.5);
        EXPECT_TRUE(addition().shortageEquipments.empty());
        EXPECT_TRUE(pack()->btnDestroy->gameObject().activeSelf());
        expectKeptOverARestart();
        EXPECT_TRUE(pack()->btnDestroy->gameObject().activeSelf());
    }
}

TEST_F(PackPanelTest, ABulkDissolveKeepsLockedBlueAndBetterAndTheIronLandsWithItsFlight) {
    // Three of the eight entries may go: the unlocked white weapon, green armor and green shoe.
    // The white item is locked, the blue, purple and gold pieces are too good, and "Null" is no
    // piece, which leaves five.
    const Texts bag = {"Cloth_Weapon,White,0", "Sand_Armor,Green,0",     "Frost_Item,White,1",
                       "Cloth_Shoe,Blue,0",    "Dragon_Weapon,Purple,0", "Null",
                       "Bamboo_Item,Gold,0",   "Blood_Shoe,Green,0"};
    start(kNull4, bag, 3);
    openBag();
    // The refund is summed from the configuration of those three pieces, so the test holds when
    // the amounts are changed.
    const int refund = setupOf("Cloth_Weapon,White,0").recyleMat + setupOf("Sand_Armor,Green,0").recyleMat +
                       setupOf("Blood_Shoe,Green,0").recyleMat;

    // Cancelling changes nothing.
    pressBag("Page/btnDestroy");
    EXPECT_TRUE(pack()->ConfirmPop->activeSelf());
    pressBag("ConfirmPop/Card/Cancel");
    EXPECT_FALSE(pack()->ConfirmPop->activeSelf());
    EXPECT_EQ(addition().shortageEquipments.size(), bag.size());

    pressBag("Page/btnDestroy");
    pressBag("ConfirmPop/Card/ConfirmBtn");
    EXPECT_FALSE(pack()->ConfirmPop->activeSelf());
    // The iron is held and saved at once; the counter and the grid wait for the flight.
    EXPECT_EQ(iron(), 3 + refund);
    EXPECT_EQ(pack()->EquipMatText->text(), "3");
    // Still the grid from before the dissolve: eight entries less the "Null" one, which has no
    // cell.
    EXPECT_EQ(gridCells().size(), 7u);
    EXPECT_NE(pack()->gameObject().find("SteelEffect"), nullptr);

    // A dissolved piece tapped while the iron flies: its detail opens, but nothing it offers changes
    // anything.
    tapPiece("Cloth_Weapon,White,0");
    const auto before = addition().shortageEquipments;
    for (const char* control : {"Card/btnUpgrade", "Card/btnLock", "Card/btnSuit"}) {
        // A press may have closed the detail, so it is opened again when needed. That works
        // because the stale cell stays in the grid until the flight ends.
        if (!detail()) tapPiece("Cloth_Weapon,White,0");
        pressDetail(control);
        EXPECT_EQ(addition().shortageEquipments, before) << control;
        EXPECT_EQ(iron(), 3 + refund) << control;
        EXPECT_TRUE(wornTexts().empty()) << control;
    }
    // At least one log line for each of the three presses, which shows they were refused and did
    // not simply miss their buttons.
    EXPECT_GE(logged("is no longer in the bag"), 3);
    if (detail()) pressDetail("Card/BtnBack");

    game->harness->seconds(2.5);
    EXPECT_EQ(pack()->EquipMatText->text(), std::to_string(3 + refund));
    // By type again, and within the items gold before the locked white one.
    EXPECT_EQ(gridTexts(), (Texts{"Dragon_Weapon,Purple,0", "Cloth_Shoe,Blue,0", "Bamboo_Item,Gold,0",
                                  "Frost_Item,White,1"}));
    EXPECT_EQ(pack()->gameObject().find("SteelEffect"), nullptr);
    expectKeptOverARestart();
    EXPECT_EQ(addition().shortageEquipments.size(), 5u);  // the "Null" entry stays
}

TEST_F(PackPanelTest, ConfirmingOverAnEmptyBagDoesNothing) {
    // Ten "Null" worn entries are enough to show the button while the bag holds nothing, which is
    // the way to reach the confirmation with no piece to dissolve.
    start(Texts(10, "Null"), {}, 4);
    openBag();
    ASSERT_TRUE(pack()->btnDestroy->gameObject().activeSelf());
    pressBag("Page/btnDestroy");
    pressBag("ConfirmPop/Card/ConfirmBtn");
    game->harness->seconds(2.5);
    EXPECT_EQ(iron(), 4);
    // With nothing dissolved no flight may start, so the log must have no line about one.
    EXPECT_EQ(logged("fly effect"), 0);
}

TEST_F(PackPanelTest, TheSkinButtonOpensTheSkinPanelByNameAndTheHeroTakesAFreePose) {
    start(kNull4, {});
    // Raised before the bag opens, so that the panel finds it set; pressing the skin button then
    // takes the point away.
    addition().showSkinRed = true;
    openBag();
    EXPECT_TRUE(pack()->SkinRedpoint->activeSelf());
    pressBag("Page/btnSelect");
    auto* skins = UIMgr::Instance()->FindUI<UIBase>("UI_HeroSkin");
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->gameObject().activeSelf());
    EXPECT_FALSE(pack()->SkinRedpoint->activeSelf());
    press("UI_HeroSkin/Page/backButton");
    EXPECT_FALSE(skins->gameObject().activeSelf());

    engine::SceneObject* model = pack()->heroObject.get();
    ASSERT_NE(model, nullptr);
    auto* animator = model->getComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    pressBag("Page/HeroGroup/HeroMask");
    game->harness->frames(2);
    // Either free pose will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(animator->currentStateName() == "Free_1" || animator->currentStateName() == "Free_2");
    // The mask takes no further press while the pose plays and reacts again once the animator is
    // back in Idle.
    EXPECT_FALSE(pack()->HeroMask->interactable());
    game->harness->seconds(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(pack()->HeroMask->interactable());
}

}  // namespace
