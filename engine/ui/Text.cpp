/*
 * Registers Text and turns its string into colour runs or plain text, parsing tags only while rich
 * text is on.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Text)

std::vector<TextRun> Text::runs() const {
    if (!supportRichText_) {
        if (text_.empty()) return {};
        return {TextRun{text_, color()}};
    }
    return parseRichText(text_, color());
}

std::string Text::plainText() const {
    return supportRichText_ ? stripRichText(text_) : text_;
}

}  // namespace engine
