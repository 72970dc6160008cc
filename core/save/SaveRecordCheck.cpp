/*
 * Checks values read from a save one at a time, in place: a good value is left as it is, a bad one
 * is overwritten and logged with the file's name. Most checks put in the caller's fallback and
 * report through Warn; Clamp keeps the nearer bound instead. Money stays text throughout, and
 * MoneyText uses Amount only to judge it.
 */
#include "core/save/SaveRecordCheck.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Number.h"

void SaveRecordCheck::Warn(std::string_view member, std::string_view problem) const {
    engine::Log::warning("Save " + fileName_ + ": " + std::string(member) + " " + std::string(problem) +
                         "; the new-game value is used");
}

void SaveRecordCheck::AtLeast(std::string_view member, int& value, int min, int fallback) const {
    if (value >= min) return;
    Warn(member, "is " + std::to_string(value) + ", below " + std::to_string(min));
    value = fallback;
}

void SaveRecordCheck::InRange(std::string_view member, int& value, int min, int max, int fallback) const {
    if (value >= min && value <= max) return;
    Warn(member,
         "is " + std::to_string(value) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    value = fallback;
}

// Logs its own line because Warn's ends by saying the new-game value is used. With 0..10, a stored
// 12 becomes 10 and -3 becomes 0.
void SaveRecordCheck::Clamp(std::string_view member, int& value, int min, int max) const {
    if (value >= min && value <= max) return;
    const int bound = value < min ? min : max;
    engine::Log::warning("Save " + fileName_ + ": " + std::string(member) + " is " + std::to_string(value) +
                         ", outside " + std::to_string(min) + ".." + std::to_string(max) + "; " +
                         std::to_string(bound) + " is used");
    value = bound;
}

void SaveRecordCheck::AtLeast(std::string_view member, double& value, double min, double fallback) const {
    // Infinity would pass the comparison with min, so finiteness is tested as well.
    if (std::isfinite(value) && value >= min) return;
    Warn(member, "is " + engine::formatDoubleGeneral(value));
    value = fallback;
}

void SaveRecordCheck::Moment(std::string_view member, std::string& text, bool emptyMeansNever,
                             std::string_view fallback) const {
    if (text.empty() && emptyMeansNever) return;
    if (engine::parseInt64(text)) return;
    Warn(member, "\"" + text + "\" is no stored moment");
    text = std::string(fallback);
}

std::optional<double> SaveRecordCheck::Amount(std::string_view text) {
    if (const auto v = engine::parseDouble(text); v && std::isfinite(*v)) return v;
    // What the 15-digit form of the largest double reads as, at most.
    static const long double kLargestText = 1.79769313486232E+308L;
    long double wide = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    // The whole text must be read, so "12abc" is no amount; from_chars also accepts "inf" and
    // "nan", which the finite test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(wide) ||
        std::fabs(wide) > kLargestText)
        return std::nullopt;
    return wide < 0 ? -DBL_MAX : DBL_MAX;
}

void SaveRecordCheck::MoneyText(std::string_view member, std::optional<std::string>& text,
                                const std::string& fallback) const {
    // A missing value becomes "0" without a warning, unlike a text that is present but wrong.
    if (!text) {
        text = kSavedZero;
        return;
    }
    if (const auto amount = Amount(*text); amount && *amount >= 0) return;
    Warn(member, "\"" + *text + "\" is no amount");
    text = fallback;
}
