// Layer names and masks. An object's layer is a number from 0 to 31; a mask holds one bit per layer.
// Layers 0 to 5 carry their usual names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI");
// the game names its own layers at start-up.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) & (1u << layer)) != 0;
    }

    // -1 for a name no layer carries.
    static int nameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // Names a layer; false (and nothing changes) for an out-of-range number or an empty name.
    static bool setLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names are logged and left out.
    static int getMask(std::initializer_list<std::string_view> names);
};

// Read as a number or as a list of layer names.
void readJsonValue(const Json& j, LayerMask& out, JsonReader& r);
void writeJsonValue(OrderedJson& j, const LayerMask& v);

}  // namespace engine
