/*
 * Keeps preferences as one JSON object in memory and writes the whole object out when a value
 * changes. The accessors go through opened(), which loads the default file on first use unless
 * open() was called before. The state sits in the current Services, and a damaged file is set
 * aside rather than overwritten.
 */
#include "engine/platform/Prefs.h"

#include <limits>
#include <optional>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Files.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

PrefsState& state() {
    return Services::current().prefs;
}

PrefsState& opened() {
    auto& s = state();
    // open() refills the same object in place, so s stays valid.
    if (!s.opened) Prefs::open(AppData::path("prefs.json"));
    return s;
}

std::optional<Json> readObject(const std::filesystem::path& file) {
    const auto text = Files::readText(file);
    if (!text) return std::nullopt;
    auto parsed = parseJson(*text);
    // Unreadable text, broken JSON and a root that is not an object all end the same way; open()
    // treats them as damage.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

bool write(PrefsState& s) {
    if (!s.writable) {
        Log::error("Prefs: not writing \"" + s.file.string() + "\": the damaged file there was kept");
        // The change stays in values, and dirty makes later save() calls report failure too.
        s.dirty = true;
        return false;
    }
    const auto folder = s.file.parent_path();
    if (!folder.empty() && !Files::createDirectories(folder)) return false;
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    const std::string text = s.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // A failed write leaves dirty set, so a later save() tries again.
    s.dirty = !Files::writeText(s.file, text);
    return !s.dirty;
}

void store(std::string_view key, Json value) {
    auto& s = opened();
    const std::string name(key);
    const auto found = s.values.find(name);
    // Storing an equal value costs no disk write.
    if (found != s.values.end() && *found == value) return;
    s.values[name] = std::move(value);
    write(s);
}

void warnBadValue(std::string_view key, std::string_view expected) {
    Log::warning("Prefs: \"" + std::string(key) + "\" does not hold " + std::string(expected) +
                 "; using the default");
}

}  // namespace

void Prefs::open(const std::filesystem::path& file) {
    auto& s = state();
    // Values and flags of a previously opened file are dropped, including changes that never
    // reached the disk.
    s = PrefsState{};
    s.opened = true;
    s.file = file;
    if (file.empty()) {
        Log::error("Prefs: no file given; changes are kept in memory only");
        s.writable = false;
        return;
    }
    // A missing file is no damage; the fresh state stands as it is.
    if (!Files::exists(file)) return;
    if (auto values = readObject(file)) {
        s.values = std::move(*values);
        return;
    }
    // Once the damaged file is moved, its old name is free for the next write.
    if (const auto aside = Files::renameAside(file, ".corrupt")) {
        Log::error("Prefs: \"" + file.string() + "\" is damaged; moved to \"" + aside->string() +
                   "\", starting empty");
    } else {
        Log::error("Prefs: \"" + file.string() + "\" is damaged and cannot be moved aside; starting empty");
        // The damaged file still sits under this name, and writing would destroy what could be
        // recovered from it.
        s.writable = false;
    }
}

std::filesystem::path Prefs::file() {
    return opened().file;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    const auto& values = opened().values;
    const auto found = values.find(std::string(key));
    if (found == values.end()) return std::string(fallback);
    if (!found->is_string()) {
        warnBadValue(key, "a string");
        return std::string(fallback);
    }
    return found->get<std::string>();
}

int Prefs::getInt(std::string_view key, int fallback) {
    const auto& values = opened().values;
    const auto found = values.find(std::string(key));
    if (found == values.end()) return fallback;
    // The JSON library also reports unsigned numbers as integers, so they are split off here. A 5
    // set by setInt() is signed, but parsed from the file it is unsigned; 3000000000 fits no int
    // and falls through to the warning, as do fractions and strings.
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        const auto value = found->get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    } else if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(value);
    }
    warnBadValue(key, "an integer within range");
    return fallback;
}

void Prefs::setString(std::string_view key, std::string_view value) {
    store(key, Json(std::string(value)));
}

void Prefs::setInt(std::string_view key, int value) {
    store(key, Json(value));
}

// True for a value of the wrong type too, so a getter may still give its fallback.
bool Prefs::hasKey(std::string_view key) {
    return opened().values.contains(std::string(key));
}

void Prefs::deleteKey(std::string_view key) {
    auto& s = opened();
    // Deleting an absent key leaves the file alone.
    if (s.values.erase(std::string(key)) > 0) write(s);
}

bool Prefs::save() {
    auto& s = opened();
    return s.dirty ? write(s) : true;
}

}  // namespace engine
