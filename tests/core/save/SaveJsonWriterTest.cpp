/*
 * Checks the exact text that SaveJsonWriter produces: whole objects first, then single strings and
 * doubles. Two small structs stand for saved records, with nesting, an empty optional, an enum and
 * a whole-number double. Strings and doubles are also parsed back with engine::Json, so the text
 * has to be right in form and lose nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/save/SaveJsonWriter.h"
#include "engine/base/Json.h"

namespace {

// The values have a gap, so the 7 expected for Blue shows that the number is written and not the
// position or the name.
enum class Colour { Red = 0, Blue = 7 };

struct Inner {
    int a = 1;
    std::vector<int> list{1, 2};
    FIELDS(engine::NoBase, a, list)
};

// Its default values are the test data, so changing one changes the expected text below. The
// optional left empty must appear as null and not be left out.
struct Outer {
    bool flag = true;
    std::optional<std::string> none;
    std::optional<Inner> inner = Inner{};
    std::vector<Inner> inners{Inner{}, Inner{}};
    Colour colour = Colour::Blue;
    double amount = 3;
    FIELDS(engine::NoBase, flag, none, inner, inners, colour, amount)

    template <class V>
    void visitSaveProperties(V&& v) const {
        // Only Outer has such properties. Inner has none and is written from its fields alone.
        v("GetFileName", std::string("x.json"));
        v("ready", false);
    }
};

std::string textOf(std::string_view s) {
    std::string out;
    SaveJsonWriter::WriteString(out, s);
    return out;
}

std::string doubleOf(double v) {
    std::string out;
    SaveJsonWriter::WriteDouble(out, v);
    return out;
}

TEST(SaveJsonWriterTest, PropertiesComeFirstThenFieldsInOrderWithoutWhiteSpace) {
    EXPECT_EQ(SaveJsonWriter::Write(Outer{}),
              R"({"GetFileName":"x.json","ready":false,"flag":true,"none":null,"inner":{"a":1,"list":[1,2]},)"
              R"("inners":[{"a":1,"list":[1,2]},{"a":1,"list":[1,2]}],"colour":7,"amount":3.0})");
}

TEST(SaveJsonWriterTest, TextsEscapeEverythingOutsidePrintableAscii) {
    const struct {
        // The pair for U+1F600 works out as follows: less 0x10000 it is 0xF600, whose upper ten
        // bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        std::string in, out;
    } cases[] = {
        {"A,1", R"("A,1")"},
        {"say \"hi\" \\ /", R"("say \"hi\" \\ /")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001F\u007F")"},
        {"少林", R"("\u5C11\u6797")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},  // outside the basic plane: a surrogate pair
        {"\xFF", R"("\uFFFD")"},                    // a malformed byte
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.in), c.out) << c.in;
        // Whatever is written reads back as the (valid) text.
        if (c.in != "\xFF") {
            // The malformed byte is left out, since it is written as U+FFFD and cannot come back
            // as itself.
            EXPECT_EQ(engine::Json::parse(textOf(c.in)).get<std::string>(), c.in);
        }
    }
}

TEST(SaveJsonWriterTest, DoublesUseTheirRoundTripFormWithAPointForWholeNumbers) {
    // The cases stand on both sides of the change to exponent form: 123456789012345 is written out
    // and 1e15 is not, 0.0001 is written out and 0.00001 is not.
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {3, "3.0"},
        {0, "0.0"},
        {-2, "-2.0"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.33333333333333331"},  // 15 digits would not read back
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1.5e20, "1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleOf(c.in), c.out) << c.in;
        // An exact comparison is meant here: the text must give back the very same double.
        EXPECT_EQ(engine::Json::parse(doubleOf(c.in)).get<double>(), c.in) << c.out;
    }
}

}  // namespace
