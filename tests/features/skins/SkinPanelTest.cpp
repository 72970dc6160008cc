// The skin panel on the shipped skins (unlocked by 0, 3, 8 and 15 adverts), opened from the bag's skin
// button and driven by the pointer: the strip of pages, the locked and unlocked states, selecting a
// skin, the new-skin mark and save records whose skin indexes name no skin.
#include "features/equipment/PackGame.h"
#include "features/skins/UI_HeroSkin.h"

namespace {

const PackGame::Texts kNull4(4, "Null");

class SkinPanelTest : public PackGame {
protected:
    void openSkins() {
        openBag();
        pressBag("Page/btnSelect");
        ASSERT_NE(skins(), nullptr);
    }
    void pressSkins(const std::string& control) { press("UI_HeroSkin/" + control); }
    UI_HeroSkin* skins() const {
        auto* p = UIMgr::Instance()->FindUI<UI_HeroSkin>("UI_HeroSkin");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    PageView& strip() const { return *skins()->PageView; }
    engine::SceneObject& page(int i) const { return *skins()->skinContent->gameObject().child(i); }
    static std::string modelName(const engine::SceneObject* holder) {
        // The newest child: a replaced model goes at the end of the frame.
        return holder && holder->childCount() > 0 ? holder->child(holder->childCount() - 1)->name() : "";
    }
    std::string preview() const { return modelName(&skins()->curHeroTransform->gameObject()); }
    std::string state() const {
        if (!skins()->HasSelect->activeSelf()) return "";
        return skins()->HasSelect->getComponentInChildren<engine::Text>()->text();
    }
    std::string tips() const {
        return skins()->ADTips->gameObject().activeSelf() ? skins()->ADTips->text() : "";
    }
    bool selectShown() const { return skins()->BtnSel->gameObject().activeSelf(); }
    // Drags the strip by whole pages (positive: towards the later skins) and lets it settle.
    void dragPages(int pages) {
        const engine::Vec2 p0 = engine::InputInjector::screenPointOf(page(0));
        const engine::Vec2 p1 = engine::InputInjector::screenPointOf(page(1));
        const engine::Vec2 from = engine::InputInjector::screenPointOf(page(strip().CurrentPageIndex()));
        game->input->dragBetween(from, from - (p1 - p0) * static_cast<float>(pages), 12);
        game->harness->seconds(1);
    }
    void watchAdverts(int n) {
        for (int i = 0; i < n; ++i) GameManager::Instance()->NotifyAdShow();
    }
    // The save's skin fields set, written and read back by a new run.
    void restartWith(int worn, int unlocked, bool mark) {
        addition().curHeroSkinIndex = worn;
        addition().unlockSkinIndex = unlocked;
        addition().showSkinRed = mark;
        GameManager::Instance()->Save();
        game.reset();
        restart();
    }
    std::string fighterModel() const {
        const engine::SceneObject* model = game->hero().CharModel.get();
        return model ? model->name() : "";
    }
};

TEST_F(SkinPanelTest, TheStripShowsEverySkinAndADragChangesThePageAndThePreview) {
    start(kNull4, {});
    openSkins();
    ASSERT_EQ(skins()->skinContent->gameObject().childCount(), 4);
    EXPECT_EQ(modelName(page(2).find("HeroTrans")), "Hero_2");
    EXPECT_FLOAT_EQ(page(0).getComponent<engine::RectTransform>()->sizeDelta().x,
                    UIMgr::Instance()->canvasWidth / 3);
    EXPECT_EQ(strip().CurrentPageIndex(), 0);
    EXPECT_EQ(preview(), "Hero_0");
    EXPECT_EQ(skins()->heroName->text(), "Young Hero");
    EXPECT_EQ(state(), "Selected");
    EXPECT_FALSE(selectShown());
    EXPECT_EQ(tips(), "");

    dragPages(1);
    EXPECT_EQ(strip().CurrentPageIndex(), 1);
    EXPECT_EQ(skins()->curHeroIndex, 1);
    EXPECT_EQ(preview(), "Hero_1");
    EXPECT_EQ(skins()->heroName->text(), "Swordsman");
    EXPECT_NEAR(page(1).transform().localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(page(0).transform().localScale().x, 1.0f, 1e-3);

    dragPages(2);
    EXPECT_EQ(strip().CurrentPageIndex(), 3);
    EXPECT_EQ(preview(), "Hero_3");
    dragPages(1);  // past the last page: it stays there
    EXPECT_EQ(strip().CurrentPageIndex(), 3);
    dragPages(-3);
    EXPECT_EQ(strip().CurrentPageIndex(), 0);
    EXPECT_EQ(state(), "Selected");

    pressSkins("Page/backButton");
    EXPECT_EQ(skins(), nullptr);
    EXPECT_NE(pack(), nullptr);
}

TEST_F(SkinPanelTest, ALockedSkinShowsTheAdvertsWatchedAndNeededAndUnlocksAtItsCount) {
    start(kNull4, {});
    struct Case {
        int watched, page;
        std::string state, tips;
        bool select;
    };
    const Case cases[] = {
        {0, 1, "0/3", "Watch 3 videos to unlock", false},
        {2, 1, "2/3", "Watch 3 videos to unlock", false},
        {3, 1, "", "", true},  // at its count exactly
        {3, 2, "3/8", "Watch 8 videos to unlock", false},
        {7, 2, "7/8", "Watch 8 videos to unlock", false},
        {8, 2, "", "", true},
        {8, 3, "8/15", "Watch 15 videos to unlock", false},
    };
    openSkins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        watchAdverts(c.watched - addition().watchAdCount);
        // Shown afresh, on the page asked for.
        pressSkins("Page/backButton");
        pressBag("Page/btnSelect");
        dragPages(c.page - strip().CurrentPageIndex());
        ASSERT_EQ(strip().CurrentPageIndex(), c.page);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(tips(), c.tips);
        EXPECT_EQ(selectShown(), c.select);
    }
}

TEST_F(SkinPanelTest, SelectingASkinSavesItAndChangesTheBagAndTheFightingHero) {
    start(kNull4, {});
    watchAdverts(3);
    openSkins();  // on the newly unlocked skin
    ASSERT_EQ(strip().CurrentPageIndex(), 1);
    ASSERT_TRUE(selectShown());
    pressSkins("Page/BtnSel");
    EXPECT_EQ(addition().curHeroSkinIndex, 1);
    EXPECT_EQ(state(), "Selected");
    EXPECT_FALSE(selectShown());
    EXPECT_EQ(modelName(&pack()->heroParent->gameObject()), "Hero_1");
    EXPECT_EQ(pack()->heroObject->name(), "Hero_1");
    EXPECT_EQ(pack()->HeroNameText->text(), "剑客");
    EXPECT_EQ(fighterModel(), "Hero_1");

    // The skin worn before is selectable again; the new one is kept by the next run.
    dragPages(-1);
    EXPECT_EQ(state(), "");
    EXPECT_TRUE(selectShown());
    game->harness->frames(2);
    game.reset();
    restart();
    EXPECT_EQ(addition().curHeroSkinIndex, 1);
    openSkins();
    EXPECT_EQ(strip().CurrentPageIndex(), 1);
    EXPECT_EQ(state(), "Selected");
    EXPECT_EQ(pack()->heroObject->name(), "Hero_1");
}

TEST_F(SkinPanelTest, TheNewSkinMarkMovesTheStripToItsSkinAndIsClearedInTheSave) {
    start(kNull4, {});
    openSkins();  // the strip is built on the first showing, on the worn skin
    pressSkins("Page/backButton");
    pressBag("Page/backButton");

    watchAdverts(8);
    ASSERT_TRUE(addition().showSkinRed);
    ASSERT_EQ(addition().unlockSkinIndex, 2);
    openBag();
    EXPECT_TRUE(pack()->SkinRedpoint->activeSelf());
    pressBag("Page/btnSelect");
    ASSERT_NE(skins(), nullptr);
    EXPECT_EQ(strip().CurrentPageIndex(), 2);
    EXPECT_EQ(preview(), "Hero_2");
    EXPECT_TRUE(selectShown());
    EXPECT_EQ(tips(), "");
    EXPECT_FALSE(addition().showSkinRed);
    EXPECT_FALSE(pack()->SkinRedpoint->activeSelf());

    // Cleared in the save: a new run shows no mark, and the panel opens on the worn skin.
    game->harness->frames(2);
    game.reset();
    restart();
    EXPECT_FALSE(addition().showSkinRed);
    openSkins();
    EXPECT_FALSE(pack()->SkinRedpoint->activeSelf());
    EXPECT_EQ(strip().CurrentPageIndex(), 0);
}

TEST_F(SkinPanelTest, SkinIndexesOutsideTheListReadAsTheFirstSkinWithAWarning) {
    start(kNull4, {});
    restartWith(7, 9, true);
    EXPECT_EQ(addition().curHeroSkinIndex, 7);  // kept as saved
    openBag();
    EXPECT_EQ(pack()->heroObject->name(), "Hero_0");
    EXPECT_GE(logged("curHeroSkinIndex = 7 is not a configured skin"), 1);
    pressBag("Page/btnSelect");
    ASSERT_NE(skins(), nullptr);
    EXPECT_EQ(strip().CurrentPageIndex(), 0);
    EXPECT_EQ(preview(), "Hero_0");
    EXPECT_EQ(state(), "Selected");
    EXPECT_EQ(logged("unlockSkinIndex = 9 is not a configured skin"), 1);
    BattleManager::Instance()->ReloadHeroModel();
    EXPECT_EQ(fighterModel(), "Hero_0");

    // A negative index does not survive the load; selecting writes a good one.
    restartWith(-2, -1, false);
    EXPECT_EQ(addition().curHeroSkinIndex, 0);
    EXPECT_EQ(addition().unlockSkinIndex, 0);
}

}  // namespace
