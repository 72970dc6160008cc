// The game's shelf of shared helpers: frames to seconds, large numbers with unit names, durations,
// clamps and buff-kind masks. Composite and pattern formatting lives in core/TextFormat.h.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

// Defined with the buffs; only its numbers are used here.
enum class CBuffType;
class CControler;
namespace engine {
class Camera;
}

class Utils {
public:
    // Skill animations are timed at 30 frames per second: frame ÷ 30 ÷ speed, in single precision.
    static float Frame2Second(int frame, float animaSpeed);

    // The launch velocity that throws a body `height` high and `distance` along the facing (the sign of
    // forward.z) under the physics gravity. No gravity or no height gives no flight: (0, 0, 0) along z.
    static engine::Vec3 GetFloatSpeed(float height, float distance, engine::Vec3 forward);

    // Below 10000 the number is written whole; from 10000 on in steps of 10^4 with the unit names
    // (entry k names 10^(4(k+1))), with `formatString` only when the fraction is at least 0.01.
    // Past the last unit name the last one is used; NaN and infinities are written as such.
    static std::string GetNumberString(double number, std::string_view formatString);
    static std::string GetNumberString(double number, std::string_view formatString,
                                       std::span<const std::string> unitNames);

    // Divides by 10^4 while the quotient stays at least 1, counting the divisions in `unit`; the caller
    // appends unit name `unit` − 1. Stops at the last unit name so that the name always exists.
    static double FormatNumber(double number, int& unit);
    static double FormatNumber(double number, int& unit, std::span<const std::string> unitNames);
    // Fewer decimals the larger the number: "0" up to 1, "0.000" below 10, "0.00" below 100,
    // "0.0" below 1000, "0" from 1000.
    static std::string RoundNumberString(double number);

    // "mm:ss", or "hh:mm:ss" from one hour on; seconds rounded half to even. A negative duration (a
    // countdown already over) shows as 00:00.
    static std::string GetTimeString(float duration);

    // A float truncated toward zero, kept within the int range (NaN gives 0): counts read from tables.
    static int TruncToInt(float value);

    static double Clamp(double value, double min, double max);
    static double Clamp01(double value);
    static double Lerp(double v1, double v2, float lerp);

    // A set of buff kinds as bits (kind & 31).
    static int GetBuffTypeFilter(std::span<const CBuffType> types);
    static int GetBuffTypeFilter(std::initializer_list<CBuffType> types) {
        return GetBuffTypeFilter(std::span<const CBuffType>(types.begin(), types.size()));
    }
    static bool ContainBuffType(CBuffType type, int filter);

    // Floating notices: a copy of the registry's notice template under "UI", showing `str`.
    static void ShowSignPopups(std::string_view str);
    static void ShowSignPopups2(std::string_view str);

    // A fighter's root bone through the battle camera to the screen, in interface units from the
    // lower-left corner (x × canvas width ÷ screen width, y likewise): where the health bars and the
    // floating numbers stand.
    static engine::Vec2 GetRootboneScreenPosition(const CControler* controler);
    // The same through a camera already found with BattleCamera(), for callers placing several at once.
    static engine::Vec2 GetRootboneScreenPosition(const CControler* controler, const engine::Camera* camera);
    // The camera that films the fight: the one tagged "MainCamera", else the scene's first camera.
    static const engine::Camera* BattleCamera();

    // The title banner "Prefabs/UI/UIEffect/TestCharEffect" over the fight at `offset`, spelling
    // `effectName` ("TestCharEffect" keeps the template's own title) for `showTime` seconds of real
    // time, while the hero and the current enemy stand frozen for that time.
    static void ShowCharEffect(std::string_view effectName, float showTime, engine::Vec2 offset);
    // The same only against a boss; false when it did nothing (true also without the template).
    static bool ShowSkillCharEffect(std::string_view effectName, float showTime, engine::Vec2 offset);

    // The unit names of large amounts, set from the game configuration when it loads.
    static void SetMoneyUnit(std::vector<std::string> unitNames);
    static const std::vector<std::string>& MoneyUnit();

private:
    static constexpr float frameRate = 30;
};
