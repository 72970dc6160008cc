/*
 * Drives buttons, toggles and sliders with scripted pointer input on the headless canvas and
 * checks both the state they end in and the listener calls they make. Each test builds a small
 * tree with the fixture's helpers, then clicks by path or presses at a point measured from the
 * screen centre. Where calls matter, a lambda appends to a local vector or bumps a local counter,
 * captured by reference, so input has to be injected while the test body is still running. Whole
 * vectors are compared because the order and number of calls count as much as the final value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ButtonListenersAreRemovedByIdentity) {
    Button* button = image("Buy", nullptr, {200, 80}).addComponent<Button>();
    std::vector<int> calls;
    const ListenerId first = button->onClick.addListener([&] { calls.push_back(1); });
    const ListenerId second = button->onClick.addListener([&] { calls.push_back(2); });
    button->onClick.addListener([&] { calls.push_back(3); });

    EXPECT_TRUE(button->onClick.removeListener(second));
    EXPECT_FALSE(button->onClick.removeListener(second));  // gone already
    // A default ListenerId matches none of the registered listeners, so the call reports false and
    // 1 and 3 stay in place.
    EXPECT_FALSE(button->onClick.removeListener(ListenerId{}));
    input.click("UI/Buy");
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    // The same function added twice is two listeners; each id removes one.
    auto same = [&] { calls.push_back(4); };
    const ListenerId a = button->onClick.addListener(same);
    button->onClick.addListener(same);
    button->onClick.removeListener(a);
    calls.clear();
    input.click("UI/Buy");
    // 1 and 3 are still registered from above and one of the two copies of the lambda is left, so
    // one click gives 1, 3, 4 in the order they were added.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));

    button->onClick.removeAllListeners();
    calls.clear();
    input.click("UI/Buy");
    EXPECT_TRUE(calls.empty());
    (void)first;
}

TEST_F(ControlsTest, AListenerMayRemoveItselfOrAnotherWhileTheClickRuns) {
    Button* button = image("Close", nullptr, {200, 80}).addComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the lambda, which captures them by reference: the ids are filled in once
    // addListener returns and are read only when the click runs.
    ListenerId self, later;
    self = button->onClick.addListener([&] {
        calls.push_back("once");
        button->onClick.removeListener(self);
        button->onClick.removeListener(later);
        button->onClick.addListener([&] { calls.push_back("added"); });
    });
    later = button->onClick.addListener([&] { calls.push_back("later"); });
    input.click("UI/Close");
    // Removing a listener takes effect within the running click, so "later" is skipped, while a
    // listener added during the click waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
    input.click("UI/Close");
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
}

TEST_F(ControlsTest, AButtonOutOfPlayCatchesThePointerButDoesNotClick) {
    SceneObject& panel = rect("Panel", nullptr, {600, 600});
    auto* group = panel.addComponent<CanvasGroup>();
    image("Below", nullptr, {800, 800}).addComponent<Button>();
    // Below was created after Panel and would lie over it; moving Panel to the end puts Buy on top
    // of the 800 x 800 button.
    panel.setAsLastSibling();
    Button* button = image("Buy", &panel, {200, 80}).addComponent<Button>();
    int clicks = 0, below = 0;
    button->onClick.addListener([&] { ++clicks; });
    canvasObject->find("Below")->getComponent<Button>()->onClick.addListener([&] { ++below; });

    button->setInteractable(false);
    input.click("UI/Panel/Buy");
    button->setInteractable(true);
    // The button's own flag is on again here, so the second click checks that the group on its
    // parent is enough to switch it off.
    group->setInteractable(false);
    input.click("UI/Panel/Buy");
    EXPECT_EQ(clicks, 0);
    // Zero shows that the disabled button still takes the pointer and does not pass it on to the
    // button underneath.
    EXPECT_EQ(below, 0);
    group->setInteractable(true);
    input.click("UI/Panel/Buy");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AToggleFlipsOnTapAndShowsItsCheckMark) {
    SceneObject& box = image("Sound", nullptr, {80, 80});
    Image* check = image("Check", &box, {60, 60}).getComponent<Image>();
    // The mark lies over the middle of the box; with its raycast off the pointer finds the box
    // that carries the toggle.
    check->setRaycastTarget(false);
    auto* toggle = box.addComponent<Toggle>();
    toggle->setGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    // A new toggle starts on, so the first tap turns it off and the first value heard is false.
    ASSERT_TRUE(toggle->isOn());

    input.click("UI/Sound");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    input.click("UI/Sound");
    EXPECT_TRUE(check->enabled());
    toggle->setIsOn(true);  // no change, nothing heard
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(check->enabled());
}

TEST_F(ControlsTest, ASliderKeepsItsValueInRangeAndShowsItWithItsFill) {
    SceneObject& bar = image("Bar", nullptr, {400, 40});
    SceneObject& area = rect("FillArea", &bar, {0, 0});
    // Anchors at the parent's corners with a zero size delta stretch the area over the bar's full
    // 400 x 40, so the fill's width reads as a share of 400.
    area.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    SceneObject& fill = image("Fill", &area, {0, 0});
    auto* slider = bar.addComponent<Slider>();
    slider->setFillRect(fill.getComponent<RectTransform>());
    slider->setMinValue(0);
    slider->setMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });

    slider->setValue(2.5f);
    // 2.5 of 10 is a quarter, and a quarter of 400 is 100.
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->rect().width, 100);
    slider->setValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->setValue(10);  // unchanged: not heard
    slider->setWholeNumbers(true);
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // 42 is heard as the clamped 10, switching to whole numbers at 10 changes nothing, and 3.4 is
    // heard already rounded to 3.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 10, 3}));

    // A press sets the value under the pointer; a drag follows it.
    input.pressAt(screen({100, 0}));  // three quarters along
    // The bar runs from -200 to 200, so x 100 is 300 of 400 along: 7.5 on the 0 to 10 range,
    // rounded to 8.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    input.moveTo(screen({-200, 0}));
    input.releaseAt(screen({-200, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0);

    slider->setDirection(Slider::Direction::RightToLeft);
    slider->setValue(5);
    // Filling from the right, 5 of 10 covers the right half, so the left anchor moves to 0.5 and
    // the right one stays at 1.
    EXPECT_EQ(fill.getComponent<RectTransform>()->anchorMin(), (Vec2{0.5f, 0}));
    EXPECT_EQ(fill.getComponent<RectTransform>()->anchorMax(), (Vec2{1, 1}));
}

TEST_F(ControlsTest, AProgressBarThatIsNotInteractableIgnoresThePointer) {
    SceneObject& bar = image("Progress", nullptr, {400, 40});
    auto* slider = bar.addComponent<Slider>();
    slider->setInteractable(false);
    slider->setValue(0.25f);
    // This point is 350 of 400 along the bar, far from the quarter set by code, so a press that
    // got through would show in the value.
    input.clickAt(screen({150, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

}  // namespace
