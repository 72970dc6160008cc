/*
 * Builds the flags in a local value and assigns the output only on success, so a failed read
 * reports an error and leaves the caller's constraints as they were.
 */
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

void readJsonValue(const Json& j, RigidbodyConstraints& out, JsonReader& r) {
    if (j.is_number_integer()) {
        const long long bits = j.get<long long>();
        // The range is tested on the long long, so the cast to int cannot cut off high bits; 1 is
        // in range but fails the flag test, as no flag uses bit 0.
        if (bits < 0 || bits > static_cast<int>(RigidbodyConstraints::FreezeAll) ||
            !isValidConstraints(static_cast<int>(bits))) {
            r.fail("not a combination of constraint flags");
            return;
        }
        out = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    auto parseName = [&](const Json& name, RigidbodyConstraints& into) {
        if (!name.is_string()) {
            r.fail("expected a constraint name");
            return false;
        }
        const auto flag = enumParse<RigidbodyConstraints>(name.get<std::string>());
        if (!flag) {
            r.fail("unknown constraint \"" + name.get<std::string>() + "\"");
            return false;
        }
        into = into | *flag;
        return true;
    };
    // Starts from None, so an empty list reads as no constraints.
    RigidbodyConstraints combined = RigidbodyConstraints::None;
    if (j.is_string()) {
        if (parseName(j, combined)) out = combined;
        return;
    }
    if (j.is_array()) {
        for (const auto& name : j)
            if (!parseName(name, combined)) return;
        out = combined;
        return;
    }
    r.fail("expected constraint flags");
}

}  // namespace engine
