/*
 * Turns numbers into text by small patterns and fills placeholders in format texts. FormatList
 * scans the format once and hands each valid placeholder to FormatArg::toString, which picks the
 * default form or a pattern by the argument's type. Patterned numbers are first written with the
 * most decimals the pattern allows, then shape trims and pads that text, so rounding is done
 * before any digit is dropped. Problems in the data are logged once and leave readable output
 * instead of stopping the call.
 */
#include "core/text/TextFormat.h"

#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/OnceSet.h"
#include "engine/scene/Services.h"

namespace {

// A custom pattern: '0's before the point give the least number of integer digits; after the point,
// '0's give decimals always written and '#'s decimals written when not zero.
struct Pattern {
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Returns nothing for any other character, a second point included. "0.0#" gives minInteger 1,
// minDecimals 1 and maxDecimals 2.
std::optional<Pattern> parsePattern(std::string_view text) {
    Pattern p;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c == '0') {
            if (point)
                p.minDecimals = ++p.maxDecimals;  // a '0' after a '#' makes every decimal before it written
            else
                ++p.minInteger;
        } else if (c == '#') {
            // Before the point a '#' asks for nothing, so "#" and "" parse to the same pattern.
            if (point) ++p.maxDecimals;
        } else {
            return std::nullopt;
        }
    }
    return p;
}

// Problems in format texts come from data and repeat every frame; one line each is enough.
struct ReportedFormatProblems {
    engine::OnceSet lines;
};

// The whole line is the key, so one format text with two different problems is reported once for
// each.
void logOnce(std::string_view problem, std::string_view text) {
    auto& reported = engine::Services::current().slot<ReportedFormatProblems>().lines;
    std::string line = std::string(problem) + std::string(text);
    if (reported.firstTime(line)) engine::Log::error(line);
}

// Shapes a fixed-decimals text ("-12.50", already rounded to the pattern's most decimals) to the pattern.
std::string shape(std::string fixed, const Pattern& p) {
    const bool negative = !fixed.empty() && fixed[0] == '-';
    // The sign comes off first so that padding zeros land behind it: "-5" with "00" becomes "-05".
    if (negative) fixed.erase(0, 1);
    const size_t point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : fixed.substr(point + 1);
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();
    // Without a '0' before the point a lone zero is dropped: "-0.50" with "#.##" ends as "-.5",
    // and 0 with "#" as an empty text.
    if (integer == "0" && p.minInteger == 0) integer.clear();
    // Only pads, never cuts: 123 with "0" stays "123".
    if (static_cast<int>(integer.size()) < p.minInteger)
        integer.insert(0, static_cast<size_t>(p.minInteger) - integer.size(), '0');
    std::string out = negative ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// Shared by all number types: `fixed` writes the value with the given count of decimals,
// `fallback` writes it when the pattern can't be parsed.
template <class Fixed, class Fallback>
std::string withPattern(std::string_view pattern, Fixed fixed, Fallback fallback) {
    const auto p = parsePattern(pattern);
    if (!p) {
        logOnce("Unknown number pattern: ", pattern);
        return fallback();
    }
    return shape(fixed(p->maxDecimals), *p);
}

// Whole numbers written exactly, with the pattern's decimals as zeros.
template <class Int>
std::string integerWithPattern(Int value, std::string_view pattern) {
    // Works on the digits as text, since a double can't hold every 64-bit integer exactly. For 5
    // with "0.0#" the text "5.00" goes to shape, which returns "5.0".
    const std::string whole = std::to_string(value);
    return withPattern(
        pattern,
        [&](int decimals) { return decimals > 0 ? whole + "." + std::string(decimals, '0') : whole; },
        [&] { return whole; });
}

}  // namespace

std::string TextFormat::Number(double value, std::string_view pattern) {
    // Infinity and NaN have no digits for shape to work on, so they skip the pattern.
    if (!std::isfinite(value)) return Default(value);
    return withPattern(
        pattern, [&](int decimals) { return engine::formatDoubleFixed(value, decimals); },
        [&] { return Default(value); });
}

std::string TextFormat::Number(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return Default(value);
    return withPattern(
        pattern, [&](int decimals) { return engine::formatFloatFixed(value, decimals); },
        [&] { return Default(value); });
}

std::string TextFormat::Number(long long value, std::string_view pattern) {
    return integerWithPattern(value, pattern);
}

std::string TextFormat::Default(double value) {
    return engine::formatDoubleGeneral(value);
}

std::string TextFormat::Default(float value) {
    return engine::formatFloatGeneral(value);
}

// An empty pattern counts as none, so "{0:}" writes the same as "{0}".
std::string FormatArg::toString(std::string_view pattern) const {
    struct Visitor {
        std::string_view pattern;
        std::string operator()(long long v) const {
            return pattern.empty() ? std::to_string(v) : integerWithPattern(v, pattern);
        }
        std::string operator()(unsigned long long v) const {
            return pattern.empty() ? std::to_string(v) : integerWithPattern(v, pattern);
        }
        std::string operator()(float v) const {
            return pattern.empty() ? TextFormat::Default(v) : TextFormat::Number(v, pattern);
        }
        std::string operator()(double v) const {
            return pattern.empty() ? TextFormat::Default(v) : TextFormat::Number(v, pattern);
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{pattern}, value_);
}

std::string TextFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Pairs are taken from the left before placeholders are looked for: "{{0}}" writes "{0}",
        // while "{{{0}" writes a brace and then argument 0.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        // Only logs; the branch below then writes the brace like any other character.
        if (c == '}') logOnce("Stray '}' in format text: ", format);
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            logOnce("Unclosed '{' in format text: ", format);
            // Without a closing brace the rest of the text is written as it stands and the scan
            // ends.
            out += format.substr(i);
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view pattern =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        const auto index = engine::parseInt(indexText);
        // Turns away signs and spaces, as in "{-1}" or "{ 0}", so the index is not negative when
        // it is cast to size_t below.
        const bool digitsOnly =
            !indexText.empty() && indexText.find_first_not_of("0123456789") == std::string_view::npos;
        if (!index || !digitsOnly || static_cast<size_t>(*index) >= args.size()) {
            logOnce(index && digitsOnly ? "Format text asks for a missing argument: "
                                        : "Bad placeholder in format text: ",
                    format);
            out += format.substr(i, close - i + 1);
        } else {
            // The argument's text goes straight to the output and is not scanned again, so braces
            // inside it stay as they are.
            out += args[static_cast<size_t>(*index)].toString(pattern);
        }
        i = close + 1;
    }
    return out;
}
