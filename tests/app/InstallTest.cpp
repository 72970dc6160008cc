// The game installed into a prefix, as a package would have it: the program in bin/, its resources in
// share/wuxia-merge, found from the program's own place, with the desktop files beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "engine/TestEnv.h"

namespace fs = std::filesystem;

TEST(Install, TheInstalledGameFindsItsOwnResources) {
    enginetest::TempFolder temp;
    const fs::path prefix = temp / "prefix";
    const GameRun install = runCommand(
        temp.path(), "cmake --install " + std::string(WUXIA_BUILD_DIR) + " --prefix " + prefix.string());
    ASSERT_EQ(install.status, 0) << install.output;
    for (const char* file :
         {"bin/wuxia-merge", "share/wuxia-merge/Config/GameConfig.json",
          "share/wuxia-merge/Icon/wuxia-merge.bmp", "share/applications/wuxia-merge.desktop",
          "share/icons/hicolor/256x256/apps/wuxia-merge.png", "share/metainfo/wuxia-merge.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_NE(readWholeFile(prefix / "share/metainfo/wuxia-merge.metainfo.xml")
                  .find("<release version=\"" WUXIA_VERSION),
              std::string::npos);

    // Run from elsewhere, moved away from the build tree: only the prefix holds the resources.
    const fs::path moved = temp / "moved";
    fs::rename(prefix, moved);
    const std::string game =
        "cd / && env -u DISPLAY -u WAYLAND_DISPLAY " + (moved / "bin/wuxia-merge").string();
    const GameRun run =
        runCommand(temp.path(), game + " --headless --frames 120 --data-dir " + (temp / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Missing resource"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(temp / "data/Save/playerData.json")) << run.output;

    // --resources still wins over the installed ones.
    const fs::path empty = temp / "empty-resources";
    fs::create_directories(empty);
    const GameRun chosen =
        runCommand(temp.path(), game + " --headless --frames 120 --resources " + empty.string() +
                                    " --data-dir " + (temp / "data2").string());
    EXPECT_EQ(chosen.status, 1) << chosen.output;
    EXPECT_NE(chosen.output.find("Missing resource \"Config/GameConfig\""), std::string::npos)
        << chosen.output;
}
