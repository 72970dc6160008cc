// Whether a folder can hold files the game writes, asked once at start so that a folder that cannot
// be used is refused with its reason instead of every later save failing quietly.
//
//     if (auto problem = engine::folderWriteProblem(folder)) refuse("... " + *problem);
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Creates the folder (and its parents) when missing, then writes, flushes and removes a small probe
// file in it; nothing that was already there is touched. The reason in words when that fails ("it is a
// file, not a folder", "Permission denied", "No space left on device", "File too large" under a file-size
// limit, once the process ignores SIGXFSZ), nothing when it works.
std::optional<std::string> folderWriteProblem(const std::filesystem::path& folder);

}  // namespace engine
