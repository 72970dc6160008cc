/*
 * Holds the table that finds component classes by name, hands out the numbers that index per-class
 * tables, and makes readable class names.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Made on first use, so classes can register during static initialisation.
std::map<std::string, ComponentType*, std::less<>>& named() {
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
}  // namespace

const ComponentType* ComponentType::find(std::string_view name) {
    const auto it = named().find(name);
    return it == named().end() ? nullptr : it->second;
}

void ComponentType::registerNamed(ComponentType& type) {
    auto [it, inserted] = named().emplace(type.name, &type);
    // The first registration stays in force; registering the same object again is silent.
    if (!inserted && it->second != &type) Log::error("Component class registered twice: " + type.name);
}

std::size_t ComponentType::nextIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Counted apart from nextIndex, so the two numbers must not be interchanged.
std::size_t ComponentType::nextSearchIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Falls back to the mangled name on failure; "engine::Door" becomes "Door".
std::string ComponentType::demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    // Engine classes are known by their bare names in templates.
    if (out.rfind("engine::", 0) == 0) out = out.substr(8);
    return out;
}

}  // namespace engine
