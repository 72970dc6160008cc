/*
 * Exercises building object trees from JSON templates, both from text given directly and from
 * files under a resource root. A good template becomes a prototype, is copied under the canvas and
 * run for a frame; its rectangles, references, controls and answers to clicks are then checked on
 * the copy. For broken templates the tests look at the problems instead, gathered in the caller's
 * error list when building directly, or found in the captured log when loading by path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestEnv.h"
#include "UiFixture.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// References such as "Scroll/Content" are paths below the panel root, without the root's own name.
// Some values matter to the checks below: fillAmount 3 is out of range, the bar's value 1 of 4
// decides the width of its fill, and the toggle starts off, so its Check graphic must end up
// disabled.
constexpr const char* kPanel = R"({
  "name": "UI_Shop", "layer": 5,
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": [0, 0, 0, 0.01]}
  ],
  "children": [
    {"name": "Scroll", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 600], "anchoredPosition": [0, -100]},
       {"type": "RectMask2D"},
       {"type": "ScrollRect", "content": "Scroll/Content", "horizontal": false}],
     "children": [
       {"name": "Content", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]},
          {"type": "VerticalLayoutGroup", "spacing": 8, "padding": {"top": 10}, "childAlignment": "UpperCenter"}],
        "children": [
          {"name": "Row0", "components": [{"type": "RectTransform", "sizeDelta": [380, 100]}, {"type": "Image"},
                                          {"type": "Button"}]},
          {"name": "Row1", "components": [{"type": "RectTransform", "sizeDelta": [380, 100]}, {"type": "Image"}]}
        ]}
     ]},
    {"name": "Sound", "components": [
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-60, -60],
        "sizeDelta": [80, 80]},
       {"type": "Image"},
       {"type": "Toggle", "graphic": "Sound/Check", "isOn": false}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]},
    {"name": "Bar", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 20], "anchoredPosition": [0, 300]},
       {"type": "Slider", "fillRect": "Bar/Fill", "maxValue": 4, "value": 1, "interactable": false}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                                                  {"type": "Image", "imageType": "Filled", "fillAmount": 3}]}]},
    {"name": "Title", "components": [{"type": "RectTransform"},
       {"type": "Text", "text": "<color=yellow>珍宝阁</color>", "fontSize": 36, "alignment": "MiddleCenter"},
       {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, 2]}]}
  ]
})";

class UiTemplateTest : public UiFixture {};

TEST_F(UiTemplateTest, APanelTemplateBuildsLaysOutAndAnswersThePointer) {
    std::vector<std::string> errors;
    SceneObject* proto = Resources::buildTemplate(*parseJson(kPanel, "shop"), "Prefabs/UI/UI_Shop", &errors);
    ASSERT_NE(proto, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    SceneObject* panel = world.instantiate(*proto, canvasObject);
    frame();

    // Rectangles: the panel fills the screen; the toggle sits in the top-right corner.
    EXPECT_EQ(panel->getComponent<RectTransform>()->rect().size(), (Vec2{1080, 1920}));
    // The anchor is the screen's top-right corner (1080, 1920), and -60 on both axes gives (1020,
    // 1860).
    EXPECT_EQ(panel->find("Sound")->transform().position(), (Vec3{1020, 1860, 0}));
    // References point into the copy, and the controls applied their fields when they started.
    auto* scroll = panel->find("Scroll")->getComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), panel->find("Scroll/Content")->getComponent<RectTransform>());
    EXPECT_FALSE(panel->find("Sound/Check")->getComponent<Image>()->enabled());
    // The slider sizes its fill to value / maxValue of the bar, and 1 / 4 of 300 is 75.
    EXPECT_FLOAT_EQ(panel->find("Bar/Fill")->getComponent<RectTransform>()->rect().width, 75);
    EXPECT_FLOAT_EQ(panel->find("Bar/Fill")->getComponent<Image>()->fillAmount(), 1);  // 3 is kept in range
    EXPECT_EQ(panel->find("Title")->getComponent<Text>()->plainText(), "珍宝阁");
    // The column laid the rows out from the top of the content: Row0's top is 10 below it.
    const float contentTop =
        panel->find("Scroll/Content")->getComponent<RectTransform>()->worldCorners()[1].y;
    // Corner 1 is the top-left one. The scroll view is 600 high around y 860, so the content's top
    // is at 1160 and Row0 spans 1050..1150, inside the mask and within reach of the click below.
    EXPECT_FLOAT_EQ(panel->find("Scroll/Content/Row0")->getComponent<RectTransform>()->worldCorners()[1].y,
                    contentTop - 10);

    int clicks = 0;
    panel->find("Scroll/Content/Row0")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // Click paths start above the panel, while find() paths start below it.
    EXPECT_TRUE(input.click("UI/UI_Shop/Scroll/Content/Row0"));
    EXPECT_EQ(clicks, 1);
    input.click("UI/UI_Shop/Sound");
    EXPECT_TRUE(panel->find("Sound")->getComponent<Toggle>()->isOn());
}

TEST_F(UiTemplateTest, UnknownFieldsAndBadValuesAreReported) {
    const char* bad = R"({"name": "P", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "size": [1, 2]},
        {"type": "Image", "imageType": "Sliced"},
        {"type": "ScrollRect", "content": "Missing"}]})";
    std::vector<std::string> errors;
    Resources::buildTemplate(*parseJson(bad, "bad"), "Prefabs/UI/P", &errors);
    // The three errors are the unknown field size, the imageType value Sliced and the content path
    // that leads nowhere. Building goes on past the first problem, so one call reports them all.
    ASSERT_EQ(errors.size(), 3u);
}

// Members of the wrong JSON type are template errors naming where they are, never an exception.
TEST_F(UiTemplateTest, MembersOfTheWrongTypeAreErrorsWithTheirPath) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": 1})", "name: expected a text"},
        {R"({"name": "P", "children": [{"name": []}]})", "children[0]: name: expected a text"},
        {R"({"name": "P", "components": [{"type": 1}]})", "components[0]: type: expected a text"},
        {R"({"name": "P", "components": [7]})", "components[0]: expected an object"},
        {R"({"name": "P", "template": false})", "template: expected a text"},
        {R"({"name": "P", "layer": "five"})", "layer: expected a number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_NO_THROW(Resources::buildTemplate(*parseJson(c.json), "Prefabs/UI/P", &errors)) << c.json;
        // Exactly one error is wanted, so a bad member must not set off follow-up errors; the
        // check also guards errors[0] below. A problem inside a child carries its index in front,
        // as in "children[0]: name".
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// A template that includes itself, directly or through another, is refused instead of recursing.
TEST_F(UiTemplateTest, TemplatesIncludingThemselvesAreRefused) {
    enginetest::TempFolder folder;
    std::filesystem::create_directories(folder / "Prefabs");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are loaded.
    std::ofstream(folder / "Prefabs/Self.json")
        << R"({"name": "S", "children": [{"template": "Prefabs/Self"}]})";
    std::ofstream(folder / "Prefabs/A.json") << R"({"name": "A", "children": [{"template": "Prefabs/B"}]})";
    // B takes A as its own root instead of as a child, so this loop runs through both kinds of
    // include.
    std::ofstream(folder / "Prefabs/B.json") << R"({"template": "Prefabs/A"})";
    std::ofstream(folder / "Prefabs/Leaf.json") << R"({"name": "Leaf"})";
    std::ofstream(folder / "Prefabs/Twice.json")
        << R"({"name": "T", "children": [{"template": "Prefabs/Leaf"}, {"template": "Prefabs/Leaf"}]})";
    Resources::setRoot(folder.path());
    // Capturing has to begin before the first load, or the messages about refused templates would
    // be missed.
    LogCapture log;
    // The refused child is dropped but the template around it still loads, so an object without
    // children comes back.
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Self")->childCount(), 0);
    EXPECT_TRUE(log.contains("Template \"Prefabs/Self\" includes itself"));
    Resources::loadTemplate("Prefabs/A");
    EXPECT_TRUE(log.contains("Prefabs/A -> Prefabs/B -> Prefabs/A"));
    // The same template twice side by side is no loop.
    ASSERT_NE(Resources::loadTemplate("Prefabs/Twice"), nullptr);
    // Only a template that is still being built counts as a loop. Leaf is finished before it is
    // included again, so both copies stay.
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Twice")->childCount(), 2);
}

}  // namespace
