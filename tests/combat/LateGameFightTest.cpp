// The fight of a player at stage level 300, started from the saves the benchmarks load (the scripted
// player's, bench/fixtures/level300) through the headless host with a fixed seed: the day's sign-in
// waits over the main screen and holds the fight; once the player takes it the boss fight ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/trace/CombatTrace.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_SignIn.h"
#include "support/Harness.h"
#include "support/PastTutorials.h"

namespace {

namespace fs = std::filesystem;
using Kind = CombatTrace::Kind;

// The level-300 saves with the moment the player left cleared (no offline earnings) and the day's
// sign-in not yet taken.
void writeLevel300Saves(const fs::path& dataDir) {
    const fs::path fixture = fs::path(WUXIA_SOURCE_DIR) / "bench" / "fixtures" / "level300" / "Save";
    fs::create_directories(dataDir / "Save");
    for (const char* name : {"playerData.json", "additionData.json"}) {
        const std::string text = engine::Files::readText(fixture / name).value_or("");
        ASSERT_GT(text.size(), 1u) << name;
        engine::Json record = engine::Json::parse(text.substr(1));
        if (record.contains("lastOfflineTime")) {
            record["lastOfflineTime"] = "";
            record["getSignRewardDay"] = 0;
            record["canGetSignReward"] = true;
        }
        // The tutorials that open with the features are behind this player.
        if (record.contains("conditionGuideState")) record["conditionGuideState"] = kConditionTutorialsPast;
        engine::Files::writeText(dataDir / "Save" / name, "0" + record.dump());
    }
}

class LateGameFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeLevel300Saves(folder.path());
        GameHarness::Options options;
        options.dataDir = folder.path().string();
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->boot([] { return BattleManager::HasInstance() && UIMgr::HasInstance(); }, 600));
        input = std::make_unique<engine::InputInjector>(harness->host());
    }

    static BattleManager& battle() { return *BattleManager::Instance(); }
    static UI_SignIn* signIn() {
        auto* p = UIMgr::Instance()->FindUI<UI_SignIn>("UI_SignIn");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (condition()) return true;
            harness->frames(1);
        }
        return condition();
    }
    static bool ended() {
        for (const auto& e : CombatTrace::Get().entries())
            if (e.kind == Kind::Result && (e.text == "win" || e.text == "lose")) return true;
        return false;
    }

    enginetest::TempFolder folder;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<engine::InputInjector> input;
};

TEST_F(LateGameFightTest, TheLevel300BossFightWaitsForTheSignInAndEndsWithinTwoMinutesOnceItIsTaken) {
    ASSERT_TRUE(runUntil([] { return signIn() != nullptr; }, 10)) << "the day's sign-in opens above level 22";
    ASSERT_TRUE(runUntil([] { return battle().isUnderSingleBattle(); }, 10)) << "the boss duel opens";
    // Nobody answers: the fighters stand under the panel, however long.
    harness->seconds(30);
    EXPECT_TRUE(battle().isPauseBattle());
    EXPECT_FALSE(ended());

    ASSERT_TRUE(input->click("UI/UI_SignIn/Card/getButton"));
    ASSERT_TRUE(runUntil([] { return signIn() == nullptr; }, 5));
    harness->frames(2);
    EXPECT_FALSE(battle().isPauseBattle());
    EXPECT_TRUE(runUntil(ended, 120)) << "the fight did not end";
}

}  // namespace
