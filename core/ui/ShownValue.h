// What a text that shows one value last showed. Such a text is written again only when the value
// changes (by its bits) or when something else has written over it, so that the texts a panel refreshes
// every frame are not formatted again unchanged.
#pragma once

#include <string>
#include <utility>

#include "engine/base/SameBits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

template <class V>
struct ShownValue {
    V value{};
    std::string text;
    bool known = false;
};

template <class V, class Format>
void setTextOf(engine::Text* text, ShownValue<V>& shown, const V& value, Format&& format) {
    if (!text) return;
    if (shown.known && engine::sameBits(shown.value, value) && text->text() == shown.text) return;
    shown.value = value;
    shown.text = format(value);
    shown.known = true;
    text->setText(shown.text);
}

template <class V, class Format>
void setTextOf(const engine::Ref<engine::Text>& text, ShownValue<V>& shown, const V& value, Format&& format) {
    setTextOf(text.get(), shown, value, std::forward<Format>(format));
}
