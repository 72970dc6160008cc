// Settings that a deployment chooses rather than the code: service addresses, keys and identifiers, the
// simulated advert's answer. A value is looked up, in this order, among the values set in the process
// (tests, the command line), the environment, and the settings file loaded with loadFile (a JSON object
// of texts).
//
//     auto id = engine::Settings::get("WUXIA_ADVERT_GAME_ID");   // nothing when no one set it
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static std::optional<std::string> get(std::string_view key);
    static std::string get(std::string_view key, std::string_view fallback);

    // A value that wins over the environment and the file; unset() removes it again.
    static void set(std::string_view key, std::string_view value);
    static void unset(std::string_view key);

    // Replaces the file's values. A missing file is no error (nothing is configured); a file that cannot be
    // read (not a regular file, larger than Files reads) or is not a JSON object of texts is logged and its
    // values are ignored. False when the file held nothing usable.
    static bool loadFile(const std::filesystem::path& file);
};

}  // namespace engine
