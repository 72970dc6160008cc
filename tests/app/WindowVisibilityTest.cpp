// The desktop window's changes as the game sees them: minimising or hiding pauses it as a phone app in
// the background (offline stamp and save), showing it again resumes it, and the focus alone does
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/SpineGame.h"
#include "app/WindowVisibility.h"
#include "engine/TestEnv.h"
#include "engine/scene/Component.h"

namespace {

// Keeps every pause notice in order, so that a repeated notice shows as an extra entry and not
// just as the same final state.
class PauseProbe : public engine::Component {
public:
    void onApplicationPause(bool paused) override { told.push_back(paused); }
    std::vector<bool> told;
};

TEST(WindowVisibility, MinimiseAndRestoreBecomePauseAndResumeTheFocusNothing) {
    using C = WindowChange;
    struct Case {
        const char* name;
        std::vector<WindowChange> changes;
        std::vector<bool> told;
    } cases[] = {
        {"focus lost and back", {C::FocusLost, C::FocusGained}, {}},
        {"minimised, restored", {C::FocusLost, C::Minimized, C::FocusGained, C::Restored}, {true, false}},
        {"hidden, shown", {C::Hidden, C::Shown}, {true, false}},
        {"minimised twice", {C::Minimized, C::Hidden, C::Restored, C::Shown}, {true, false}},
        {"minimised, then maximised", {C::Minimized, C::Maximized}, {true, false}},
        {"shown at the start", {C::Shown, C::FocusGained}, {}},
    };
    for (const Case& c : cases) {
        // A new world, probe and visibility for each case, so that no notice or paused state
        // carries over.
        engine::World world;
        auto* probe = world.createObject("Probe").addComponent<PauseProbe>();
        WindowVisibility visibility(world);
        for (const WindowChange change : c.changes) visibility.apply(change);
        EXPECT_EQ(probe->told, c.told) << c.name;
        EXPECT_FALSE(visibility.paused()) << c.name;
    }
}

TEST(WindowVisibility, AMinimisedGameStampsItsOfflineTimeAndSaves) {
    enginetest::TempFolder folder;
    SpineGame run(folder.path());
    ASSERT_TRUE(run.boot());
    run.harness->frames(5);
    SaveDataMgr::Instance()->WaitForWrites();  // the start's own saves (the daily reset's) are written
    const std::filesystem::path save = folder / "Save" / "playerData.json";
    // With the old file gone, its return is the sign of a new save. A write still queued at this
    // point could bring it back, hence the wait above.
    std::filesystem::remove(save);
    WindowVisibility visibility(run.harness->world());
    visibility.apply(WindowChange::FocusLost);
    EXPECT_FALSE(std::filesystem::exists(save)) << "the focus alone saves nothing";
    visibility.apply(WindowChange::Minimized);
    // No frame runs and nothing waits between the change and this check, so the save has to be on
    // disk when apply returns.
    ASSERT_TRUE(std::filesystem::exists(save));
    EXPECT_EQ(run.save("playerData.json").find(R"("lastOfflineTime":"")"), std::string::npos)
        << "the offline time is stamped";
    EXPECT_TRUE(visibility.paused());
    visibility.apply(WindowChange::Restored);
    EXPECT_FALSE(visibility.paused());
}

}  // namespace
