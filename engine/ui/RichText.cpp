/*
 * Scans a text once from left to right and cuts it into runs of one colour. A stack of open
 * colours decides how the text being read is coloured: an opening tag pushes, a closing tag pops,
 * and both first flush the text gathered so far in the colour that held before them. Whatever
 * fails to parse as a tag stays in the pending text. Stripping goes through the same scan, so both
 * agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// Names must be lower case, because the lookup lowers the requested name before comparing.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

// The highest byte is red and the lowest alpha: 0xffa500ff gives 255, 165, 0 and 255, each divided
// by 255.
Color fromRgba(unsigned v) {
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
            (v & 0xff) / 255.0f};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendRun(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), color});
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::optional<Color> parseRichColor(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned v = 0;
        for (const char c : hex) {
            const int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(d);
        }
        // Six digits carry no alpha, so an opaque one is added: ff8800 becomes 0xff8800ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        return fromRgba(v);
    }
    const std::string name = lower(value);
    for (const NamedColor& c : kNamedColors)
        if (c.name == name) return fromRgba(c.rgba);
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    size_t plainStart = 0;
    size_t i = 0;
    auto current = [&] { return open.empty() ? baseColor : open.back(); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kClose) && !open.empty()) {
            appendRun(runs, text.substr(plainStart, i - plainStart), current());
            open.pop_back();
            i += kClose.size();
            plainStart = i;
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                // When the colour is unknown, plainStart stays put and only the '<' is stepped
                // over, so the whole tag ends up in the text.
                if (auto color = parseRichColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    appendRun(runs, text.substr(plainStart, i - plainStart), current());
                    open.push_back(*color);
                    // The end index counts from the '<': for "<color=red>" it is 10, and the scan
                    // moves on by 11.
                    i += end + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        ++i;
    }
    // A tag left open colours everything up to the end.
    appendRun(runs, text.substr(plainStart), current());
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : parseRichText(text, Color::white())) out += run.text;
    return out;
}

}  // namespace engine
