/*
 * Loads the pose table and answers lookups on it: a state name is matched to a motion, and the
 * motion's keys are blended at the given time. Loading has to come first, since the lookups count
 * on the lower-case rule names and time-sorted keys it leaves behind. The lookups change nothing,
 * and each has a fallback for a name it cannot match.
 */
#include "app/desktop/FigurePoses.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace desktop {
namespace {

const std::string kIdle = "idle";

std::string lower(std::string_view text) {
    std::string out(text);
    // Taking the character as unsigned matters: std::tolower is undefined for negative values,
    // which the bytes of non-ASCII names can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Smoothstep: 0, 0.5 and 1 map to themselves and the slope is zero at both ends, so movement slows
// into and out of each key. 0.25 becomes 0.15625.
float ease(float t) {
    return t * t * (3 - 2 * t);
}

FigurePose blend(const FigurePose& a, const FigurePose& b, float t) {
    FigurePose out;
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    out.t = lerp(a.t, b.t);
    out.x = lerp(a.x, b.x), out.y = lerp(a.y, b.y), out.spin = lerp(a.spin, b.spin);
    out.torso = lerp(a.torso, b.torso), out.head = lerp(a.head, b.head);
    out.armF = lerp(a.armF, b.armF), out.foreF = lerp(a.foreF, b.foreF);
    out.armB = lerp(a.armB, b.armB), out.foreB = lerp(a.foreB, b.foreB);
    out.legF = lerp(a.legF, b.legF), out.shinF = lerp(a.shinF, b.shinF);
    out.legB = lerp(a.legB, b.legB), out.shinB = lerp(a.shinB, b.shinB);
    out.weapon = lerp(a.weapon, b.weapon);
    return out;
}

}  // namespace

void FigurePoses::load() {
    const auto text = engine::Resources::loadText(kPath);
    if (!text) {
        engine::Log::warning(std::string("No figure poses at ") + kPath + "; fighters stand still");
        return;
    }
    const auto json = engine::parseJson(*text, kPath);
    if (!json) return;
    engine::JsonReader(kPath).read(*json, *this);
    for (auto& rule : states) rule.name = lower(rule.name);
    for (auto& [name, motion] : motions)
        std::stable_sort(motion.keys.begin(), motion.keys.end(),
                         [](const FigurePose& a, const FigurePose& b) { return a.t < b.t; });
}

const std::string& FigurePoses::motionOf(std::string_view stateName) const {
    const std::string name = lower(stateName);
    for (const auto& rule : states)
        if (!rule.name.empty() && name.find(rule.name) != std::string::npos && motions.count(rule.motion))
            return rule.motion;
    return kIdle;
}

FigurePose FigurePoses::poseAt(std::string_view stateName, float normalizedTime) const {
    const auto it = motions.find(motionOf(stateName));
    // Without an "idle" motion the fallback lands here as well, and a default pose is returned.
    if (it == motions.end() || it->second.keys.empty()) return {};
    const FigureMotion& motion = it->second;
    float t = std::isfinite(normalizedTime) ? normalizedTime : 0;
    // A looping time of 2.25 becomes 0.25, and exactly 1 wraps to 0; other motions clamp to 0 to
    // 1.
    t = motion.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    const auto& keys = motion.keys;
    if (t <= keys.front().t) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            // Earlier keys have been ruled out, so `t` lies past the previous one. Two keys at 0.5
            // make a jump: up to 0.5 the blend runs to the first, after it from the second.
            return blend(keys[i - 1], keys[i], span > 0 ? ease((t - keys[i - 1].t) / span) : 1);
        }
    return keys.back();
}

// Names are tried in order, and a match on an earlier one beats a longer match on a later one.
// Within a name the longest model wins: "GuardCaptain_1" takes "GuardCaptain" over "Guard". Case
// counts here. The reference points into this table, so it must not outlive a change to `looks`.
const FigureLook& FigurePoses::lookOf(const std::vector<std::string_view>& names) const {
    for (std::string_view name : names) {
        const FigureLook* best = nullptr;
        for (const auto& look : looks)
            if (!look.model.empty() && name.substr(0, look.model.size()) == look.model &&
                (!best || look.model.size() > best->model.size()))
                best = &look;
        if (best) return *best;
    }
    return fallback;
}

}  // namespace desktop
