/*
 * Edits a one-line text field, both by direct calls and through injected clicks and keys, and
 * checks the text it keeps, what its label and placeholder show, and what its listeners hear. The
 * fixture builds and wires the field once for each test. Direct calls work at any time, but typed
 * input reaches the field only after a click has focused it, and Return or a press elsewhere ends
 * the edit. Strings are UTF-8 while the limit counts UTF-16 units, so an emoji uses up two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Utf.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        SceneObject& o = image("Name", nullptr, {400, 60});
        field = o.addComponent<InputField>();
        label = rect("Label", &o, {400, 60}).addComponent<Text>();
        // Label and hint cover the whole field, so with their raycasts on they would catch the
        // click in place of the field's own image.
        label->setRaycastTarget(false);
        placeholder = rect("Hint", &o, {400, 60}).addComponent<Text>();
        placeholder->setRaycastTarget(false);
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        field->onEndEdit.addListener([this](const std::string& t) { ended.push_back(t); });
        field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Filled by the listeners, oldest first: ended gets the text of each finished edit, changes
    // the text after each change.
    std::vector<std::string> ended, changes;
};

// The limit is in UTF-16 units, with 0 for none. The typed pieces are appended one after another,
// and kept is what must remain at the end.
struct LimitCase {
    const char* name;
    int limit;
    std::vector<std::string> typed;
    std::string kept;
};

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    const LimitCase cases[] = {
        {"Chinese, one unit each", 4, {"武林盟主", "无双"}, "武林盟主"},
        {"emoji take two units: the second does not fit", 3, {"😀😀"}, "😀"},
        {"a pair fits exactly", 4, {"ab", "𠀀", "c"}, "ab𠀀"},
        {"mixed, typed one by one", 5, {"少", "林", "😀", "寺", "x"}, "少林😀寺"},
        {"no limit", 0, {"天下第一武道会"}, "天下第一武道会"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first, so that text left by the previous case does not use up the new limit.
        field->setText("");
        field->setCharacterLimit(c.limit);
        // With limit 5, "少" and "林" use 2 units, the emoji brings it to 4 and "寺" to 5, so "x" no
        // longer fits and is dropped.
        for (const std::string& t : c.typed) field->appendText(t);
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_TRUE(isValidUtf8(field->text()));
        if (c.limit > 0) {
            EXPECT_LE(utf16Length(field->text()), static_cast<size_t>(c.limit));
        }
    }
}

TEST_F(InputFieldTest, TextSetByCodeIsCutAtAWholeCharacter) {
    field->setCharacterLimit(2);
    field->setText("a😀b");  // the pair would straddle the limit
    // "a" takes one unit and the emoji would need units two and three. The cut falls before it,
    // and "b" is not moved up into the unit left free.
    EXPECT_EQ(field->text(), "a");
    field->setCharacterLimit(0);
    field->setText("bad\xff byte");
    // The byte FF never occurs in valid UTF-8; it is replaced by U+FFFD, which is the three bytes
    // EF BF BD.
    EXPECT_EQ(field->text(), "bad\xEF\xBF\xBD byte");
    field->setText("丐帮\n帮主\x01");  // one line, printable only
    EXPECT_EQ(field->text(), "丐帮帮主");
    // Lowering the limit cuts what is there.
    field->setCharacterLimit(3);
    EXPECT_EQ(field->text(), "丐帮帮");
    // No frame has run, so the label is brought up to date within the setter itself.
    EXPECT_EQ(label->text(), "丐帮帮");
}

TEST_F(InputFieldTest, TypingThroughTheEventSystemEndsWithReturn) {
    input.type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(input.click("UI/Name"));
    EXPECT_TRUE(field->isFocused());
    input.type("峨眉😀");
    input.key(UiKey::Backspace);  // takes back the whole emoji
    input.type("派");
    EXPECT_EQ(field->text(), "峨眉派");
    EXPECT_EQ(label->text(), "峨眉派");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_TRUE(ended.empty());
    input.key(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"峨眉派"}));
    // A typed string arrives as one change however many characters it has, so there are three
    // entries for three edits; Return adds to ended but not here.
    EXPECT_EQ(changes, (std::vector<std::string>{"峨眉😀", "峨眉", "峨眉派"}));
}

TEST_F(InputFieldTest, TheEditedFieldsScreenRectIsKnownOnlyWhileItIsEdited) {
    EventSystem& events = EventSystem::of(world);
    EXPECT_FALSE(events.editedFieldScreenRect());
    ASSERT_TRUE(input.click("UI/Name"));
    const std::optional<Rect> area = events.editedFieldScreenRect();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->contains(InputInjector::screenPointOf(*world.find("UI/Name"))));
    // The field is 400 x 60, so a result with width and height swapped would fail here.
    EXPECT_GT(area->width, area->height);
    // What an input method commits arrives as typed text.
    input.type("青城");
    EXPECT_EQ(field->text(), "青城");
    input.key(UiKey::Return);
    EXPECT_FALSE(events.editedFieldScreenRect());
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    image("Elsewhere", nullptr, {100, 100}, {0, 400});
    input.click("UI/Name");
    input.type("武当");
    // No Return was sent: the press on another object alone ends the edit, and the typed text is
    // kept and reported.
    input.click("UI/Elsewhere");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"武当"}));
    // Ending once is enough: a second press elsewhere says nothing more.
    input.click("UI/Elsewhere");
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(EventSystem::of(world).currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheFieldIsEmpty) {
    EXPECT_TRUE(placeholder->enabled());
    field->setText("x");
    EXPECT_FALSE(placeholder->enabled());
    // Works from code although the field was never clicked; taking away its only character brings
    // the hint back.
    field->backspace();
    EXPECT_TRUE(placeholder->enabled());
    field->backspace();  // nothing left: no change heard
    EXPECT_EQ(changes, (std::vector<std::string>{"x", ""}));
}

}  // namespace
