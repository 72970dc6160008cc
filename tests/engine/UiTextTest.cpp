/*
 * Checks how marked-up text is split into runs of one colour each, how colour names and hex codes
 * are read, and how a text object carries its runs and its outline. The parser is called on its
 * own as a plain function, while the component test goes through a scene object and switches
 * settings between reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsBecomeRuns) {
    // The hex pairs 88 and 80 are 136 and 128 out of 255. In the table, closing a tag returns to
    // the enclosing colour, neighbouring runs of equal colour are joined, and a tag with an
    // unreadable colour stays in the text together with its closing tag.
    const Color orange80{1, 136 / 255.0f, 0, 128 / 255.0f};
    const RichCase cases[] = {
        {"plain", {{"plain", kBase}}},
        {"10/20  <color=red>材料不足</color>", {{"10/20  ", kBase}, {"材料不足", kRed}}},
        {"<color=#ff880080>a<color=red>b</color>c</color>d",
         {{"a", orange80}, {"b", kRed}, {"c", orange80}, {"d", kBase}}},
        {"<color=#FF0000>x</color><color=red>y</color>", {{"xy", kRed}}},
        {"<color=red>never closed", {{"never closed", kRed}}},
        {"stray </color> stays", {{"stray </color> stays", kBase}}},
        {"<color=nope>bad</color>", {{"<color=nope>bad</color>", kBase}}},
        {"<color=#12345>short</color>", {{"<color=#12345>short</color>", kBase}}},
        {"<b>other tags</b> are text", {{"<b>other tags</b> are text", kBase}}},
        {"<color=red></color>", {}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRichText(c.text, kBase), c.runs);
    }
}

TEST(RichTextTest, ColourNamesAndHexForms) {
    EXPECT_EQ(parseRichColor("orange"), (Color{1, 165 / 255.0f, 0, 1}));
    // Surrounding quotes and upper case letters are both accepted.
    EXPECT_EQ(parseRichColor("\"Yellow\""), (Color{1, 1, 0, 1}));
    EXPECT_EQ(parseRichColor("#00ff00"), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(parseRichColor("#gg0000"));
    EXPECT_FALSE(parseRichColor(""));
}

class TextTest : public UiFixture {};

TEST_F(TextTest, ATextDrawsRunsInItsOwnColourAndCarriesItsEffects) {
    SceneObject& o = rect("Damage", nullptr, {200, 50});
    Text* text = o.addComponent<Text>();
    text->setColor(kBase);
    text->setText("-<color=red>1.2万</color>");
    EXPECT_EQ(text->plainText(), "-1.2万");
    EXPECT_EQ(text->runs().size(), 2u);
    text->setSupportRichText(false);
    EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"-<color=red>1.2万</color>", kBase}}));

    auto* outline = o.addComponent<Outline>();
    outline->setEffectColor({0, 0, 1, 0.8f});
    outline->setEffectDistance({2, -3});
    EXPECT_EQ(o.getComponent<Shadow>(), outline);  // an outline is a shadow for code that recolours both
    // With the graphic's alpha in use, 0.8 * 0.5 gives 0.4; without it the effect keeps its 0.8.
    const Color faded = outline->drawColor(0.5f);
    EXPECT_FLOAT_EQ(faded.a, 0.4f);
    outline->setUseGraphicAlpha(false);
    EXPECT_FLOAT_EQ(outline->drawColor(0.5f).a, 0.8f);
    EXPECT_EQ(outline->offsets()[3], (Vec2{-2, 3}));
}

}  // namespace
