// The colour tags of interface texts: "<color=red>", "<color=#ff8800>" or "<color=#ff880080>" up to
// "</color>", nested. A text becomes runs of plain text with one colour each, in reading order. A tag
// that does not parse (unknown colour, a closing tag with nothing open) is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Neighbouring runs of one colour are merged; empty runs are dropped.
std::vector<TextRun> parseRichText(std::string_view text, Color baseColor);
// The text without its colour tags.
std::string stripRichText(std::string_view text);
// A colour name ("red", "orange", ...) or #RRGGBB / #RRGGBBAA.
std::optional<Color> parseRichColor(std::string_view value);

}  // namespace engine
