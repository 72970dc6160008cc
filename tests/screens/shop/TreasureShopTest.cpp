// The treasure shop on the real main screen with the shipped rows: boxes for adverts on a daily count
// and a cooldown, for coins, adverts first and coins after, a coin box paid as its coins land, and the
// free equipment cards. The device clock is moved by hand; adverts are the simulated service's.
#include <gtest/gtest.h>

#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/ui/RectTransform.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/board/BoardGame.h"
#include "screens/rewards/UI_Reward.h"
#include "screens/shop/UI_Treasure.h"
#include "support/RewardBoxTaps.h"

namespace {

using AwardType = TreasureData::AwardType;

constexpr const char* kRows = "UI/UI_Treasure/Panel/Scroll/Content/";

// Each test calls start() itself, so it can choose the saved record, then openShop(); the other
// helpers dereference game and the scene without checks and depend on both having run. The row
// number in the scene path is also the index into the player's BoxAdCount and ADIntervalTime.
class TreasureShopTest : public ::testing::Test {
protected:
    // The record has to be on disk before BoardGame is built on the same folder. A failed
    // assertion here leaves this helper but not the calling test.
    void start(engine::Json record = engine::Json::object()) {
        BoardGame::writeRecord(folder.path(), std::move(record));
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    UI_Treasure* openShop() {
        UI_Treasure* shop = UIMgr::Instance()->OpenUI<UI_Treasure>("UI_Treasure");
        game->harness->frames(2);
        return shop;
    }
    // The lookup result is dereferenced unchecked, so the shop must have been opened and the row
    // must exist.
    TreasureInfo& row(int i) const {
        auto* info = game->harness->world()
                         .find(std::string(kRows) + "Row" + std::to_string(i))
                         ->getComponent<TreasureInfo>();
        return *info;
    }
    // True means the click was delivered, not that anything was sold: a coin box pressed without
    // enough coins still returns true.
    bool buy(int i) { return game->input->click(std::string(kRows) + "Row" + std::to_string(i) + "/btnBuy"); }
    // Taps through the box a purchase opened and collects it.
    void collectBox() {
        // The limit of 400 steps of 0.1 s stops a box that never closes from hanging the test
        // after 40 s of game time. FindUI is dereferenced at once, so a box must already have been
        // opened in this game.
        for (int i = 0;
             i < 400 && UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward")->gameObject().activeSelf(); ++i) {
            tapRewardBox(*game->input);
            game->harness->seconds(0.1);
        }
    }
    std::string label(int i) const {
        return game->harness->world()
            .find(std::string(kRows) + "Row" + std::to_string(i) + "/btnBuy/Text")
            ->getComponent<engine::Text>()
            ->text();
    }
    void wait(double seconds) {
        // Cooldowns follow the device clock while redraws follow game time, so both are moved: the
        // jump first, then enough frames for the rows to show it.
        game->harness->deviceClock().advance(seconds);
        game->harness->seconds(1.1);  // the rows redraw every second
    }
    GameManager::PlayerSaveData& player() const { return game->player(); }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }

    // Declared before game so that it is destroyed after it; the folder outlives the game that
    // uses it.
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST(TreasureCountdown, CutsPartsOfASecondAndShowsHoursOnlyWhenThereAreAny) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3725 is 1 h, 2 min and 5 s, and 125 has no hours, so that part is dropped. 90061 is 25 h, 1
    // min and 1 s: hours run past 24 instead of turning into days.
    for (const Case& c : {Case{3725, "01:02:05"}, Case{125, "02:05"}, Case{0.9, "00:00"},
                          Case{3600, "01:00:00"}, Case{90061, "25:01:01"}})
        EXPECT_EQ(TreasureInfo::sec_to_hms(c.seconds), c.text) << c.seconds;
}

TEST_F(TreasureShopTest, AnAdvertBoxSellsItsDailyCountACooldownApartAndTheNewDayGivesThemBack) {
    start();
    UI_Treasure* shop = openShop();
    ASSERT_NE(shop, nullptr);
    TreasureInfo& free = row(0);
    ASSERT_EQ(free.treasure->awardMethod, AwardType::WATCHAD);
    // Fixed numbers replace the shipped ones so the waits below can be exact; Init() then runs
    // again on the changed row.
    free.treasure->adCount = 3;
    free.treasure->intervalTime = 600;
    free.Init();
    EXPECT_TRUE(free.btnBuy->interactable());
    for (int sold = 1; sold <= 3; ++sold) {
        ASSERT_TRUE(buy(0));
        game->harness->seconds(0.5);
        collectBox();
        EXPECT_EQ(player().BoxAdCount[0], sold);
        // Counted and saved as the box was collected: a game ended now keeps the count.
        EXPECT_EQ(game->savedRecord()["BoxAdCount"][0].get<int>(), sold);
        EXPECT_FALSE(free.btnBuy->interactable()) << sold;
        // After the third sale the daily count is used up, so waiting out the cooldown would not
        // bring the button back.
        if (sold == 3) break;
        // A press while the cooldown runs does nothing.
        buy(0);
        game->harness->seconds(0.5);
        EXPECT_FALSE(UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward")->gameObject().activeSelf());
        wait(590);
        EXPECT_FALSE(free.btnBuy->interactable()) << sold;
        EXPECT_EQ(label(0).size(), 5u);  // "00:0x"
        wait(10);
        EXPECT_TRUE(free.btnBuy->interactable()) << sold;
    }
    wait(700);
    // 700 s is longer than the 600 s cooldown, so what keeps the button shut here is the spent
    // count.
    EXPECT_FALSE(free.btnBuy->interactable());
    EXPECT_EQ(label(0), ExtensionLan::Lan("已售罄"));
    // Passing true gives the day's counts back; the countdown test passes false for the ordinary
    // per-second step.
    GameManager::Instance()->ResetBox(true);
    game->harness->seconds(1.1);
    EXPECT_EQ(player().BoxAdCount[0], 0);
    EXPECT_TRUE(free.btnBuy->interactable());
}

TEST_F(TreasureShopTest, ANewPlayersAdvertsThenCoinsBoxShowsItsPriceAndCountdownFirst) {
    start();
    GameManager::Instance()->ResetBox(false);  // the per-second step of a new record
    openShop();
    TreasureInfo& box = row(3);
    ASSERT_EQ(box.treasure->awardMethod, AwardType::WATCHTHENCOST);
    engine::SceneObject& button = box.btnBuy->gameObject();
    EXPECT_TRUE(button.find("Coin")->activeSelf());
    EXPECT_FALSE(button.find("AD")->activeSelf());
    // The bound leaves 10 of the 3600 seconds for starting the game and opening the shop.
    const float left = TreasureInfo::getResetTime(player().ADIntervalTime[3], 3600);
    EXPECT_GT(left, 3590);
    EXPECT_EQ(box.intervalText->text(), TreasureInfo::sec_to_hms(left) + ExtensionLan::Lan("后免费开启"));
    // Once the countdown ends the adverts are offered.
    game->harness->deviceClock().advance(3601);
    // The step is run by hand after the clock jump, and the row then needs its next redraw to swap
    // the coin price for the advert.
    GameManager::Instance()->ResetBox(false);
    game->harness->seconds(1.1);
    EXPECT_FALSE(button.find("Coin")->activeSelf());
    EXPECT_TRUE(button.find("AD")->activeSelf());
    EXPECT_EQ(box.intervalText->text(), box.treasure->desc);
}

TEST_F(TreasureShopTest, ACoinBoxFadesTheHintWhenCoinsAreShortAndOpensTheBoxWhenPaid) {
    start();
    openShop();
    TreasureInfo& box = row(2);
    ASSERT_EQ(box.treasure->awardMethod, AwardType::COSTGEM);
    ASSERT_TRUE(buy(2));
    EXPECT_TRUE(box.CoinHint->gameObject().activeSelf());
    // No reward box has been opened in this game yet, so the lookup itself gives null rather than
    // a hidden panel.
    EXPECT_FALSE(UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward"));
    game->harness->seconds(0.75);
    EXPECT_GT(box.CoinHint->color().a, 0.05);  // fading
    EXPECT_LT(box.CoinHint->color().a, 0.95);
    game->harness->seconds(0.9);
    EXPECT_FALSE(box.CoinHint->gameObject().activeSelf());

    player().AddCoin(150);
    ASSERT_TRUE(buy(2));
    // 150 coins less the price of 100 leaves 50, taken at the press and before the box appears.
    EXPECT_DOUBLE_EQ(player().GetCoin(), 50);
    EXPECT_EQ(UI_Treasure::Instance()->CoinNum->text(), "50");
    game->harness->seconds(0.5);
    EXPECT_TRUE(UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward")->gameObject().activeSelf());
    collectBox();
    // The shop is the top panel again.
    EXPECT_EQ(UIMgr::Instance()->TopUI.get(), UI_Treasure::Instance().get());
}

TEST_F(TreasureShopTest, AnAdvertCoinBoxPaysWhenItsCoinsLand) {
    start();
    openShop();
    TreasureInfo& box = row(1);
    ASSERT_TRUE(box.treasure->earnGem);
    ASSERT_TRUE(buy(1));
    game->harness->frames(3);
    // The advert is counted straight away, but the balance stays at 0 while the coins are still in
    // flight.
    EXPECT_DOUBLE_EQ(player().GetCoin(), 0);
    EXPECT_NE(game->harness->world().find("UI/CoinEffect"), nullptr);
    EXPECT_EQ(player().BoxAdCount[1], 1);
    // The ingots fly on the screen, from the row's box towards the counter.
    game->harness->seconds(0.8);
    // Anchored positions are compared with half the canvas on either side of zero, its centre.
    const float halfW = UIMgr::Instance()->canvasWidth / 2, halfH = UIMgr::Instance()->canvasHeigth / 2;
    int seen = 0;
    // The icons all share one name and find() returns a single object, so the children are walked
    // to check and count each one.
    for (const auto& icon : game->harness->world().find("UI")->children()) {
        if (icon->name() != "CoinEffect") continue;
        const engine::Vec2 at = engine::rectTransformOf(*icon)->anchoredPosition();
        EXPECT_LE(std::abs(at.x), halfW);
        EXPECT_LE(std::abs(at.y), halfH);
        ++seen;
    }
    EXPECT_EQ(seen, 10);
    game->harness->seconds(1.2);
    EXPECT_DOUBLE_EQ(player().GetCoin(), box.treasure->awardCount);
    EXPECT_EQ(UI_Treasure::Instance()->CoinNum->text(), std::to_string(box.treasure->awardCount));
    EXPECT_EQ(game->harness->world().find("UI/CoinEffect"), nullptr);

    // An advert that fails leaves the count and the coins.
    wait(1801);
    adverts().setResult(engine::AdvertResult::Failed);
    ASSERT_TRUE(buy(1));
    // As long as the successful flight was given above (0.8 s and 1.2 s), so a payment made by
    // mistake would have landed by now.
    game->harness->seconds(2);
    EXPECT_EQ(player().BoxAdCount[1], 1);
    EXPECT_DOUBLE_EQ(player().GetCoin(), box.treasure->awardCount);
}

TEST_F(TreasureShopTest, FreeCardsShowFromTheirLevelOnceTheEquipmentTutorialIsRecordedAndKeepTheirMark) {
    // A player whose first piece since the bag opened is still to come: the equipment tutorial is not
    // recorded.
    std::filesystem::create_directories(folder.path() / "Save");
    // Written before start() so the game loads it.
    engine::Files::writeText(
        folder.path() / "Save" / "additionData.json",
        R"(0{"conditionGuideState":["TrashCanGuide","BossButtonGuide","OpenAcupointGuide"]})");
    // One level short of 45. The three openings that follow change one condition at a time: level
    // too low, level reached without the tutorial, then both met.
    start(engine::Json{{"maxPassedSceneLevel", 44}});
    UI_Treasure* shop = openShop();
    EXPECT_FALSE(shop->FreeGroup->activeSelf());
    EXPECT_FLOAT_EQ(shop->Content->sizeDelta().y, 1050);
    UIMgr::Instance()->CloseUI("UI_Treasure");

    // The panel is closed and reopened around each change because the group's visibility is
    // checked as the shop opens.
    player().maxPassedSceneLevel = 45;
    openShop();
    EXPECT_FALSE(shop->FreeGroup->activeSelf());  // the equipment tutorial is not recorded yet
    UIMgr::Instance()->CloseUI("UI_Treasure");
    GameManager::Instance()->GetAdditionData()->conditionGuideState.push_back("OpenEquipmentGuide");
    openShop();
    ASSERT_TRUE(shop->FreeGroup->activeSelf());
    // Showing the free group makes the scrolled content 400 taller, up from 1050.
    EXPECT_FLOAT_EQ(shop->Content->sizeDelta().y, 1450);
    const auto& free = GameManager::Instance()->GetAdditionData()->treasureFreeEquip;
    ASSERT_EQ(free.size(), 4u);
    auto* card = shop->FreeGroup->child(1)->getComponent<UI_Reward_Treasure>();
    // Taken before the card is claimed, so the later comparisons would catch a scale that is
    // applied again on every opening.
    const engine::Vec3 size = card->EquipItem->transform().localScale();

    const size_t bag = GameManager::Instance()->GetAdditionData()->shortageEquipments.size();
    ASSERT_TRUE(game->input->click(std::string(kRows) + "FreeGroup/Free1/ADGet"));
    game->harness->seconds(0.5);
    EXPECT_EQ(GameManager::Instance()->GetAdditionData()->shortageEquipments.size(), bag + 1);
    EXPECT_TRUE(card->AlreadyGet->activeSelf());
    EXPECT_FALSE(card->ADGet->gameObject().activeSelf());
    EXPECT_EQ(card->EquipItem->transform().localScale(), size);

    // Two rounds, since a change that builds up with each opening may not show after the first.
    for (int again = 0; again < 2; ++again) {
        UIMgr::Instance()->CloseUI("UI_Treasure");
        openShop();
        EXPECT_TRUE(card->AlreadyGet->activeSelf());
        EXPECT_EQ(card->EquipItem->transform().localScale(), size);
    }
    // A damaged entry hides its card rather than showing a piece that is not there.
    GameManager::Instance()->GetAdditionData()->treasureFreeEquip[2] = "no such piece";
    UIMgr::Instance()->CloseUI("UI_Treasure");
    openShop();
    EXPECT_FALSE(shop->FreeGroup->child(2)->activeSelf());
}

}  // namespace
