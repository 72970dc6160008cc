#include "core/save/SaveRecordCheck.h"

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

void SaveRecordCheck::AtLeast(std::string_view member, double& value, double min, double fallback) const {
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

void SaveRecordCheck::MoneyText(std::string_view member, std::optional<std::string>& text) const {
    if (!text) {
        text = kSavedZero;
        return;
    }
    if (const auto v = engine::parseDouble(*text); v && std::isfinite(*v)) return;
    Warn(member, "\"" + *text + "\" is no amount");
    text = kSavedZero;
}
