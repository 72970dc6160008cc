/*
 * Translates between layer names, layer numbers and the bits of a mask, and reads masks from JSON.
 * The names belong to the current Services, so the same name can give another layer when another
 * Services is current.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {
std::array<std::string, LayerMask::kLayerCount>& names() {
    return Services::current().layerNames;
}
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // An empty name would otherwise match the first layer without a name.
    if (name.empty()) return -1;
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

bool LayerMask::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    names()[layer] = std::move(name);
    return true;
}

int LayerMask::getMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = nameToLayer(name);
        if (layer < 0)
            Log::warning("Unknown layer name \"" + std::string(name) + "\"");
        else
            mask |= static_cast<int>(1u << layer);
    }
    // Layers 0 and 3 give 1 | 8 = 9; unknown names add no bit.
    return mask;
}

void readJsonValue(const Json& j, LayerMask& out, JsonReader& r) {
    if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        // Accepts a 32-bit mask written as signed or unsigned: -1 and 4294967295 both end up as
        // -1, all bits set.
        if (v < INT32_MIN || v > UINT32_MAX) {
            r.fail("layer mask out of range");
            return;
        }
        out.value = static_cast<int>(static_cast<uint32_t>(v));
        return;
    }
    if (!j.is_array()) {
        r.fail("expected a layer mask number or a list of layer names");
        return;
    }
    // Gathered apart, so that out keeps its old value when a later name is unknown.
    int mask = 0;
    for (const auto& name : j) {
        const int layer = name.is_string() ? LayerMask::nameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            r.fail("unknown layer " + name.dump());
            return;
        }
        mask |= static_cast<int>(1u << layer);
    }
    out.value = mask;
}

void writeJsonValue(OrderedJson& j, const LayerMask& v) {
    // Written as a number, so a mask read from names does not come back as names.
    j = v.value;
}

}  // namespace engine
