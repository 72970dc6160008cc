/*
 * Appends strings and numbers to the save text in a form that reads back to the same value.
 * Strings come out as pure ASCII, with everything else escaped. Doubles use a general format where
 * that is exact and fall back to general17 where it is not. The output must depend on the value
 * alone, because the store compares a record's text before and after validation to see whether
 * anything was replaced.
 */
#include "core/save/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Utf.h"

namespace {

void appendUnicodeEscape(std::string& out, unsigned unit) {
    static const char* const hex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// 17 significant digits: exponent form ("1.2345678901234567E+15") from 10^15 upward and below 10^-4,
// otherwise plain digits without trailing zeros. to_chars does not depend on the process locale.
std::string general17(double value) {
    char buffer[64];
    // Precision 16 counts the digits after the point, which makes 17 with the one before it. This
    // pass also supplies the exponent after rounding, which picks the form below. The longest
    // result is far shorter than the buffer.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16).ptr;
    std::string text(buffer, end);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = text.substr(0, e);
        while (mantissa.back() == '0') mantissa.pop_back();
        // Trimming stops at the point, so "1.0000000000000000" first becomes "1." and here "1";
        // with its exponent, 10^15 is written "1E+15".
        if (mantissa.back() == '.') mantissa.pop_back();
        return mantissa + "E" + text.substr(e + 1);
    }
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr;
    return std::string(buffer, end);
}

}  // namespace

void SaveJsonWriter::WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (const char16_t unit : engine::utf8ToUtf16(text)) {
        switch (unit) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\r':
                out += "\\r";
                break;
            default:
                // Printable ASCII goes out as it is. Control characters without a short form, 127
                // and non-ASCII units are escaped.
                if (unit >= 32 && unit <= 126)
                    out += static_cast<char>(unit);
                else
                    appendUnicodeEscape(out, unit);
        }
    }
    out += '"';
}

void SaveJsonWriter::WriteDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        // JSON has no form for these; a record never holds one on purpose.
        engine::Log::warning("Save: a non-finite number is written as 0.0");
        out += "0.0";
        return;
    }
    std::string text = engine::formatDoubleGeneral(value);
    // 17 significant digits are enough to identify any double. If the first text were "0.3" for
    // the value 0.30000000000000004, parsing it would give a different number, and general17 would
    // write the longer form.
    if (engine::parseDouble(text) != value) text = general17(value);
    // Keeps a whole number recognisable as floating point: 5 becomes "5.0", while "1E+20" is left
    // alone.
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
    out += text;
}
