// The school panel as the window draws it, on a software renderer: the naming panel of the first visit,
// the disciple page, the mission page and the dispatch dialog. With WUXIA_PICTURES set the pictures are
// written there to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include "../features/story/StoryGame.h"
#include "SoftwareScreen.h"
#include "core/StoredMoment.h"
#include "core/save/AdditionSaveData.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_ChooseDisciple.h"
#include "features/school/UI_SchoolMain.h"

namespace {

// Fills in a school record, opens the panel by a simulated click and checks the pixels it draws.
// start() has to run first, since it opens the panel and sets `panel`. A test then draws the world
// into `screen`, and expectDrawn() renders the same world into `reference` with one text blanked
// and counts the pixels that changed. `screen` must therefore show the present state before each
// check, or other changes would count as text.
class SchoolPicturesTest : public ::testing::Test {
protected:
    // A school with four disciples recruited (one on a mission) and three missions.
    void start(bool named) {
        ASSERT_TRUE(run.start({{"maxPassedSceneLevel", 80}, {"currentSceneLevel", 80}}));
        // The record is filled in before the click below opens the panel, so the panel meets this
        // school from its first frame.
        SchoolSavaData& school = *GameManager::Instance()->GetAdditionData()->schoolData;
        school.isFirstEnterSchool = !named;
        if (named) school.schoolName = "青云门";
        school.totalExp = 420;
        for (int i = 0; i < 4; ++i) school.discipleSavaData[static_cast<size_t>(i)].state = 1;
        school.discipleSavaData[0].level = 3;
        school.discipleSavaData[1].exp = 200;
        MissionSavaData started;
        started.missionIndex = 1;
        started.isTask = true;
        started.missionState = 1;
        // Disciple 3 belongs to this mission, so the state 1 set in the loop becomes 2 below; the
        // two records have to agree.
        started.discipleIndexList = {3};
        started.missionBeginTime = StoredMoment::Now();
        school.discipleSavaData[3].state = 2;
        MissionSavaData waiting;
        waiting.missionIndex = 12;
        waiting.missionBeginTime = "0";
        MissionSavaData equip = waiting;
        equip.missionIndex = 2;
        // The order matters: the second test takes row 0 as the mission still to be dispatched and
        // row 1 as the running one with a countdown.
        school.eachMissionInfo = {waiting, started, equip};
        ASSERT_TRUE(run.click("UI/UI_Main/BottomButtons/SchoolButton"));
        run.game->harness->frames(2);
        panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
        ASSERT_NE(panel, nullptr);
    }
    // World y grows upwards and picture y downwards, so the box starts at the height minus the top
    // edge. With a height of 1000 and corners from y 700 to 760, it begins at 240 and is 60 high.
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }
    // The text of a widget is drawn: blanking it changes the pixels where it stands.
    void expectDrawn(engine::SceneObject* widget, const char* what) {
        ASSERT_NE(widget, nullptr) << what;
        auto* text = widget->getComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << what;
        const std::string kept = text->text();
        text->setText("");
        reference.draw(run.game->harness->world());
        // Put back at once, so that the next check in the same test again differs from `screen` by
        // one text alone.
        text->setText(kept);
        EXPECT_GT(screen.differing(reference, boxOf(*widget)), 30) << what;
    }

    // Declared before `run`, which is built on its path; destruction goes in reverse, so the game
    // is gone before the folder object.
    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
    SoftwareScreen screen, reference;
    UI_SchoolMain* panel = nullptr;
};

TEST_F(SchoolPicturesTest, TheFirstVisitShowsTheNamingPanelWithTheNameAsTyped) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start(false);
    ASSERT_TRUE(run.click("UI/UI_SchoolMain/SchoolNamePanel/Card/schoolName_if"));
    run.game->input->type("<b>峨眉</b>");
    run.game->harness->frames(1);
    screen.draw(run.game->harness->world());
    screen.keep("school-naming.png");
    expectDrawn(panel->gameObject().find("SchoolNamePanel/Card/schoolName_if/Text"), "the typed name");
}

TEST_F(SchoolPicturesTest, BothPagesAndTheDispatchDialog) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start(true);
    screen.draw(run.game->harness->world());
    screen.keep("school-disciples.png");
    engine::SceneObject* first = panel->DiscipleContent()->gameObject().child(0);
    expectDrawn(first->findDeep("Name_txt"), "a disciple's name");
    expectDrawn(first->findDeep("Info_txt"), "a disciple's effects");
    expectDrawn(panel->gameObject().findDeep("SchoolName_txt"), "the school's name");

    ASSERT_TRUE(run.click("UI/UI_SchoolMain/Frame/task_btn"));
    run.game->harness->frames(2);
    screen.draw(run.game->harness->world());
    screen.keep("school-missions.png");
    engine::SceneObject* started = panel->MissionContent()->gameObject().child(1);
    expectDrawn(started->findDeep("MissionTime_txt"), "a countdown");
    expectDrawn(started->findDeep("MissionPerson")->child(0)->findDeep("Text"), "a seated disciple's name");

    engine::SceneObject* dispatch = panel->MissionContent()->gameObject().child(0)->findDeep("Dispatch_btn");
    run.game->input->clickAt(engine::InputInjector::screenPointOf(*dispatch));
    run.game->harness->frames(2);
    ASSERT_NE(panel->chooseDisciplePanel.get(), nullptr);
    auto* chooser = panel->chooseDisciplePanel->gameObject().getComponent<UI_ChooseDisciple>();
    engine::SceneObject* row = chooser->FreeContent()->gameObject().child(0);
    run.game->input->clickAt(engine::InputInjector::screenPointOf(*row));
    run.game->harness->frames(2);
    screen.draw(run.game->harness->world());
    screen.keep("school-dispatch.png");
    expectDrawn(chooser->Seats()->child(0)->findDeep("Text"), "the seated disciple");
    // Looked up afresh: the click seated one of the three idle disciples, so `row` may no longer
    // stand in the list.
    expectDrawn(chooser->FreeContent()->gameObject().child(0)->findDeep("Fighting_txt"),
                "an idle disciple's power");
}

}  // namespace

#endif
