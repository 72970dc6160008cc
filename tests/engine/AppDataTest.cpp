/*
 * Checks which folder AppData uses for the game's files and which paths inside it are accepted. A
 * root given to setRoot is used as it is; otherwise the folder "wuxia-merge" is placed under
 * XDG_DATA_HOME or, failing that, under .local/share in HOME. A refused part gives an empty path
 * and one logged error.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/AppData.h"

using engine::AppData;
using engine::LogCapture;
using engine::LogLevel;
using enginetest::ScopedEnv;

namespace {

class AppDataTest : public ::testing::Test {
protected:
    // Fixes both variables, so the results do not depend on the machine that runs the tests.
    ScopedEnv home{"HOME", "/home/player"};
    ScopedEnv xdg{"XDG_DATA_HOME", nullptr};
};

}  // namespace

TEST_F(AppDataTest, RootComesFromTheOverrideThenXdgThenHome) {
    EXPECT_EQ(AppData::root(), "/home/player/.local/share/wuxia-merge");
    {
        // The XDG rules ignore a relative folder.
        ScopedEnv relative("XDG_DATA_HOME", "data");
        EXPECT_EQ(AppData::root(), "/home/player/.local/share/wuxia-merge");
    }
    ScopedEnv set("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(AppData::root(), "/srv/data/wuxia-merge");
    AppData::setRoot("/tmp/game-data");
    EXPECT_EQ(AppData::root(), "/tmp/game-data");
    EXPECT_EQ(AppData::path("Save/player.dat"), "/tmp/game-data/Save/player.dat");
    // An empty path removes the override, and the environment decides again.
    AppData::setRoot({});
    EXPECT_EQ(AppData::root(), "/srv/data/wuxia-merge");
}

TEST_F(AppDataTest, PartsThatLeaveTheFolderAreRefused) {
    AppData::setRoot("/tmp/game-data");
    // "Save/.." is refused although it ends at the root itself. The last entry needs its length of
    // 15, since without it the string would stop at the null character and become the accepted
    // "prefs.json".
    const std::string refused[] = {"../outside",
                                   "Save/../../outside",
                                   "..",
                                   "Save/..",
                                   "/etc/passwd",
                                   "//etc",
                                   std::string("prefs.json\0.txt", 15)};
    for (const auto& part : refused) {
        LogCapture log;
        EXPECT_TRUE(AppData::path(part).empty()) << part;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << part;
    }
    EXPECT_EQ(AppData::path("prefs.json"), "/tmp/game-data/prefs.json");
    // Dots inside a name and a single-dot part do not leave the folder; the path is joined as
    // given, without tidying.
    EXPECT_EQ(AppData::path("Save/./slot..1"), "/tmp/game-data/Save/./slot..1");
}
