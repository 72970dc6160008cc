// A line or block of text over the rectangle: font size, colour, alignment, and colour tags
// ("<color=red>...</color>") that the drawing reads as runs. Outline and Shadow components on the same
// object draw the text's outline and shadow with their own colours.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return supportRichText_; }
    void setSupportRichText(bool v) { supportRichText_ = v; }

    // The text as drawn: colour runs (one run of the whole text when rich text is off).
    std::vector<TextRun> runs() const;
    // The text without colour tags.
    std::string plainText() const;

    FIELDS_PRIVATE(Graphic, text, fontSize, alignment, supportRichText)

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
};

}  // namespace engine
