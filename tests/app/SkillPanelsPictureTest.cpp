// The skill panels as the desktop window draws them over the main screen, on the software renderer: the
// book with a locked cell, a selected one and a new-skill mark, a skill's page with its move playing in
// the preview, the inner-power panel and the new-skill pop-up. WUXIA_PICTURES=DIR keeps the pictures.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include <memory>
#include <string>
#include <vector>

#include "SoftwareScreen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "screens/board/BoardGame.h"
#include "screens/popups/UI_NewSkill.h"
#include "screens/skills/UI_OpSkill.h"
#include "screens/skills/UI_Quality.h"
#include "screens/skills/UI_SkillDetail.h"
#include "screens/skills/UI_Skills.h"
#include "skills/SkillPreview.h"

namespace {

class SkillPanelsPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = 30;
        record["currentSceneLevel"] = 12;
        record["buyLevel"] = 4;
        record["buyMat"] = 2;
        record["shortageLevel"] = 5;
        record["newSkillHint"] = std::vector<std::string>{"B#2"};
        engine::Json groups = engine::Json::array();
        const std::vector<std::vector<int>> stars{{4, 1, 0, 10}, {1, 0, 1, 0}, {1, 0, 0, 0}};
        const std::vector<std::vector<int>> mats{{40, 3, 6, 0}, {2, 5, 0, 1}, {4, 0, 2, 0}};
        const int selected[] = {0, 2, 0};
        for (int g = 0; g < 3; ++g)
            groups.push_back({{"groupIndex", selected[g]},
                              {"groupType", g},
                              {"skillStarLevel", stars[g]},
                              {"skillStarMats", mats[g]},
                              {"skillMaxLevel", std::vector<int>(4, 0)}});
        record["playerSkillGroups"] = groups;
        std::vector<std::string> storage(10, "Null"), row(5, "Null");
        storage[0] = "A,4";
        storage[1] = "B,4";
        row[0] = "A,5";
        row[1] = "B,5";
        record["playerSkills"] = storage;
        record["equipSkills"] = row;
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        game->harness->seconds(2);
        if (UIMgr::Instance()->FindUI<UIBase>("UI_OffLine")) UIMgr::Instance()->CloseUI("UI_OffLine");
        screen = std::make_unique<SoftwareScreen>();
        reference = std::make_unique<SoftwareScreen>();
        if (!screen->ready() || !reference->ready())
            GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    }
    // A rectangle's place in the picture, from its top-left corner.
    SDL_Rect box(const engine::RectTransform& rect) const {
        const auto corners = rect.worldCorners();
        return {static_cast<int>(corners[0].x), screen->height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }
    // The panel's preview picture shows the display fighter moving: drawn without the picture, its box
    // is the bare well.
    void expectPreviewPlays(const std::string& panel, const char* picture) {
        engine::SceneObject* preview = game->harness->world().find("UI/" + panel + "/Card/Preview/Picture");
        ASSERT_NE(preview, nullptr);
        auto* raw = preview->getComponent<engine::RawImage>();
        ASSERT_NE(raw->texture(), nullptr);
        game->harness->frames(20);  // into the move
        screen->draw(game->harness->world());
        screen->keep(picture);
        const auto texture = raw->texture();
        raw->setTexture(nullptr);
        reference->draw(game->harness->world());
        raw->setTexture(texture);
        const SDL_Rect where = box(*engine::rectTransformOf(*preview));
        EXPECT_GT(screen->differing(*reference, where), 2000) << panel;
        EXPECT_EQ(reference->colours(where), 1) << panel;
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
    std::unique_ptr<SoftwareScreen> screen, reference;
};

TEST_F(SkillPanelsPictureTest, TheBookThePageTheInnerPowerPanelAndThePopUpDrawOverTheMainScreen) {
    // The book: group B's third cell selected and marked new, group A's third locked.
    ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/SkillButton"));
    game->harness->frames(3);
    UI_Skills* book = UIMgr::Instance()->FindUI<UI_Skills>("UI_Skills");
    ASSERT_NE(book, nullptr);
    screen->draw(game->harness->world());
    screen->keep("skill-book.png");
    UI_OpSkill& selected = *book->BopSkill.at(2);
    selected.SetSelected(false);
    reference->draw(game->harness->world());
    selected.SetSelected(true);
    EXPECT_GT(screen->differing(*reference, box(*engine::rectTransformOf(selected.gameObject()))), 400)
        << "the selection frame is drawn";

    // The page of the selected skill, its move playing.
    ASSERT_TRUE(game->input->click("UI/UI_Skills/Card/RowB/Cell2"));
    game->harness->frames(2);
    expectPreviewPlays("UI_SkillDetail", "skill-page.png");
    ASSERT_TRUE(game->input->click("UI/UI_SkillDetail/Card/backButton"));
    game->harness->frames(2);

    // The inner-power panel, two of three materials held.
    ASSERT_TRUE(game->input->click("UI/UI_Skills/Card/BuyLevel"));
    game->harness->frames(3);
    ASSERT_NE(UIMgr::Instance()->FindUI<UI_Quality>("UI_Quality"), nullptr);
    screen->draw(game->harness->world());
    screen->keep("inner-power.png");
    ASSERT_TRUE(game->input->click("UI/UI_Quality/Card/backButton"));
    game->harness->frames(2);
    ASSERT_TRUE(game->input->click("UI/UI_Skills/Card/backButton"));
    game->harness->frames(2);

    // A skill unlocked by fragments is announced once the main screen is on top.
    GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::C)->GainMat(1, 15);
    game->harness->frames(3);
    ASSERT_NE(UIMgr::Instance()->FindUI<UI_NewSkill>("UI_NewSkill"), nullptr);
    expectPreviewPlays("UI_NewSkill", "new-skill.png");
}

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
