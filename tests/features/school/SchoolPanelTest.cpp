// The school panel on the shipped roster and missions through the real main screen, tapped with the
// pointer: naming, the recruit and level-up faces at their thresholds, a dispatch, a mission's countdown,
// advert cut and collection, the rows renumbered after a collection and an equipment award. After each, a
// restart reads the same school back.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/fighter/CStatus.h"
#include "core/StoredMoment.h"
#include "core/Utils.h"
#include "core/fx/AssetsManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/ui/InputField.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/school/SchoolHelper.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_AwardInfo.h"
#include "features/school/UI_ChooseDisciple.h"
#include "features/school/UI_MissionItem.h"
#include "features/school/UI_SchoolMain.h"
#include "screens/board/BoardGame.h"

namespace {

constexpr const char* kButton = "UI/UI_Main/BottomButtons/SchoolButton";
constexpr const char* kNameField = "UI/UI_SchoolMain/SchoolNamePanel/Card/schoolName_if";
constexpr const char* kNameConfirm = "UI/UI_SchoolMain/SchoolNamePanel/Card/confirm_btn";
constexpr const char* kTaskTab = "UI/UI_SchoolMain/Frame/task_btn";
constexpr const char* kBack = "UI/UI_SchoolMain/Frame/back_btn";
constexpr const char* kBegin = "UI/UI_SchoolMain/UI_ChooseDisciplePanel/UI_MissionItem/Begin_btn";
constexpr const char* kConfirmAward = "UI/UI_SchoolMain/AwardInfoPanel/Card/Confirm_btn";

// Runs the real main screen on a temporary save folder. Tests set up the school in memory after
// start(), then open the panel and tap it. After a restart() objects are looked up again through
// the static helpers, which go to the current managers each time.
class SchoolPanelTest : public ::testing::Test {
protected:
    // A named school at stage level 60, where the school opens (a new school when `named` is off).
    void start(bool named = true) {
        // A previous game has to be gone before the record is written, or it could save its own
        // state over it.
        game.reset();
        engine::Json record;
        record["maxPassedSceneLevel"] = 60;
        record["currentSceneLevel"] = 60;
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        boot();
        if (named) {
            // Sets in memory what the naming dialog would set, so the other tests are not stopped
            // by it.
            school().isFirstEnterSchool = false;
            school().schoolName = "青云";
        }
    }
    // The same save folder read again, as after closing the game.
    void restart() {
        // The quit goes to the world while it still runs, ahead of the stop. The same BoardGame
        // then boots again on the same folder, so what the tests read afterwards comes from the
        // save.
        game->harness->world().applicationQuit();
        game->stop();
        boot();
    }
    void boot() { ASSERT_TRUE(game->startOnMainScreen()); }
    void open() {
        ASSERT_TRUE(click(kButton));
        ASSERT_NE(panel(), nullptr);
    }
    // Tells whether the path could be clicked, then runs one frame so the panel has reacted when
    // the caller looks.
    bool click(const char* path) {
        const bool hit = game->input->click(path);
        game->harness->frames(1);
        return hit;
    }
    // A tap on the centre of a widget found by code (rows share their names).
    void tap(const engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        // An inactive widget fails here, with its path, instead of letting the click land on
        // something else.
        ASSERT_TRUE(o->activeInHierarchy()) << o->path();
        game->input->clickAt(engine::InputInjector::screenPointOf(*o));
        game->harness->frames(1);
    }
    // Null also when the panel exists but is hidden, so a null result means closed.
    static UI_SchoolMain* panel() {
        auto* p = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    // Null while no dispatch dialog is open, which is how the tests see that it has closed.
    static UI_ChooseDisciple* dialog() {
        engine::RectTransform* rect = panel() ? panel()->chooseDisciplePanel.get() : nullptr;
        return rect ? rect->gameObject().getComponent<UI_ChooseDisciple>() : nullptr;
    }
    static SchoolSavaData& school() { return *GameManager::Instance()->GetAdditionData()->schoolData; }
    static SchoolManager& manager() { return *SchoolManager::Instance(); }
    static DiscipleSavaData& disciple(int i) { return school().discipleSavaData[static_cast<size_t>(i)]; }
    static const DiscipleStaticData& roster(int i) {
        return manager().data->disciple[static_cast<size_t>(i)];
    }
    // Handed out writable, unlike the roster, so a test can move a mission's needed power around
    // the disciples' sum.
    static MissionStaticData& table(int j) { return manager().data->mission[static_cast<size_t>(j)]; }
    static engine::SceneObject* discipleRow(int i) {
        return panel()->DiscipleContent()->gameObject().child(i);
    }
    static engine::SceneObject* missionRow(int k) { return panel()->MissionContent()->gameObject().child(k); }
    static engine::SceneObject* in(const engine::SceneObject* o, const char* name) {
        return o ? o->findDeep(name) : nullptr;
    }
    static std::string textOf(const engine::SceneObject* o, const char* name) {
        engine::SceneObject* found = in(o, name);
        auto* text = found ? found->getComponent<engine::Text>() : nullptr;
        // A marker for a missing widget or text, so that a check for an empty string can't pass
        // because nothing was found.
        return text ? text->text() : "<none>";
    }
    // Null counts as not shown, so a destroyed or absent widget passes the same check as a hidden
    // one.
    static bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    static std::shared_ptr<const engine::Sprite> face(const engine::SceneObject* o) {
        auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        return image ? image->sprite() : nullptr;
    }
    static const AssetsManager& assets() { return *AssetsManager::Ins().get(); }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    std::string notice() const { return game->notice(); }
    static std::string ago(double seconds) { return BoardGame::ago(seconds); }
    // A mission of the list, waiting or started (with its disciples set to their mission) at a stored start.
    static MissionSavaData mission(int missionIndex, std::vector<int> disciples = {},
                                   const std::string& began = "0") {
        MissionSavaData m;
        m.missionIndex = missionIndex;
        m.missionBeginTime = began;
        if (!disciples.empty()) {
            m.isTask = true;
            m.missionState = 1;
            m.discipleIndexList = disciples;
            // Disciple states as the tests use them: 0 not recruited, 1 idle, 2 on a mission.
            for (const int d : disciples) disciple(d).state = 2;
        }
        return m;
    }
    // Adds up the same per-disciple power that the dialog shows against the mission's need.
    static int power(std::initializer_list<int> disciples) {
        int sum = 0;
        for (const int d : disciples) sum += manager().DisciplePower(d);
        return sum;
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(SchoolPanelTest, TheFirstVisitAsksForANameOfOneToFiveUnits) {
    // Leaves isFirstEnterSchool as a new school has it, which brings up the name dialog.
    start(false);
    open();
    engine::SceneObject* naming = panel()->schoolNamePanel.get();
    ASSERT_TRUE(shown(naming));
    auto* field = game->harness->world().find(kNameField)->getComponent<engine::InputField>();
    struct Case {
        const char* what;
        const char* typed;
        const char* refusal;  // none: kept
    };
    // The limit is five UTF-16 units, and the emoji takes two. Two quotes, two characters and the
    // emoji make 6 and are refused; with one character less they make 5 and are kept. The accepted
    // name comes last because it closes the dialog.
    const Case cases[] = {
        {"empty", "", "门派名不能为空"},
        {"six characters", "天下第一大派", "门派名长度超出五位"},
        {"four characters and an emoji, six units", "\"剑门\"\xF0\x9F\x98\x80", "门派名长度超出五位"},
        {"three characters and an emoji, five units", "\"剑\"\xF0\x9F\x98\x80", nullptr},
    };
    for (const Case& c : cases) {
        // The click focuses the field. The text of the case before is still in it and is removed
        // with Backspace before typing.
        ASSERT_TRUE(click(kNameField)) << c.what;
        while (!field->text().empty()) game->input->key(engine::UiKey::Backspace);
        game->input->type(c.typed);
        // Makes sure the field itself took the whole text, so a refusal comes from the confirm
        // button and not from a cut input.
        ASSERT_EQ(field->text(), c.typed) << c.what;
        ASSERT_TRUE(click(kNameConfirm)) << c.what;
        if (c.refusal) {
            EXPECT_EQ(notice(), ExtensionLan::Lan(c.refusal)) << c.what;
            EXPECT_TRUE(school().isFirstEnterSchool) << c.what;
            // No name at all is stored after a refusal, not even an empty one.
            EXPECT_FALSE(school().schoolName) << c.what;
            EXPECT_TRUE(shown(naming)) << c.what;
        }
    }
    const std::string name = "\"剑\"\xF0\x9F\x98\x80";
    EXPECT_FALSE(school().isFirstEnterSchool);
    EXPECT_EQ(school().schoolName.value_or(""), name);
    // Gives the closed dialog a frame to be destroyed; after that the panel's pointer to it reads
    // null.
    game->harness->frames(1);
    EXPECT_EQ(panel()->schoolNamePanel.get(), nullptr);
    // Shown as typed: no rich-text tags are read in it.
    auto* shownName = panel()->gameObject().findDeep("SchoolName_txt")->getComponent<engine::Text>();
    EXPECT_EQ(shownName->text(), name);
    EXPECT_FALSE(shownName->supportRichText());

    restart();
    EXPECT_FALSE(school().isFirstEnterSchool);
    EXPECT_EQ(school().schoolName.value_or(""), name);
    open();
    EXPECT_FALSE(shown(panel()->schoolNamePanel.get()));
    EXPECT_EQ(textOf(&panel()->gameObject(), "SchoolName_txt"), name);
}

TEST_F(SchoolPanelTest, RecruitAndLevelUpButtonsTurnOnAtTheirThresholds) {
    start();
    // Thresholds come from the roster, so the test follows the shipped numbers.
    const int threshold = roster(1).recruitExp;
    school().totalExp = threshold - 1;
    // A level costs level * addExp experience, and this is one below it.
    disciple(0).exp = disciple(0).level * roster(0).addExp - 1;
    open();
    engine::SceneObject* recruit = in(discipleRow(1), "Recruit_btn");
    engine::SceneObject* upgrade = in(discipleRow(0), "Upgrade_btn");
    // What a button must look like in one state: its sprite, and whether it reacts. The sign on it
    // has to follow the second.
    struct Face {
        const engine::SceneObject* button;
        std::shared_ptr<const engine::Sprite> sprite;
        bool reacts;
    };
    auto expectFace = [](const Face& f, const char* what) {
        EXPECT_EQ(face(f.button), f.sprite) << what;
        EXPECT_EQ(f.button->getComponent<engine::Button>()->interactable(), f.reacts) << what;
        EXPECT_EQ(shown(in(f.button, "Sign_img")), f.reacts) << what;
    };
    expectFace({recruit, assets().UI_Guild_button_Gray, false}, "one prestige short");
    expectFace({upgrade, assets().UI_Guild_button_Gray, false}, "one experience short");
    EXPECT_FALSE(shown(in(discipleRow(1), "Upgrade_btn")));
    EXPECT_EQ(textOf(discipleRow(1), "RecruitInfo_txt"), "X" + std::to_string(threshold));
    // A tap on the gray button must leave the disciple unrecruited.
    tap(recruit);
    EXPECT_EQ(disciple(1).state, 0);

    school().totalExp = threshold;
    disciple(0).exp += 1;
    // The numbers were changed behind the panel, so it is told to redraw.
    panel()->RefreshDisciplePanel();
    expectFace({recruit, assets().UI_Guild_button_green, true}, "at the prestige threshold");
    expectFace({upgrade, assets().UI_Guild_button_yellow, true}, "at the experience step");

    tap(recruit);
    EXPECT_EQ(disciple(1).state, 1);
    EXPECT_EQ(school().totalExp, threshold);  // a threshold, not a price
    EXPECT_FALSE(shown(recruit));
    EXPECT_TRUE(shown(in(discipleRow(1), "Upgrade_btn")));
    EXPECT_EQ(textOf(discipleRow(1), "State_txt"), ExtensionLan::Lan("空闲中"));
    EXPECT_EQ(face(in(discipleRow(1), "HeadIcon_img")),
              engine::Resources::load<engine::Sprite>(roster(1).headicon));

    // Disciple 0 reaches the level from which its effects count: the hero's school bonus follows.
    ASSERT_EQ(disciple(0).level + 1, roster(0).unlockSkillLevel);
    tap(upgrade);
    EXPECT_EQ(disciple(0).level, 2);
    // The experience stood exactly at the price of the level, so paying it leaves 0.
    EXPECT_EQ(disciple(0).exp, 0);
    EXPECT_FALSE(shown(in(discipleRow(0), "UnlockLevel_txt")));
    const float bonus = SchoolHelper::GetTotalAtkAddtion();
    // The bonus is a multiplier with 1 as its neutral value, so anything above 1 shows that an
    // effect counts.
    EXPECT_GT(bonus, 1.f);
    EXPECT_FLOAT_EQ(game->hero().Status()->school_atk_addtion, bonus);
    EXPECT_EQ(textOf(&panel()->gameObject(), "DiscipleCount_txt"),
              TextFormat::Format(ExtensionLan::Lan("弟子 {0} / {1}"), 2,
                                 static_cast<int>(manager().DiscipleCount())));

    restart();
    EXPECT_EQ(disciple(0).level, 2);
    EXPECT_EQ(disciple(1).state, 1);
    // Checked without opening the panel: the hero has to get the bonus from the loaded school when
    // the game starts.
    EXPECT_FLOAT_EQ(game->hero().Status()->school_atk_addtion, bonus);
}

TEST_F(SchoolPanelTest, ADispatchSeatsUnseatsRefusesAndBeginsAtTheNeed) {
    start();
    // A mission of two seats and three idle disciples.
    constexpr int kTwoSeats = 10;
    // Guards the shipped table: the seat checks below make sense for two places only.
    ASSERT_EQ(table(kTwoSeats).missionPerson, 2);
    // Disciple 0 is idle from the start of a new school, so these two bring the list to three.
    for (const int d : {1, 2}) disciple(d).state = 1;
    school().eachMissionInfo = {mission(kTwoSeats)};
    open();
    ASSERT_TRUE(click(kTaskTab));
    tap(in(missionRow(0), "Dispatch_btn"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->missionListIndex, 0);
    EXPECT_EQ(textOf(&dialog()->gameObject(), "MissionName_txt"), table(kTwoSeats).missionName);
    engine::SceneObject& list = dialog()->FreeContent()->gameObject();
    engine::SceneObject& seats = *dialog()->Seats();
    ASSERT_EQ(list.childCount(), 3);
    ASSERT_EQ(seats.childCount(), 2);

    // Three taps: two seats fill, the third is refused and its row stays.
    tap(list.child(0));
    tap(list.child(0));
    EXPECT_EQ(dialog()->missionDiscipleIndex, (std::vector<int>{0, 1}));
    ASSERT_EQ(list.childCount(), 1);
    tap(list.child(0));
    EXPECT_EQ(notice(), ExtensionLan::Lan("人数已满"));
    EXPECT_EQ(list.childCount(), 1);
    EXPECT_EQ(textOf(seats.child(1), "Text"), roster(1).name);
    EXPECT_EQ(face(seats.child(1)), engine::Resources::load<engine::Sprite>(roster(1).headicon));
    const int need = table(kTwoSeats).needFighting;
    EXPECT_EQ(textOf(&dialog()->gameObject(), "NeedFighting_txt"),
              std::to_string(power({0, 1})) + "/" + std::to_string(need));

    // A seated head goes back to the end of the list and its seat shows the empty picture.
    tap(seats.child(0));
    // An empty seat is kept as -1, so disciple 1 stays in the second seat and does not move
    // forward.
    EXPECT_EQ(dialog()->missionDiscipleIndex, (std::vector<int>{-1, 1}));
    EXPECT_EQ(face(seats.child(0)), assets().UI_Guild_icon_person);
    EXPECT_EQ(textOf(seats.child(0), "Text"), "");
    ASSERT_EQ(list.childCount(), 2);
    // Disciple 2 was still in the list, so disciple 0 returns behind it at place 1.
    EXPECT_EQ(textOf(list.child(1), "Name_txt"), roster(0).name);
    EXPECT_EQ(textOf(&dialog()->gameObject(), "NeedFighting_txt"),
              std::to_string(power({1})) + "/" + std::to_string(need));
    // An empty seat does not react.
    EXPECT_FALSE(seats.child(0)->getComponent<engine::Button>()->interactable());

    // No seat taken, then one power short: both refused, nothing changes.
    tap(seats.child(1));
    ASSERT_TRUE(click(kBegin));
    EXPECT_EQ(notice(), ExtensionLan::Lan("di_1"));
    // The notice must be a translated text; without a translation the key itself would be shown
    // and the check above would still pass.
    EXPECT_NE(notice(), "di_1");
    // The list is now 2, 0, 1, so these two taps seat disciples 2 and 0. The power is taken from
    // whatever the dialog holds, not from that order.
    tap(list.child(0));
    tap(list.child(0));
    const std::vector<int> seated = dialog()->missionDiscipleIndex;
    int sum = 0;
    for (const int d : seated) sum += manager().DisciplePower(d);
    // One point above the seated power is refused and exactly the same power is accepted below, so
    // the need is an inclusive limit.
    table(kTwoSeats).needFighting = sum + 1;
    ASSERT_TRUE(click(kBegin));
    EXPECT_EQ(notice(), ExtensionLan::Lan("战力不足"));
    EXPECT_EQ(school().eachMissionInfo[0].missionState, 0);
    // The refusal leaves the dialog open with its seats, and the next press begins the mission
    // with the same disciples.
    ASSERT_NE(dialog(), nullptr);

    table(kTwoSeats).needFighting = sum;
    ASSERT_TRUE(click(kBegin));
    EXPECT_EQ(dialog(), nullptr);
    const MissionSavaData& started = school().eachMissionInfo[0];
    EXPECT_EQ(started.missionState, 1);
    EXPECT_EQ(started.discipleIndexList, seated);
    for (const int d : seated) EXPECT_EQ(disciple(d).state, 2);
    // The rows on the panel behind take the new state in the next frame.
    game->harness->frames(1);
    EXPECT_FALSE(shown(in(missionRow(0), "Dispatch_btn")));
    EXPECT_TRUE(shown(in(missionRow(0), "ReduceTime_btn")));
    EXPECT_EQ(textOf(in(missionRow(0), "MissionTime_txt"), "txt"), ExtensionLan::Lan("进行中"));

    restart();
    EXPECT_EQ(school().eachMissionInfo[0].discipleIndexList, seated);
    for (const int d : seated) EXPECT_EQ(disciple(d).state, 2);
}

TEST_F(SchoolPanelTest, TheRefreshButtonFollowsTheDailyCountAndTheCooldown) {
    start();
    // Starts without missions, so the rows counted after the refresh are the ones it added.
    school().eachMissionInfo.clear();
    open();
    ASSERT_TRUE(click(kTaskTab));
    const int daily = manager().data->maximumDailyRefreshMissionCount;
    const double cooldown = static_cast<double>(manager().data->missionCutdownTime);
    engine::Button& button = *panel()->refreshMission_btn;
    struct Case {
        const char* what;
        int count;
        bool running;
        bool pressable, icon, countdown;
    };
    // The button can be pressed when no cooldown runs or the count is below the daily maximum. The
    // countdown shows while the cooldown runs, and the icon when both hold: a refresh during the
    // cooldown with some of the count left.
    const Case cases[] = {
        {"below the count, no cooldown", 0, false, true, false, false},
        {"below the count, cooling down", daily - 1, true, true, true, true},
        {"at the count, cooling down", daily, true, false, false, true},
        {"at the count, cooled down", daily, false, true, false, false},
    };
    for (const Case& c : cases) {
        school().dailyRefreshMissionCount = c.count;
        // A start ten seconds back leaves cooldown - 10 on the clock, and "0" stands for no
        // cooldown running.
        school().cutdownBeginTime = c.running ? ago(10) : "0";
        game->harness->frames(1);
        EXPECT_EQ(button.interactable(), c.pressable) << c.what;
        EXPECT_EQ(shown(button.gameObject().find("Image")), c.icon) << c.what;
        EXPECT_EQ(shown(&panel()->cutdown_txt->gameObject()), c.countdown) << c.what;
        if (c.countdown) {
            EXPECT_EQ(panel()->cutdown_txt->text(), Utils::GetTimeString(static_cast<float>(cooldown - 10)))
                << c.what;
        }
    }
    // A free refresh starts the cooldown and its missions get their rows at once, waiting.
    school().dailyRefreshMissionCount = 0;
    school().cutdownBeginTime = "0";
    game->harness->frames(1);
    tap(&button.gameObject());
    const int added = static_cast<int>(school().eachMissionInfo.size());
    EXPECT_GE(added, 1);
    EXPECT_GT(manager().GetRefreshTaskRestTime(), 0);
    // A refresh made without a cooldown does not use up any of the daily count.
    EXPECT_EQ(school().dailyRefreshMissionCount, 0);
    ASSERT_EQ(panel()->MissionContent()->gameObject().childCount(), added);
    for (int k = 0; k < added; ++k) {
        EXPECT_TRUE(shown(in(missionRow(k), "Dispatch_btn"))) << k;
        // A new row must carry its own place in the list, since the dispatch dialog is opened with
        // it.
        EXPECT_EQ(missionRow(k)->getComponent<UI_MissionItem>()->missionListIndex, k);
    }
    // Reopening lands on the disciple page.
    ASSERT_TRUE(click(kBack));
    open();
    EXPECT_TRUE(shown(panel()->disciplePanel.get()));
    EXPECT_FALSE(shown(panel()->missionPanel.get()));
}

TEST_F(SchoolPanelTest, ACountdownShortenedByAnAdvertThenCollected) {
    start();
    // A copy, so the expected amounts stay at hand after the restart at the end.
    const MissionStaticData m = table(0);
    // The mission must award no item, because the test expects the item picture to be hidden.
    ASSERT_EQ(m.itemType, ItemType::None);
    // Started 100 seconds ago, so the row has to show m.time - 100.
    school().eachMissionInfo = {mission(0, {0}, ago(100))};
    const int expBefore = disciple(0).exp;
    open();
    ASSERT_TRUE(click(kTaskTab));
    engine::SceneObject* row = missionRow(0);
    EXPECT_EQ(textOf(row, "MissionTime_txt"), Utils::GetTimeString(static_cast<float>(m.time - 100)));
    EXPECT_TRUE(shown(in(row, "ReduceTime_btn")));
    EXPECT_FALSE(shown(in(row, "Get_btn")));

    // A skipped advert changes nothing; a watched one cuts the time, past zero here.
    adverts().setResult(engine::AdvertResult::Skipped);
    tap(in(row, "ReduceTime_btn"));
    game->harness->seconds(0.5);
    EXPECT_EQ(school().eachMissionInfo[0].watchAdCount, 0);
    adverts().setResult(engine::AdvertResult::Finished);
    tap(in(row, "ReduceTime_btn"));
    game->harness->seconds(0.5);
    // The skipped advert was not counted, so the watched one is the first. Its cut uses up the
    // rest of the time, and the row changes from countdown to collection.
    EXPECT_EQ(school().eachMissionInfo[0].watchAdCount, 1);
    EXPECT_FALSE(shown(in(row, "MissionTime_txt")));
    EXPECT_FALSE(shown(in(row, "ReduceTime_btn")));
    ASSERT_TRUE(shown(in(row, "Get_btn")));

    tap(in(row, "Get_btn"));
    auto* award = panel()->awardInfoPanel->getComponent<UI_AwardInfo>();
    ASSERT_TRUE(shown(&award->gameObject()));
    // One disciple went, so there is one head and one line of experience; the second line stays
    // blank.
    EXPECT_EQ(award->headiconParent->gameObject().childCount(), 1);
    engine::SceneObject& exp = award->addExpParent->gameObject();
    EXPECT_EQ(textOf(&exp, "Exp_0"), TextFormat::Format(ExtensionLan::Lan("经验+{0}"), m.addExp));
    EXPECT_EQ(textOf(&exp, "Exp_1"), "");
    EXPECT_FALSE(shown(award->item_img.get() ? &award->item_img->gameObject() : nullptr));
    ASSERT_TRUE(click(kConfirmAward));
    EXPECT_FALSE(shown(&award->gameObject()));
    EXPECT_TRUE(school().eachMissionInfo.empty());
    EXPECT_EQ(disciple(0).state, 1);
    EXPECT_EQ(disciple(0).exp, expBefore + m.addExp);
    // The new school began with no prestige, so the total equals this one award.
    EXPECT_EQ(school().totalExp, m.addTotalExp);
    EXPECT_EQ(textOf(&panel()->gameObject(), "TotalExp_txt"), std::to_string(m.addTotalExp));
    game->harness->frames(1);
    EXPECT_EQ(panel()->MissionContent()->gameObject().childCount(), 0);

    restart();
    EXPECT_TRUE(school().eachMissionInfo.empty());
    EXPECT_EQ(school().totalExp, m.addTotalExp);
    EXPECT_EQ(disciple(0).exp, expBefore + m.addExp);
}

TEST_F(SchoolPanelTest, CollectingTheFirstOfThreeRenumbersTheRowsAndTheirDispatchButtons) {
    start();
    // The first mission can be collected at once, the other two wait. Indices 4 and 7 differ from
    // any place in the list, so mixing up mission and row numbers would show.
    school().eachMissionInfo = {mission(0, {0}), mission(4), mission(7)};
    open();
    ASSERT_TRUE(click(kTaskTab));
    tap(in(missionRow(0), "Get_btn"));
    ASSERT_TRUE(click(kConfirmAward));
    game->harness->frames(1);
    // The list is now 4, 7. The rows that stood at 1 and 2 must have become 0 and 1.
    ASSERT_EQ(school().eachMissionInfo.size(), 2u);
    ASSERT_EQ(panel()->MissionContent()->gameObject().childCount(), 2);
    ASSERT_EQ(panel()->GetMissionList().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const auto* item = missionRow(k)->getComponent<UI_MissionItem>();
        EXPECT_EQ(item->missionListIndex, k);
        EXPECT_EQ(item->missionIndex, school().eachMissionInfo[static_cast<size_t>(k)].missionIndex);
    }
    // The button was made for place 2, which is past the end now. It has to use the new place 1
    // and open mission 7.
    tap(in(missionRow(1), "Dispatch_btn"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->missionListIndex, 1);
    EXPECT_EQ(dialog()->missionIndex, 7);
    EXPECT_EQ(textOf(&dialog()->gameObject(), "MissionName_txt"), table(7).missionName);

    restart();
    ASSERT_EQ(school().eachMissionInfo.size(), 2u);
    EXPECT_EQ(school().eachMissionInfo[0].missionIndex, 4);
    EXPECT_EQ(school().eachMissionInfo[1].missionIndex, 7);
}

TEST_F(SchoolPanelTest, AnEquipmentAwardReachesTheBag) {
    start();
    int equip = -1;
    // Takes the first mission that awards equipment and needs one disciple, as just disciple 0 is
    // sent.
    for (int j = 0; j < static_cast<int>(manager().MissionCount()) && equip < 0; ++j)
        if (table(j).itemType == ItemType::Equip && table(j).missionPerson == 1) equip = j;
    ASSERT_GE(equip, 0);
    const PlayerEquipment piece(table(equip).equipIdentity, table(equip).equipLevel);
    // An award without a configured icon could not be checked against the row's picture.
    ASSERT_TRUE(piece.isConfigured());
    auto& bag = GameManager::Instance()->GetAdditionData()->shortageEquipments;
    const size_t before = bag.size();
    school().eachMissionInfo = {mission(equip, {0})};
    open();
    ASSERT_TRUE(click(kTaskTab));
    engine::SceneObject* picture = in(missionRow(0), "Item_img");
    ASSERT_TRUE(shown(picture));
    EXPECT_EQ(face(picture), engine::Resources::load<engine::Sprite>(piece.qualitySetup()->icon));
    tap(in(missionRow(0), "Get_btn"));
    ASSERT_TRUE(click(kConfirmAward));
    ASSERT_EQ(bag.size(), before + 1);
    // The bag stores the save text, and the award is added at its end.
    EXPECT_EQ(bag.back(), piece.ToSaveString());
    // The prestige flies as coins, the piece as iron, and both flights end.
    const auto flying = [](const char* icon) {
        int n = 0;
        for (const auto& c : panel()->gameObject().children()) n += c->name() == icon;
        return n;
    };
    EXPECT_EQ(flying("CoinEffect"), UI_AwardInfo::FlightIcons);
    EXPECT_EQ(flying("SteelEffect"), UI_AwardInfo::FlightIcons);
    game->harness->seconds(3);
    EXPECT_EQ(flying("CoinEffect") + flying("SteelEffect"), 0);

    restart();
    // Read again through the GameManager, since the restart loads the save data anew and the
    // reference above belongs to the run before.
    const auto& saved = GameManager::Instance()->GetAdditionData()->shortageEquipments;
    ASSERT_EQ(saved.size(), before + 1);
    EXPECT_EQ(saved.back(), piece.ToSaveString());
    EXPECT_TRUE(school().eachMissionInfo.empty());
    // Back on the main screen, the fight goes on.
    open();
    ASSERT_TRUE(click(kBack));
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace
