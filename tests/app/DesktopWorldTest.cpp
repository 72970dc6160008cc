// The desktop host's drawing of the world, in this process on a software renderer: the battle camera
// shows the scenery with the hero and an enemy standing in front of it, and the skill preview's camera
// draws into its off-screen picture, which an image in a test panel shows. The pictures are written to
// the folder WUXIA_PICTURES names, when it is set, to be looked at.
#include <gtest/gtest.h>

#include <tuple>

#if WUXIA_HAVE_DESKTOP

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../combat/FightField.h"
#include "../screens/board/BoardGame.h"
#include "SoftwareScreen.h"
#include "core/GameManager.h"
#include "core/config/AwardConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "features/equipment/EquipItem.h"
#include "features/equipment/UI_EquipDetail.h"
#include "features/equipment/UI_Pack.h"
#include "features/skins/UI_HeroSkin.h"
#include "screens/main/UI_Main.h"
#include "screens/rewards/UI_Reward.h"
#include "screens/shop/UI_Treasure.h"
#include "skills/SkillPreview.h"

namespace {

class DesktopWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!screen.ready() || !reference.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
        // Past the opening pictures of a new game, on the main screen.
        field.frames(1);
        UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
        UIMgr::Instance()->CloseUI("UI_OP", true);
        std::tie(hero, enemy) = field.facing(2.5f);
        field.frames(120);  // the camera settles on the duel
    }
    // A fighter's middle on the screen, in picture pixels from the top-left corner.
    SDL_Rect around(const CControler* c, int w, int h) const {
        const engine::Vec3 p =
            engine::Camera::main()->worldToScreenPoint(c->rootBone->transform().position());
        return {static_cast<int>(p.x) - w / 2, screen.height() - static_cast<int>(p.y) - h / 2, w, h};
    }

    FightField field;
    SoftwareScreen screen, reference;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

TEST_F(DesktopWorldTest, TheFightShowsTheSceneryWithTheHeroAndTheEnemy) {
    screen.draw(field.harness.world());
    screen.keep("fight.png");
    // The same view without the fighters: what differs is where each of them stands.
    hero->gameObject().setActive(false);
    enemy->gameObject().setActive(false);
    reference.draw(field.harness.world());
    const SDL_Rect heroBox = around(hero, 120, 200), enemyBox = around(enemy, 120, 200);
    EXPECT_GT(screen.differing(reference, heroBox), 800);
    EXPECT_GT(screen.differing(reference, enemyBox), 800);
    EXPECT_LT(heroBox.x + heroBox.w / 2, enemyBox.x + enemyBox.w / 2) << "the hero stands left of the enemy";
    // Behind them the scenery: the upper part of the screen is an ink landscape, not a plain fill.
    EXPECT_GT(reference.colours({0, 120, screen.width(), 500}), 40);
}

TEST_F(DesktopWorldTest, ThePreviewCameraDrawsIntoAnImageOfATestPanel) {
    SkillPreview* preview = SkillPreview::Instance();
    preview->ShowSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    preview->SetActive(true);
    // The test panel: a paper card over the board with the preview's picture in it.
    engine::World& world = field.harness.world();
    engine::SceneObject* ui = world.find("UI");
    ASSERT_NE(ui, nullptr);
    engine::SceneObject& panel = world.createObject("TestPanel", ui);
    panel.setLayer(5);
    auto* panelRect = panel.addComponent<engine::RectTransform>();
    panelRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->setSizeDelta({760, 760});
    panelRect->setAnchoredPosition({0, -400});
    panel.addComponent<engine::Image>()->setColor({0.95f, 0.9f, 0.8f, 1});
    engine::SceneObject& picture = world.createObject("Preview", &panel);
    picture.setLayer(5);
    auto* pictureRect = picture.addComponent<engine::RectTransform>();
    pictureRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pictureRect->setSizeDelta({680, 680});
    auto* raw = picture.addComponent<engine::RawImage>();
    raw->setTexture(engine::Resources::load<engine::RenderTexture>("Textures/SkillPreview"));
    ASSERT_NE(raw->texture(), nullptr);
    field.frames(20);  // into the move
    screen.draw(world);
    screen.keep("preview.png");
    raw->setTexture(nullptr);
    reference.draw(world);
    // The panel's picture: the display fighter mid-move on the paper; without the picture only paper.
    const auto corners = pictureRect->worldCorners();
    const SDL_Rect box{static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                       static_cast<int>(corners[2].x - corners[0].x),
                       static_cast<int>(corners[1].y - corners[0].y)};
    EXPECT_GT(screen.differing(reference, box), 2000);
    EXPECT_EQ(reference.colours(box), 1);
    // The battle camera does not show the display fighter, nor the preview camera the duel.
    EXPECT_EQ(screen.differing(reference, around(hero, 120, 200)), 0);
}

// Particle effects in a panel: each particle shows where it is, over the panel it sits in and under a
// later sibling, as wide as its size in canvas units times the scale of its object.
TEST_F(DesktopWorldTest, AParticleEffectInAPanelShowsOverThePanelUnderWhatFollowsAtItsCanvasSize) {
    engine::World& world = field.harness.world();
    engine::SceneObject* ui = world.find("UI");
    ASSERT_NE(ui, nullptr);
    const float factor = ui->getComponent<engine::Canvas>()->scaleFactor();
    const auto place = [&world](const char* name, engine::SceneObject& parent, engine::Vec2 at,
                                engine::Vec2 size) -> engine::SceneObject& {
        engine::SceneObject& o = world.createObject(name, &parent);
        o.setLayer(5);
        auto* rect = o.addComponent<engine::RectTransform>();
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(at);
        return o;
    };
    engine::SceneObject& panel = place("TestPanel", *ui, {0, -300}, {900, 600});
    panel.addComponent<engine::Image>()->setColor({0.95f, 0.9f, 0.8f, 1});
    struct Case {
        const char* name;
        float x, scale;
        bool covered;
    };
    const Case cases[] = {
        {"AtScaleOne", -300, 1, false}, {"Enlarged", 0, 2.5f, false}, {"Covered", 300, 1, true}};
    std::vector<engine::ParticleSystem*> systems;
    for (const Case& c : cases) {
        engine::SceneObject& effect = place(c.name, panel, {c.x, 0}, {10, 10});
        effect.transform().setLocalScale({c.scale, c.scale, c.scale});
        auto* p = effect.addComponent<engine::ParticleSystem>();
        p->startSpeed = 0;
        p->startSize = 40;
        p->startLifetime = 100;
        p->rateOverTime = 0;
        p->burstCount = 1;
        p->startColor = {0.9f, 0.1f, 0.1f, 1};
        systems.push_back(p);
    }
    // A dark card after the effects, over the last one.
    place("Cover", panel, {300, 0}, {200, 200})
        .addComponent<engine::Image>()
        ->setColor({0.1f, 0.1f, 0.3f, 1});
    field.frames(2);
    screen.draw(world);
    screen.keep("panel-particles.png");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(systems[i]->particleCount(), 1);
        // The interface overlays the screen: world positions are screen pixels.
        const engine::Vec3 at = systems[i]->particles()[0].position;
        const int x = static_cast<int>(at.x), y = screen.height() - static_cast<int>(at.y);
        int red = 0;
        for (int dx = -150; dx <= 150; ++dx) {
            const Rgb c = screen.at(x + dx, y);
            red += c.r > 180 && c.g < 80;
        }
        if (cases[i].covered)
            EXPECT_EQ(red, 0);
        else
            EXPECT_NEAR(red, 40 * cases[i].scale * factor, 3);
    }
}

// The equipment bag of a player at stage level 40 with four pieces worn and two rows in the bag, and a
// Purple piece's detail over it, from the real panels.
class DesktopBagTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = 40;
        record["currentSceneLevel"] = 40;
        BoardGame::writeRecord(folder.path(), record);
        engine::Json addition = engine::Json::object();
        addition["usedEquipments"] = {"Dragon_Weapon,Gold,0", "Frost_Armor,Purple,1", "Sand_Shoe,Blue,0",
                                      "Bamboo_Item,Green,0"};
        addition["shortageEquipments"] = {
            "Cloth_Weapon,White,0",  "Blood_Weapon,Purple,0", "Cloth_Armor,Green,1", "Sand_Armor,Blue,0",
            "Dragon_Shoe,Purple,0",  "Cloth_Shoe,White,0",    "Frost_Item,Gold,0",   "Cloth_Item,White,0",
            "Bamboo_Weapon,Green,0", "Blood_Item,Blue,1"};
        addition["equipMat"] = 320;
        engine::Files::writeText(folder.path() / "Save" / "additionData.json", "0" + addition.dump());
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        screen = std::make_unique<SoftwareScreen>();
        reference = std::make_unique<SoftwareScreen>();
        if (!screen->ready() || !reference->ready())
            GTEST_SKIP() << "no software renderer: " << SDL_GetError();
        game->harness->frames(2);
        ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/PackButton"));
        game->harness->frames(3);
        pack = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack");
        ASSERT_NE(pack, nullptr);
    }
    SDL_Rect boxOf(const engine::RectTransform& rect) const {
        const auto c = rect.worldCorners();
        return {static_cast<int>(c[0].x), screen->height() - static_cast<int>(c[1].y),
                static_cast<int>(c[2].x - c[0].x), static_cast<int>(c[1].y - c[0].y)};
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
    std::unique_ptr<SoftwareScreen> screen, reference;
    UI_Pack* pack = nullptr;
};

TEST_F(DesktopBagTest, TheHeroFigureStandsAmongTheFourWornPiecesAboveTwoRowsOfTheBag) {
    engine::World& world = game->harness->world();
    screen->draw(world);
    screen->keep("bag.png");
    ASSERT_NE(pack->heroObject.get(), nullptr);
    pack->heroObject->setActive(false);
    reference->draw(world);
    pack->heroObject->setActive(true);
    EXPECT_GT(screen->differing(*reference, boxOf(*pack->heroParent)), 1500);
    // Each worn slot holds its piece's card: more than the slot's own paper.
    for (const engine::Image* slot :
         {pack->Weapon.get(), pack->Armor.get(), pack->Shoot.get(), pack->Accessory.get()})
        EXPECT_GT(screen->colours(boxOf(slot->rectTransform())), 20);
    EXPECT_EQ(pack->PackGroup->gameObject().getComponentsInChildren<EquipItem>().size(), 10u);
}

TEST_F(DesktopBagTest, APurplePiecesDetailShowsItsCardEffectsAndButtons) {
    for (EquipItem* cell : pack->PackGroup->gameObject().getComponentsInChildren<EquipItem>())
        if (cell->equipment()->GetSaveString() == "Blood_Weapon,Purple,0") {
            game->input->clickAt(engine::InputInjector::screenPointOf(cell->BgQuality->gameObject()));
            break;
        }
    game->harness->frames(2);
    const auto* detail = UIMgr::Instance()->FindUI<UI_EquipDetail>("UI_EquipDetail");
    ASSERT_TRUE(detail && detail->gameObject().activeSelf());
    screen->draw(game->harness->world());
    screen->keep("detail.png");
    EXPECT_GT(screen->colours(boxOf(detail->QualityBg->rectTransform())), 20);
    EXPECT_FALSE(detail->NowParamTexts[0]->text().empty());
}

TEST_F(DesktopBagTest, TheSkinPanelShowsTheHeroLargeAboveAStripOfSkinFigures) {
    ASSERT_TRUE(game->input->click("UI/UI_Pack/Page/btnSelect"));
    game->harness->seconds(1);  // the page in focus grows
    auto* skins = UIMgr::Instance()->FindUI<UI_HeroSkin>("UI_HeroSkin");
    ASSERT_TRUE(skins && skins->gameObject().activeSelf());
    engine::World& world = game->harness->world();
    screen->draw(world);
    screen->keep("skins.png");
    // The preview and each page's small figure draw over the paper.
    engine::SceneObject& strip = skins->skinContent->gameObject();
    ASSERT_EQ(strip.childCount(), 4);
    engine::SceneObject& preview = skins->curHeroTransform->gameObject();
    engine::SceneObject& small = *strip.child(1)->find("HeroTrans");
    preview.setActive(false);
    small.setActive(false);
    reference->draw(world);
    EXPECT_GT(screen->differing(*reference, boxOf(*skins->curHeroTransform)), 1500);
    EXPECT_GT(screen->differing(*reference, boxOf(*strip.child(1)->getComponent<engine::RectTransform>())),
              300);
}

TEST_F(DesktopWorldTest, TheRewardBoxDropsInPresentsACardAndLaysTenOutAndTheShopShowsItsRows) {
    engine::World& world = field.harness.world();
    reference.draw(world);
    const SDL_Rect middle{0, screen.height() / 4, screen.width(), screen.height() / 2};
    // Ten entries: every fragment of groups A and B but two, and material.
    auto award = std::make_shared<AwardConfig>();
    award->DropAll = true;
    award->showOtherReward = true;
    award->boxImage = "Sprites/Reward/box_closed";
    award->boxOpenImage = "Sprites/Reward/box_open";
    award->buyMat = 2;
    for (int i = 0; i < 9; ++i) {
        AwardConfig::LotteryData row;
        row.GroupType = static_cast<SkillGroupData::GroupType>(i / 4);
        row.StarLevel = i % 4 + 1;
        row.AwardCount = 1 + i;
        award->Lottery.push_back(row);
    }
    UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
    ASSERT_NE(box, nullptr);
    box->ShowReward(award, nullptr);
    field.frames(75);  // rising, before its glide down
    screen.draw(world);
    screen.keep("reward-arriving.png");
    EXPECT_GT(screen.differing(reference, middle), 2000);

    field.frames(90);
    box->onWindowClick();
    field.frames(45);  // the first card has risen over the open box
    screen.draw(world);
    screen.keep("reward-card.png");
    EXPECT_TRUE(box->AwardPart->activeSelf());

    for (int i = 0; i < 60 && !box->ResultPage->activeSelf(); ++i) {
        box->onWindowClick();
        field.frames(40);
    }
    ASSERT_TRUE(box->ResultPage->activeSelf());
    field.frames(2);
    screen.draw(world);
    screen.keep("reward-result.png");
    EXPECT_EQ(box->RewardGroup->constraintCount(), 4);
    EXPECT_EQ(box->RewardGroup->gameObject().childCount(), 10);
    EXPECT_GT(screen.colours(middle), 200);  // cards with icons, not a plain page

    box->OnDisview();
    // Far enough, and past the equipment tutorial, for the free pieces to show under the boxes.
    GameManager::Instance()->GetPlayerData()->maxPassedSceneLevel = 45;
    GameManager::Instance()->GetAdditionData()->conditionGuideState.push_back("OpenEquipmentGuide");
    UI_Treasure* shop = UIMgr::Instance()->OpenUI<UI_Treasure>("UI_Treasure");
    ASSERT_NE(shop, nullptr);
    field.frames(5);
    screen.draw(world);
    screen.keep("shop.png");
    EXPECT_GT(screen.differing(reference, middle), 20000);

    // The coin box: its ingots fly from the row to the counter, and pay as they land.
    auto* coinRow = world.find("UI/UI_Treasure/Panel/Scroll/Content/Row1")->getComponent<TreasureInfo>();
    ASSERT_TRUE(coinRow->treasure->earnGem);
    coinRow->BuyAction();
    field.frames(40);
    ASSERT_NE(world.find("UI/CoinEffect"), nullptr);
    screen.draw(world);
    screen.keep("shop-coins.png");
    field.frames(90);
    EXPECT_EQ(world.find("UI/CoinEffect"), nullptr);
    EXPECT_EQ(shop->CoinNum->text(), std::to_string(coinRow->treasure->awardCount));
}

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
