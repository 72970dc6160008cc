// The application data folder, where saves and preferences live: the `--data-dir` folder when given,
// else $XDG_DATA_HOME/wuxia-merge, else $HOME/.local/share/wuxia-merge.
//
//     std::filesystem::path save = engine::AppData::path("Save/player.dat");   // empty if refused
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class AppData {
public:
    // Overrides the folder (the command line's --data-dir); an empty path goes back to the default.
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();
    // A path inside the folder. A relative part that is absolute or climbs out with ".." is refused:
    // the error is logged and the result is empty.
    static std::filesystem::path path(std::string_view relative);
};

}  // namespace engine
