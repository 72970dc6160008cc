// Where the main screen puts things: the top bar, the stage strip, the fight and the boosts each keep a
// region of their own; the bars and floating numbers stay inside the fight's; the recommended power's
// note draws over the strip and the boosts; the mark of the slot in use lies over that slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "screens/board/UI_Equipement.h"
#include "screens/hud/HudGame.h"

namespace {

// The rectangle an object covers in world units (the interface's), from its corners.
engine::Rect area(const engine::SceneObject& object) {
    const auto corners = object.getComponent<engine::RectTransform>()->worldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.5f;  // touching edges do not count
    return a.xMin() + e < b.xMax() && b.xMin() + e < a.xMax() && a.yMin() + e < b.yMax() &&
           b.yMin() + e < a.yMax();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float e = 0.5f;
    return inner.xMin() + e >= outer.xMin() && inner.xMax() <= outer.xMax() + e &&
           inner.yMin() + e >= outer.yMin() && inner.yMax() <= outer.yMax() + e;
}

engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* object = UIMgr::Instance()->FindUI<UI_Main>("UI_Main")->gameObject().find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

}  // namespace

TEST(HudLayoutTest, TheTopBarTheStripTheFightAndTheBoostsKeepRegionsOfTheirOwn) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    const engine::Rect fight = area(at("FightHud/FightArea"));
    const engine::Rect strip = area(at("LevelBar"));
    const std::vector<std::string> top = {"Money", "LevelText", "StatusBg", "FightHud/Power"};
    std::vector<std::pair<std::string, engine::Rect>> apart;
    for (const auto& path : top) apart.emplace_back(path, area(at(path)));
    apart.emplace_back("LevelBar", strip);
    apart.emplace_back("FightHud/FightArea", fight);
    for (const auto& button : at("Boosts").children())
        apart.emplace_back("Boosts/" + button->name(), area(*button));
    for (const auto& button : at("BottomButtons").children())
        apart.emplace_back("BottomButtons/" + button->name(), area(*button));
    for (std::size_t i = 0; i < apart.size(); ++i)
        for (std::size_t j = i + 1; j < apart.size(); ++j) {
            const bool sameRow =
                apart[i].first.starts_with("BottomButtons/") && apart[j].first.starts_with("BottomButtons/");
            if (!sameRow) {
                EXPECT_FALSE(overlap(apart[i].second, apart[j].second))
                    << apart[i].first << " and " << apart[j].first;
            }
        }
    // The fight's region takes the width left of the boosts and the height between the strip and the buttons.
    EXPECT_GT(fight.width, area(at("Boosts")).xMin() - fight.xMin() - 30);
    EXPECT_GT(fight.height, strip.yMin() - area(at("BottomButtons")).yMax() - 30);
}

TEST(HudLayoutTest, BarsAndNumbersStayInsideTheFight) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    // An enemy behind the boosts' column, the hero high in a jump.
    CControler* enemy = game.duel(9);
    game.hero().transform().setPosition(game.hero().transform().position() + engine::Vec3{0, 6, 0});
    UI_Main& main = game.main();
    game.frames(30);
    const engine::Rect fight = area(at("FightHud/FightArea"));
    EXPECT_TRUE(inside(area(main.aiHealthBar->gameObject()), fight));
    EXPECT_TRUE(inside(area(main.pcHealthBar->gameObject()), fight));
    for (CControler* fighter : {enemy, &game.hero()}) {
        main.ShowFloatText("Iron Wall", fighter, main.damageColor, main.damageOutline, 36, false, 0.5f);
        engine::Text* number = game.shownNumber("Iron Wall");
        ASSERT_NE(number, nullptr);
        // Where it starts and where it ends its rise: its letters inside the region.
        for (int step = 0; step < 2; ++step) {
            const engine::Rect box = area(number->gameObject());
            const float letters = 0.6f * 36 * 9 / 2 * (box.width / number->rectTransform().sizeDelta().x);
            const engine::Rect text{box.center().x - letters, box.center().y - 36 * 0.6f * box.height / 80,
                                    2 * letters, 2 * 36 * 0.6f * box.height / 80};
            EXPECT_TRUE(inside(text, fight)) << fighter->gameObject().name() << " step " << step;
            game.seconds(0.45);
        }
        game.seconds(0.2);
    }
}

TEST(HudLayoutTest, TheRecommendedPowerDrawsOverTheStripAndTheBoosts) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    main.ShowReferencePower();
    game.frames(40);
    std::size_t note = 0, strip = 0, boosts = 0;
    const auto& items = engine::collectUiDrawList(game.harness->world());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string path = items[i].graphic->gameObject().path();
        if (path.starts_with("UI/UI_Main/RefrencePower")) note = std::max(note, i);
        if (path.starts_with("UI/UI_Main/LevelBar/")) strip = std::max(strip, i);
        if (path.starts_with("UI/UI_Main/Boosts/")) boosts = std::max(boosts, i);
    }
    ASSERT_GT(note, 0u);
    EXPECT_GT(note, strip);
    EXPECT_GT(note, boosts);
}

TEST(HudLayoutTest, TheMarkOfTheSlotInUseLiesOverThatSlot) {
    HudGame game;
    ASSERT_TRUE(game.booted);
    UI_Main& main = game.main();
    main.SetCurrentUseEquip(0);
    game.frames(2);
    const engine::Rect slot = area(main.ui_Equipement->equipSlots[0]->gameObject());
    engine::Rect mark{};
    for (const auto& effect : main.UsingSlotEffects)
        if (effect && effect->gameObject().activeSelf()) mark = area(effect->gameObject());
    ASSERT_GT(mark.width, 0);
    EXPECT_NEAR(mark.center().x, slot.center().x, 1);
    EXPECT_NEAR(mark.center().y, slot.center().y, 1);
}
