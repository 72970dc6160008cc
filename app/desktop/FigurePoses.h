// The fighters' key poses and looks, read from data/Figures/FigurePoses.json: which motion an animator
// state plays (the first rule whose text the state's name contains, ignoring case), the key poses of
// each motion at normalised times, eased between, and each model's colours, weapon and size.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Reflect.h"

namespace desktop {

// Joint angles in degrees. Limbs from straight down, positive swinging forward; forearms and shins bend
// from their upper limb; the torso leans forward from upright. `x`, `y` move the hips (figure heights),
// `spin` turns the whole figure backward round the hips (90: lying on the back).
struct FigurePose {
    float t = 0;
    float x = 0, y = 0, spin = 0, torso = 0, head = 0;
    float armF = 0, foreF = 0, armB = 0, foreB = 0;
    float legF = 0, shinF = 0, legB = 0, shinB = 0;
    float weapon = 80;  // the blade's angle from the forearm

    FIELDS(engine::NoBase, t, x, y, spin, torso, head, armF, foreF, armB, foreB, legF, shinF, legB, shinB,
           weapon)
};

struct FigureMotion {
    bool loop = false;
    std::vector<FigurePose> keys;  // by rising t, from 0 to 1
    FIELDS(engine::NoBase, loop, keys)
};

struct FigureStateRule {
    std::string name;  // lower case
    std::string motion;
    FIELDS(engine::NoBase, name, motion)
};

struct FigureLook {
    std::string model;  // a scene object's name starting with this takes the look
    std::string robe = "#7A716A", sash = "#B3AAA0", skin = "#E6C29A", hair = "#1F1A17", trousers = "#3A3430";
    std::string weapon = "none";  // none, sword, blade, staff, spear
    float scale = 1;
    FIELDS(engine::NoBase, model, robe, sash, skin, hair, trousers, weapon, scale)
};

class FigurePoses {
public:
    static constexpr const char* kPath = "Figures/FigurePoses.json";

    // Reads the table from the resource store; a missing or broken table leaves every figure standing.
    void load();
    bool loaded() const { return !motions.empty(); }

    // The motion an animator state plays, "idle" when no rule names it.
    const std::string& motionOf(std::string_view stateName) const;
    // The pose at a normalised time: looping motions repeat, the others hold their last key.
    FigurePose poseAt(std::string_view stateName, float normalizedTime) const;
    // The look of the first name (the figure's own, then its parents') that a model starts.
    const FigureLook& lookOf(const std::vector<std::string_view>& names) const;

    std::vector<FigureStateRule> states;
    std::map<std::string, FigureMotion> motions;
    std::vector<FigureLook> looks;
    FigureLook fallback;
    FIELDS(engine::NoBase, states, motions, looks, fallback)
};

}  // namespace desktop
