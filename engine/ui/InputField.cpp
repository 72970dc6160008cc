#include "engine/ui/InputField.h"

#include "engine/base/Utf.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

REGISTER_COMPONENT(InputField)

namespace {
// One line of printable text: control characters (line breaks, tabs, escapes) are dropped.
std::string printable(std::string_view t) {
    const std::string valid = toValidUtf8(t);
    std::string out;
    out.reserve(valid.size());
    for (size_t pos = 0; pos < valid.size();) {
        const size_t start = pos;
        const char32_t c = nextCodePoint(valid, pos);
        if (c < 0x20 || c == 0x7f) continue;
        out.append(valid, start, pos - start);
    }
    return out;
}
}  // namespace

void InputField::onCreate() {
    Selectable::onCreate();
    // A template may hold a text longer than its own limit, or malformed bytes.
    text_ = fitted(text_);
    updateLabel();
}

// Hidden or torn down: the edit stops without onEndEdit, whose listeners may be going away too.
void InputField::onDisable() {
    focused_ = false;
}

std::string InputField::fitted(std::string_view t) const {
    std::string clean = printable(t);
    if (characterLimit_ > 0) clean = firstUtf16Units(clean, static_cast<size_t>(characterLimit_));
    return clean;
}

void InputField::store(std::string t, bool notify) {
    const bool changed = t != text_;
    text_ = std::move(t);
    updateLabel();
    if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::setText(std::string_view t) {
    store(fitted(t), true);
}
void InputField::setTextWithoutNotify(std::string_view t) {
    store(fitted(t), false);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    store(fitted(text_), true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    updateLabel();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    updateLabel();
}

void InputField::updateLabel() {
    if (Text* label = textComponent_.get()) label->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    focused_ = true;
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::appendText(std::string_view typed) {
    const std::string add = printable(typed);
    if (add.empty()) return;
    if (characterLimit_ <= 0) {
        store(text_ + add, true);
        return;
    }
    const size_t room =
        static_cast<size_t>(characterLimit_) - std::min(utf16Length(text_), size_t(characterLimit_));
    store(text_ + firstUtf16Units(add, room), true);
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Back to the start of the last character (UTF-8 continuation bytes are 10xxxxxx).
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    store(text_.substr(0, end), true);
}

void InputField::onPointerDown(const PointerEventData& data) {
    Selectable::onPointerDown(data);
    activateInputField();
}

void InputField::onDeselect() {
    deactivateInputField();
}

}  // namespace engine
