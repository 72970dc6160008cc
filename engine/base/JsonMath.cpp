/*
 * Reads vectors, colours and rotations from JSON and writes them as arrays. Each reader copies the
 * present value into a local float array, lets one shared helper overwrite the components that the
 * JSON gives, and assigns the result only if the helper succeeds. Components left out therefore
 * keep their values, and a failed read changes nothing.
 */
#include "engine/base/JsonMath.h"

namespace engine {
namespace {

// Reads up to `n` floats from an array or from the named members of an object.
bool readFloats(const Json& j, float* out, const char* const* names, size_t minimum, size_t n,
                JsonReader& r) {
    if (j.is_array()) {
        if (j.size() < minimum || j.size() > n) {
            r.fail("expected " + std::to_string(minimum) + " to " + std::to_string(n) + " numbers");
            return false;
        }
        // Only the entries present are written. The helper may fail after some of them, which is
        // why callers pass a local copy.
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                r.fail("expected numbers");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            const auto it = j.find(names[i]);
            // The minimum applies to arrays only: an object may name any subset, so {"y": 5}
            // changes y alone.
            if (it == j.end()) continue;
            if (!it->is_number()) {
                r.fail(std::string("expected a number for ") + names[i]);
                return false;
            }
            out[i] = it->get<float>();
        }
        return true;
    }
    r.fail("expected a list of numbers");
    return false;
}

// Also serves Vec2, which passes a count of 2 and so never reaches "z".
constexpr const char* kXyz[] = {"x", "y", "z"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

}  // namespace

void readJsonValue(const Json& j, Vec2& out, JsonReader& r) {
    float v[2] = {out.x, out.y};
    if (readFloats(j, v, kXyz, 2, 2, r)) out = {v[0], v[1]};
}

void readJsonValue(const Json& j, Vec3& out, JsonReader& r) {
    float v[3] = {out.x, out.y, out.z};
    // Two numbers are enough: [1, 2] sets x and y and keeps z.
    if (readFloats(j, v, kXyz, 2, 3, r)) out = {v[0], v[1], v[2]};
}

void readJsonValue(const Json& j, Color& out, JsonReader& r) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        unsigned value = 0;
        // Checking every digit first matters because std::stoul throws on text without digits,
        // stops at the first bad character and accepts a sign.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            r.fail("expected a colour like #RRGGBB");
            return;
        }
        value = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Moves the six-digit form into the eight-digit layout with full alpha: "#FF8000" becomes
        // 0xFF8000FF.
        if (s.size() == 7) value = (value << 8) | 0xFFu;
        out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
               ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
        return;
    }
    float v[4] = {out.r, out.g, out.b, out.a};
    // Three numbers set the colour and keep the present alpha.
    if (readFloats(j, v, kRgba, 3, 4, r)) out = {v[0], v[1], v[2], v[3]};
}

// Goes through Euler angles so that an object can change one axis: the current rotation is split
// into angles, the given ones replaced, and the quaternion rebuilt.
void readJsonValue(const Json& j, Quat& out, JsonReader& r) {
    Vec3 euler = out.eulerAngles();
    float v[3] = {euler.x, euler.y, euler.z};
    if (readFloats(j, v, kXyz, 3, 3, r)) out = Quat::euler({v[0], v[1], v[2]});
}

void writeJsonValue(OrderedJson& j, const Vec2& v) {
    j = OrderedJson::array({v.x, v.y});
}
void writeJsonValue(OrderedJson& j, const Vec3& v) {
    j = OrderedJson::array({v.x, v.y, v.z});
}
void writeJsonValue(OrderedJson& j, const Color& v) {
    j = OrderedJson::array({v.r, v.g, v.b, v.a});
}
void writeJsonValue(OrderedJson& j, const Quat& v) {
    const Vec3 e = v.eulerAngles();
    j = OrderedJson::array({e.x, e.y, e.z});
}

}  // namespace engine
