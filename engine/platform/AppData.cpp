/*
 * Works out where application data lives and turns relative names into paths inside that folder.
 * The override is held in the current Services, and root() looks it up afresh on each call, so
 * path() follows a later setRoot() while paths handed out earlier stay as they were.
 */
#include "engine/platform/AppData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

constexpr const char* FolderName = "wuxia-merge";

std::filesystem::path& overrideRoot() {
    return Services::current().appData.overrideRoot;
}

// An environment variable holding an absolute path; the XDG rules say to ignore a relative one.
std::filesystem::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    // An unset, empty or relative value gives an empty path, which callers take as "try the next
    // source".
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::filesystem::path homeFolder() {
    if (auto home = absoluteFromEnv("HOME"); !home.empty()) return home;
    // HOME may be missing from the environment, so the user database is asked next, under the same
    // absolute-path rule.
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

}  // namespace

void AppData::setRoot(const std::filesystem::path& root) {
    overrideRoot() = root;
}

std::filesystem::path AppData::root() {
    if (!overrideRoot().empty()) return overrideRoot();
    if (auto xdg = absoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / FolderName;
    if (auto home = homeFolder(); !home.empty()) return home / ".local" / "share" / FolderName;
    Log::warning("AppData: no home folder known; using the working folder");
    return std::filesystem::path(FolderName);
}

std::filesystem::path AppData::path(std::string_view relative) {
    const std::filesystem::path part(relative);
    // A NUL would cut the name short at the system call, so it is refused too.
    bool refused =
        part.is_absolute() || part.has_root_path() || relative.find('\0') != std::string_view::npos;
    // Whole elements are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& element : part)
        if (element == "..") refused = true;
    if (refused) {
        Log::error("AppData: refused path \"" + std::string(relative) +
                   "\" (absolute, climbing out or holding NUL)");
        return {};
    }
    return root() / part;
}

}  // namespace engine
