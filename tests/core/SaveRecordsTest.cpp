/*
 * Writes save files into a temporary folder, loads them through the SaveDataMgr singleton and
 * compares the resulting records, the logged warnings and the files left on disk. The hand-written
 * saves are a "0" followed by the JSON text. Before a record is read a second time the tests
 * destroy the singleton, so that the new load starts from the file. Money lives in two forms:
 * onLoadData turns the saved text into the amount, and the tests write the amount back into
 * saveMoney before saving. The first fixture uses a small configuration with known limits; the one
 * derived from it switches to the shipped data for the school's roster.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "core/save/SaveRecordCheck.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "features/school/SchoolManager.h"

namespace {

using Player = GameManager::PlayerSaveData;
using Addition = GameManager::AdditionSaveData;

// The save records against the small configuration of tests/fixtures/spine (three groups of four
// skills, three disciples, 25 stage levels).
class SaveRecordsTest : public ::testing::Test {
protected:
    // Points the save root at the temporary folder before a test loads anything, so the files read
    // and written are the test's own. The log capture is a member and already exists when this
    // runs.
    void SetUp() override {
        enginetest::useSourceResources("tests/fixtures/spine");
        engine::AppData::setRoot(folder.path());
        engine::Log::setEcho(false);
    }
    // The echo setting is shared by the whole process and would otherwise stay off for later
    // tests.
    void TearDown() override { engine::Log::setEcho(true); }

    // An ASSERT here ends this helper, not the test that called it; the failure is still recorded.
    void writeSave(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder / "Save");
        ASSERT_TRUE(engine::Files::writeText(folder / "Save" / name, text));
    }
    // The marker keeps a file that cannot be read apart from one that is empty.
    std::string readSave(const std::string& name) const {
        return engine::Files::readText(folder / "Save" / name).value_or("<none>");
    }
    template <class T>
    std::shared_ptr<T> load() {
        return SaveDataMgr::Instance()->LoadPlayerData<T>();
    }
    int warnings(std::string_view fragment) const { return log.count(engine::LogLevel::Warning, fragment); }

    engine::World world;
    enginetest::TempFolder folder;
    engine::LogCapture log;
};

TEST_F(SaveRecordsTest, MissingMembersKeepTheBareValuesNotTheNewGameOnes) {
    // One member is enough to make this an existing save, so the values checked below come from
    // the treatment of absent members.
    writeSave("playerData.json", R"(0{"opLoaded":1})");
    const auto player = load<Player>();
    EXPECT_EQ(player->shortageLevel, 0);  // five storage slots, not the new game's ten
    EXPECT_EQ(player->saveMoney, "0");    // missing money reads as 0
    EXPECT_EQ(player->currentSceneLevel, 1);
    EXPECT_EQ(player->storyShowCount, 8);
    EXPECT_EQ(player->maxSkillLevel, 1);
    EXPECT_EQ(player->ADIntervalTime, (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_FALSE(player->isFirstLoad);
    // The lists a new game fills are replaced when the file lacks them.
    EXPECT_EQ(player->equipSkills.size(), 5u);
    EXPECT_EQ(player->playerSkills.size(), 10u);
    EXPECT_EQ(player->playerSkillGroups.size(), 3u);
}

TEST_F(SaveRecordsTest, ImpossibleValuesAreReplacedWithAWarning) {
    // Nearly every member is wrong in its own way: null, not a number, out of range, too short a
    // list or an unknown name. BoxAdCount and the first skill group are sound, to show that good
    // values beside bad ones are kept.
    writeSave(
        "playerData.json",
        R"(0{"saveMoney":null,"saveCoin":"lots","equipSkills":["A,1","Z,2","Null","B,0","C,3"],)"
        R"("playerSkills":["Null"],"purchaseList":["a"],"purchaseCountList":[],"level":-2,)"
        R"("currentSceneLevel":99,"maxPassedSceneLevel":0,"buyLevel":0,"shortageLevel":9,"curGuideState":12,)"
        R"("lastAutoMergeTime":"soon","lastOfflineTime":"","ADIntervalTime":["0"],"BoxAdCount":[1,2,3,4],)"
        R"("playerSkillGroups":[{"groupType":0,"skillStarLevel":[1,0,0,0],"skillStarMats":[0,0,0,0]},)"
        R"({"groupType":2,"skillStarLevel":[0,0,0,0],"skillStarMats":[0,0,0,0]},)"
        R"({"groupType":2,"groupIndex":7,"skillStarLevel":[0,0,0,0],"skillStarMats":[0,0,0,0]}],)"
        R"("newSkillHint":["A#1","junk"],"failedBossLevel":-5})");
    const auto p = load<Player>();
    EXPECT_EQ(p->saveMoney, "0");
    EXPECT_EQ(p->saveCoin, "0");
    // Bad entries become "Null" in place instead of being removed, so C,3 stays in the fifth slot.
    // Z is no configured group, and B,0 has level 0.
    EXPECT_EQ(p->equipSkills, (std::vector<std::string>{"A,1", "Null", "Null", "Null", "C,3"}));
    // A list of the wrong length is made up to its ten slots.
    EXPECT_EQ(p->playerSkills, std::vector<std::string>(10, "Null"));
    // Names and counts are paired by position; "a" has no count, so it is dropped.
    EXPECT_TRUE(p->purchaseList.empty());
    EXPECT_EQ(p->level, 0);
    // 99 lies past the 25 stage levels and goes back to 1; it is not cut down to 25.
    EXPECT_EQ(p->currentSceneLevel, 1);
    EXPECT_EQ(p->maxPassedSceneLevel, 1);
    EXPECT_EQ(p->buyLevel, 1);
    EXPECT_EQ(p->shortageLevel, 5);
    EXPECT_EQ(p->curGuideState, 0);
    EXPECT_EQ(p->lastAutoMergeTime, "0");
    EXPECT_EQ(p->lastOfflineTime, "");  // empty text is "never" here
    EXPECT_EQ(p->ADIntervalTime, (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(p->BoxAdCount, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(p->playerSkillGroups[0].skillStarLevel, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(p->playerSkillGroups[1].groupType, 1);  // group C where B belongs: B's new-game record
    // The third record is of the right group, so it is kept and just its groupIndex of 7 is put
    // back to 0.
    EXPECT_EQ(p->playerSkillGroups[2].groupIndex, 0);
    // Entries are judged one by one: "junk" goes and the well-formed hint stays.
    EXPECT_EQ(p->newSkillHint, std::vector<std::string>{"A#1"});
    EXPECT_EQ(p->failedBossLevel, -1);
    // A lower bound, so that a further check with its own warning does not break this test.
    EXPECT_GE(warnings("Save playerData.json:"), 15);
    EXPECT_TRUE(std::filesystem::exists(folder / "Save" / "playerData.json"));  // checked, not moved aside
}

TEST_F(SaveRecordsTest, TheAdditionRecordIsCheckedToo) {
    // Faults by list: the acupoint line with uid 0 is dropped, the one without unlockIndex is
    // completed, the unknown guide name goes, and mission 9 is removed while mission 1 stays
    // without its begin time.
    writeSave(
        "additionData.json",
        R"(0{"SortType":7,"playerAcupoints":[{"uid":1,"unlockIndex":3},{"uid":0,"unlockIndex":1},{"uid":2}],)"
        R"("acuPower":-1,"curHeroSkinIndex":-1,"conditionGuideState":["TrashCanGuide","Nope"],)"
        R"("schoolData":{"discipleSavaData":[{"level":1,"state":1}],"eachMissionInfo":[{"missionIndex":1},{"missionIndex":9}]}})");
    const auto a = load<Addition>();
    EXPECT_EQ(a->SortType, SortType::SortByEquip);
    ASSERT_EQ(a->playerAcupoints.size(), 2u);
    EXPECT_EQ(a->playerAcupoints[1].unlockIndex, -1);  // the bare value of a line without points
    EXPECT_EQ(a->acuPower, 0);
    EXPECT_EQ(a->curHeroSkinIndex, 0);
    EXPECT_EQ(a->conditionGuideState, std::vector<std::string>{"TrashCanGuide"});
    // Asserted, not expected, because the lines below dereference it.
    ASSERT_TRUE(a->schoolData);
    EXPECT_EQ(a->schoolData->discipleSavaData.size(), 3u);  // one per configured disciple
    ASSERT_EQ(a->schoolData->eachMissionInfo.size(), 1u);
    EXPECT_EQ(a->schoolData->eachMissionInfo[0].missionBeginTime, "0");
    EXPECT_EQ(a->schoolData->cutdownBeginTime, "0");

    // The next load must read the new file, not go on with the manager that read the first one.
    SaveDataMgr::DestroyInstance();
    // An explicit null must end as a full school record too, not as a null pointer.
    writeSave("additionData.json", R"(0{"schoolData":null})");
    EXPECT_EQ(load<Addition>()->schoolData->discipleSavaData.size(), 3u);
}

TEST_F(SaveRecordsTest, NumbersAndTextsKeepTheirFileForms) {
    writeSave(
        "additionData.json",
        R"(0{"acuPower":3,"schoolData":{"schoolName":"\u5C11\u6797\u5BFA","discipleSavaData":[{},{},{}]}})");
    auto a = load<Addition>();
    EXPECT_EQ(a->acuPower, 3.0);
    EXPECT_EQ(a->schoolData->schoolName, "少林寺");
    ASSERT_TRUE(SaveDataMgr::Instance()->SavePlayerData(*a));
    const std::string text = readSave("additionData.json");
    // The value was read as the integer 3 but is a double, and is written with its decimal point.
    // The comma in the searched text makes sure the number ends there.
    EXPECT_NE(text.find(R"("acuPower":3.0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("schoolName":"\u5C11\u6797\u5BFA")"), std::string::npos);

    auto p = load<Player>();
    p->AddMoney(123456789012345678.0);  // eighteen digits
    // The record saves the text, not the amount, so the text has to be brought up to date first.
    // It holds 15 significant digits: 123456789012345678 becomes 1.23456789012346E+17.
    p->saveMoney = engine::formatDoubleGeneral(p->GetMoney());
    ASSERT_TRUE(SaveDataMgr::Instance()->SavePlayerData(*p));
    EXPECT_NE(readSave("playerData.json").find(R"("saveMoney":"1.23456789012346E+17")"), std::string::npos);
    SaveDataMgr::DestroyInstance();
    auto back = load<Player>();
    back->onLoadData();
    // What comes back is the rounded amount, 123456789012346000, not the one that was added.
    EXPECT_EQ(back->GetMoney(), 123456789012346000.0);
}

// With the tutorial on, a new game starts with five empty slots; with it off, A,1 is already
// equipped. The switch is read when GetDefault runs, so it is set before each call.
TEST_F(SaveRecordsTest, ANewGameRecordFollowsTheTutorialSwitch) {
    GameConfigMgr::Instance()->gameConfig()->isOpenGuide = true;
    const auto guided = std::static_pointer_cast<Player>(Player().GetDefault());
    EXPECT_EQ(guided->equipSkills, std::vector<std::string>(5, "Null"));
    GameConfigMgr::Instance()->gameConfig()->isOpenGuide = false;
    const auto open = std::static_pointer_cast<Player>(Player().GetDefault());
    EXPECT_EQ(open->equipSkills, (std::vector<std::string>{"A,1", "Null", "Null", "Null", "Null"}));
}

TEST_F(SaveRecordsTest, LevelStepsMoneyUnitsAndPurchaseCounts) {
    // Experience is a running total. At level 1 the step goes from 10 to 30, so a total of 25 is
    // 15 into a step of 20, and the level is not yet reached.
    writeSave(
        "playerData.json",
        R"(0{"exp":25,"level":1,"saveMoney":"12.5","purchaseList":["a","b"],"purchaseCountList":[2,5]})");
    auto p = load<Player>();
    p->onLoadData();
    EXPECT_EQ(p->GetMoney(), 12.5);
    EXPECT_EQ(p->GetCurExp(), 15);    // 25 - 10
    EXPECT_EQ(p->GetCurUpExp(), 20);  // 30 - 10
    EXPECT_FALSE(p->canLvUp());
    // The log line shows the bounds of the step, 10 and 30, not the 15 and 20 returned above.
    EXPECT_TRUE(log.contains("Cur Exp = 25   => 10/30"));
    // b is already listed, so its count goes from 5 to 6; c is new and is appended with a count of
    // 1. Asking for d gives 0 and does not add it.
    p->AddBuySkillCount("b");
    p->AddBuySkillCount("c");
    EXPECT_EQ(p->GetSkillBuyCount("b"), 6);
    EXPECT_EQ(p->GetSkillBuyCount("c"), 1);
    EXPECT_EQ(p->GetSkillBuyCount("d"), 0);
    EXPECT_EQ(p->purchaseList, (std::vector<std::string>{"a", "b", "c"}));

    // 12.5 - 20 would be negative; money stops at 0.
    p->SubMoney(20);
    EXPECT_EQ(p->GetMoney(), 0);
    p->SubCoin(3);
    EXPECT_EQ(p->GetCoin(), -3);  // coin has no floor

    // The unit is an index, with -1 for none. Each unit is 10000 times the one before: 10000 is
    // exactly 1 of unit 0, 1e8 is 1 of unit 1, and 2.5e12 is 2.5 of unit 2. 9999 is still shown as
    // it is.
    const struct {
        double money;
        double shown;
        int unit;
    } cases[] = {{9999, 9999, -1}, {10000, 1, 0}, {123456789, 1.23456789, 1}, {1e8, 1, 1}, {2.5e12, 2.5, 2}};
    for (const auto& c : cases) {
        // Set anew for each case, so that a unit from the case before cannot pass for this one's
        // result.
        int unit = -1;
        EXPECT_DOUBLE_EQ(Player::onMoneyChange(c.money, unit), c.shown) << c.money;
        EXPECT_EQ(unit, c.unit) << c.money;
    }
}

// The largest amount survives its 15-digit text, and members read as null are written back as an
// empty text or list, so the file's form stays what the game reads.
TEST_F(SaveRecordsTest, NumberEdgesAndNullMembersRoundTrip) {
    auto p = load<Player>();
    // Brought to zero first, so that the sum below is exactly the largest double and cannot
    // overflow.
    p->SubMoney(p->GetMoney());
    p->AddMoney(1.7976931348623157E+308);
    p->saveMoney = engine::formatDoubleGeneral(p->GetMoney());
    // Rounding to 15 digits goes upward here, so the text names a number slightly above the
    // largest double. Reading it back has to give the largest double, not infinity or a replaced
    // value.
    EXPECT_EQ(p->saveMoney, "1.79769313486232E+308");
    ASSERT_TRUE(SaveDataMgr::Instance()->SavePlayerData(*p));
    SaveDataMgr::DestroyInstance();
    auto back = load<Player>();
    back->onLoadData();
    EXPECT_EQ(back->GetMoney(), 1.7976931348623157E+308);
    EXPECT_EQ(warnings("saveMoney"), 0);
    // The same holds below zero, while 1.8E+308 and 1e999 are truly out of range and are refused.
    EXPECT_EQ(SaveRecordCheck::Amount("-1.79769313486232E+308"), -1.7976931348623157E+308);
    EXPECT_FALSE(SaveRecordCheck::Amount("1.8E+308"));
    EXPECT_FALSE(SaveRecordCheck::Amount("1e999"));

    SaveDataMgr::DestroyInstance();
    writeSave("playerData.json", R"(0{"lastOfflineTime":null,"purchaseList":null,"purchaseCountList":null,)"
                                 R"("collectStoryReward":null})");
    auto nulls = load<Player>();
    ASSERT_TRUE(SaveDataMgr::Instance()->SavePlayerData(*nulls));
    const std::string text = readSave("playerData.json");
    // The search is case-sensitive, so the "Null" of an empty skill slot does not count.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lastOfflineTime":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("purchaseList":[])"), std::string::npos);
}

// A value the checks replace leaves the file as it was read beside the save, so that what was on disk
// can always be got back; a file that passes them leaves nothing beside it.
TEST_F(SaveRecordsTest, AReplacedValueKeepsTheFileAsReadAside) {
    // A stored save that passes every check, used as the base for the damaged one below.
    const auto golden =
        engine::Files::readText(std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/golden/playerData.json");
    ASSERT_TRUE(golden);
    // Returns the contents of the copies set aside, found by the start of their names. The Save
    // folder must exist, which writeSave sees to.
    const auto asides = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder / "Save"))
            if (e.path().filename().string().starts_with("playerData.json.replaced-"))
                out.push_back(engine::Files::readText(e.path()).value_or(""));
        return out;
    };
    writeSave("playerData.json", *golden);
    load<Player>();
    EXPECT_TRUE(asides().empty());

    SaveDataMgr::DestroyInstance();
    std::string text = *golden;
    // Four values that are well-formed JSON but fail the checks: money that is no number, coin
    // below zero, stage 26 of 25 and buy level 4 of 3.
    for (const auto& [from, to] : {std::pair{R"("saveMoney":"100")", R"("saveMoney":"abc")"},
                                   {R"("saveCoin":"0")", R"("saveCoin":"-1")"},
                                   {R"("maxPassedSceneLevel":1)", R"("maxPassedSceneLevel":26)"},
                                   {R"("buyLevel":1)", R"("buyLevel":4)"}}) {
        const size_t at = text.find(from);
        // Stops the test if the stored save no longer holds the expected text; otherwise a fault
        // would silently not be planted.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string_view(from).size(), to);
    }
    writeSave("playerData.json", text);
    const auto p = load<Player>();
    EXPECT_EQ(p->saveMoney, "100");  // a new game's money, as the warning says
    EXPECT_EQ(p->saveCoin, "0");
    EXPECT_EQ(p->maxPassedSceneLevel, 1);  // the fixture has 25 stage levels
    EXPECT_EQ(p->buyLevel, 1);             // and 3 buy levels
    // One copy for the whole file, however many values were replaced, and identical to what was
    // read.
    EXPECT_EQ(asides(), std::vector<std::string>{text});
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the file as read is kept as"));

    // When the copy cannot be written, the run does not save over the file either.
    SaveDataMgr::DestroyInstance();
    // Removes the copy made above, so that the empty list at the end speaks for this load alone.
    std::filesystem::remove_all(folder / "Save");
    writeSave("playerData.json", text);
    // The hook's result is an error number: opening the copy fails as on a full disk, and 0 lets
    // other calls go through.
    engine::Files::setCallHookForTest([](std::string_view call, const std::filesystem::path& path) {
        return call == "open" && path.filename().string().starts_with("playerData.json.replaced-") ? ENOSPC
                                                                                                   : 0;
    });
    const auto held = load<Player>();
    // Taken out before the save is tried, so the refusal below comes from what the load remembered
    // and not from the hook.
    engine::Files::setCallHookForTest(nullptr);
    EXPECT_EQ(held->buyLevel, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "this run does not save over it"));
    EXPECT_FALSE(SaveDataMgr::Instance()->SavePlayerData(*held));
    // The damaged file is still there unchanged, which matters because no copy of it exists.
    EXPECT_EQ(readSave("playerData.json"), text);
    EXPECT_TRUE(asides().empty());
}

// The school's record against the shipped roster: a record of another roster length or with faults is
// repaired where it is read, with a warning per repair, and keeps every disciple it holds.
class SchoolRecordTest : public SaveRecordsTest {
protected:
    // The order counts: the base class selects the small configuration, so the shipped data must
    // be set after it, and the roster counted after that.
    void SetUp() override {
        SaveRecordsTest::SetUp();
        enginetest::useSourceResources("data");
        roster = SchoolManager::Instance()->DiscipleCount();
    }
    // Takes the school's JSON as it stands and wraps it in an otherwise empty addition record.
    std::shared_ptr<Addition> loadSchool(const std::string& school) {
        writeSave("additionData.json", "0{\"schoolData\":" + school + "}");
        return load<Addition>();
    }

    size_t roster = 0;
};

TEST_F(SchoolRecordTest, ARecordOfTheOldSixDiscipleRosterKeepsItsDisciplesAndGetsTheNewOnes) {
    // With a roster of six or fewer there would be nobody to add, and the loop over new disciples
    // would check nothing.
    ASSERT_GT(roster, 6u);
    const auto a = loadSchool(
        R"({"totalExp":900,"discipleSavaData":[{"level":7,"exp":35,"state":2},{"level":3,"exp":0,"state":1},)"
        R"({"level":2,"exp":5,"state":1},{"level":1,"exp":0,"state":0},{"level":1,"exp":0,"state":0},)"
        R"({"level":4,"exp":12,"state":1}],)"
        R"("eachMissionInfo":[{"isTask":true,"missionState":1,"missionIndex":2,"missionBeginTime":"0",)"
        R"("discipleIndexList":[0]}]})");
    const auto& disciples = a->schoolData->discipleSavaData;
    ASSERT_EQ(disciples.size(), roster);
    // The same values as in the JSON above, by position; a disciple is known by the place in the
    // list, so new ones must be added at the end.
    const int levels[] = {7, 3, 2, 1, 1, 4}, exps[] = {35, 0, 5, 0, 0, 12}, states[] = {2, 1, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(disciples[i].level, levels[i]);
        EXPECT_EQ(disciples[i].exp, exps[i]);
        EXPECT_EQ(disciples[i].state, states[i]);
    }
    for (size_t i = 6; i < roster; ++i) {
        EXPECT_EQ(disciples[i].level, 1);
        EXPECT_EQ(disciples[i].state, 0);  // new disciples are not recruited
    }
    EXPECT_EQ(a->schoolData->eachMissionInfo.size(), 1u);  // the running mission goes on
    EXPECT_EQ(a->schoolData->totalExp, 900);
    // One warning covers the whole lengthening, not one for each disciple added.
    EXPECT_EQ(warnings("schoolData.discipleSavaData"), 1);
}

TEST_F(SchoolRecordTest, ALongerRecordKeepsItsExtraDisciples) {
    std::string list;
    // Two more than the roster, with level 2 to tell them from newly made disciples, which start
    // at level 1.
    for (size_t i = 0; i < roster + 2; ++i) list += std::string(i ? "," : "") + R"({"level":2,"state":1})";
    const auto a = loadSchool(R"({"discipleSavaData":[)" + list + "]}");
    EXPECT_EQ(a->schoolData->discipleSavaData.size(), roster + 2);
    EXPECT_EQ(a->schoolData->discipleSavaData.back().level, 2);
}

TEST_F(SchoolRecordTest, ADamagedRecordLoadsWithAWarningPerRepair) {
    // Disciple 0 is out on mission 999, which does not exist. Mission 1 lists -1, 1 and 40, of
    // which just 1 is a valid index. Disciple 2 is marked as out, but no mission lists it. The
    // last mission has no disciple list at all.
    const auto a = loadSchool(
        R"({"discipleSavaData":[{"level":5,"state":2},{"level":2,"state":2},{"level":3,"state":2}],)"
        R"("eachMissionInfo":[)"
        R"({"isTask":true,"missionState":1,"missionIndex":999,"missionBeginTime":"0","discipleIndexList":[0]},)"
        R"({"isTask":true,"missionState":1,"missionIndex":1,"missionBeginTime":"0","discipleIndexList":[-1,1,40]},)"
        R"({"missionIndex":0,"missionBeginTime":"0"}]})");
    const SchoolSavaData& school = *a->schoolData;
    ASSERT_EQ(school.discipleSavaData.size(), roster);
    EXPECT_EQ(school.discipleSavaData[0].state, 1);  // its mission is gone: idle again
    EXPECT_EQ(school.discipleSavaData[0].level, 5);
    EXPECT_EQ(school.discipleSavaData[1].state, 2);  // still on its mission
    EXPECT_EQ(school.discipleSavaData[2].state, 2);  // on no mission the record names: left as read
    // Of three missions the unknown one is removed; the others keep their order, so mission 1 is
    // now first.
    ASSERT_EQ(school.eachMissionInfo.size(), 2u);
    EXPECT_EQ(school.eachMissionInfo[0].missionIndex, 1);
    EXPECT_EQ(school.eachMissionInfo[0].discipleIndexList, std::vector<int>{1});
    EXPECT_EQ(school.eachMissionInfo[1].missionIndex, 0);
    // Each repair names the value it dropped, so the counts below tell the four repairs apart.
    EXPECT_EQ(warnings("mission 999"), 1);
    EXPECT_EQ(warnings("disciple -1"), 1);
    EXPECT_EQ(warnings("disciple 40"), 1);
    EXPECT_EQ(warnings("schoolData.discipleSavaData"), 1);
}

}  // namespace
