// A data folder the game cannot write, or a configuration that does not load, ends the program at
// start with one message and status 1, and the progress already saved stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/GameProcess.h"
#include "engine/TestEnv.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {

// The progress that must survive a refused start. Except in the first test, each case saves it,
// takes a snapshot of the data folder, runs the real program as a separate process and compares
// the folder with the snapshot afterwards.
constexpr const char* kProgress = R"({"opLoaded":1,"currentSceneLevel":12})";

// A data folder holding saved progress.
void writeProgress(const fs::path& dataDir) {
    // Creates the data folder itself as well, so callers can pass a path that does not exist yet.
    fs::create_directories(dataDir / "Save");
    // The stream is a temporary that closes at the end of this statement, so the whole record is
    // on disk before a snapshot is taken or the game starts.
    std::ofstream(dataDir / "Save" / "playerData.json") << kProgress;
}

}  // namespace

// Each case puts a plain file at a different depth: as the data folder, as its parent, and as the
// Save folder inside it. The message has to name the folder as it was passed, along with the
// reason for that depth.
TEST(StartRefusal, AFolderThatCannotHoldTheFilesIsRefusedByName) {
    enginetest::TempFolder temp;
    std::ofstream(temp / "plain-file") << "not a folder";
    fs::create_directories(temp / "saves-blocked");
    std::ofstream(temp / "saves-blocked" / "Save") << "a file where the saves go";
    struct Case {
        const char* name;
        fs::path dataDir;
        const char* reason;
    } cases[] = {
        {"a file", temp / "plain-file", "it is a file, not a folder"},
        {"inside a file", temp / "plain-file" / "wuxia", "cannot be created"},
        {"its Save folder is a file", temp / "saves-blocked", "it is a file, not a folder"},
    };
    for (const Case& c : cases) {
        // The snapshot covers the whole temporary folder, not just the case's data folder, so a
        // file or folder created beside it by mistake shows up too.
        const auto before = folderContents(temp.path());
        const GameRun run =
            runGameHeadless(temp.path(), "--headless --frames 5 --data-dir " + c.dataDir.string());
        // The run's captured output lands in the folder being compared, so it has to go before the
        // second snapshot.
        fs::remove(temp / "output.txt");
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("The data folder \"" + c.dataDir.string()), std::string::npos)
            << c.name << "\n"
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.find("Running headless"), std::string::npos)
            << c.name << ": the game did not run";
        EXPECT_EQ(folderContents(temp.path()), before) << c.name;
    }
}

TEST(StartRefusal, AReadOnlyFolderIsRefusedAndKeepsItsProgress) {
    // Permissions do not stop root, so the game runs as the unprivileged "nobody" here.
    if (::getuid() == 0 && std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "running as root without setpriv";
    enginetest::TempFolder temp;
    // The data folder lies inside this one, so the user with id 65534 needs read and search rights
    // here to reach it. Without them the refusal could come from the path being closed rather than
    // from the missing write permission.
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const fs::path dataDir = temp / "data";
    writeProgress(dataDir);
    for (const fs::path& folder : {dataDir / "Save", dataDir})
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    const auto before = folderContents(dataDir);
    // Only root needs the prefix; for other users it is empty and the binary runs directly,
    // already bound by the permissions.
    const std::string asNobody = ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const GameRun run = runGameHeadless(temp.path(), "--headless --frames 5 --data-dir " + dataDir.string(),
                                        asNobody + WUXIA_BINARY);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("The data folder \"" + dataDir.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
    EXPECT_EQ(folderContents(dataDir), before);
    // Removing entries from a folder needs write permission on it, so it is given back for the
    // clean-up. The checks above are EXPECT, which carry on after a failure, so these lines are
    // still reached.
    fs::permissions(dataDir, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(dataDir / "Save", fs::perms::owner_write, fs::perm_options::add);
}

// Under a file-size limit the folder check's block cannot be written: the start is refused with the
// system's reason, neither ended by a signal without a word nor given a stale reason after a short write.
TEST(StartRefusal, AFileSizeLimitIsRefusedWithTheRealReason) {
    // With 0 blocks not a single byte fits; with 1 a write can begin and then stop short. These
    // are the two ways to run into the limit.
    for (const int blocks : {0, 1}) {
        SCOPED_TRACE("ulimit -f " + std::to_string(blocks));
        enginetest::TempFolder temp;
        const fs::path dataDir = temp / "data";
        writeProgress(dataDir);
        const auto before = folderContents(dataDir);
        // The limit is the game's alone: its output and status go through a pipe to a shell without one.
        const GameRun run =
            runCommand(temp.path(), "( ulimit -f " + std::to_string(blocks) +
                                        "; env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                        WUXIA_BINARY + " --headless --frames 5 --data-dir " +
                                        dataDir.string() + " 2>&1; echo \"exit status $?\" ) | cat");
        // A pipeline reports the status of its last command, here `cat`, so the game's own status
        // is read from the echoed text. The newline is part of the match: a game ended by signal
        // 25 would echo 153, which also begins with 1.
        EXPECT_NE(run.output.find("exit status 1\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("The data folder \"" + dataDir.string() +
                                  "\" cannot be used: files cannot be written in it (File too large)"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Running headless"), std::string::npos) << run.output;
        EXPECT_EQ(folderContents(dataDir), before);
    }
}

namespace {

// A copy of the shipped resources without the game configuration.
fs::path resourcesWithoutConfiguration(const enginetest::TempFolder& temp) {
    // Works on a copy because the file is deleted from it; the source tree is shared by the other
    // tests and has to stay whole.
    const fs::path resources = temp / "resources";
    fs::copy(std::string(WUXIA_SOURCE_DIR) + "/data", resources, fs::copy_options::recursive);
    fs::remove(resources / "Config" / "GameConfig.json");
    return resources;
}

// Shared by the headless and the window test, which must both report the same cause.
constexpr const char* kConfigurationMissing =
    "\"Config/GameConfig\" is missing or unreadable; the game cannot start";

}  // namespace

TEST(StartRefusal, AMissingConfigurationEndsTheGameWithoutSaving) {
    enginetest::TempFolder temp;
    const fs::path resources = resourcesWithoutConfiguration(temp);
    const fs::path dataDir = temp / "data";
    writeProgress(dataDir);
    const auto before = folderContents(dataDir);
    const GameRun run =
        runGameHeadless(temp.path(), "--headless --seconds 5 --resources " + resources.string() +
                                         " --data-dir " + dataDir.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(kConfigurationMissing), std::string::npos) << run.output;
    EXPECT_EQ(folderContents(dataDir), before) << "the saved progress stays, no new-game record is written";
}

TEST(StartRefusal, TheWindowShowsWhyTheGameCannotStartThenEnds) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    enginetest::TempFolder temp;
    const fs::path resources = resourcesWithoutConfiguration(temp);
    const fs::path dataDir = temp / "data";
    writeProgress(dataDir);
    const auto before = folderContents(dataDir);
    // xvfb-run supplies a virtual display, and -a lets it pick a free server number, so runs side
    // by side do not collide. The dummy audio driver removes the need for a sound device.
    const GameRun run = runCommand(
        temp.path(), "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy xvfb-run -a " +
                         std::string(WUXIA_BINARY) + " --frames 90 --screenshot " +
                         (temp / "why.png").string() + " --resources " + resources.string() + " --data-dir " +
                         dataDir.string());
    // Has to come before the checks, since a build without the window cannot meet them.
    if (run.output.find("No window") != std::string::npos) GTEST_SKIP() << "built without the desktop host";
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(kConfigurationMissing), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Showing why the game cannot start"), std::string::npos) << run.output;
    // The picture is written beside the data folder, not in it, so it does not disturb the
    // comparison below.
    EXPECT_TRUE(fs::is_regular_file(temp / "why.png")) << run.output;
    EXPECT_EQ(folderContents(dataDir), before);
}

// A missing resource folder, or a stage, buy or star table that is missing, empty or cut short, would
// have the checks after reading cut the saved progress down and the first save keep that: the game
// refuses to start, and the saved files stay byte for byte.
TEST(StartRefusal, AMissingFolderOrAnIncompleteTableEndsTheGameWithoutSaving) {
    // Keeps the first `bytes` bytes of a file. The text is read in full before the file is
    // reopened, because opening with trunc empties it. The file must exist, as the result of the
    // read is dereferenced unchecked.
    const auto cutAt = [](const fs::path& file, size_t bytes) {
        const std::string text = *engine::Files::readText(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, bytes);
    };
    // Each case pairs one kind of damage with the message it must cause. The cut at byte 760
    // relies on the shipped stage table: if its first rows change in length, the cut may fall
    // elsewhere and the expected count of bad rows with it.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;  // of a copy of the shipped resources
        std::string message;
    } cases[] = {
        {"no resource folder", [](const fs::path& r) { fs::remove_all(r); }, "\" does not exist"},
        {"no stage table", [](const fs::path& r) { fs::remove(r / "Config/Table/SceneLevelTable.csv"); },
         "\"Config/Table/SceneLevelTable\" is missing or holds no rows"},
        {"a stage table cut after its header",
         [&](const fs::path& r) {
             // Adding 1 keeps the line break: for a header "a,b" the break is at offset 3, so 4
             // bytes stay.
             const auto file = r / "Config/Table/SceneLevelTable.csv";
             cutAt(file, engine::Files::readText(file)->find('\n') + 1);
         },
         "\"Config/Table/SceneLevelTable\" is missing or holds no rows"},
        {"a stage table cut in a row",
         [&](const fs::path& r) { cutAt(r / "Config/Table/SceneLevelTable.csv", 760); },
         "\"Config/Table/SceneLevelTable\" has 1 bad rows"},
        {"no buy table", [](const fs::path& r) { fs::remove(r / "Config/Table/BuyConfig.csv"); },
         "\"Config/Table/BuyConfig\" is missing or holds no rows"},
        {"no star table", [](const fs::path& r) { fs::remove(r / "Config/Table/SkillStar/B2.csv"); },
         "star table of the skill group B's skill 2 (\"Config/Table/SkillStar/B2\") is missing"},
    };
    // Every case gets a fresh copy of the resources and a new data folder, so one case's damage
    // cannot cause another's refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempFolder temp;
        const fs::path resources = temp / "resources";
        fs::copy(std::string(WUXIA_SOURCE_DIR) + "/data", resources, fs::copy_options::recursive);
        c.spoil(resources);
        const fs::path dataDir = temp / "data";
        writeProgress(dataDir);
        const auto before = folderContents(dataDir);
        const GameRun run =
            runGameHeadless(temp.path(), "--headless --seconds 5 --resources " + resources.string() +
                                             " --data-dir " + dataDir.string());
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(folderContents(dataDir), before);
    }
}

TEST(StartRefusal, AResourceFolderThatDoesNotExistIsNamedInOneLine) {
    enginetest::TempFolder temp;
    const fs::path dataDir = temp / "data";
    writeProgress(dataDir);
    const auto before = folderContents(dataDir);
    // The name is relative, so the test relies on no such folder existing where the game runs, and
    // the message must repeat it as given.
    const GameRun run = runGameHeadless(
        temp.path(), "--headless --frames 5 --resources no-such-folder --data-dir " + dataDir.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("The resource folder \"no-such-folder\" does not exist"), std::string::npos)
        << run.output;
    // One line break means the refusal is the entire output; a further log line would make the
    // count 2.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_EQ(folderContents(dataDir), before);
}
