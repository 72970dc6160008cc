// The school's rules on the whole headless game: a school table made here, a scripted random source and
// the test's hand on the clocks.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/GDTAD.h"
#include "core/StoredMoment.h"
#include "core/clocks/ClockFixture.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/school/SchoolHelper.h"
#include "features/school/SchoolManager.h"
#include "skills/SkillGroup.h"
#include "support/ScriptedRandom.h"

namespace {

using Effect = EquipmentData::EquipmentEffect;
using EffectType = EquipmentData::EffectType;
using Start = SchoolManager::StartResult;

// Seconds: passSeconds is fed from it, and a refresh at exactly 600 after the stamp already counts
// as past the cooldown.
constexpr int kCooldown = 600;
constexpr int kDailyRefreshes = 2;
// Seconds taken off a mission's duration for each finished advert, so three of them use up the
// 3600 of every mission in the test table.
constexpr int kAdCut = 1200;

// Gives each test a running game with a small, regular school table and a new school record in
// which only disciple 0 is recruited. The tests then write the record and the table directly, call
// the manager, and read back the record or the saved file.
class SchoolRulesTest : public ClockFixture {
protected:
    void SetUp() override {
        start(utc8(2026, 6, 1, 12));
        auto table = std::make_shared<SchoolData>();
        table->maximumDailyRefreshMissionCount = kDailyRefreshes;
        table->missionCutdownTime = kCooldown;
        table->addMissionCount_minimum = 1;
        table->addMissionCount_maximum = 3;
        table->watchAdReduceTime = kAdCut;
        // Regular numbers keep the expected values easy to work out: power is 10 + 10 * level, a
        // level-up costs 100 * level, and the recruit threshold of disciple i is 100 * i, so 0 for
        // the first and 1200 for the last.
        for (int i = 0; i < 13; ++i) {
            DiscipleStaticData d;
            d.name = "d" + std::to_string(i);
            d.initFighting = 10;
            d.addFighting = 10;
            d.addExp = 100;
            d.recruitExp = 100 * i;
            d.unlockSkillLevel = 2;
            table->disciple.push_back(d);
        }
        // The need of 50 is met by one disciple of level 4 (10 + 10 * 4) and missed by one of
        // level 3 (40). Several tests below rest on that pair.
        for (int j = 0; j < 30; ++j) {
            MissionStaticData m;
            m.missionName = "m" + std::to_string(j);
            m.needFighting = 50;
            m.time = 3600;
            m.addTotalExp = 7;
            m.addExp = 30;
            m.missionPerson = 3;
            table->mission.push_back(m);
        }
        // The manager shares this table, so what a test changes through table() holds for its next
        // call.
        manager().data = table;
        school() = GameManager::AdditionSaveData::NewSchoolData();
        // The fields are level, exp and state, in that order. State 0 is not recruited, 1 is idle
        // and 2 is on a mission.
        school().discipleSavaData.assign(13, DiscipleSavaData{1, 0, 0});
        school().discipleSavaData[0].state = 1;
    }
    // The random source is set for the whole process, so a script left installed would go on
    // answering the draws of the next test.
    void TearDown() override {
        engine::Random::restoreDefault();
        ClockFixture::TearDown();
    }

    static SchoolManager& manager() { return *SchoolManager::Instance(); }
    SchoolSavaData& school() { return *addition().schoolData; }
    SchoolData& table() { return *manager().data; }
    DiscipleSavaData& disciple(int i) { return school().discipleSavaData[i]; }
    // Sets all 13 states, so it also brings back a disciple on a mission and dismisses those past
    // the count. Levels and experience stay as they were.
    void recruit(int count) {
        for (int i = 0; i < 13; ++i) disciple(i).state = i < count ? 1 : 0;
    }
    // Installs a source that gives these answers in order. The reference is taken before the
    // pointer is moved away, and is to be used only until another script is installed or the
    // default is restored.
    ScriptedRandom& script(std::deque<int> answers) {
        auto made = std::make_unique<ScriptedRandom>(std::move(answers));
        ScriptedRandom& kept = *made;
        engine::Random::install(std::move(made));
        return kept;
    }
    engine::SimulatedAdvertService& adverts() {
        return *run->harness->world().system<engine::AdvertSystem>().simulated();
    }
    // A waiting mission of that table index at the end of the list; its list index.
    int waiting(int missionIndex) {
        // A begin time of "0" marks a mission that was not started. The returned place in the list
        // is not the table index, and it shifts once an earlier mission is collected.
        MissionSavaData m;
        m.missionIndex = missionIndex;
        m.missionBeginTime = "0";
        school().eachMissionInfo.push_back(m);
        return static_cast<int>(school().eachMissionInfo.size()) - 1;
    }
    // Moves the clock that cooldowns and mission times are measured by. The advert test uses the
    // harness's own seconds() instead to let an answer arrive.
    void passSeconds(double seconds) { run->harness->deviceClock().advance(seconds); }
};

TEST_F(SchoolRulesTest, ANewRecordHasDiscipleZeroIdleOneWaitingMissionAndNoCooldown) {
    const SchoolSavaData fresh = GameManager::AdditionSaveData::NewSchoolData();
    ASSERT_EQ(fresh.discipleSavaData.size(), 13u);
    EXPECT_EQ(fresh.discipleSavaData[0].state, 1);
    EXPECT_EQ(fresh.discipleSavaData[0].level, 1);
    EXPECT_EQ(fresh.discipleSavaData[12].state, 0);
    ASSERT_EQ(fresh.eachMissionInfo.size(), 1u);
    EXPECT_EQ(fresh.eachMissionInfo[0].missionIndex, 0);
    EXPECT_EQ(fresh.eachMissionInfo[0].missionBeginTime, "0");
    EXPECT_TRUE(fresh.isFirstEnterSchool);
    EXPECT_FALSE(fresh.schoolName);
    // This asks about the school record of the running game, not about the local one above; SetUp
    // filled it from the same NewSchoolData.
    EXPECT_EQ(manager().GetRefreshTaskRestTime(), 0);
}

// The first draw gives how many missions to add, and one more draw follows for the index of each.
// Ranges exclude their upper end: with 4 recruited the count comes from {1, 5}, so 4 is the most,
// and the indexes from {0, 12}.
TEST_F(SchoolRulesTest, AddMissionDrawsItsCountAndIndexesFromThePoolOfTheRecruitedCount) {
    struct Case {
        int recruited, minimum;
        std::deque<int> answers;  // the count, then the indexes
        std::pair<int, int> countRange, indexRange;
        std::vector<int> added;
    };
    // The upper end of the count is the recruited count plus one. The index range grows from 3
    // with one recruited to 12 with four and 30 with ten to twelve, and is a single index with all
    // 13. Repeated indexes are kept, as 11 is in the second row. In the last row the count is 0,
    // so no index is drawn and its index range is not compared.
    const Case cases[] = {
        {1, 1, {1, 2}, {1, 2}, {0, 3}, {2}},
        {4, 1, {4, 0, 11, 5, 11}, {1, 5}, {0, 12}, {0, 11, 5, 11}},
        {4, 1, {1, 7}, {1, 5}, {0, 12}, {7}},
        {10, 1, {1, 29}, {1, 11}, {0, 30}, {29}},
        {11, 1, {2, 29, 0}, {1, 12}, {0, 30}, {29, 0}},
        {12, 1, {1, 29}, {1, 13}, {0, 30}, {29}},
        {13, 1, {3, 0, 0, 0}, {1, 14}, {0, 1}, {0, 0, 0}},
        {1, 0, {1, 1}, {0, 2}, {0, 3}, {1}},
        {1, 0, {0}, {0, 2}, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("recruited " + std::to_string(c.recruited) + ", minimum " + std::to_string(c.minimum) +
                     ", " + std::to_string(c.added.size()) + " added");
        recruit(c.recruited);
        table().addMissionCount_minimum = c.minimum;
        // The list must start empty, since the rows are expected to get the list indexes 0, 1, 2
        // and so on.
        school().eachMissionInfo.clear();
        ScriptedRandom& random = script(c.answers);
        std::vector<int> rows;
        EXPECT_EQ(manager().AddMission([&](int listIndex) { rows.push_back(listIndex); }),
                  static_cast<int>(c.added.size()));
        ASSERT_GE(random.ranges.size(), 1u);
        EXPECT_EQ(random.ranges[0], c.countRange);
        // Starts at 1 because range 0 belongs to the draw of the count.
        for (size_t i = 1; i < random.ranges.size(); ++i) EXPECT_EQ(random.ranges[i], c.indexRange);
        ASSERT_EQ(school().eachMissionInfo.size(), c.added.size());
        for (size_t i = 0; i < c.added.size(); ++i) {
            const MissionSavaData& m = school().eachMissionInfo[i];
            EXPECT_EQ(m.missionIndex, c.added[i]);
            EXPECT_EQ(m.missionState, 0);
            EXPECT_FALSE(m.isTask);
            EXPECT_EQ(m.missionBeginTime, "0");
            EXPECT_TRUE(m.discipleIndexList.empty());
            EXPECT_EQ(rows[i], static_cast<int>(i));  // each row gets the list index of its mission
        }
        // The script of this case goes before the next one is made; `random` must not be read past
        // this point.
        engine::Random::restoreDefault();
    }
}

TEST_F(SchoolRulesTest, AddingNoMissionSavesNothing) {
    recruit(1);
    // With a minimum of 1 the count could not be drawn as 0.
    table().addMissionCount_minimum = 0;
    const std::string before = run->save("additionData.json");
    school().totalExp = 4321;  // changed in memory only: a save would write it
    script({0});
    EXPECT_EQ(manager().AddMission(), 0);
    EXPECT_EQ(run->save("additionData.json"), before);
    // One mission with index 0. Adding it writes the whole record, so the changed experience
    // reaches the file along with it.
    script({1, 0});
    EXPECT_EQ(manager().AddMission(), 1);
    EXPECT_NE(run->save("additionData.json").find("4321"), std::string::npos);
}

// A refresh inside the cooldown uses up one of the daily count and leaves the stamp alone; one at
// or after its end is free of the count and stamps a new cooldown. At 599 seconds the count goes
// from 1 to 2, at 600 it stays 1.
TEST_F(SchoolRulesTest, TheRefreshBelowTheDailyCountCountsInTheCooldownAndStartsOneAfterIt) {
    struct Case {
        const char* name;
        int count;
        std::optional<double> stampedAgo;  // none: never
        int countAfter;
        bool newCooldown;
    };
    const Case cases[] = {
        {"never refreshed", 0, std::nullopt, 0, true},
        {"in the cooldown", 0, 100.0, 1, false},
        {"a second before its end", 1, kCooldown - 1.0, 2, false},
        {"at its end", 1, double(kCooldown), 1, true},
        {"after it", 1, kCooldown + 50.0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        school().eachMissionInfo.clear();
        school().dailyRefreshMissionCount = c.count;
        // "0" stands for never refreshed, which is treated like a cooldown that is over.
        school().cutdownBeginTime = "0";
        if (c.stampedAgo) {
            school().cutdownBeginTime = StoredMoment::Now();
            passSeconds(*c.stampedAgo);
        }
        // Taken after the time has passed and before the refresh. A new cooldown is then stamped
        // at least 600 seconds later, or over "0", so the two texts differ.
        const std::string stamp = school().cutdownBeginTime;
        script({1, 0});
        manager().RefreshMissions();
        EXPECT_EQ(school().dailyRefreshMissionCount, c.countAfter);
        EXPECT_EQ(school().cutdownBeginTime != stamp, c.newCooldown);
        EXPECT_EQ(school().eachMissionInfo.size(), 1u);
        if (c.newCooldown) {
            // The full cooldown is left, because no time passes between the refresh and this
            // question.
            EXPECT_FLOAT_EQ(manager().GetRefreshTaskRestTime(), kCooldown);
        }
        engine::Random::restoreDefault();
    }
    // What the refreshes made reached the file with the mission's save.
    const auto saved = engine::Json::parse(run->save("additionData.json").substr(1));
    EXPECT_EQ(saved["schoolData"]["cutdownBeginTime"], school().cutdownBeginTime);
}

// With the daily count used up, a refresh adds its missions at once and asks for an advert. Only
// an advert that was ready and finished stamps a new cooldown; a skipped, failed or unready one
// changes nothing more, and the count stays at its limit in each case.
TEST_F(SchoolRulesTest, AtTheDailyCountTheMissionsComeBeforeTheAdvertsAnswerWhichAloneRestartsTheCooldown) {
    struct Case {
        std::optional<engine::AdvertResult> result;
        bool ready;
        bool restamped;
    };
    const Case cases[] = {{engine::AdvertResult::Finished, true, true},
                          {engine::AdvertResult::Skipped, true, false},
                          {engine::AdvertResult::Failed, true, false},
                          {engine::AdvertResult::Finished, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(*c.result)) + (c.ready ? " ready" : " not ready"));
        adverts().setResult(c.result);
        adverts().setReady(c.ready);
        school().eachMissionInfo.clear();
        school().dailyRefreshMissionCount = kDailyRefreshes;
        school().cutdownBeginTime = StoredMoment::Now();
        // The 610 seconds also set the old stamp apart from the present moment, so a restart shows
        // as a changed text.
        passSeconds(kCooldown + 10.0);  // the panel allows it only once the cooldown is over
        const std::string stamp = school().cutdownBeginTime;
        script({1, 0});
        manager().RefreshMissions();
        // The two scripted answers are spent, so whatever draws while the harness runs below gets
        // the ordinary source.
        engine::Random::restoreDefault();
        EXPECT_EQ(school().eachMissionInfo.size(), 1u);  // before any answer
        EXPECT_EQ(school().cutdownBeginTime, stamp);
        // Lets the game run long enough for the advert's answer to arrive; until then the stamp is
        // the old one.
        run->harness->seconds(0.5);
        EXPECT_EQ(school().cutdownBeginTime != stamp, c.restamped);
        EXPECT_EQ(school().dailyRefreshMissionCount, kDailyRefreshes);
        EXPECT_EQ(school().eachMissionInfo.size(), 1u);
    }
}

// Moving from 4:58 to 5:01 crosses the daily reset once. Only about 180 of the 600 seconds of
// cooldown have passed by then, so it still runs while the count is back at 0.
TEST_F(SchoolRulesTest, TheDailyResetClearsTheCountAndLeavesARunningCooldown) {
    moveClockTo(utc8(2026, 6, 2, 4, 58));
    school().dailyRefreshMissionCount = kDailyRefreshes;
    school().cutdownBeginTime = StoredMoment::Now();
    const int before = resets();
    moveClockTo(utc8(2026, 6, 2, 5, 1));
    nextAnswer();
    ASSERT_EQ(resets(), before + 1);
    EXPECT_EQ(school().dailyRefreshMissionCount, 0);
    EXPECT_GT(manager().GetRefreshTaskRestTime(), 0);
    script({1, 0});
    manager().RefreshMissions();
    EXPECT_EQ(school().dailyRefreshMissionCount, 1);  // counted: the cooldown still runs
}

// A level-up costs 100 * level and keeps the rest: at level 2, 250 becomes 50 and 199 is not
// enough. Recruiting only compares the total experience with the disciple's threshold and takes
// nothing from it.
TEST_F(SchoolRulesTest, LevelUpsSpendTheirStepAndRecruitsSpendNoPrestige) {
    struct Case {
        int level, exp;
        bool can;
        int expAfter;
    };
    const Case cases[] = {{2, 200, true, 0}, {2, 250, true, 50}, {2, 199, false, 199}, {1, 100, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp));
        disciple(0) = DiscipleSavaData{c.level, c.exp, 1};
        EXPECT_EQ(manager().CanLevelUp(0), c.can);
        if (!c.can) continue;
        manager().OnUpgradeButtonDown(table().disciple[0], disciple(0));
        EXPECT_EQ(disciple(0).level, c.level + 1);
        EXPECT_EQ(disciple(0).exp, c.expAfter);
        // Power follows the new level: from 2 to 3 it becomes 10 + 10 * 3 = 40.
        EXPECT_EQ(manager().DisciplePower(0), 10 + 10 * (c.level + 1));
    }
    school().totalExp = 250;  // thresholds 100 and 200 for disciples 1 and 2, 300 for 3
    EXPECT_TRUE(manager().CanRecruit(1));
    EXPECT_TRUE(manager().CanRecruit(2));
    EXPECT_FALSE(manager().CanRecruit(3));
    manager().OnRecruitButtonDown(table().disciple[1], disciple(1));
    manager().OnRecruitButtonDown(table().disciple[2], disciple(2));
    // The two thresholds add up to 300, more than the 250 at hand, so both recruits succeed only
    // because neither is a price.
    EXPECT_EQ(school().totalExp, 250);
    EXPECT_EQ(manager().RecruitedCount(), 3);
    // The threshold is still met, but a recruited disciple cannot be recruited again.
    EXPECT_FALSE(manager().CanRecruit(1));
    const auto saved = engine::Json::parse(run->save("additionData.json").substr(1));
    EXPECT_EQ(saved["schoolData"]["discipleSavaData"][2]["state"], 1);
}

// A disciple's effects count once he is recruited and has reached unlockSkillLevel, which is 2
// here. Disciple 0 starts one level short, disciple 1 is just there, and disciple 2 has the level
// but not the recruitment.
TEST_F(SchoolRulesTest, TheEffectsOfDisciplesPastTheirSkillLevelCountFromTheNextLevelUp) {
    table().disciple[0].skill = {Effect{EffectType::AtkAddition, {"0.25"}},
                                 Effect{EffectType::Invalid, {"9"}},
                                 Effect{EffectType::EnhanceSkillAtk, {"B,3", "0.5"}}};
    table().disciple[1].skill = {Effect{EffectType::HpAddition, {"0.5"}}};
    table().disciple[2].skill = {Effect{EffectType::HpAddition, {"4"}}};  // never recruited
    disciple(0) = DiscipleSavaData{1, 100, 1};
    disciple(1) = DiscipleSavaData{2, 0, 2};  // on a mission: counts like an idle one
    disciple(2).level = 5;
    // The records were written directly, so the effects must be gathered again by hand. The
    // level-up further down needs no such call.
    SchoolHelper::OnSchoolChange();
    EXPECT_FLOAT_EQ(SchoolHelper::GetTotalAtkAddtion(), 1);
    // The base of 1 plus 0.5 from disciple 1; the 4 of the unrecruited disciple would have made it
    // 5.5.
    EXPECT_FLOAT_EQ(SchoolHelper::GetTotalHpAddtion(), 1.5f);
    manager().OnUpgradeButtonDown(table().disciple[0], disciple(0));  // level 2: its effects count
    EXPECT_EQ(SchoolHelper::schoolEffects().size(), 3u);              // the Invalid one is left out
    EXPECT_FLOAT_EQ(SchoolHelper::GetTotalAtkAddtion(), 1.25f);
    // The table's "B,3" answers to skill 2 here: the number in the text is one higher than the
    // index asked for.
    EXPECT_FLOAT_EQ(SchoolHelper::GetGroupSkillAtkEnhance(SkillGroupData::GroupType::B, 2), 1.5f);
    EXPECT_FLOAT_EQ(SchoolHelper::GetGroupSkillAtkEnhance(SkillGroupData::GroupType::B, 1), 1);
    // Exactly one line, as the first gathering left out disciple 0, who was still at level 1.
    EXPECT_EQ(logged("School Add effect => AtkAddition = 0.25", engine::LogLevel::Info), 1);
}

// The duration is 3600 - 1200 * adverts and may go below zero, down to -1200 after four. The rest
// is that duration less the 10 seconds gone, held at 0: 2390 after one advert, and 0 after three,
// where it would be -10.
TEST_F(SchoolRulesTest, AdvertCutsShortenAMissionPastZeroAndItStaysFinished) {
    recruit(1);
    disciple(0).level = 4;  // power 50, the need
    const int k = waiting(3);
    ASSERT_EQ(manager().BeginMission(k, {0, -1, -1}), Start::Started);
    passSeconds(10);
    const double rests[] = {3590, 2390, 1190, 0, 0};
    const double durations[] = {3600, 2400, 1200, 0, -1200};
    for (int ads = 0; ads <= 4; ++ads) {
        SCOPED_TRACE(std::to_string(ads) + " adverts");
        EXPECT_NEAR(manager().GetTaskRestTime(k, 3), rests[ads], 0.01);
        EXPECT_FLOAT_EQ(manager().GetTaskDurationTime(k, 3), durations[ads]);
        // Runs after the checks, so round 0 sees the mission uncut, and five adverts have been
        // counted when the loop ends.
        manager().OnMissionAdvertEnd(k, true);
    }
    // An advert that was not finished adds nothing to the count.
    manager().OnMissionAdvertEnd(k, false);
    EXPECT_EQ(school().eachMissionInfo[k].watchAdCount, 5);
    EXPECT_EQ(manager().GetTaskRestTime(k, 4), 0);  // a pair that does not match is no mission
}

// Seats hold disciple indexes, with -1 for an empty one. Any start that is turned down must leave
// both the mission and the disciples untouched.
TEST_F(SchoolRulesTest, AMissionStartsOnlyWithDistinctIdleDisciplesThatReachItsNeed) {
    recruit(3);
    disciple(2).state = 2;  // already on a mission
    struct Case {
        const char* name;
        std::vector<int> seats;
        int level0;
        Start result;
    };
    // Two disciples of level 1 bring 20 each, 40 against the need of 50. In the three refused rows
    // disciple 0 alone reaches 50, so strength cannot be the cause; 13 is one past the last roster
    // place. The row that starts has to stay last, because it sends disciple 0 away and the loop
    // does not bring him back.
    const Case cases[] = {
        {"no seat taken", {-1, -1, -1}, 4, Start::NoSeatTaken},
        {"below the need", {0, -1, -1}, 3, Start::TooWeak},
        {"below the need with two", {-1, 0, 1}, 1, Start::TooWeak},
        {"the same disciple twice", {0, 0, -1}, 4, Start::Refused},
        {"one on a mission", {0, 2, -1}, 4, Start::Refused},
        {"one of no roster place", {0, 13, -1}, 4, Start::Refused},
        {"at the need", {-1, 0, -1}, 4, Start::Started},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        school().eachMissionInfo.clear();
        const int k = waiting(5);
        disciple(0).level = c.level0;
        const MissionSavaData before = school().eachMissionInfo[k];
        EXPECT_EQ(manager().BeginMission(k, c.seats), c.result);
        const MissionSavaData& m = school().eachMissionInfo[k];
        if (c.result != Start::Started) {
            EXPECT_EQ(m.missionState, 0);
            EXPECT_FALSE(m.isTask);
            EXPECT_EQ(m.missionBeginTime, "0");
            EXPECT_TRUE(m.discipleIndexList.empty());
            EXPECT_EQ(disciple(0).state, 1);
            continue;
        }
        // The empty seats are dropped from the stored list, whichever place the disciple sat in.
        EXPECT_EQ(m.discipleIndexList, std::vector<int>{0});
        EXPECT_EQ(disciple(0).state, 2);
        EXPECT_EQ(m.missionState, 1);
        EXPECT_TRUE(m.isTask);
        EXPECT_NEAR(manager().GetTaskRestTime(k, 5), 3600, 0.01);
        // Disciples 0 and 2 are away, which leaves only disciple 1.
        EXPECT_EQ(manager().GetFreeDiscipleCount(), 1);
        const auto saved = engine::Json::parse(run->save("additionData.json").substr(1));
        EXPECT_EQ(saved["schoolData"]["eachMissionInfo"][k]["missionState"], 1);
    }
}

// One mission without an item, one with a skill fragment and one with equipment are each run to
// the end and collected. Each pays the same experience and prestige, and its item on top.
TEST_F(SchoolRulesTest, CollectingPaysTheItemOfEachKindTheExperienceAndThePrestige) {
    recruit(2);
    MissionStaticData& none = table().mission[0];
    MissionStaticData& skill = table().mission[1];
    skill.itemType = ItemType::Skill;
    skill.skillType_big = SkillGroupData::GroupType::B;
    skill.skillType_small = 2;
    MissionStaticData& equip = table().mission[2];
    equip.itemType = ItemType::Equip;
    equip.equipIdentity = "Blade";
    equip.equipLevel = QualityLevel::Blue;
    SkillGroup* groupB = game().GetSkillGroup(SkillGroupData::GroupType::B);
    ASSERT_NE(groupB, nullptr);
    // Place 1 holds the fragments of skill 2: the table counts the skills of a group from 1, this
    // list from 0.
    const int fragments = groupB->skillStarMats.at(1);
    const size_t bag = addition().shortageEquipments.size();

    for (int missionIndex : {0, 1, 2}) {
        SCOPED_TRACE(missionIndex);
        school().eachMissionInfo.clear();
        // A neighbour on each side puts the mission under test in the middle, so the check after
        // collecting shows that the right one was removed.
        waiting(7);
        const int k = waiting(missionIndex);
        waiting(8);
        // Levels 3 and 1 give 40 + 20 = 60, enough for the need of 50.
        disciple(0).level = 3;
        disciple(1).level = 1;
        ASSERT_EQ(manager().BeginMission(k, {1, -1, 0}), Start::Started);
        passSeconds(3600);
        ASSERT_EQ(manager().GetTaskRestTime(k, missionIndex), 0);
        // Experience and prestige carry over from one mission to the next, so only the difference
        // is compared.
        const int exp0 = disciple(0).exp, prestige = school().totalExp;
        ASSERT_TRUE(manager().CollectMission(k));
        EXPECT_EQ(disciple(0).exp, exp0 + 30);
        EXPECT_EQ(disciple(0).state, 1);
        EXPECT_EQ(disciple(1).state, 1);
        EXPECT_EQ(school().totalExp, prestige + 7);
        ASSERT_EQ(school().eachMissionInfo.size(), 2u);  // the one after moved up
        EXPECT_EQ(school().eachMissionInfo[1].missionIndex, 8);
    }
    (void)none;
    // One fragment over all three missions, so neither the one without an item nor the equipment
    // one added any.
    EXPECT_EQ(groupB->skillStarMats.at(1), fragments + 1);
    ASSERT_EQ(addition().shortageEquipments.size(), bag + 1);
    EXPECT_EQ(addition().shortageEquipments.back(),
              PlayerEquipment("Blade", QualityLevel::Blue).GetSaveString());
    const auto saved = engine::Json::parse(run->save("additionData.json").substr(1));
    // Three missions at 7 each, from a new record that started at 0.
    EXPECT_EQ(saved["schoolData"]["totalExp"], 21);
    EXPECT_EQ(saved["schoolData"]["eachMissionInfo"].size(), 2u);
}

}  // namespace
