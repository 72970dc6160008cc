/*
 * Decodes, checks, measures, cuts and converts UTF-8 and UTF-16 text. UTF-8 is read by decode,
 * either one step at a time through nextCodePoint or in a whole walk through forEachCodePoint,
 * whose callback collects the result and can end the walk. A decode consumes at least one byte
 * even when the input is malformed, so the walks always end. Code points become UTF-8 again in
 * appendUtf8, which keeps surrogates and out-of-range values out of the output.
 */
#include "engine/base/Utf.h"

namespace engine {
namespace {

// U+FFFD can also stand in well-formed text, so valid is what tells a malformed part from a real
// one.
struct Decoded {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Follows the Unicode advice of one replacement per maximal malformed part: a bad byte after a good
// start ends the malformed part without being consumed.
Decoded decode(std::string_view text, std::size_t pos) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t need;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {replacementCharacter, 1, false};
    }
    // E4 B8 AD starts with cp 0x4, becomes 0x138, then 0x4E2D. In E4 B8 41 the third byte fails,
    // so length 2 is returned and the 41 is decoded next as a letter.
    for (std::size_t i = 1; i <= need; ++i) {
        // Must come before byte(i) is read. A sequence cut off by the end of the text counts as
        // one malformed part.
        if (pos + i >= text.size()) return {replacementCharacter, i, false};
        const unsigned char b = byte(i);
        const bool ok = i == 1 ? (b >= low && b <= high) : isContinuation(b);
        if (!ok) return {replacementCharacter, i, false};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, need + 1, true};
}

// Calls f(codePoint, startByte, endByte) for each character; stops early when f returns false.
template <class F>
void forEachCodePoint(std::string_view text, F&& f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = decode(text, pos);
        if (!f(d, pos, pos + d.length)) return;
        pos += d.length;
    }
}

std::size_t units(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

// A loop must test pos against the size: U+FFFD alone does not tell the end from malformed bytes
// or a real U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return replacementCharacter;
    }
    const Decoded d = decode(text, pos);
    pos += d.length;
    return d.codePoint;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the replacement takes the three-byte branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = replacementCharacter;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives C3 A9: the upper bits are 3, the lower six 0x29.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isValidUtf8(std::string_view text) {
    bool valid = true;
    // The assignment is also the return value, so the walk stops at the first malformed part.
    // Empty text is valid.
    forEachCodePoint(text, [&](const Decoded& d, std::size_t, std::size_t) { return valid = d.valid; });
    return valid;
}

std::string toValidUtf8(std::string_view text) {
    std::string out;
    // Only a first guess: a single malformed byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    forEachCodePoint(text, [&](const Decoded& d, std::size_t, std::size_t) {
        appendUtf8(out, d.codePoint);
        return true;
    });
    return out;
}

std::size_t countCodePoints(std::string_view text) {
    std::size_t count = 0;
    forEachCodePoint(text, [&](const Decoded&, std::size_t, std::size_t) { return ++count, true; });
    return count;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t count = 0;
    forEachCodePoint(text, [&](const Decoded& d, std::size_t, std::size_t) {
        count += units(d.codePoint);
        return true;
    });
    return count;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](const Decoded& d, std::size_t, std::size_t) {
        if (d.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += char16_t(0xD800 + (v >> 10));
            out += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            out += char16_t(d.codePoint);
        }
        return true;
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The low half went out with its pair; without this step it would be appended again as
            // a lone surrogate.
            ++i;
        } else {
            appendUtf8(out, u);  // a lone surrogate appends U+FFFD
        }
    }
    return out;
}

std::string firstCodePoints(std::string_view text, std::size_t count) {
    std::size_t end = 0, taken = 0;
    forEachCodePoint(text, [&](const Decoded&, std::size_t, std::size_t stop) {
        // Tested before taking, so a count of 0 leaves end at 0 and gives an empty string.
        if (taken == count) return false;
        ++taken;
        end = stop;
        return true;
    });
    return std::string(text.substr(0, end));
}

std::string firstUtf16Units(std::string_view text, std::size_t limit) {
    std::size_t end = 0, used = 0;
    forEachCodePoint(text, [&](const Decoded& d, std::size_t, std::size_t stop) {
        // Stops at the first character that does not fit, even if a later one would. With limit 2,
        // a letter followed by U+1F600 gives just the letter, as 1 + 2 exceeds 2.
        if (used + units(d.codePoint) > limit) return false;
        used += units(d.codePoint);
        end = stop;
        return true;
    });
    return std::string(text.substr(0, end));
}

std::u16string firstUtf16Units(std::u16string_view text, std::size_t limit) {
    // Also keeps text[limit] below within range.
    if (limit >= text.size()) return std::u16string(text);
    if (limit > 0 && isHighSurrogate(text[limit - 1]) && isLowSurrogate(text[limit])) --limit;
    return std::u16string(text.substr(0, limit));
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string trim(std::string_view text) {
    return std::string(trimmedView(text));
}

// The result points into the caller's bytes, so those must outlive it; trim copies instead. White
// space between words stays, because end moves on at each other character: two spaces, "a b" and a
// space give begin 2 and end 5.
std::string_view trimmedView(std::string_view text) {
    std::size_t begin = text.size(), end = 0;
    forEachCodePoint(text, [&](const Decoded& d, std::size_t start, std::size_t stop) {
        if (d.valid && isWhiteSpace(d.codePoint)) return true;
        if (begin == text.size()) begin = start;
        end = stop;
        return true;
    });
    if (begin >= end) return {};
    return text.substr(begin, end - begin);
}

}  // namespace engine
