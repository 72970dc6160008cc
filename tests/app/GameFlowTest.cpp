/*
 * Boots the whole game on a temporary folder with a prepared save, then checks how saving,
 * battles, stage steps and music behave once the main screen is up. Game time moves only when a
 * test asks for frames or seconds, and the device clock can be advanced on its own, so timings and
 * stamps can be compared exactly. Results are read from the record in memory, the saved record,
 * the log and the calls the silent audio backend recorded; several tests depend on the first two
 * differing until a save happens. The demo test at the end builds its own game, because it needs
 * another first scene and no save.
 */
#include <gtest/gtest.h>

#include "app/SpineGame.h"
#include "combat/battle/BattleManager.h"
#include "core/ApplicationManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Json.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/StableClock.h"
#include "screens/main/UI_Main.h"

namespace {

// A game whose player has seen the opening and stands at the main screen of a stage level.
class GameFlowTest : public ::testing::Test {
protected:
    // The save must be in place before the game is constructed and booted. With opLoaded at 1 the
    // boot ends at UI_Main instead of the opening pictures, and the starting money of 100 is the
    // base of the sums below.
    void SetUp() override {
        std::filesystem::create_directories(folder / "Save");
        ASSERT_TRUE(engine::Files::writeText(
            folder / "Save" / "playerData.json",
            R"(0{"opLoaded":1,"currentSceneLevel":5,"maxPassedSceneLevel":5,)"
            R"("saveMoney":"100","equipSkills":["A,1","Null","Null","Null","Null"],)"
            R"("playerSkills":["Null","Null","Null","Null","Null","Null","Null","Null","Null","Null"]})"));
        run = std::make_unique<SpineGame>(folder.path());
        ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    }

    GameManager& game() { return run->game(); }
    GameManager::PlayerSaveData& player() { return *game().GetPlayerData(); }
    BattleManager& battle() { return *BattleManager::Instance(); }
    // The first character marks the form of the save, 0 for plain JSON, and has to be dropped
    // before parsing. This is the saved record, which can lag behind player().
    engine::Json savedPlayer() const { return engine::Json::parse(run->save("playerData.json").substr(1)); }
    // Equals a saved stamp only while the clock has not moved since the stamp was taken, so tests
    // compare before running more frames.
    std::string now() const { return std::to_string(engine::StableClock::now().toBinary()); }

    // Declared before run and so destroyed after it: the folder outlives the game that saves into
    // it.
    enginetest::TempFolder folder;
    std::unique_ptr<SpineGame> run;
};

TEST_F(GameFlowTest, PauseAndQuitStampTheOfflineMomentAndSave) {
    run->harness->deviceClock().advance(3600);
    player().AddMoney(50);
    run->harness->world().applicationPause(true);
    EXPECT_EQ(savedPlayer()["lastOfflineTime"], now());
    EXPECT_EQ(savedPlayer()["saveMoney"], "150");
    EXPECT_LT(std::stoll(now()), 0);  // a local moment: bit 63 set

    // Back from the pause, another minute and one more coin make the quit's stamp and sum differ
    // from the pause's, so a leftover of the first save cannot pass.
    run->harness->world().applicationPause(false);
    run->harness->deviceClock().advance(60);
    player().AddMoney(1);
    run->harness->app().quit();
    EXPECT_EQ(savedPlayer()["lastOfflineTime"], now());
    EXPECT_EQ(savedPlayer()["saveMoney"], "151");
}

TEST_F(GameFlowTest, WhileSavingIsFrozenNothingIsWritten) {
    player().AddMoney(5);
    game().SetCanSave(false);  // saves once, then refuses
    EXPECT_EQ(savedPlayer()["saveMoney"], "105");
    const std::string frozen = run->save("playerData.json");
    const std::string frozenAddition = run->save("additionData.json");

    player().AddMoney(7);
    game().Save();
    // The clock moves on so that a pause or quit that did write would change the stamp, and with
    // it the file text.
    run->harness->deviceClock().advance(30);
    run->harness->world().applicationPause(true);
    run->harness->app().quit();
    EXPECT_EQ(run->save("playerData.json"), frozen);
    EXPECT_EQ(run->save("additionData.json"), frozenAddition);

    game().SetCanSave(true);  // allows again without saving
    EXPECT_EQ(run->save("playerData.json"), frozen);
    game().Save();
    // 105 from the save at freezing plus the 7 added while frozen: refused saves lose nothing in
    // memory.
    EXPECT_EQ(savedPlayer()["saveMoney"], "112");
    EXPECT_EQ(savedPlayer()["lastOfflineTime"], now());  // the stamp waited in memory
}

TEST_F(GameFlowTest, APausedBattleResumesOnlyOnceTheMainScreenIsOnTopAgain) {
    game().PauseBattle();
    run->ui().OpenUI<UIBase>("UI_Cover");
    run->harness->frames(3);
    EXPECT_TRUE(battle().isPauseBattle());
    game().ResumeBattle();  // asked while the cover is still on top: nothing
    EXPECT_TRUE(battle().isPauseBattle());
    run->ui().CloseUI("UI_Cover");
    EXPECT_TRUE(battle().isPauseBattle());
    // Closing the cover is not enough; the battle resumes in the next frame, with no second
    // ResumeBattle call.
    run->harness->frames(1);
    EXPECT_FALSE(battle().isPauseBattle());

    // The challenge screen uncovers the fight as the main screen does.
    game().PauseBattle();
    run->ui().OpenUI<UIBase>("UI_ChallengeMode");
    run->harness->frames(1);
    EXPECT_FALSE(battle().isPauseBattle());

    GDTAD::playing() = true;  // an advert holds the battle paused whatever is on top
    run->harness->frames(2);
    EXPECT_TRUE(battle().isPauseBattle());
    // The flag belongs to no game object, so it is put back by hand.
    GDTAD::playing() = false;
    run->harness->frames(1);
    EXPECT_FALSE(battle().isPauseBattle());
}

TEST_F(GameFlowTest, TheEnemyDeathParticlesStopWhileAnotherPanelIsOnTop) {
    engine::SceneObject* dieEffect = run->harness->world().find("DieEffect");
    ASSERT_NE(dieEffect, nullptr);
    // The test's own particle system under DieEffect. It plays on through two frames of the main
    // screen, so the later stop comes from the panel opened over it.
    auto* orb = run->harness->world().createObject("Orb", dieEffect).addComponent<engine::ParticleSystem>();
    orb->play();
    run->harness->frames(2);
    EXPECT_TRUE(orb->isPlaying());
    run->ui().OpenUI<UIBase>("UI_Cover");
    run->harness->frames(1);
    EXPECT_FALSE(orb->isPlaying());
}

TEST_F(GameFlowTest, ABattleIsNotBegunTwiceNorInTheWrongMode) {
    run->harness->seconds(2.2);  // the caption is over: the level's battle runs
    ASSERT_TRUE(battle().isUnderGroupBattle());
    game().BeginBattle("Spawn1");
    EXPECT_TRUE(
        run->harness->log().contains(engine::LogLevel::Error, "isUnderGroup = True,isUnderSingle = False"));

    // The game is still in the stage mode here, so the refusal names the mode.
    game().BeginChallengeBattle("Spawn1");
    EXPECT_TRUE(run->harness->log().contains(
        engine::LogLevel::Error, "Can't begin Challenge Battle Cause GameMode is Not ChallengeMode!"));

    // A mode change during the caption drops the stage battle that would follow it.
    battle().EndBattleAndClearAllEnemy();
    game().BeginSceneLevelBattle();
    game().SetGameMode(GameManager::GameMode::ChallengeMode);
    // Longer than the 2 s caption, so a battle still waiting behind it would have begun by now.
    run->harness->seconds(2.5);
    EXPECT_FALSE(battle().isUnderGroupBattle());
    game().BeginSceneLevelBattle();
    EXPECT_TRUE(run->harness->log().contains(
        engine::LogLevel::Info, "Can't begin Scene Level Battle Cause GameMode is Not SceneLevelMode!"));
    game().BeginChallengeBattle("SpawnBoss");
    EXPECT_EQ(battle().currentSpawnData(), "SpawnBoss");
}

TEST_F(GameFlowTest, TheStageLadderStopsAtBossesAndAtItsEnds) {
    // In the fixture every tenth level is a boss level, and there are 25.
    const struct {
        // The boss level last lost, -1 for none. Going up from 19 is barred when it is 20, the
        // very next level, but not when it is 10.
        int from, failedBoss;
        bool up;
        int expected;
    } cases[] = {
        {5, -1, true, 6},   {9, -1, true, 10},   {19, 20, true, 19},  {19, 10, true, 20},
        {25, -1, true, 25}, {11, -1, false, 11}, {12, -1, false, 11}, {1, -1, false, 1},
    };
    // The cases share one player, so the highest level carries over from case to case.
    for (const auto& c : cases) {
        player().currentSceneLevel = c.from;
        player().failedBossLevel = c.failedBoss;
        if (c.up)
            game().NextSceneLevel();
        else
            game().LastSceneLevel();
        EXPECT_EQ(player().currentSceneLevel, c.expected) << c.from << (c.up ? " up" : " down");
    }
    // Raised by the step from 19 to 20. The case at 25 sets the current level directly and takes
    // no step, so it does not count.
    EXPECT_EQ(player().maxPassedSceneLevel, 20);       // the highest reached, kept on the way down
    EXPECT_EQ(savedPlayer()["currentSceneLevel"], 5);  // neither step saves
}

TEST_F(GameFlowTest, TheEquipSlotsFollowTheHighestLevelReached) {
    // Pairs on both sides of each threshold: a slot is gained at 3, 7, 12 and 17, and 40 shows
    // that five is the limit.
    const std::pair<int, int> cases[] = {{1, 1},  {2, 1},  {3, 2},  {6, 2},  {7, 3},
                                         {11, 3}, {12, 4}, {16, 4}, {17, 5}, {40, 5}};
    for (const auto& [level, slots] : cases) {
        player().maxPassedSceneLevel = level;
        EXPECT_EQ(game().GetEquipmentSlotCount(), slots) << level;
    }
    EXPECT_TRUE(run->harness->log().contains("max level = 40"));
}

TEST_F(GameFlowTest, TheMusicChangesOnlyWithTheKindOfLevel) {
    // Counts the looped starts of a clip since the boot, so a track that merely keeps playing adds
    // nothing.
    auto musicStarts = [&](const char* clip) {
        int n = 0;
        auto* silent = run->harness->world().system<engine::AudioSystem>().silent();
        for (const auto& call : silent->calls())
            n += call.kind == engine::SilentAudioBackend::Call::Kind::Play && call.clip == clip && call.loop;
        return n;
    };
    EXPECT_EQ(game().bgmState, GameManager::BGMState::Invaild);
    run->harness->frames(1);  // the main screen's start begins the level: its music starts
    EXPECT_EQ(game().bgmState, GameManager::BGMState::Normal);
    EXPECT_EQ(musicStarts("NormalBgm"), 1);
    // From level 5, levels 6 and 7 keep the normal music, 10 starts the boss music, 20 keeps it,
    // and 21 starts the normal one again: two normal starts and one boss start.
    for (const int level : {6, 7, 10, 20, 21}) {
        // Lets the previous level's caption run out, so its battle has begun before it is ended.
        run->harness->seconds(2.2);
        battle().EndBattleAndClearAllEnemy();
        player().currentSceneLevel = level;
        game().BeginSceneLevelBattle();
    }
    EXPECT_EQ(musicStarts("NormalBgm"), 2);
    EXPECT_EQ(musicStarts("BossBgm"), 1);
    EXPECT_EQ(game().bgmState, GameManager::BGMState::Normal);
}

TEST_F(GameFlowTest, TheQuitControlEndsTheApplicationAndTheGameSaves) {
    auto* quit = run->harness->world().createObject("Quit").addComponent<ApplicationManager>();
    player().AddMoney(9);
    quit->Quit();
    run->harness->frames(5);  // the host stops running frames
    EXPECT_TRUE(run->harness->world().quitRequested());
    run->harness->app().quit();
    EXPECT_EQ(savedPlayer()["saveMoney"], "109");
}

// Nothing runs between quit() and the read, so a write still under way would show as a missing or
// older file.
TEST_F(GameFlowTest, QuittingWaitsUntilTheSaveIsOnTheDisk) {
    player().AddMoney(3);
    run->harness->app().quit();
    // Read behind the store's back, as the next process would.
    const auto text = engine::Files::readText(folder / "Save" / "playerData.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(engine::Json::parse(text->substr(1))["saveMoney"], "103");
}

TEST(GameDemoTest, TheDemoModeWritesNothingAndHoldsAThrowAwayAdditionRecord) {
    enginetest::TempFolder folder;
    SpineGame run(folder.path());
    // The condition holds at once, so the boot returns during the splash, while the game scene can
    // still be replaced.
    run.harness->boot([] { return true; }, 1);
    // The demo switch of the configuration, set before the game scene makes the game manager.
    run.harness->world().registerScene(1, "Game", [](engine::World& world) {
        GameConfigMgr::Instance()->gameConfig()->ShowMode = true;
        world.createObject("UI");
        world.createObject("GameManager").addComponent<GameManager>();
    });
    // The splash gives way to scene 1 after 1 s, which builds the scene registered above.
    run.harness->seconds(1.1);
    ASSERT_TRUE(GameManager::HasInstance());
    GameManager& game = run.game();
    EXPECT_EQ(game.gameMode(), GameManager::GameMode::ShowMode);
    ASSERT_NE(game.GetAdditionData(), nullptr);
    EXPECT_EQ(game.GetPlayerData()->playerSkills[0], "A,1");
    EXPECT_EQ(game.GetPlayerData()->playerSkills[2], "C,1");
    EXPECT_EQ(game.GetPlayerData()->maxSkillLevel, 4);
    EXPECT_EQ(game.GetPlayerData()->GetMoney(), 0);
    // An explicit save, a pause and a quit each write in the normal mode; here none may create a
    // file.
    game.Save();
    run.harness->world().applicationPause(true);
    run.harness->app().quit();
    EXPECT_FALSE(std::filesystem::exists(folder / "Save" / "playerData.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Save" / "additionData.json"));
}

}  // namespace
