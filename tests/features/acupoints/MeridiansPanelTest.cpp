// The meridian panel on the shipped lines through the real main screen, tapped with the pointer: the line
// and point it offers, opening a point at and below its cost, meditation with its adverts and orbs, its
// time across device-clock changes, a pause, a restart and the daily reset, the totals page, saved lines
// that the hero's meridians skip, and what each completed line changes in the hero, the boosts, the
// reward box and the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/StoredMoment.h"
#include "core/Utils.h"
#include "core/config/AwardConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/StableClock.h"
#include "features/acupoints/AcupointEffect.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/acupoints/UI_AcupointsInfo.h"
#include "screens/board/BoardGame.h"
#include "screens/rewards/UI_Reward.h"
#include "support/RewardBoxTaps.h"

namespace {

// Paths from the root of the scene to the objects the pointer taps. A button that is renamed or
// moved in the layout has to be changed here too, or its click misses.
constexpr const char* kButton = "UI/UI_Main/BottomButtons/AcupointsButton";
constexpr const char* kMeditationTab = "UI/UI_Acupoints/Frame/GainPowerButton";
constexpr const char* kMeridianTab = "UI/UI_Acupoints/Frame/GainAcuButton";
constexpr const char* kStart = "UI/UI_Acupoints/Frame/GainPowerPanel/DoGainPowerButton";
constexpr const char* kSkip = "UI/UI_Acupoints/Frame/GainPowerPanel/Skip/SkipButton";
constexpr const char* kCollect = "UI/UI_Acupoints/Frame/GainPowerPanel/GainButton";
constexpr const char* kDouble = "UI/UI_Acupoints/Frame/GainPowerPanel/DoubleButton";
constexpr const char* kOpenPoint = "UI/UI_Acupoints/Frame/GainAcuPanel/gainPointButton";
constexpr const char* kTotal = "UI/UI_Acupoints/Frame/TotalButton";
constexpr const char* kCloseTotal = "UI/UI_Acupoints/TotalPanel/Card/CloseTotalButton";
constexpr const char* kBack = "UI/UI_Acupoints/Frame/BackButton";

// Each test has its own folder and starts without a game, so start() has to come before the other
// helpers: they reach the game, its managers and its configuration through what start() sets up.
// It may be called again within a test to begin afresh with another player.
class MeridiansPanelTest : public ::testing::Test {
protected:
    // A player who has reached `level` (and fights at `fighting`, when given) with the saved lines `lines`
    // and `power` acupoint power.
    void start(int level, std::vector<PlayerAcupoint> lines = {}, double power = 0, int fighting = 0) {
        game.reset();  // a game still running would save over the record
        engine::Json record;
        record["maxPassedSceneLevel"] = level;
        // The level reached and the level fought at are separate. With level 300 and fighting 1,
        // the player has the lines of stage 300 open to him but meets the enemies of stage 1.
        record["currentSceneLevel"] = fighting > 0 ? fighting : level;
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        boot();
        // The lines go in after the boot because they are written into the running managers and
        // the hero, not into the record on disk.
        setLines(lines, power);
    }
    // Starts the game on the saved record and waits for the main screen, its first pop-ups put away.
    void boot() { ASSERT_TRUE(game->startOnMainScreen()); }
    // The saved lines and the power, with the hero's meridians restored from them.
    void setLines(const std::vector<PlayerAcupoint>& lines, double power) {
        addition().playerAcupoints = lines;
        addition().acuPower = power;
        // No meditation is running and none of the day's count is used, so the tests can expect
        // the full daily number at first.
        addition().gainAcuPowerCount = 0;
        addition().inGainAcuPower = false;
        // The hero's list is emptied first so that a second call, as in the tests that follow
        // start() with setLines(), does not add to the lines of the first.
        hero().CAcupoints.clear();
        hero().InitCAcupoionts(lines);
    }
    void open() {
        ASSERT_TRUE(click(kButton));
        ASSERT_NE(panel(), nullptr);
    }
    // Returns whether the pointer hit the object, then lets one frame pass so that the effects of
    // the tap can be read at once. A hit does not mean that the action was accepted: a refused tap
    // also hits.
    bool click(const char* path) {
        const bool hit = game->input->click(path);
        game->harness->frames(1);
        return hit;
    }
    // A panel that exists but is inactive counts as no panel, so a null result means "not open"
    // whether the closed panel was destroyed or just hidden.
    static UI_Acupoints* panel() {
        auto* p = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    static GameManager::AdditionSaveData& addition() { return *GameManager::Instance()->GetAdditionData(); }
    static CAcupoint& hero() { return *GameManager::Instance()->HeroAcupoint(); }
    static GameConfig& config() { return *GameConfigMgr::Instance()->gameConfig(); }
    // The result of the lookup is dereferenced, so the id must belong to a configured line.
    // Unknown ids such as 99 appear in saved lines but are not passed here.
    static const AcupointsData& line(int uid) { return *GameConfigMgr::Instance()->FindAcupointsData(uid); }
    // Saved progress is the index of the last opened point, so a line of n points is complete at n
    // - 1, which is the value given here.
    static int last(int uid) { return static_cast<int>(line(uid).acupoints.size()) - 1; }
    // The whole chain of parents has to be active: a button on a hidden tab is not shown even when
    // it is active itself. A null object counts as not shown.
    static bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    // Looks for a text whose direct parent has a name beginning with "SignPopups". If there are
    // several, the last one found wins; if there is none the result is empty, which fails a
    // comparison with an expected notice.
    std::string notice() const {
        std::string text;
        for (auto* t : game->harness->world().find("UI")->getComponentsInChildren<engine::Text>(true))
            if (t->gameObject().parent() && t->gameObject().parent()->name().starts_with("SignPopups"))
                text = t->text();
        return text;
    }
    // The moment that many seconds ago, as the binary number in text form that the save data
    // keeps. Written over the stored start of a meditation, it makes that meditation older without
    // waiting.
    static std::string ago(double seconds) {
        return std::to_string(StoredMoment::Parse(StoredMoment::Now())->addSeconds(-seconds).toBinary());
    }
    // Frames for that many seconds of real time (game time may run slower while the fight slows down).
    void realSeconds(double seconds) { game->harness->frames(static_cast<int>(std::lround(seconds * 60))); }
    // The time the meditation tab shows, in seconds.
    static double shownTime() {
        const std::string text = panel()->RestTimeText->text();
        int h = 0, m = 0, s = 0;
        // The form with hours is tried first, because the shorter pattern would also match its
        // beginning: "1:02:03" is 3723 s, but read as minutes and seconds it would give 62.
        if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3) return h * 3600.0 + m * 60.0 + s;
        if (std::sscanf(text.c_str(), "%d:%d", &m, &s) == 2) return m * 60.0 + s;
        ADD_FAILURE() << "not a time: " << text;
        return -1;
    }
    // Time passes (both device clocks move, no frame runs) until it is `at`, wall time of UTC+8.
    void passUntil(engine::DateTime at) {
        // Eight hours are taken off to turn the UTC+8 wall time into UTC before comparing. The
        // moment must not lie in the past, since the clocks are only moved forward here.
        const double seconds = at.addHours(-8).secondsSince(engine::StableClock::utcNow());
        ASSERT_GE(seconds, 0);
        game->harness->deviceClock().advance(seconds);
    }
    // The saved lines of a player one point short of completing `uid`, every line before it complete.
    static std::vector<PlayerAcupoint> onePointShortOf(int uid) {
        std::vector<PlayerAcupoint> lines;
        for (int before = 1; before < uid; ++before) lines.emplace_back(before, last(before));
        lines.emplace_back(uid, last(uid) - 1);
        return lines;
    }
    // Opens the last point of the line offered with the pointer and closes the panel once the next is
    // offered.
    void openLastPointAndClose(int uid) {
        // The panel may already be open, because a test has just read something from it; the main
        // screen's button is then not tapped again.
        if (!panel()) open();
        ASSERT_TRUE(click(kMeridianTab));
        ASSERT_EQ(panel()->CurAcuUid(), uid);
        ASSERT_EQ(panel()->CurPointIndex(), last(uid));
        ASSERT_TRUE(click(kOpenPoint));
        // A new point is offered half a second after the opening, so 0.6 s is enough for the panel
        // to move on before it is closed.
        realSeconds(0.6);
        ASSERT_TRUE(click(kBack));
        game->harness->frames(1);
    }
    // The base gain of one meditation.
    static double baseGain() {
        // Halves go to the even neighbour in the default rounding mode, so the expected gain is 2
        // for 2.5 and 8 for 7.5.
        return std::nearbyint(config().GetAcuPowerPerSecond() *
                              static_cast<double>(config().GainAcuOnceDuration));
    }

    // Declared before the game so that it is destroyed after it: a game that is still running may
    // save into this folder.
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(MeridiansPanelTest, TheLineAndPointOfferedFollowTheSavedLines) {
    start(30);  // the configuration the cases read
    const int maxUid = GameConfigMgr::Instance()->MaxAcupointUid();
    struct Case {
        const char* what;
        int level;
        std::vector<PlayerAcupoint> lines;
        int uid, point;
        bool locked;  // the lock notice and an untappable open button
        bool allOpen = false;
    };
    const Case cases[] = {
        {"a new player", 30, {}, 1, 0, false},
        {"locked by level", 60, {{1, last(1)}, {2, last(2)}}, 3, 0, true},
        {"half open", 30, {{1, 1}}, 1, 2, false},
        {"complete with a next line", 50, {{1, last(1)}}, 2, 0, false},
        {"saved out of order", 300, {{2, 0}, {1, last(1)}}, 2, 1, false},
        {"all open", 300, {{maxUid, last(maxUid)}}, maxUid, last(maxUid), true, true},
        // Records the hero skips are passed over: an unknown line, a point past its line.
        {"an unknown line last", 50, {{1, last(1)}, {99, 0}}, 2, 0, false},
        {"a point past its line", 50, {{1, 2}, {2, 50}}, 1, 3, false},
    };
    for (const Case& c : cases) {
        start(c.level, c.lines, 1e9);
        open();
        EXPECT_EQ(panel()->CurAcuUid(), c.uid) << c.what;
        EXPECT_EQ(panel()->CurPointIndex(), c.point) << c.what;
        EXPECT_EQ(panel()->AcuNameText->text(), line(c.uid).totalName) << c.what;
        // Plenty of power: the marks ask for the point, unless there is none left to open.
        EXPECT_EQ(panel()->panelRed->activeSelf(), !c.allOpen) << c.what;
        ASSERT_TRUE(click(kMeridianTab));
        EXPECT_EQ(shown(panel()->unlockText), c.locked) << c.what;
        EXPECT_EQ(panel()->gainPointButton->interactable(), !c.locked) << c.what;
        if (c.locked) {
            // The notice names the stage to pass, one below the level that unlocks the line: a
            // line unlocked at 30 asks for stage 29.
            EXPECT_EQ(panel()->unlockText->text(),
                      c.allOpen ? "已打通所有经脉"
                                : "通过" + std::to_string(line(c.uid).unlockSceneLevel - 1) + "关解锁经脉")
                << c.what;
        }
        ASSERT_NE(panel()->CurAcuMap(), nullptr) << c.what;
        EXPECT_EQ(panel()->CurAcuMap()->pointsImage.size(), line(c.uid).acupoints.size()) << c.what;
        EXPECT_EQ(panel()->pointNameText->text(),
                  line(c.uid).acupoints[static_cast<size_t>(c.point)].acupName)
            << c.what;
        EXPECT_EQ(panel()->buttonRed->activeSelf(), !c.allOpen) << c.what;
        const auto* map = panel()->CurAcuMap();
        for (int i = 0; i < static_cast<int>(map->pointsImage.size()); ++i)
            EXPECT_EQ(map->PointImage(i)->sprite(), i < c.point    ? panel()->pointUnlockedSprite
                                                    : i == c.point ? panel()->curPointSprite
                                                                   : panel()->pointLockedSprite)
                << c.what << " point " << i;
    }
}

TEST_F(MeridiansPanelTest, APointOpensAtExactlyItsCostAndNotBelowIt) {
    start(30);
    const double cost = line(1).acupoints[0].needMat;
    // One unit short of the price, the closest value that still has to be refused.
    setLines({}, cost - 1);
    open();
    ASSERT_TRUE(click(kMeridianTab));
    EXPECT_TRUE(shown(panel()->canGainText));
    EXPECT_EQ(panel()->canGainText->text(), "真气不足");
    EXPECT_FALSE(panel()->buttonRed->activeSelf());
    EXPECT_FALSE(panel()->panelRed->activeSelf());
    // Too little power does not disable the button. The tap goes through and is answered with a
    // notice, and neither the power nor the saved lines change.
    ASSERT_TRUE(click(kOpenPoint));
    EXPECT_EQ(notice(), "真气不足，无法打通经脉");
    EXPECT_DOUBLE_EQ(addition().acuPower, cost - 1);
    EXPECT_TRUE(addition().playerAcupoints.empty());
    // The power is about to be changed directly in the save data. Closing the panel and opening it
    // again makes it work out its marks from the new value.
    UIMgr::Instance()->CloseUI("UI_Acupoints");
    game->harness->frames(1);

    addition().acuPower = cost;
    // Taken as a copy before the point opens, because the same field is read again afterwards to
    // find the difference.
    const float atkBefore = hero().cControler()->Status()->acupoint_atk_addtion;
    open();
    EXPECT_TRUE(panel()->panelRed->activeSelf()) << "at equality";
    ASSERT_TRUE(click(kMeridianTab));
    EXPECT_FALSE(shown(panel()->canGainText));
    EXPECT_TRUE(panel()->buttonRed->activeSelf());
    EXPECT_EQ(panel()->needPowerText->text(),
              Utils::GetNumberString(cost, "0") + "/" + Utils::GetNumberString(cost, "0"));
    ASSERT_TRUE(click(kOpenPoint));
    // Exactly the price is taken, so nothing is left and nothing is owed.
    EXPECT_DOUBLE_EQ(addition().acuPower, 0);
    ASSERT_EQ(addition().playerAcupoints.size(), 1u);
    EXPECT_EQ(addition().playerAcupoints[0].unlockIndex, 0);
    EXPECT_FLOAT_EQ(hero().cControler()->Status()->acupoint_atk_addtion,
                    atkBefore + line(1).acupoints[0].atkAddtion);
    // The button stays untappable while the point's effect plays and comes back with the next
    // point, so a quick second tap cannot open another one in between.
    EXPECT_FALSE(panel()->gainPointButton->interactable());
    EXPECT_TRUE(shown(panel()->PointEffectObject.get()));
    // The sparkle shows on the point being opened, over the point map.
    game->harness->frames(1);
    const engine::SceneObject& sparkle = *panel()->PointEffectObject;
    const engine::Vec3 point = panel()->CurAcuMap()->PointImage(0)->transform().position();
    EXPECT_NEAR(engine::Vec3::distance(sparkle.transform().position(), point), 0, 0.01f);
    EXPECT_EQ(sparkle.parent()->child(sparkle.parent()->childCount() - 1), &sparkle);
    // Half a second later the panel offers the next point, on the meridian tab.
    game->harness->seconds(0.4);
    // The click, one further frame and 0.4 s make about 0.43 s, still short of the half second.
    // The next 0.2 s bring it to about 0.63 s, past it.
    EXPECT_EQ(panel()->CurPointIndex(), 0);
    game->harness->seconds(0.2);
    EXPECT_EQ(panel()->CurPointIndex(), 1);
    EXPECT_TRUE(shown(panel()->GainAcuPanel));
    EXPECT_EQ(panel()->pointNameText->text(), line(1).acupoints[1].acupName);
    EXPECT_TRUE(panel()->gainPointButton->interactable());
    EXPECT_EQ(game->savedRecord().is_object(), true);
}

TEST_F(MeridiansPanelTest, ALockedLineRefusesWithItsSign) {
    start(10, {}, 1e6);
    // The main button is locked below its level; the panel itself refuses too.
    UIMgr::Instance()->OpenUI<UI_Acupoints>("UI_Acupoints");
    game->harness->frames(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->unlockText->text(), "通过29关解锁经脉");
    // The tab and the opening are called directly because the level keeps the pointer from getting
    // this far. The refusal therefore has to come from the panel's own method, not just from a
    // disabled button.
    panel()->SelectAcuPanel();
    panel()->GainPoint();
    EXPECT_EQ(notice(), "还未解锁经脉");
    EXPECT_DOUBLE_EQ(addition().acuPower, 1e6);
}

TEST_F(MeridiansPanelTest, AMeditationStartsRunsOutIsSpedUpAndCollectsPlainOrDoubled) {
    start(30);
    open();
    // The battle stands still while the panel is open.
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    EXPECT_TRUE(shown(panel()->GainPowerPanel));
    EXPECT_EQ(panel()->RestTitleText->text(), "打坐时间:");
    // Before a meditation starts, the time is the full length of one and the count is what the day
    // still allows; once it runs, the same text shows the time that remains.
    EXPECT_EQ(panel()->RestTimeText->text(), Utils::GetTimeString(config().GetGainAcuOnceDuration()));
    EXPECT_EQ(panel()->RestCountText->text(), std::to_string(config().GetDayGainAcuCount()));
    EXPECT_EQ(panel()->GainPowerText->text(), Utils::GetNumberString(baseGain(), "0"));
    ASSERT_NE(panel()->HeroModel(), nullptr) << "the hero sits in the meditation tab";
    const auto* animator = panel()->HeroModel()->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Meditate");

    ASSERT_TRUE(click(kStart));
    EXPECT_TRUE(addition().inGainAcuPower);
    EXPECT_EQ(addition().gainAcuPowerCount, 1);
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestTitleText->text(), "剩余时间:");
    EXPECT_FALSE(shown(panel()->DoGainPowerButton));
    EXPECT_TRUE(shown(panel()->SkipButton));
    EXPECT_FALSE(shown(panel()->GainButton));

    // An advert that does not finish changes nothing; a finished one takes off its time.
    adverts().setResult(engine::AdvertResult::Skipped);
    ASSERT_TRUE(click(kSkip));
    // Half a second leaves the simulated advert time to end and report its result before the save
    // data is read.
    game->harness->seconds(0.5);
    EXPECT_EQ(addition().gainAcuFasterCount, 0);
    adverts().setResult(engine::AdvertResult::Finished);
    // Rounded up, because the last advert may take off more than what remains. As an example, 1000
    // s at 300 s an advert would need 4, not 3.
    const int speedUps =
        static_cast<int>(std::ceil(config().GetGainAcuOnceDuration() / config().GainAcuFasterTime));
    for (int i = 0; i < speedUps; ++i) {
        ASSERT_TRUE(click(kSkip)) << i;
        game->harness->seconds(0.5);
    }
    EXPECT_EQ(addition().gainAcuFasterCount, speedUps);
    // The buttons follow the remaining time frame by frame, so one more frame is run before they
    // are checked.
    game->harness->frames(1);
    EXPECT_TRUE(shown(panel()->GainButton));
    EXPECT_TRUE(shown(panel()->DoubleButton));
    EXPECT_FALSE(shown(panel()->SkipButton));

    ASSERT_TRUE(click(kCollect));
    EXPECT_DOUBLE_EQ(addition().acuPower, baseGain());
    EXPECT_FALSE(addition().inGainAcuPower);
    // Collecting clears the speed-ups as well; left in place, they would shorten the next
    // meditation.
    EXPECT_EQ(addition().gainAcuFasterCount, 0);
    EXPECT_EQ(panel()->AcupowerText->text(), Utils::GetNumberString(baseGain(), "0"));
    // Five orbs fly to the power icon and vanish there.
    auto orbs = [] {
        // Counted beneath the overlay by their component, so other effects in the panel do not
        // disturb the number.
        return panel()->Overlay->gameObject().getComponentsInChildren<AcupointEffect>(true).size();
    };
    EXPECT_EQ(orbs(), static_cast<size_t>(UI_Acupoints::OrbCount));
    game->harness->seconds(3);
    EXPECT_EQ(orbs(), 0u);

    // A second meditation, long over by its stored start, collected doubled after an advert.
    ASSERT_TRUE(click(kStart));
    // The remaining time is worked out from the stored start, so moving that start one second past
    // the full length ends the meditation on the next frame.
    addition().gainAcuPowerTime = ago(config().GetGainAcuOnceDuration() + 1);
    game->harness->frames(1);
    ASSERT_TRUE(shown(panel()->DoubleButton));
    adverts().setResult(engine::AdvertResult::Failed);
    ASSERT_TRUE(click(kDouble));
    game->harness->seconds(0.5);
    // After a failed advert the meditation is still waiting to be collected, so the player can try
    // again or take the plain gain.
    EXPECT_TRUE(addition().inGainAcuPower);
    adverts().setResult(engine::AdvertResult::Finished);
    ASSERT_TRUE(click(kDouble));
    game->harness->seconds(0.5);
    // One plain gain from the first meditation and two from the doubled one.
    EXPECT_DOUBLE_EQ(addition().acuPower, 3 * baseGain());
    EXPECT_EQ(addition().gainAcuPowerCount, 2);

    ASSERT_TRUE(click(kBack));
    game->harness->frames(2);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(MeridiansPanelTest, NoMeditationsLeftLeaveTheStartButtonUntappable) {
    start(30);
    open();
    // The day's count is set directly in the save data, and the open panel picks it up on the next
    // frame.
    addition().gainAcuPowerCount = config().GetDayGainAcuCount();
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestCountText->text(), "0");
    EXPECT_FALSE(panel()->DoGainPowerButton->interactable());
    // A count above the daily number, here by 3, must read as 0 and not as -3.
    addition().gainAcuPowerCount = config().GetDayGainAcuCount() + 3;
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestCountText->text(), "0");
}

TEST_F(MeridiansPanelTest, TheTotalsPageSumsTheHeroAndListsCompleteLinesOnly) {
    start(300);
    setLines({{1, last(1)}, {2, 1}, {99, 0}, {3, last(3)}}, 0);
    open();
    ASSERT_TRUE(click(kTotal));
    ASSERT_TRUE(shown(panel()->TotalPanel));
    const CStatus& status = *hero().cControler()->Status();
    // The hero's additions are stored as fractions and shown as whole percentages, so 0.25 reads
    // 25%. The text is compared in full, so its order, its \r\n line ends and the one after the
    // last line matter too.
    EXPECT_EQ(panel()->TotalText->text(),
              "总攻击力:" + Utils::GetNumberString(status.acupoint_atk_addtion * 100.0, "0") + "%\r\n" +
                  "总血量:" + Utils::GetNumberString(status.acupoint_hp_addtion * 100.0, "0") + "%\r\n" +
                  UI_Acupoints::GetAcuEffectString(line(1)) + "\r\n" +
                  UI_Acupoints::GetAcuEffectString(line(3)) + "\r\n");
    ASSERT_TRUE(click(kCloseTotal));
    EXPECT_FALSE(shown(panel()->TotalPanel));
}

TEST_F(MeridiansPanelTest, ACompleteGatheringLineHalvesTheDayDoublesTheLengthAndGainsTwoAndAHalfTimes) {
    start(100);
    setLines({{1, last(1)}, {2, last(2)}, {3, last(3)}}, 0);
    ASSERT_EQ(line(3).effectData.effectType, AcupointsData::EffectType::GainAcuEnhance);
    open();
    // The factors are applied here to the plain configured values, so the expected numbers show
    // the effect of the line itself. Integer division rounds an odd daily count down.
    EXPECT_EQ(panel()->RestCountText->text(), std::to_string(config().DaylyGainAcuCount / 2));
    EXPECT_EQ(panel()->RestTimeText->text(), Utils::GetTimeString(2 * config().GainAcuOnceDuration));
    // The 2.5 is for the whole meditation and already covers the doubled length, so the plain
    // length is used. Rounding comes after the multiplication; multiplying an already rounded base
    // gain could give another number.
    const double gain = std::nearbyint(2.5 * config().GetAcuPowerPerSecond() * config().GainAcuOnceDuration);
    EXPECT_EQ(panel()->GainPowerText->text(), Utils::GetNumberString(gain, "0"));
}

TEST_F(MeridiansPanelTest, APlayersLineReadsItsPointsAndItsEffectOnlyWhenComplete) {
    start(30);
    using E = AcupointsData::EffectType;
    // The shipped lines: 1 lengthens double attack, 5 strengthens it.
    ASSERT_EQ(line(1).effectData.effectType, E::D_AtkDuration);
    ASSERT_EQ(line(5).effectData.effectType, E::D_AtkMulti);
    // Index -1 stands for a line with no point open, 1 for its first two points and the last index
    // for a complete line.
    const PlayerAcupoint none{1, -1}, half{1, 1}, full{1, last(1)}, strongHalf{5, 0}, strongFull{5, last(5)};
    EXPECT_FLOAT_EQ(none.GetAtkAddtion(), 0);
    EXPECT_FLOAT_EQ(half.GetAtkAddtion(), line(1).acupoints[0].atkAddtion + line(1).acupoints[1].atkAddtion);
    EXPECT_FALSE(half.isAllAcuUnlock());
    EXPECT_TRUE(full.isAllAcuUnlock());
    // The neutral value of a length multiplier is 1, so callers can multiply by it without asking
    // whether the line is complete.
    EXPECT_FLOAT_EQ(half.GetAtkDurationMulti(), 1);
    EXPECT_FLOAT_EQ(full.GetAtkDurationMulti(), std::stof(line(1).effectData.effectParams[0]));
    EXPECT_FLOAT_EQ(strongHalf.GetAtkMulti(), 2) << "an incomplete line keeps the plain double";
    EXPECT_FLOAT_EQ(strongFull.GetAtkMulti(), std::stof(line(5).effectData.effectParams[0]));
    EXPECT_EQ(full.GetGainAcuEnhance(), 0);
    EXPECT_EQ(full.GetAcupoint(last(1) + 1), nullptr);
    // A saved line is unusable when its id is unknown or its index lies past the line's last
    // point. Index -1 is accepted, as a line not yet begun.
    EXPECT_FALSE((PlayerAcupoint{99, 0}.Usable()));
    EXPECT_FALSE((PlayerAcupoint{1, last(1) + 1}.Usable()));
    EXPECT_TRUE(none.Usable());
}

TEST_F(MeridiansPanelTest, TheMeridianButtonIsLockedBelowItsLevelAndOpensThePanelFromIt) {
    start(30);
    const int unlock = config().unlockAcupointLevel;
    // The two levels on either side of the limit: the last one that is refused and the first one
    // that is let in.
    for (const int level : {unlock - 1, unlock}) {
        SCOPED_TRACE(level);
        start(level);
        // The flag is set after start(), which makes a new game, and the main screen is opened
        // again so that its buttons are set up with the flag in place.
        config().isOpenGuide = true;  // the buttons follow the levels
        UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
        game->harness->frames(1);
        ASSERT_TRUE(click(kButton));
        if (level < unlock) {
            // The tap on the locked button still lands and is answered with a notice naming the
            // stage before the unlock level.
            EXPECT_EQ(notice(), "Meridians unlock after stage " + std::to_string(unlock - 1));
            EXPECT_EQ(panel(), nullptr);
        } else {
            EXPECT_NE(panel(), nullptr);
        }
    }
}

TEST_F(MeridiansPanelTest, OnlyAFinishedAdvertSpeedsUpOrDoublesAndAnAdvertThatCannotShowAsksNothing) {
    start(30);
    open();
    ASSERT_TRUE(click(kStart));
    // An empty result stands for no advert being ready, and a value for one that is shown and ends
    // that way. Returning the hit lets the caller check that the button could be tapped even when
    // no advert can be shown.
    const auto tapWith = [this](const char* button, std::optional<engine::AdvertResult> end) {
        adverts().setReady(end.has_value());
        if (end) adverts().setResult(*end);
        const bool hit = click(button);
        game->harness->seconds(0.5);
        return hit;
    };
    for (const auto end : {std::optional<engine::AdvertResult>{}, std::optional(engine::AdvertResult::Failed),
                           std::optional(engine::AdvertResult::Skipped)}) {
        SCOPED_TRACE(end ? std::string(engine::enumName(*end)) : "none ready");
        ASSERT_TRUE(tapWith(kSkip, end));
        EXPECT_EQ(addition().gainAcuFasterCount, 0);
    }
    ASSERT_TRUE(tapWith(kSkip, engine::AdvertResult::Finished));
    EXPECT_EQ(addition().gainAcuFasterCount, 1);

    // Just one speed-up has been granted by now, so the stored start is moved back to finish the
    // meditation and bring up the double button.
    addition().gainAcuPowerTime = ago(config().GetGainAcuOnceDuration() + 1);
    game->harness->frames(1);
    ASSERT_TRUE(shown(panel()->DoubleButton));
    for (const auto end : {std::optional<engine::AdvertResult>{}, std::optional(engine::AdvertResult::Failed),
                           std::optional(engine::AdvertResult::Skipped)}) {
        SCOPED_TRACE(end ? std::string(engine::enumName(*end)) : "none ready");
        ASSERT_TRUE(tapWith(kDouble, end));
        // As long as the doubling is refused the meditation must stay uncollected, with no power
        // paid; otherwise the finished advert at the end would have nothing left to double.
        EXPECT_TRUE(addition().inGainAcuPower);
        EXPECT_DOUBLE_EQ(addition().acuPower, 0);
    }
    ASSERT_TRUE(tapWith(kDouble, engine::AdvertResult::Finished));
    EXPECT_FALSE(addition().inGainAcuPower);
    EXPECT_DOUBLE_EQ(addition().acuPower, 2 * baseGain());
}

TEST_F(MeridiansPanelTest, AMeditationsRestTimeIgnoresDeviceClockChangesAndRunsOnAcrossAPauseAndARestart) {
    start(30);
    const double length = config().GetGainAcuOnceDuration();
    open();
    ASSERT_TRUE(click(kStart));
    realSeconds(10);
    EXPECT_EQ(panel()->RestTitleText->text(), "剩余时间:");
    // The display shows whole seconds, and a few frames pass between the tap and the reading, so
    // one second of difference is allowed.
    EXPECT_NEAR(shownTime(), length - 10, 1);

    // The player sets the device clock a day on, then a day back: the meditation is none the nearer.
    auto& clock = game->harness->deviceClock();
    // Setting the wall time changes that clock alone, as a player does in the device settings,
    // whereas advance() moves both device clocks as passing time does. The game must tell the two
    // apart.
    clock.setWall(clock.wallNow().addDays(1));
    game->harness->frames(2);
    EXPECT_NEAR(shownTime(), length - 10, 1);
    // The wall clock is already one day ahead, so going back two days leaves it one day behind.
    clock.setWall(clock.wallNow().addDays(-2));
    game->harness->frames(2);
    EXPECT_NEAR(shownTime(), length - 10, 1);
    EXPECT_TRUE(shown(panel()->SkipButton));

    // Away for 400 s: the meditation ran on.
    game->harness->world().applicationPause(true);
    clock.advance(400);
    game->harness->world().applicationPause(false);
    game->harness->frames(1);
    // 10 s with the panel open and 400 s away make 410.
    EXPECT_NEAR(shownTime(), length - 410, 1);

    // Closed, and started again 1000 s later (the new run's clocks are put there): the panel shows the
    // same meditation, 1000 s further on.
    const engine::DateTime left = engine::StableClock::utcNow();
    game->harness->world().applicationQuit();
    // boot() and not start(): start() would write a new record and reset the meditation that has
    // to be found again.
    boot();
    // Advances by the distance from the new run's present time to 1000 s after the quit, whatever
    // time the new run began with.
    game->harness->deviceClock().advance(left.addSeconds(1000).secondsSince(engine::StableClock::utcNow()));
    open();
    EXPECT_TRUE(addition().inGainAcuPower);
    EXPECT_EQ(panel()->RestTitleText->text(), "剩余时间:");
    // 10 s, 400 s and 1000 s add up to 1410.
    EXPECT_NEAR(shownTime(), length - 1410, 1);
    EXPECT_FALSE(shown(panel()->DoGainPowerButton));
    EXPECT_FALSE(shown(panel()->GainButton));
    // The rest of it passes, and it is ready to collect.
    game->harness->deviceClock().advance(length - 1410 + 2);
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestTimeText->text(), "00:00");
    ASSERT_TRUE(shown(panel()->GainButton));
    ASSERT_TRUE(click(kCollect));
    EXPECT_DOUBLE_EQ(addition().acuPower, baseGain());
}

TEST_F(MeridiansPanelTest, TheDailyResetGivesTheDaysMeditationsBackWhileOneRuns) {
    start(30);
    const int perDay = config().GetDayGainAcuCount();
    const double length = config().GetGainAcuOnceDuration();
    // 04:50 the next morning (UTC+8), ten minutes before the day turns.
    const engine::DateTime today = engine::StableClock::utcNow().addHours(8);
    // A day is added to today's 04:50, so the target lies ahead at whatever hour the test is run.
    passUntil(engine::DateTime(today.year(), today.month(), today.day(), 4, 50, 0).addDays(1));
    realSeconds(5.1);  // the time source answers again: still the day before
    // Set after the clocks have moved. When the test runs before 05:00, the jump itself passes a
    // turn of the day, which would wipe out a count set earlier.
    addition().gainAcuPowerCount = perDay - 1;
    open();
    EXPECT_EQ(panel()->RestCountText->text(), "1");
    ASSERT_TRUE(click(kStart));
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestCountText->text(), "0");
    EXPECT_FALSE(panel()->DoGainPowerButton->interactable());

    // Ten minutes after about 04:50:05 it is past 05:00, but the reset waits for the next answer
    // of the time source.
    game->harness->deviceClock().advance(600);
    realSeconds(5.1);  // the next answer is past 05:00
    EXPECT_EQ(panel()->RestCountText->text(), std::to_string(perDay));
    EXPECT_TRUE(addition().inGainAcuPower);
    EXPECT_EQ(panel()->RestTitleText->text(), "剩余时间:");
    // 600 s of advanced time and about 5 s of frames have passed since the start. The reset gives
    // the count back but leaves the running meditation's start alone.
    EXPECT_NEAR(shownTime(), length - 605, 2);
    EXPECT_TRUE(shown(panel()->SkipButton));

    // The running one is collected as usual, and the next one starts at once.
    game->harness->deviceClock().advance(length);
    game->harness->frames(1);
    ASSERT_TRUE(click(kCollect));
    EXPECT_DOUBLE_EQ(addition().acuPower, baseGain());
    EXPECT_TRUE(panel()->DoGainPowerButton->interactable());
    ASSERT_TRUE(click(kStart));
    EXPECT_TRUE(addition().inGainAcuPower);
    // The meditation begun the day before is not charged to the new day, so the first one started
    // after the reset makes the count 1.
    EXPECT_EQ(addition().gainAcuPowerCount, 1);
}

TEST_F(MeridiansPanelTest,
       WithAGatheringLineCompleteFourOfEightMeditationsRunTwiceAsLongForTwoAndAHalfTimesTheGain) {
    // 2.5 × 0.25 power a second × 4 s = 2.5 and × 12 s = 7.5: each to its even neighbour.
    struct Case {
        float length;
        double gain;
    };
    start(100);  // the configuration the cases read
    for (const Case& c : {Case{4, 2}, Case{12, 8}}) {
        SCOPED_TRACE(c.length);
        start(100, {{1, last(1)}, {2, last(2)}, {3, last(3)}});
        // Set after start(), which makes a new game, and before the panel opens and shows them. A
        // small gain and short times let a whole day's meditations be played out in frames.
        config().AcuPowerPerSecond = 0.25;
        config().GainAcuOnceDuration = c.length;
        config().DaylyGainAcuCount = 8;
        open();
        EXPECT_EQ(panel()->RestCountText->text(), "4");
        EXPECT_EQ(panel()->RestTimeText->text(), Utils::GetTimeString(2 * c.length));
        EXPECT_EQ(panel()->GainPowerText->text(), Utils::GetNumberString(c.gain, "0"));
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(click(kStart)) << i;
            // The plain length and half a second, then the plain length again. For 4 s that is 4.5
            // s, when a doubled meditation must still be running, and 8.5 s, when its 8 s are
            // over.
            realSeconds(c.length + 0.5);
            EXPECT_FALSE(shown(panel()->GainButton)) << "past the plain length, meditation " << i;
            realSeconds(c.length);
            ASSERT_TRUE(shown(panel()->GainButton)) << i;
            ASSERT_TRUE(click(kCollect));
            // The gain is rounded for each meditation, not for the sum: four at 4 s give 4 × 2 =
            // 8, where the unrounded gains would come to 10.
            EXPECT_DOUBLE_EQ(addition().acuPower, i * c.gain);
            EXPECT_EQ(panel()->RestCountText->text(), std::to_string(4 - i));
        }
        EXPECT_FALSE(panel()->DoGainPowerButton->interactable());
        // Whether this tap hits does not matter; what counts is that a fifth meditation neither
        // starts nor raises the count.
        click(kStart);
        EXPECT_FALSE(addition().inGainAcuPower);
        EXPECT_EQ(addition().gainAcuPowerCount, 4);
    }
}

// The extra units that a finished advert draws from a reward box.
class MeridianLinesTest : public MeridiansPanelTest {
protected:
    // Opens a box with two rewards of one unit, taps until its result page shows, then takes the
    // advert's offer and sums the units of the entries added after that. Returns -1 if the box
    // cannot be opened.
    double extraBoxUnits() {
        auto award = std::make_shared<AwardConfig>();
        award->showOtherReward = true;
        award->dropCount = 2;
        for (int star = 1; star <= 2; ++star) {
            AwardConfig::LotteryData row;
            row.GroupType = SkillGroupData::GroupType::A;
            row.StarLevel = star;
            row.AwardCount = 1;
            award->Lottery.push_back(row);
        }
        UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
        if (!box) return -1;
        box->ShowReward(award, [] {});
        game->harness->seconds(2.4);
        // The number of taps needed is not fixed, so the page itself ends the loop. The limit of
        // 40 taps, 0.35 s apart, gives up after about 14 s if the page does not come.
        for (int i = 0; i < 40 && !box->ResultPage->activeSelf(); ++i) {
            tapRewardBox(*game->input);
            game->harness->seconds(0.35);
        }
        // The advert's rewards are added to the same list, so the size before it marks where they
        // begin.
        const size_t drawn = box->_rewardDatas.size();
        adverts().setResult(engine::AdvertResult::Finished);
        click("UI/UI_Reward/ResultPage/btnGetOther");
        game->harness->seconds(0.5);
        int units = 0;
        for (size_t i = drawn; i < box->_rewardDatas.size(); ++i) units += box->_rewardDatas[i].rewardNum;
        click("UI/UI_Reward/ResultPage/btnGet");
        game->harness->seconds(1);
        return units;
    }
    static const CStatus& status() { return *hero().cControler()->Status(); }
};

TEST_F(MeridianLinesTest, EachLineCompletedThroughThePanelRaisesTheHeroAndTakesEffectWhereItActs) {
    using E = AcupointsData::EffectType;
    const auto manager = [] { return GameManager::Instance(); };
    struct Case {
        int uid;
        E effect;
        std::function<void()> setUp;    // before the point opens
        std::function<double()> probe;  // where the effect shows
        double factor;                  // the probe after the line completes / before
    };
    const Case cases[] = {
        {1, E::D_AtkDuration, [&] { manager()->SyncDoubleAttack(); },
         [&] { return manager()->GetDoubleAttackRestTime(); }, 1.5},
        {2, E::D_BonusDuration, [&] { manager()->SyncDoubleBonus(); },
         [&] { return manager()->GetDoubleBonusRestTime(); }, 1.5},
        {3, E::GainAcuEnhance, nullptr,
         [&] {
             // The probe runs twice, before and after the line completes. The first run leaves the
             // panel open and the second finds it closed, so it opens the panel only when needed.
             if (!panel()) open();
             click(kMeditationTab);
             return std::stod(panel()->RestCountText->text());
         },
         0.5},
        {4, E::AutoDuration, [&] { manager()->SyncAutoMerge(); },
         [&] { return manager()->GetAutoMergeRestTime(); }, 2},
        // The double attack, running, turns from twice the attack to three times.
        {5, E::D_AtkMulti, [&] { manager()->SyncDoubleAttack(); }, [&] { return status().doubleMultiRate(); },
         1.5},
        {7, E::TreasureAddition, nullptr, [&] { return extraBoxUnits(); }, 1.5},
    };
    start(300);  // the configuration the cases read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // The saved lines and the price are worked out before start() replaces the game, so they
        // come from the configuration of the game before. The power is exactly the price of the
        // last point.
        start(300, onePointShortOf(c.uid), line(c.uid).acupoints.back().needMat);
        const AcupointsData::Acupoint point = line(c.uid).acupoints.back();
        ASSERT_EQ(line(c.uid).effectData.effectType, c.effect);
        // An effect that needs no boost has an empty function here, and calling an empty
        // std::function would throw.
        if (c.setUp) c.setUp();
        const double before = c.probe();
        const float atk = status().acupoint_atk_addtion, hp = status().acupoint_hp_addtion;
        openLastPointAndClose(c.uid);
        EXPECT_FLOAT_EQ(status().acupoint_atk_addtion, atk + point.atkAddtion);
        EXPECT_FLOAT_EQ(status().acupoint_hp_addtion, hp + point.hpAddtion);
        ASSERT_EQ(addition().playerAcupoints.back().unlockIndex, last(c.uid));
        EXPECT_NEAR(c.probe(), before * c.factor, 3) << "before: " << before;
    }
}

// Two runs alike but for the last point of a line, opened in one and refused for want of one unit of
// power in the other: the hero's next hit, the next kill's pay and his health in the next battle differ
// by what the line changed.
TEST_F(MeridianLinesTest, AFightAfterALineCompletesHitsPaysAndLastsWithTheNewMultipliers) {
    using Kind = CombatTrace::Kind;
    // Zero means not seen yet, which the loop below relies on to know when it has everything.
    struct Observed {
        float atk = 0, hp = 0;
        double hit = 0, pay = 0, health = 0;
    };
    // Plays one fight and returns its three figures. The boost is a pointer to a member function
    // and may be null, for a line that is compared without one.
    const auto run = [this](int uid, void (GameManager::*boost)(), bool opened) {
        Observed seen;
        const double cost = line(uid).acupoints.back().needMat;
        start(300, onePointShortOf(uid), opened ? cost : cost - 1, /*fighting*/ 1);
        if (boost) (GameManager::Instance()->*boost)();
        open();
        click(kMeridianTab);
        click(kOpenPoint);
        realSeconds(0.6);
        EXPECT_EQ(addition().playerAcupoints.back().unlockIndex, opened ? last(uid) : last(uid) - 1);
        seen.atk = status().acupoint_atk_addtion;
        seen.hp = status().acupoint_hp_addtion;
        // Emptied while the battle still stands paused behind the panel, so entries from before
        // the point was opened are not taken for its result.
        CombatTrace::Get().clear();
        click(kBack);
        // The hero's health as the next battle begins: he is restored to his full health just before.
        bool turned = false;
        double health = 0;
        // Stops as soon as the hit, the pay and the health are all known, and in any case after
        // 7200 frames, two minutes at 60 a second; a figure still missing then fails the checks
        // below.
        for (int frames = 0; frames < 60 * 120 && !(seen.hit && seen.pay && seen.health); ++frames) {
            game->harness->frames(1);
            for (const auto& e : CombatTrace::Get().entries()) {
                if (e.kind == Kind::Turn && e.subject == "Hero") turned = true;
                // A hit counts only once the hero has begun a new turn, since an earlier one may
                // belong to a turn that started before the point opened. Hits marked "fixed" are
                // left out of the comparison.
                if (turned && !seen.hit && e.kind == Kind::Hit && e.subject == "Hero" && e.detail != "fixed")
                    seen.hit = e.value;
                if (!seen.pay && e.kind == Kind::Reward && e.text == "money") seen.pay = e.value;
                if (e.kind == Kind::Health && e.subject == "Hero") health = e.value;
                if (!seen.health && e.kind == Kind::Result && e.text == "begin") seen.health = health;
            }
            // Emptied every frame, so each entry is looked at once and the trace does not grow
            // over a long fight.
            CombatTrace::Get().clear();
        }
        EXPECT_GT(seen.hit, 0);
        EXPECT_GT(seen.pay, 0);
        EXPECT_GT(seen.health, 0);
        return seen;
    };
    struct Case {
        int uid;
        void (GameManager::*boost)();
        double boosted, paid;  // the running boost's gain in attack and health, and in pay
    };
    const Case cases[] = {
        {1, nullptr, 1, 1},
        {5, &GameManager::SyncDoubleAttack, 1.5, 1},  // double attack: three times, no more twice
        {6, &GameManager::SyncDoubleBonus, 1, 1.5},   // double money: the same
    };
    start(300);  // the configuration the cases read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        const Observed without = run(c.uid, c.boost, false);
        const Observed with = run(c.uid, c.boost, true);
        EXPECT_GT(with.atk, without.atk);
        EXPECT_GT(with.hp, without.hp);
        // The hit must grow in step with the hero's attack addition, times what the line adds to
        // the running boost. As an example, an addition going from 1.20 to 1.26 is a ratio of
        // 1.05, and with a boost going from twice to three times the hit grows by 1.05 × 1.5 =
        // 1.575.
        EXPECT_NEAR(with.hit / without.hit, with.atk / without.atk * c.boosted, 1e-5);
        EXPECT_NEAR(with.health / without.health, with.hp / without.hp * c.boosted, 1e-5);
        // Pay does not depend on the additions, so apart from the line that strengthens double
        // money it must stay the same.
        EXPECT_NEAR(with.pay / without.pay, c.paid, 1e-9);
    }
}

TEST(MeridianEffectText, EachEffectHasItsText) {
    using E = AcupointsData::EffectType;
    struct Case {
        E type;
        std::vector<std::string> params;
        const char* text;
    };
    // The multiplier texts take their number from the first parameter and drop a trailing zero:
    // "3.0" reads 3 while "2.5" stays as it is. The other texts are fixed, so they need no
    // parameter, and an invalid effect gives an empty text.
    for (const Case& c : {Case{E::D_AtkDuration, {"1.5"}, "双倍攻击持续时间翻倍"},
                          Case{E::TreasureAddition, {}, "关卡箱子广告多获得一枚武功碎片"},
                          Case{E::D_AtkMulti, {"3.0"}, "双倍攻击效果加强为3倍"},
                          Case{E::D_BonusMulti, {"2.5"}, "双倍收益效果加强为2.5倍"},
                          Case{E::GainAcuEnhance, {}, "打坐效果加强"}, Case{E::Invalid, {}, ""}}) {
        AcupointsData data;
        data.effectData.effectType = c.type;
        data.effectData.effectParams = c.params;
        EXPECT_EQ(UI_Acupoints::GetAcuEffectString(data), c.text);
    }
}

}  // namespace
