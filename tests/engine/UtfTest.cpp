/*
 * Pins down how the engine reads and repairs UTF-8 and UTF-16 text, through tables of byte strings
 * with their expected results. Well-formed text has to survive a conversion in both directions
 * unchanged, with its lengths in code points and in UTF-16 units agreeing with the converted text.
 * Malformed text goes through validation, repair, conversion and counting, which must agree on
 * where one bad part ends and the next begins. The later cases cover stepping through a string by
 * position, cutting it to a length, and trimming.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf.h"

namespace {

using namespace engine;

const std::string fffd = "\xEF\xBF\xBD";
// "剑" takes 3 bytes and one unit; the sword emoji U+1F5E1 takes 4 bytes and a surrogate pair.
const std::string jian = "\xE5\x89\x91";
const std::string dagger = "\xF0\x9F\x97\xA1";

TEST(Utf, ConvertsBothWaysAndCounts) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        size_t codePoints;
    };
    const Case cases[] = {
        {"", u"", 0},
        {"abc", u"abc", 3},
        {"\xC3\xA9", u"\u00E9", 1},
        {jian + "客", u"剑客", 2},
        {"a" + dagger + "b", u"a\U0001F5E1b", 3},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", 1},
        {std::string("x\0y", 3), std::u16string(u"x\0y", 3), 3},
    };
    // The row with an embedded NUL is built with an explicit length of 3; from a plain literal the
    // string would stop after "x". A surrogate pair is where the two lengths part: "a", the dagger
    // and "b" are 3 code points but 4 units.
    for (const auto& c : cases) {
        EXPECT_TRUE(isValidUtf8(c.utf8));
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(utf16Length(c.utf8), c.utf16.size());
        EXPECT_EQ(countCodePoints(c.utf8), c.codePoints);
    }
}

// Each maximal malformed part is one U+FFFD; the byte that broke a sequence starts the next character.
TEST(Utf, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string repaired;
    };
    // A part runs on while its bytes could still begin a valid character. F0 9F 97 is such a
    // beginning, so with "z" after it the three bytes give one U+FFFD. After E0 the byte 80 is not
    // allowed, so E0, 80 and AF give three.
    const Case cases[] = {
        {"lone continuation", "a\x80z", "a" + fffd + "z"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", fffd + fffd + fffd + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate encoded", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"truncated at end", "ab\xE5\x89", "ab" + fffd},
        {"truncated before ascii", "\xF0\x9F\x97z", fffd + "z"},
        {"broken then valid", "\xE5" + jian, fffd + jian},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isValidUtf8(c.bytes)) << c.name;
        EXPECT_EQ(toValidUtf8(c.bytes), c.repaired) << c.name;
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.bytes)), c.repaired) << c.name;
        EXPECT_EQ(countCodePoints(c.bytes), countCodePoints(c.repaired)) << c.name;
        // Units can be compared with code points here because the repaired texts hold no character
        // above U+FFFF.
        EXPECT_EQ(utf16Length(c.bytes), countCodePoints(c.repaired)) << c.name;
    }
    // A real U+FFFD in the text is valid.
    EXPECT_TRUE(isValidUtf8(fffd));
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"a\xD83D"), "a" + fffd);
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00, u'b'}), fffd + "b");
    // The first DBFF is followed by another high surrogate, so it is replaced alone; the second
    // pairs with DFFF and gives U+10FFFF.
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDBFF, 0xDBFF, 0xDFFF}), fffd + "\xF4\x8F\xBF\xBF");
}

TEST(Utf, NextCodePointWalksAndStopsAtTheEnd) {
    const std::string text = "a" + jian + "\x80";
    size_t pos = 0;
    EXPECT_EQ(nextCodePoint(text, pos), U'a');
    EXPECT_EQ(nextCodePoint(text, pos), U'剑');
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(nextCodePoint(text, pos), replacementCharacter);
    EXPECT_EQ(pos, text.size());
    // At the end the position stays put and the result equals that of a malformed byte, so a loop
    // has to test the position, not the returned value.
    EXPECT_EQ(nextCodePoint(text, pos), replacementCharacter);
    EXPECT_EQ(pos, text.size());

    std::string out;
    for (char32_t c : {U'a', char32_t(0xD800), char32_t(0x110000), U'\U0001F5E1'}) appendUtf8(out, c);
    EXPECT_EQ(out, "a" + fffd + fffd + dagger);
}

TEST(Utf, CutsNeverSplitACharacter) {
    const std::string text = "a" + jian + dagger + "b";  // units: 1, 1, 2, 1
    struct Case {
        size_t n;
        std::string byCodePoints;
        std::string byUnits;
    };
    const Case cases[] = {
        {0, "", ""},
        {1, "a", "a"},
        {2, "a" + jian, "a" + jian},
        {3, "a" + jian + dagger, "a" + jian},  // the pair does not fit in the third unit
        {4, text, "a" + jian + dagger},
        {5, text, text},
        {100, text, text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstCodePoints(text, c.n), c.byCodePoints) << c.n;
        EXPECT_EQ(firstUtf16Units(text, c.n), c.byUnits) << c.n;
        // The overload for UTF-16 text must cut at the same place as the one for UTF-8.
        EXPECT_EQ(firstUtf16Units(utf8ToUtf16(text), c.n), utf8ToUtf16(c.byUnits)) << c.n;
    }
    // Malformed bytes count as one character each and are kept as they were.
    EXPECT_EQ(firstCodePoints("\x80\x80z", 2), "\x80\x80");
}

TEST(Utf, TrimRemovesEveryUnicodeWhiteSpace) {
    // The run from U+2000 to U+200A is sampled at its two ends and its middle.
    const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                               0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    std::string all;
    for (char32_t c : spaces) {
        EXPECT_TRUE(isWhiteSpace(c)) << std::hex << uint32_t(c);
        appendUtf8(all, c);
    }
    // Near misses: characters without width or with a control meaning that Unicode does not class
    // as white space.
    for (char32_t c : {char32_t(0x200B), char32_t(0xFEFF), char32_t(0x180E), char32_t(0x1F), U'a'})
        EXPECT_FALSE(isWhiteSpace(c)) << std::hex << uint32_t(c);

    struct Case {
        std::string text, trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {all, ""},
        {all + jian + " 客" + all, jian + " 客"},
        {"\xE3\x80\x80名字\xE3\x80\x80", "名字"},  // ideographic spaces
        {"\x80 ", "\x80"},                         // a malformed byte is not white space
        {"x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(trim(c.text), c.trimmed);
}

}  // namespace
