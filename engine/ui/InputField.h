// A one-line text entry. A press focuses it; typed text is added at the end, and Backspace takes back the
// last character. characterLimit (0 for none) counts UTF-16 units, as the game's name rules do: a
// character that does not fit whole is refused, and text set by code is cut at a whole character, so a
// surrogate pair is never split. Return, or pressing elsewhere, ends the edit and calls onEndEdit.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit (and cleaned of malformed bytes and line breaks); listeners hear of changes.
    void setText(std::string_view t);
    void setTextWithoutNotify(std::string_view t);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the edit: onEndEdit runs with the text when the field was focused.
    void deactivateInputField();

    // Editing, as the keyboard does it (the event system sends typed text here while focused).
    void appendText(std::string_view typed);
    void backspace();
    void submit() { deactivateInputField(); }

    void onPointerDown(const PointerEventData& data) override;
    void onDeselect() override;

    FIELDS_PRIVATE(Selectable, text, characterLimit, textComponent, placeholder)

protected:
    void onCreate() override;
    void onDisable() override;

private:
    std::string fitted(std::string_view t) const;
    void store(std::string t, bool notify);
    void updateLabel();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
