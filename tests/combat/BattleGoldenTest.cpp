// Whole stage levels against their recorded traces: an ordinary level won from a new game, a boss
// level, and a defeat. One seed gives one fight, line for line; a change that alters a fight shows
// here. WUXIA_UPDATE_GOLDEN=1 writes the traces anew (look at the difference before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/platform/Files.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "support/GuideFinger.h"
#include "support/Harness.h"
#include "support/RewardBoxTaps.h"

namespace {

struct Level {
    const char* golden;
    int level;         // 0: the new game's own first level
    float heroHealth;  // the hero's health and attack multipliers
    float heroAttack;
    std::function<bool()> done;
};

int currentLevel() {
    return GameManager::Instance()->GetPlayerData()->currentSceneLevel;
}

bool resultSeen(const std::string& what) {
    for (const auto& e : CombatTrace::Get().entries())
        if (e.kind == CombatTrace::Kind::Result && e.text == what) return true;
    return false;
}

// The trace of one level from its battle's start until `done`, one line per event; empty when the
// level did not end.
std::string play(const Level& l) {
    GameHarness harness;
    // The new game's first tutorial is played as its finger shows, then its fight begins.
    bootIntoFirstFight(harness);
    if (l.level > 0) {
        BattleManager* battle = BattleManager::Instance();
        battle->playerCtl->Status()->school_hp_addtion = l.heroHealth;
        battle->playerCtl->Status()->school_atk_addtion = l.heroAttack;
        battle->ResetBattle();
        GameManager::Instance()->GetPlayerData()->currentSceneLevel = l.level;
        GameManager::Instance()->BeginSceneLevelBattle();
    }
    CombatTrace::Get().clear();
    // A player taps through a reward box, every half second while it waits for a tap.
    engine::InputInjector input(harness.host());
    for (int frame = 0; frame < 60 * 240 && !l.done(); ++frame) {
        harness.frames(1);
        if (frame % 30 == 29) tapRewardBox(input);
    }
    if (!l.done()) return {};
    std::string out;
    for (const auto& e : CombatTrace::Get().entries()) out += CombatTrace::Line(e) + "\n";
    return out;
}

class BattleGoldenTest : public ::testing::TestWithParam<Level> {};

TEST_P(BattleGoldenTest, TheLevelPlaysAsRecorded) {
    const Level& l = GetParam();
    const std::string trace = play(l);
    ASSERT_FALSE(trace.empty()) << "the level did not end";
    const std::filesystem::path file =
        std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/golden" / (std::string(l.golden) + ".trace");
    if (std::getenv("WUXIA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::Files::writeText(file, trace));
    }
    const std::string recorded = engine::Files::readText(file).value_or("<none>");
    EXPECT_TRUE(trace == recorded) << "the fight differs from " << file << "; first lines:\n"
                                   << trace.substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BattleGoldenTest,
    ::testing::Values(Level{"level1_won", 0, 1, 1, [] { return currentLevel() == 2; }},
                      Level{"level5_boss", 5, 1e6f, 10, [] { return currentLevel() == 6; }},
                      Level{"level3_lost", 3, 0.01f, 1,
                            [] { return resultSeen("lose") && currentLevel() == 2; }}),
    [](const ::testing::TestParamInfo<Level>& info) { return std::string(info.param.golden); });

}  // namespace
