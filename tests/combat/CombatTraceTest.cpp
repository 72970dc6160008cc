// The fight's trace: its line form, and two runs of one seed giving the same file byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FightField.h"
#include "app/GameApp.h"
#include "engine/TestEnv.h"
#include "engine/host/HeadlessHost.h"
#include "support/PastTutorials.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A short exchange with a hit, a random sound, a hit-stop and a launch, traced to a file.
std::string tracedExchange(const std::filesystem::path& file) {
    FightField field;
    EXPECT_TRUE(CombatTrace::Get().writeTo(file.string()));
    auto [hero, enemy] = field.duel();
    hero->OtherHit("CommonHit2State", 0.5f);
    hero->PlaySound({"PUNCH1", "PUNCH2", "PUNCH3"});
    hero->FreezeOther(0.1f);
    field.frames(40);
    hero->OtherFloat("2,1", true);
    field.frames(120);
    hero->PlaySound({"PUNCH1", "PUNCH2", "PUNCH3"});
    field.frames(1);
    return readFile(file);
}

TEST(CombatTraceTest, LinesNameTheFrameTheKindTheFighterAndWhatHappened) {
    CombatTrace::Entry e{12, CombatTrace::Kind::State, "Enemy", "IdleState", "CommonHit1State", 0, false};
    EXPECT_EQ(CombatTrace::Line(e), "12 State Enemy IdleState CommonHit1State");
    e = {40, CombatTrace::Kind::Hit, "Hero", "Enemy 2", "", 12.5, true};
    EXPECT_EQ(CombatTrace::Line(e), "40 Hit Hero Enemy_2 - 12.5");
    e = {41, CombatTrace::Kind::TimeScale, "", "", "", 0.3f, true};
    EXPECT_EQ(CombatTrace::Line(e), "41 TimeScale - - - 0.30000001192092896");
    e = {42, CombatTrace::Kind::Spawn, "Enemy", "", "", 0, false};
    EXPECT_EQ(CombatTrace::Line(e), "42 Spawn Enemy");
}

TEST(CombatTraceTest, OneSeedGivesOneTraceByteForByte) {
    enginetest::TempFolder temp;
    const std::string first = tracedExchange(temp.path() / "a.txt");
    const std::string second = tracedExchange(temp.path() / "b.txt");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    for (const char* expected :
         {" State Enemy IdleState CommonHit2State", " Random Hero PlaySound 3 ", " HitStop Enemy begin - 0.1",
          " TimeScale - - - 0.3", " Event Enemy FloatStart - 0"})
        EXPECT_NE(first.find(expected), std::string::npos) << expected;
}

// The game as it ships keeps no trace however long it fights (from a record past the tutorials, which
// fights by itself); a file, when asked, gets every line.
TEST(CombatTraceTest, TheShippedGameKeepsNothingAndAFileGetsEveryLine) {
    enginetest::TempFolder temp;
    for (const bool toFile : {false, true}) {
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (temp.path() / (toFile ? "file" : "none")).string();
        options.resources = std::string(WUXIA_SOURCE_DIR) + "/data";
        ASSERT_TRUE(writeRecordPastTutorials(options.dataDir));
        GameApp app(options);
        const std::filesystem::path file = temp.path() / "trace.txt";
        CombatTrace& trace = app.world().system<CombatTrace>();
        EXPECT_FALSE(trace.active());
        if (toFile) {
            ASSERT_TRUE(trace.writeTo(file.string()));
        }
        engine::HeadlessHost host(app.world());
        app.start();
        host.runUntil(
            [] { return BattleManager::HasInstance() && BattleManager::Instance()->isUnderSingleBattle(); },
            60 * 60);
        host.runSeconds(20);
        EXPECT_TRUE(trace.entries().empty());
        EXPECT_EQ(trace.active(), toFile);
        if (toFile) {
            EXPECT_NE(readFile(file).find(" Hit Hero "), std::string::npos);
        }
        app.quit();
    }
}

// Memory keeps at most its limit: at the limit the older half goes.
TEST(CombatTraceTest, MemoryKeepsAtMostItsLimit) {
    CombatTrace& trace = CombatTrace::Get();
    trace.setMemoryLimit(4);
    for (int i = 0; i < 4; ++i) CombatTrace::Add(CombatTrace::Kind::Spawn, "Enemy " + std::to_string(i));
    ASSERT_EQ(trace.entries().size(), 4u);
    CombatTrace::Add(CombatTrace::Kind::Spawn, "Enemy 4");
    ASSERT_EQ(trace.entries().size(), 3u);
    EXPECT_EQ(trace.entries().front().subject, "Enemy 2");
    EXPECT_EQ(trace.entries().back().subject, "Enemy 4");
}

}  // namespace
