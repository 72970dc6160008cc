// Key-value preferences (strings and integers) kept in one JSON file, prefs.json in the application data
// folder unless open() names another.
//
//     engine::Prefs::setInt("MusicOn", 1);
//     int on = engine::Prefs::getInt("MusicOn", 1);
//
// Every change is written to the disk at once (atomically, through Files): the file is small, and a
// change is never lost to a crash or a forgotten save(). Setting a key to the value it already holds
// writes nothing. A file that cannot be read as a JSON object (or is no regular file of at most 16 MB,
// which is not read at all) is logged, moved aside as "prefs.json.corrupt" (".corrupt.1" ... if taken)
// and the preferences start empty.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Chooses the file and reads it. Without a call, the first use opens AppData::path("prefs.json").
    static void open(const std::filesystem::path& file);
    static std::filesystem::path file();

    // A key that is missing, holds the other type, or holds an integer beyond int gives the fallback
    // (the last two are logged).
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static int getInt(std::string_view key, int fallback = 0);
    static void setString(std::string_view key, std::string_view value);
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);

    // Writes whatever an earlier write failed to store; true when the file holds every change.
    static bool save();
};

}  // namespace engine
