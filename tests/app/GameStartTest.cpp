#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/SpineGame.h"
#include "combat/battle/BattleManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "engine/base/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/time/StableClock.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "screens/main/UI_OP.h"

namespace {

class GameStartTest : public ::testing::Test {
protected:
    enginetest::TempFolder folder;
};

TEST_F(GameStartTest, TheSplashLeadsToTheGameSceneAfterASecond) {
    SpineGame run(folder.path());
    run.harness->boot([] { return true; }, 1);
    EXPECT_TRUE(run.harness->log().contains("开始播放闪屏"));
    run.harness->seconds(0.9);
    EXPECT_EQ(run.harness->world().activeScene(), 0);
    run.harness->seconds(0.2);
    EXPECT_EQ(run.harness->world().activeScene(), 1);
    for (const char* object : {"UI", "UICamera", "DieEffect"})
        EXPECT_NE(run.harness->world().find(object), nullptr);
}

TEST_F(GameStartTest, TheFirstRunWritesBothNewGameFilesInTheirExactForm) {
    SpineGame run(folder.path());
    ASSERT_TRUE(run.boot());
    EXPECT_EQ(run.save("playerData.json"), golden("playerData.json"));
    EXPECT_EQ(run.save("additionData.json"), golden("additionData.json"));
    EXPECT_TRUE(run.harness->log().contains("Set Game Mode = SceneLevelMode"));
    EXPECT_TRUE(run.harness->log().contains("init target frame rate = 60"));
}

TEST_F(GameStartTest, ANewPlayerSeesTheOpeningPicturesThenTheMainScreen) {
    SpineGame run(folder.path());
    ASSERT_TRUE(run.bootUntilTop<UI_OP>());
    auto* op = dynamic_cast<UI_OP*>(run.top());
    EXPECT_EQ(op->shownSteps(), 1);
    // Pictures at 0, 1.5, 3, 4.5 and 6 s; the main screen 2 s after the fifth picture's wait, at 9.5 s.
    run.harness->seconds(6.05);
    EXPECT_EQ(op->shownSteps(), 5);
    run.harness->seconds(3.3);
    EXPECT_NE(dynamic_cast<UI_OP*>(run.top()), nullptr);
    EXPECT_NE(run.save("playerData.json").find(R"("opLoaded":0)"), std::string::npos);
    run.harness->seconds(0.3);
    EXPECT_NE(dynamic_cast<UI_Main*>(run.top()), nullptr);
    EXPECT_FALSE(run.ui().ContainUI("UI_OP"));
    EXPECT_EQ(run.game().GetPlayerData()->opLoaded, 1);
    EXPECT_NE(run.save("playerData.json").find(R"("opLoaded":1)"), std::string::npos);
}

TEST_F(GameStartTest, TappingMovesThroughTheOpeningAtOnce) {
    SpineGame run(folder.path());
    ASSERT_TRUE(run.bootUntilTop<UI_OP>());
    auto* op = dynamic_cast<UI_OP*>(run.top());
    run.harness->frames(15);  // the first picture's pop (0.2 s) is over
    engine::InputInjector input(run.harness->host());
    ASSERT_TRUE(input.click("UI/UI_OP/Mask"));
    EXPECT_EQ(op->shownSteps(), 2);
    ASSERT_TRUE(input.click("UI/UI_OP/Mask"));  // during the new picture's pop: not taken
    EXPECT_EQ(op->shownSteps(), 2);
    for (int picture = 3; picture <= 5; ++picture) {
        run.harness->frames(15);
        ASSERT_TRUE(input.click("UI/UI_OP/Mask"));
        EXPECT_EQ(op->shownSteps(), picture);
    }
    run.harness->frames(15);
    ASSERT_TRUE(input.click("UI/UI_OP/Mask"));  // after the last picture: the main screen 1 s later
    run.harness->seconds(0.9);
    EXPECT_EQ(dynamic_cast<UI_Main*>(run.top()), nullptr);
    run.harness->seconds(0.2);
    EXPECT_NE(dynamic_cast<UI_Main*>(run.top()), nullptr);
}

TEST_F(GameStartTest, OfSevenPicturesOnlyTheFirstFiveEverShow) {
    SpineGame run(folder.path());
    bool added = false;
    ASSERT_TRUE(run.harness->boot([&] {
        // Two more pictures in the template before the game builds the opening from it.
        if (!added) {
            engine::SceneObject* group =
                engine::Resources::loadTemplate("Prefabs/UI/UI_OP")->find("StepGroup");
            for (const char* name : {"Step6", "Step7"})
                run.harness->world().instantiate(*group->child(4), group)->setName(name);
            added = true;
        }
        return UIMgr::HasInstance() && dynamic_cast<UI_OP*>(UIMgr::Instance()->TopUI.get());
    }));
    auto* op = dynamic_cast<UI_OP*>(run.top());
    const auto pictures = op->StepGroup->getComponentsInChildren<engine::Image>(true);
    ASSERT_EQ(pictures.size(), 7u);
    const auto shown = [&] {
        int n = 0;
        for (const engine::Image* picture : pictures) n += picture->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    run.harness->seconds(9.3);  // the fifth picture's wait ended at 7.5 s
    EXPECT_EQ(op->shownSteps(), 5);
    EXPECT_EQ(shown(), 5);
    EXPECT_FALSE(pictures[5]->gameObject().activeSelf());
    EXPECT_FALSE(pictures[6]->gameObject().activeSelf());
    // The opening still ends 2 s after the fifth picture's wait.
    run.harness->seconds(0.3);
    EXPECT_NE(dynamic_cast<UI_Main*>(run.top()), nullptr);
}

TEST_F(GameStartTest, WhenTheTapsAndTheRoutinesFinishBothFallDueTheSecondDoesNothing) {
    // The routine's finish is due 2 s after the fifth picture's wait (7.5 s); a tap then asks for one
    // 1 s later: half a second before it, and about the same frame.
    for (const int tapFrame : {480, 509, 510, 511}) {
        SCOPED_TRACE(tapFrame);
        enginetest::TempFolder data;
        SpineGame run(data.path());
        ASSERT_TRUE(run.bootUntilTop<UI_OP>());
        const engine::Ref<UI_OP> op(dynamic_cast<UI_OP*>(run.top()));
        run.harness->frames(tapFrame);
        engine::InputInjector input(run.harness->host());
        ASSERT_TRUE(input.click("UI/UI_OP/Mask"));
        run.harness->seconds(2.5);
        EXPECT_FALSE(op);
        EXPECT_NE(dynamic_cast<UI_Main*>(run.top()), nullptr);
        EXPECT_EQ(run.ui().UIRoot->getComponentsInChildren<UI_Main>(true).size(), 1u);
        EXPECT_EQ(run.game().GetPlayerData()->opLoaded, 1);
        EXPECT_NE(run.save("playerData.json").find(R"("opLoaded":1)"), std::string::npos);
        EXPECT_FALSE(run.harness->log().contains(engine::LogLevel::Error, "UI"));
    }
}

TEST_F(GameStartTest, ASecondRunReadsTheFilesAndOpensTheMainScreenStraightAway) {
    {
        SpineGame first(folder.path());
        ASSERT_TRUE(first.bootUntilTop<UI_OP>());
        first.harness->seconds(10);
        ASSERT_NE(dynamic_cast<UI_Main*>(first.top()), nullptr);
    }
    SpineGame second(folder.path());
    ASSERT_TRUE(second.bootUntilTop<UI_Main>());
    EXPECT_FALSE(second.ui().ContainUI("UI_OP"));
    EXPECT_EQ(second.game().GetPlayerData()->opLoaded, 1);
    EXPECT_FALSE(second.harness->log().contains(engine::LogLevel::Error, "cannot be read"));
    // The stage caption runs 2 s of real time, then the level's battle begins.
    second.harness->seconds(1.9);
    EXPECT_FALSE(BattleManager::Instance()->isUnderGroupBattle());
    second.harness->seconds(0.2);
    EXPECT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
    EXPECT_EQ(BattleManager::Instance()->currentSpawnData(), "Spawn1");
}

TEST_F(GameStartTest, TheEncipheredFormIsReadWithTheKeySetting) {
    const std::string key = "k3y-for-the-test";
    const std::string json =
        R"({"opLoaded":1,"currentSceneLevel":7,"maxPassedSceneLevel":9,"saveMoney":"250"})";
    std::filesystem::create_directories(folder / "Save");
    ASSERT_TRUE(engine::Files::writeText(folder / "Save" / "playerData.json",
                                         "1" + engine::base64Encode(*engine::aes128EcbEncrypt(json, key))));
    SpineGame run(folder.path());
    engine::Settings::set(SaveDataMgr::AES_KEY_SETTING, key);  // in the game's world
    ASSERT_TRUE(run.bootUntilTop<UI_Main>());
    engine::Settings::unset(SaveDataMgr::AES_KEY_SETTING);
    const auto* player = run.game().GetPlayerData();
    EXPECT_EQ(player->currentSceneLevel, 7);
    EXPECT_EQ(player->maxPassedSceneLevel, 9);
    EXPECT_EQ(player->GetMoney(), 250);
    EXPECT_EQ(run.game().GetEquipmentSlotCount(), 3);
}

// A save the game may not open, or an enciphered one without its key, stops the start with what to do;
// neither record is read or written, nothing is moved, and quitting saves nothing.
TEST_F(GameStartTest, ASaveThatCannotBeOpenedStopsTheStartAndIsLeftAlone) {
    const std::string enciphered = "1" + engine::base64Encode(*engine::aes128EcbEncrypt(
                                             R"({"opLoaded":1,"currentSceneLevel":7})", "k3y-for-the-test"));
    const struct {
        const char* what;
        const char* file;
        std::string text;
        bool mayNotOpen;
        const char* reason;
    } cases[] = {
        {"the player's file may not be read", "playerData.json", R"(0{"opLoaded":1})", true,
         "give the game the right to read and write it"},
        {"the addition file may not be read", "additionData.json", R"(0{})", true, "cannot be opened"},
        {"enciphered, no key set", "playerData.json", enciphered, false, "WUXIA_SAVE_KEY is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempFolder data;
        std::filesystem::create_directories(data / "Save");
        const auto saved = data / "Save" / c.file;
        ASSERT_TRUE(engine::Files::writeText(saved, c.text));
        engine::Files::setCallHookForTest([&](std::string_view call, const std::filesystem::path& path) {
            return c.mayNotOpen && call == "open" && path == saved ? EACCES : 0;
        });
        {
            SpineGame run(data.path());
            auto& world = run.harness->world();
            run.harness->boot([&] { return world.quitRequested(); }, 300);
            EXPECT_NE(run.harness->world().startFailure().find(c.reason), std::string::npos)
                << run.harness->world().startFailure();
            EXPECT_NE(run.harness->world().startFailure().find("start again"), std::string::npos);
            EXPECT_EQ(run.game().GetPlayerData(), nullptr);
            run.harness->world().applicationPause(true);
            run.harness->app().quit();
        }
        engine::Files::setCallHookForTest(nullptr);
        EXPECT_EQ(engine::Files::readText(saved), c.text);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "Save"), {}), 1);
    }
}

TEST_F(GameStartTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsNew) {
    std::filesystem::create_directories(folder / "Save");
    ASSERT_TRUE(engine::Files::writeText(folder / "Save" / "playerData.json", "0{\"opLoaded\":1,"));
    SpineGame run(folder.path());
    // The record as the new game writes it, before the services of the game scene (the daily reset
    // among them) change it: the same as a first run's.
    ASSERT_TRUE(run.boot());
    EXPECT_TRUE(run.harness->log().contains(engine::LogLevel::Error, "cannot be read"));
    EXPECT_EQ(run.save("playerData.json"), golden("playerData.json"));
    // A new player: the opening pictures show.
    ASSERT_TRUE(run.runUntilTop<UI_OP>());
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "Save"))
        aside += e.path().filename().string().starts_with("playerData.json.corrupt-");
    EXPECT_EQ(aside, 1);
}

// What stands in the place of a save, the preferences or the settings but is no regular file of a
// record's size is refused unread: the start neither waits on a pipe nor fills the memory. The saves
// and the preferences are kept aside as they are, and the game starts new.
TEST_F(GameStartTest, NoRecordInTheSavesPreferencesOrSettingsPlaceStallsTheStart) {
    namespace fs = std::filesystem;
    const fs::path player = folder / "Save" / "playerData.json",
                   addition = folder / "Save" / "additionData.json";
    fs::create_directories(addition);
    std::ofstream(player).close();
    fs::resize_file(player, 100 * 1024 * 1024);
    ASSERT_EQ(::mkfifo((folder / "prefs.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "settings.json");
    SpineGame run(folder.path());
    ASSERT_TRUE(run.boot());
    ASSERT_TRUE(run.runUntilTop<UI_OP>());  // a new player
    for (const fs::path& file : {player, addition, folder / "prefs.json", folder / "settings.json"})
        EXPECT_TRUE(
            run.harness->log().contains(engine::LogLevel::Error, "not reading \"" + file.string() + "\""))
            << file;
    const auto asideOf = [&](const fs::path& file) {
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt"))
                return e.path();
        return fs::path();
    };
    EXPECT_EQ(fs::file_size(asideOf(player)), 100u * 1024 * 1024);
    EXPECT_TRUE(fs::is_directory(asideOf(addition)));
    EXPECT_TRUE(fs::is_fifo(asideOf(folder / "prefs.json")));
    EXPECT_EQ(fs::read_symlink(folder / "settings.json"), "/dev/zero");  // the game never writes it
    EXPECT_EQ(run.save("playerData.json").substr(0, 2), "0{");
    EXPECT_EQ(run.save("additionData.json").substr(0, 2), "0{");
}

}  // namespace
