// What every fuzz target shares: the entry point libFuzzer calls (and the replay driver, without a
// fuzzing engine), and a world that stays current for the whole run, with quiet logging.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline const std::string kFolderPrefix = "wuxia-fuzz-";

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One world for the run; inputs never see each other's state beyond what a target resets itself.
inline engine::World& world() {
    static engine::World* w = [] {
        engine::Log::setEcho(false);
        return new engine::World();
    }();
    return *w;
}

// A folder of this process's own for the files a target writes, emptied for every input; in memory
// where the system has such a folder, since every save syncs the disk and that would set the pace. It
// goes when the process ends normally (libFuzzer's end of its time, the replay driver's end); the folders
// of runs killed or crashed before that go at the next start of any target that uses one.
inline const std::filesystem::path& freshFolder() {
    struct OwnFolder {
        std::filesystem::path path;
        ~OwnFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const OwnFolder own = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        engine::Files::removeStaleFolders(base, kFolderPrefix);
        return OwnFolder{base / (kFolderPrefix + std::to_string(::getpid()))};
    }();
    std::error_code ignored;
    std::filesystem::remove_all(own.path, ignored);
    std::filesystem::create_directories(own.path, ignored);
    return own.path;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A finding that is no crash: the replay driver and libFuzzer both stop on it.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    __builtin_trap();
}

}  // namespace fuzz
