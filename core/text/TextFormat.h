// The game's one formatter for numbers and texts. Every display text, log line and countdown goes
// through it so that numbers read the same everywhere:
//
//     TextFormat::Format("{0:00}:{1:00}", minutes, seconds)   -> "04:05"
//     TextFormat::Format("攻击: {0}%", 0.15f * 100)           -> "攻击: 15%"
//     TextFormat::Number(1.005, "0.00")                       -> "1.01"
//
// Placeholders are "{index}" or "{index:pattern}"; "{{" and "}}" write a brace. A pattern is a custom
// decimal pattern of '0' (a digit always written), '#' (a digit written when significant) and one '.',
// such as "0", "00", "0.0", "0.00", "0.000" or "#". Before rounding, a double is taken to 15 significant
// digits and a float to 7; rounding to the pattern's decimals is to the nearest, halves away from zero.
// Without a pattern a double is written in its general form (15 significant digits), a float with 7
// (so 0.15f * 100 is "15", not "15.000001"), integers in full, bools as "True"/"False".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a composite format. It holds texts by view: build it only for the duration of a call.
class FormatArg {
public:
    FormatArg(int v) : value_(static_cast<long long>(v)) {}
    FormatArg(long v) : value_(static_cast<long long>(v)) {}
    FormatArg(long long v) : value_(v) {}
    FormatArg(unsigned v) : value_(static_cast<long long>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long long v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string_view(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(v) {}
    FormatArg(const std::string& v) : value_(std::string_view(v)) {}

    // The argument written with a pattern (ignored for texts and bools), or in its default form.
    std::string toString(std::string_view pattern = {}) const;

private:
    std::variant<long long, unsigned long long, float, double, bool, std::string_view> value_;
};

class TextFormat {
public:
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
        return FormatList(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
    // A placeholder whose index has no argument, or a stray brace, is written as it stands and
    // logged once per format text: format texts come from the language tables, which are data.
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    // Custom patterns (see the top of this file). A pattern other than digits, '#' and one '.' is
    // logged and the number is written in its default form.
    static std::string Number(double value, std::string_view pattern);
    static std::string Number(float value, std::string_view pattern);
    static std::string Number(long long value, std::string_view pattern);
    static std::string Number(int value, std::string_view pattern) {
        return Number(static_cast<long long>(value), pattern);
    }

    // Default forms: doubles with up to 15 significant digits, floats with up to 7.
    static std::string Default(double value);
    static std::string Default(float value);
};
