// The text that names and places an effect in the skill moves: the effect's name (its template under
// "Prefabs/Effect/") and three decimal numbers x, y, z separated by ',', as in "CartoonyPunchLight,0,1,0".
// z runs along the fighter's facing, y is the height and x the sideways distance.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

struct EffectString {
    std::string name;
    engine::Vec3 offset;

    // Nothing, with one error line per distinct text, unless the text has exactly four fields, a name
    // and three finite numbers.
    static std::optional<EffectString> Parse(std::string_view text);
};
