// UTF-8 and UTF-16 text helpers. The game's texts are UTF-8; lengths the game's rules count (name limits,
// text cuts) are in UTF-16 units or in characters. Malformed UTF-8 never stops a helper: each maximal
// malformed part counts as one character and converts to U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the character at pos and moves pos past it; U+FFFD for malformed bytes
// and at or past the end.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);
// Appends a character as UTF-8; surrogates and values above U+10FFFF append U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

bool isValidUtf8(std::string_view text);
// The text with every malformed part replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

std::size_t countCodePoints(std::string_view text);
std::size_t utf16Length(std::string_view text);

std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// The first `count` characters (the whole text if shorter), as the original bytes.
std::string firstCodePoints(std::string_view text, std::size_t count);
// The longest start of the text that fits in `units` UTF-16 units without splitting a surrogate pair.
std::string firstUtf16Units(std::string_view text, std::size_t units);
std::u16string firstUtf16Units(std::u16string_view text, std::size_t units);

// The Unicode White_Space characters.
bool isWhiteSpace(char32_t codePoint);
// The text without white space at either end.
std::string trim(std::string_view text);
// The same, as a view into `text`.
std::string_view trimmedView(std::string_view text);

}  // namespace engine
