/*
 * Looks a text up in three layers and takes the first hit: the process values, the environment,
 * then the file values. Both maps live in the current Services, so lookups and changes act on
 * whichever services are current at the time of the call.
 */
#include "engine/platform/Settings.h"

#include <cstdlib>
#include <map>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

TextMap& processValues() {
    return Services::current().settings.processValues;
}
TextMap& fileValues() {
    return Services::current().settings.fileValues;
}

}  // namespace

// An empty text still counts as found: an empty process value hides the environment and the file.
std::optional<std::string> Settings::get(std::string_view key) {
    if (const auto it = processValues().find(key); it != processValues().end()) return it->second;
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    if (const char* env = std::getenv(std::string(key).c_str())) return std::string(env);
    if (const auto it = fileValues().find(key); it != fileValues().end()) return it->second;
    return std::nullopt;
}

std::string Settings::get(std::string_view key, std::string_view fallback) {
    return get(key).value_or(std::string(fallback));
}

void Settings::set(std::string_view key, std::string_view value) {
    processValues().insert_or_assign(std::string(key), std::string(value));
}

void Settings::unset(std::string_view key) {
    if (const auto it = processValues().find(key); it != processValues().end()) processValues().erase(it);
}

bool Settings::loadFile(const std::filesystem::path& file) {
    // Cleared before reading, so a failed load leaves no values of an earlier file behind.
    fileValues().clear();
    // Only a regular file of a sensible size is read (Files logs why anything else is not).
    const auto text = Files::readText(file);
    if (!text) return false;
    const auto json = parseJson(*text, file.string());
    if (!json) return false;
    if (!json->is_object()) {
        Log::error("Settings file " + file.string() + " is not a JSON object; its values are ignored");
        return false;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_string())
            fileValues().emplace(key, value.get<std::string>());
        else
            Log::warning("Settings file " + file.string() + ": \"" + key + "\" is not a text; ignored");
    }
    // {"a": 1, "b": "x"} keeps b and gives true; {} or {"a": 1} gives false.
    return !fileValues().empty();
}

}  // namespace engine
