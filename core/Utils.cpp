/*
 * Shared calculations and text helpers, mostly without state. The exception is the list of money
 * unit names, kept in the current services: SetMoneyUnit() fills it, and the shorter overloads of
 * GetNumberString() and FormatNumber() read it and pass it to the full ones. The two popup
 * functions differ only in template and height and share showNotice().
 */
#include "core/Utils.h"

#include <climits>
#include <cmath>
#include <limits>

#include "core/fx/AssetsManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {
struct MoneyUnitNames {
    std::vector<std::string> names;
};

std::vector<std::string>& moneyUnitNames() {
    return engine::Services::current().slot<MoneyUnitNames>().names;
}

// The template is passed as a pointer to member, so the field is read only once the AssetsManager
// is known to exist. A missing manager and a failed copy end in the same error.
void showNotice(const std::string AssetsManager::*prefab, const char* which, float height,
                std::string_view str) {
    const AssetsManager* assets = AssetsManager::Ins().get();
    engine::SceneObject* copy = assets ? engine::Resources::instantiate(assets->*prefab) : nullptr;
    if (!copy) {
        engine::Log::error(std::string("No notice template ") + which + " in the scene's AssetsManager");
        return;
    }
    if (engine::SceneObject* ui = engine::World::current().find("UI")) copy->setParent(ui, true);
    // Set after the parenting, because a local position is relative to the parent.
    copy->transform().setLocalPosition({0, height, -500});
    if (auto* text = copy->getComponentInChildren<engine::Text>(true)) text->setText(std::string(str));
}
}  // namespace

// Frame 45 at speed 1.5 gives 45 / 30 / 1.5 = 1 second. The speed must not be zero.
float Utils::Frame2Second(int frame, float animaSpeed) {
    return static_cast<float>(frame) / frameRate / animaSpeed;
}

engine::Vec3 Utils::GetFloatSpeed(float height, float distance, engine::Vec3 forward) {
    const float g = std::fabs(engine::Physics::gravity().y);
    const float vy = std::sqrt(g * height);
    // Time up and down again. Without gravity this is 0 / 0, and a negative height makes the root
    // NaN; the negated comparison below catches both, since NaN is never greater than 0.
    const float t = 2 * vy / g;
    // A flight of no time would divide by zero and hand the physics an infinite speed.
    if (!(t > 0) || !std::isfinite(t)) return {0, 0, 0};
    return {0, vy, forward.z * distance / t};
}

std::string Utils::GetNumberString(double number, std::string_view formatString) {
    return GetNumberString(number, formatString, MoneyUnit());
}

std::string Utils::GetNumberString(double number, std::string_view formatString,
                                   std::span<const std::string> unitNames) {
    // Negative numbers also take this way out, and an empty name list leaves large numbers written
    // whole.
    if (std::isnan(number) || number < 10000 || std::isinf(number) || unitNames.empty())
        return TextFormat::Number(number, "0");
    double v = number / 10000;
    size_t k = 0;
    // With two names 123456789 becomes 12345.6789, then 1.23456789 with k = 1. With one name it
    // stops at 12345.6789, as k must remain a valid index.
    while (v / 10000 >= 1 && k + 1 < unitNames.size()) {
        v /= 10000;
        ++k;
    }
    const std::string& unitName = unitNames[k];
    if (unitName.empty()) return TextFormat::Number(v, formatString);
    // 20050 gives 2.005, whose fraction is below 0.01, so it is written as a plain 2 with its
    // unit.
    const bool hasFraction = v - std::trunc(v) >= 0.01;
    // The unit names are content in the game's own language, looked up like every display text.
    return TextFormat::Number(v, hasFraction ? formatString : "0") + ExtensionLan::Lan(unitName);
}

double Utils::FormatNumber(double number, int& unit) {
    return FormatNumber(number, unit, MoneyUnit());
}

// `unit` is both input and output: counting goes on from the caller's value, so start it at 0 for
// a fresh number. With two names 123456789 returns about 1.2346 and unit 2. Numbers below 10000
// come back unchanged and leave `unit` alone.
double Utils::FormatNumber(double number, int& unit, std::span<const std::string> unitNames) {
    const int maxUnit = static_cast<int>(unitNames.size());
    double q = number / 10000;
    if (!std::isfinite(number) || q < 1 || unit >= maxUnit) return number;
    ++unit;
    while (q / 10000 >= 1 && unit < maxUnit) {
        q /= 10000;
        ++unit;
    }
    return q;
}

std::string Utils::RoundNumberString(double number) {
    std::string_view pattern = "0";
    if (number > 1 && number < 10)
        pattern = "0.000";
    else if (number >= 10 && number < 100)
        pattern = "0.00";
    else if (number >= 100 && number < 1000)
        pattern = "0.0";
    return TextFormat::Number(number, pattern);
}

// 2.5 shows as 00:02 and 3.5 as 00:04, while 3599.5 rounds to 3600 and so already takes the hour
// form. NaN fails the comparison with 0 and shows as 00:00.
std::string Utils::GetTimeString(float duration) {
    // Whole seconds, halves to the even neighbour; kept within what a countdown can show.
    const double rounded = std::nearbyint(static_cast<double>(duration));
    long long total = 0;
    if (rounded > 0)
        total = rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long long>(rounded);
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    if (hours <= 0) return TextFormat::Format("{0:00}:{1:00}", minutes, seconds);
    return TextFormat::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

double Utils::Clamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double Utils::Clamp01(double value) {
    return Clamp(value, 0, 1);
}

// The factor is not clamped: from 10 to 20 a factor of 1.5 gives 25.
double Utils::Lerp(double v1, double v2, float lerp) {
    return (v2 - v1) * lerp + v1;
}

// Kinds 1 and 3 give 2 | 8 = 10. Kinds 32 apart share a bit. The mask is built unsigned so that
// bit 31 can be set, and ContainBuffType() must use the same shift.
int Utils::GetBuffTypeFilter(std::span<const CBuffType> types) {
    unsigned mask = 0;
    for (const CBuffType type : types) mask |= 1u << (static_cast<int>(type) & 31);
    return static_cast<int>(mask);
}

bool Utils::ContainBuffType(CBuffType type, int filter) {
    return (static_cast<unsigned>(filter) & (1u << (static_cast<int>(type) & 31))) != 0;
}

void Utils::SetMoneyUnit(std::vector<std::string> unitNames) {
    moneyUnitNames() = std::move(unitNames);
}

const std::vector<std::string>& Utils::MoneyUnit() {
    return moneyUnitNames();
}

void Utils::ShowSignPopups(std::string_view str) {
    showNotice(&AssetsManager::prefab_SignPopups, "prefab_SignPopups", 100, str);
}

void Utils::ShowSignPopups2(std::string_view str) {
    showNotice(&AssetsManager::prefab_SignPopups2, "prefab_SignPopups2", 200, str);
}

// Converting a float outside the int range is undefined in C++, so the limits are tested first.
// 2147483647 has no exact float and becomes 2^31 here, which is why the test includes equality.
int Utils::TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
