#include "engine/base/Number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// A leading '+' is accepted, but not "+-5" nor a lone "+".
std::string_view dropPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') return text.substr(1);
    return text;
}

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    text = dropPlus(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> parseReal(std::string_view text) {
    text = dropPlus(text);
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    T value{};
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (ec == std::errc()) return value;
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Out of range either way: a wider type tells an underflow (reads as zero) from an overflow.
    long double wide = 0;
    auto [wideEnd, wideEc] = std::from_chars(first, last, wide, std::chars_format::general);
    if (wideEc != std::errc() || wideEnd != last || std::fabs(wide) >= 1) return std::nullopt;
    return std::signbit(wide) ? -T(0) : T(0);
}

template <class T>
std::string shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A finite non-negative value as significant digits d1 d2 ... dn (no trailing zeros; empty for zero)
// meaning d1.d2...dn x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Adds one unit in the last place of digits; a carry out of the first digit raises the exponent.
void roundUp(Decimal& d) {
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        if (d.digits.empty()) d.digits.assign(1, '1');
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
}

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Scientific digits of value with the given number of digits after the point; returns digits and exponent.
Decimal scientificDigits(double value, int precision, char* buffer, size_t size) {
    const auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::scientific, precision);
    Decimal d;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exponent = 0;
    if (p != result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
    d.exponent = exponent;
    return d;
}

// Rounds a finite non-negative value to `significant` digits from its exact binary value, halves away
// from zero.
Decimal roundSignificant(double value, int significant) {
    Decimal d;
    if (value == 0) return d;
    // Enough digits to hold the exact expansion of any double.
    char buffer[800];
    d = scientificDigits(value, significant - 1, buffer, sizeof buffer);
    // to_chars rounds halves to even; only an exact half needs a second look.
    Decimal longer = scientificDigits(value, significant, buffer, sizeof buffer);
    if (longer.digits.back() == '5' && longer.exponent == d.exponent) {
        const Decimal exact = scientificDigits(value, 770, buffer, sizeof buffer);
        if (exact.digits.find_first_not_of('0', significant + 1) == std::string::npos) {
            d = longer;
            d.digits.pop_back();
            roundUp(d);
        }
    }
    stripTrailingZeros(d);
    return d;
}

const char* nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string general(double value, int significant) {
    if (!std::isfinite(value)) return nonFinite(value);
    const Decimal d = roundSignificant(std::fabs(value), significant);
    if (d.digits.empty()) return "0";
    std::string out = value < 0 ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exponent >= significant || d.exponent < -4) {
        out += d.digits[0];
        if (n > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent < 0) {
        out += "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    } else if (n <= d.exponent + 1) {
        out += d.digits + std::string(size_t(d.exponent + 1 - n), '0');
    } else {
        out += d.digits.substr(0, size_t(d.exponent + 1)) + "." + d.digits.substr(size_t(d.exponent + 1));
    }
    return out;
}

std::string fixed(double value, int decimals, int significant) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (decimals < 0) decimals = 0;
    Decimal d = roundSignificant(std::fabs(value), significant);
    // Keep the digits down to the last decimal place, rounding the first dropped digit away from zero.
    const long keep = long(d.exponent) + 1 + decimals;
    if (keep < 0 || d.digits.empty()) {
        d.digits.clear();
    } else if (keep < long(d.digits.size())) {
        const bool up = d.digits[size_t(keep)] >= '5';
        d.digits.resize(size_t(keep));
        if (up) roundUp(d);
        stripTrailingZeros(d);
    }
    std::string out = (value < 0 && !d.digits.empty()) ? "-" : "";
    // digit(i) is the digit for 10^i.
    auto digit = [&](long power) {
        const long index = d.exponent - power;
        return (index >= 0 && index < long(d.digits.size())) ? d.digits[size_t(index)] : '0';
    };
    const long top = d.digits.empty() ? 0 : std::max(0L, long(d.exponent));
    for (long power = top; power >= 0; --power) out += digit(power);
    if (decimals > 0) {
        out += '.';
        for (long power = -1; power >= -decimals; --power) out += digit(power);
    }
    return out;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseInteger<int>(text);
}
std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseInteger<std::int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
    return parseReal<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    return parseReal<double>(text);
}

std::string formatDoubleShortest(double value) {
    return shortest(value);
}
std::string formatFloatShortest(float value) {
    return shortest(value);
}

std::string formatDoubleGeneral(double value) {
    return general(value, 15);
}
std::string formatFloatGeneral(float value) {
    return general(double(value), 7);
}

std::string formatDoubleFixed(double value, int decimals) {
    return fixed(value, decimals, 15);
}
std::string formatFloatFixed(float value, int decimals) {
    return fixed(double(value), decimals, 7);
}

}  // namespace engine
