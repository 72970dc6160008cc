/*
 * Tests the panel manager with templates loaded from a fixture folder into a headless world.
 * OpenUI loads a panel by name on first use, caches it under the UI root and shows it; CloseUI
 * hides it, or destroys it and drops the cache entry. Showing and hiding also attach and detach
 * the press feedback on the panel's buttons. The fixture replaces that feedback with a recorder,
 * so tests can tell which buttons reacted to injected clicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui/UIMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputInjector.h"
#include "engine/ui/RectTransform.h"

// Counts how often the manager shows and hides it, which tells a repeated showing of one instance
// from a freshly loaded panel.
class ProbePanel : public UIBase {
public:
    int views = 0;
    int disviews = 0;
    void OnView() override {
        UIBase::OnView();
        ++views;
    }
    void OnDisview() override {
        // The base versions of both hooks are still called, so the probe adds counting without
        // replacing the normal show and hide work.
        ++disviews;
        UIBase::OnDisview();
    }
    FIELDS_NONE(UIBase)
};
// The panels come from template files, so the class has to be registered before a template
// containing it is loaded.
REGISTER_COMPONENT(ProbePanel)

namespace {

class UIMgrTest : public ::testing::Test {
protected:
    // The resource folder and screen size are set before the scene is built, so the canvas starts
    // at 1080 by 1920. The feedback hook is static and captures this fixture, so each new fixture
    // must install its own.
    UIMgrTest() {
        enginetest::useSourceResources("tests/fixtures/panels");
        engine::Screen::setSize(1080, 1920);
        buildScene(world);
        UIBase::SetPressFeedback([this](engine::Button& b) { pressed.push_back(b.gameObject().name()); });
    }
    // Static, so that it can also serve as the builder of a registered scene, where no fixture
    // object is passed.
    static void buildScene(engine::World& w) {
        engine::SceneObject& ui = w.createObject("UI");
        ui.addComponent<engine::RectTransform>();
        ui.addComponent<engine::Canvas>();
    }
    UIMgr& mgr() { return *UIMgr::Instance(); }
    UIBase* top() { return mgr().TopUI.get(); }

    // Declaration order matters: the host refers to the world and the input to the host. Members
    // are destroyed in reverse, so neither outlives what it uses.
    engine::World world;
    engine::HeadlessHost host{world};
    engine::InputInjector input{host};
    engine::LogCapture log;
    std::vector<std::string> pressed;
};

TEST_F(UIMgrTest, TheManagerTakesTheRootAndItsCanvasSize) {
    EXPECT_EQ(mgr().UIRoot.get(), world.find("UI"));
    EXPECT_TRUE(mgr().canvas);
    EXPECT_FLOAT_EQ(mgr().canvasWidth, 1080);
    EXPECT_FLOAT_EQ(mgr().canvasHeigth, 1920);
}

TEST_F(UIMgrTest, OpeningTwiceShowsTheSamePanelAgainWithoutMovingIt) {
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    ProbePanel* b = mgr().OpenUI<ProbePanel>("PanelB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(mgr().OpenUI<ProbePanel>("PanelB"), b);
    // The first opening counts one view and the second adds another, although the same object is
    // returned.
    EXPECT_EQ(b->views, 2);
    EXPECT_EQ(top(), b);
    EXPECT_EQ(mgr().OpenUI<ProbePanel>("PanelA"), a);  // re-shown at its old place, below B
    EXPECT_EQ(a->views, 2);
    // Showing A again does not raise it. The top panel follows the order under the root, not the
    // latest call.
    EXPECT_EQ(top(), b);
    EXPECT_EQ(a->gameObject().parent(), world.find("UI"));
}

TEST_F(UIMgrTest, AReopenedPanelKeepsItsPlaceBelowLaterOnes) {
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    ProbePanel* b = mgr().OpenUI<ProbePanel>("PanelB");
    mgr().CloseUI("PanelA");
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->disviews, 1);
    mgr().OpenUI<ProbePanel>("PanelA");
    EXPECT_EQ(top(), b);
    // With B hidden, A is the one panel still active, so it becomes the top.
    mgr().CloseUI("PanelB");
    EXPECT_EQ(top(), a);
    mgr().CloseUI("PanelA");  // no active panel left: the top panel stays what it was
    EXPECT_EQ(top(), a);
}

TEST_F(UIMgrTest, FindingNeverLoadsAndAnswersOnlyForTheAskedClass) {
    EXPECT_EQ(mgr().FindUI<ProbePanel>("PanelA"), nullptr);
    EXPECT_FALSE(mgr().ContainUI("PanelA"));
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    mgr().CloseUI("PanelA");
    // Closing without the second argument only hides the panel; the same object stays in the
    // cache.
    EXPECT_EQ(mgr().FindUI<ProbePanel>("PanelA"), a);  // hidden panels are found too
    // The lookup accepts a base class of the panel's real type. The reverse fails below: a plain
    // UIBase is not returned as a ProbePanel.
    EXPECT_EQ(mgr().FindUI<UIBase>("PanelA"), a);
    UIBase* base = mgr().OpenUI<UIBase>("BasePanel");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(mgr().FindUI<ProbePanel>("BasePanel"), nullptr);
    EXPECT_EQ(mgr().OpenUI<ProbePanel>("BasePanel"), nullptr);  // cached, but not a ProbePanel
    // The opening that failed on the class has not disturbed the top panel.
    EXPECT_EQ(top(), base);
}

TEST_F(UIMgrTest, MissingOrUnsafeTemplatesAreLoggedAndNotCached) {
    // Echo is a static setting and is switched on again at the end. The checks in between are
    // EXPECTs, which do not return early, so a failure cannot leave it off for later tests.
    engine::Log::setEcho(false);
    // The names cover a template that does not exist, a path climbing out with "..", and an
    // absolute path. All three give null and an error containing the name, and leave no cache
    // entry that would block a later attempt.
    for (const char* name : {"Nowhere", "../panels/Prefabs/UI/PanelA", "/etc/passwd"}) {
        log.clear();
        EXPECT_EQ(mgr().OpenUI<UIBase>(name), nullptr) << name;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("Can't Find UI by Name = ") + name));
        EXPECT_FALSE(mgr().ContainUI(name));
    }
    // Asked for again, every frame as a tutorial does, a missing template is not reported again.
    log.clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mgr().OpenUI<UIBase>("Nowhere"), nullptr);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "Can't Find UI by Name = Nowhere"));
    // A different missing name is still reported, so the silence applies to each name separately
    // and not to errors in general.
    EXPECT_EQ(mgr().OpenUI<UIBase>("Elsewhere"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Can't Find UI by Name = Elsewhere"));
    mgr().CloseUI("Nowhere", true);  // unknown names are ignored
    engine::Log::setEcho(true);
}

TEST_F(UIMgrTest, ATemplateWithoutThePanelClassIsCachedEmpty) {
    EXPECT_EQ(mgr().OpenUI<UIBase>("Plain"), nullptr);
    // An entry without a panel is kept on purpose: ContainUI says true while OpenUI returns null.
    // It stops the template from being instantiated again on each call.
    EXPECT_TRUE(mgr().ContainUI("Plain"));
    EXPECT_EQ(mgr().OpenUI<UIBase>("Plain"), nullptr);
    EXPECT_EQ(world.find("UI")->childCount(), 1);  // loaded once
}

TEST_F(UIMgrTest, DestroyingDropsThePanelAndTheNextOpeningLoadsAFreshOne) {
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // must not be used after the frame below.
    const engine::Ref<ProbePanel> old(a);
    mgr().CloseUI("PanelA", true);
    // The cache entry goes immediately, but the object itself is checked only after the next frame
    // has run.
    EXPECT_FALSE(mgr().ContainUI("PanelA"));
    host.frame();
    EXPECT_FALSE(old);
    ProbePanel* fresh = mgr().OpenUI<ProbePanel>("PanelA");
    ASSERT_NE(fresh, nullptr);
    // A count of one proves a new instance, since the old panel had already been shown once.
    EXPECT_EQ(fresh->views, 1);
}

TEST_F(UIMgrTest, PanelsOfALeftSceneAreLoadedAgainInTheNextScene) {
    world.registerScene(1, "Game", buildScene);
    mgr().OpenUI<ProbePanel>("PanelA");
    // Loading the scene replaces the UI root and the panels under it. A cached panel or root from
    // before would be stale, so both are compared with what the new scene contains.
    world.loadScene(1);
    ProbePanel* again = mgr().OpenUI<ProbePanel>("PanelA");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().parent(), world.find("UI"));
    EXPECT_EQ(mgr().UIRoot.get(), world.find("UI"));
}

TEST_F(UIMgrTest, EveryButtonGetsThePressFeedbackOncePerShowing) {
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    // Opening a visible panel runs its show hook a second time. If that added another listener,
    // one click would record "Ok" twice.
    mgr().OpenUI<ProbePanel>("PanelA");  // shown again while shown
    host.frame();
    ASSERT_TRUE(input.click("UI/PanelA/Ok"));
    EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});

    mgr().CloseUI("PanelA");
    // Two full rounds of hiding and showing check that listeners are removed each time and do not
    // pile up.
    mgr().OpenUI<ProbePanel>("PanelA");
    mgr().CloseUI("PanelA");
    mgr().OpenUI<ProbePanel>("PanelA");
    host.frame();
    pressed.clear();
    ASSERT_TRUE(input.click("UI/PanelA/Ok"));
    EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});

    // A button that was inactive when the panel was shown has the feedback as well.
    a->gameObject().find("Hidden")->setActive(true);
    pressed.clear();
    ASSERT_TRUE(input.click("UI/PanelA/Hidden"));
    EXPECT_EQ(pressed, std::vector<std::string>{"Hidden"});

    // "CantScale" buttons keep still.
    pressed.clear();
    ASSERT_TRUE(input.click("UI/PanelA/Flat"));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(UIMgrTest, ThePressFeedbackShrinksTheButtonAndBringsItBack) {
    // Passing null takes out the recorder installed by the fixture, so the button's scale really
    // changes in this test.
    UIBase::SetPressFeedback(nullptr);  // the game's own animation
    mgr().OpenUI<ProbePanel>("PanelA");
    host.frame();
    engine::Transform& ok = world.find("UI/PanelA/Ok")->transform();
    ASSERT_TRUE(input.press("UI/PanelA/Ok"));
    ASSERT_TRUE(input.release("UI/PanelA/Ok"));
    host.runFrames(3);
    // The scale is sampled while the button is still small. The range from 0.9 to 0.99 avoids
    // tying the test to an exact point of the animation.
    EXPECT_LT(ok.localScale().x, 0.99f);
    EXPECT_GE(ok.localScale().x, 0.9f);
    host.runFrames(12);  // 0.1 s down and 0.05 s back
    EXPECT_FLOAT_EQ(ok.localScale().x, 1.0f);
}

TEST_F(UIMgrTest, AHiddenPanelsButtonsHaveNoFeedbackAndAClickWithoutSelectionIsHarmless) {
    ProbePanel* a = mgr().OpenUI<ProbePanel>("PanelA");
    engine::Button* ok = a->gameObject().find("Ok")->getComponent<engine::Button>();
    mgr().CloseUI("PanelA");
    // Invoking the event directly bypasses the pointer, which could not hit a hidden button.
    // Nothing is recorded because hiding the panel detached the feedback.
    ok->onClick.invoke();
    EXPECT_TRUE(pressed.empty());

    mgr().OpenUI<ProbePanel>("PanelA");
    // The feedback takes its button from the event system's selected object. With none selected it
    // logs a warning and skips the animation hook.
    engine::EventSystem::of(world).setSelectedGameObject(nullptr);
    engine::Log::setEcho(false);
    ok->onClick.invoke();  // no selected object: written to the log, the click goes on
    engine::Log::setEcho(true);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "DoClick"));
}

}  // namespace
