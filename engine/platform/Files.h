// Whole-file reads and atomic writes. A write goes to a new file beside the target, is flushed to the
// disk, then renamed over the target, so a crash at any point leaves either the old file or the new one,
// never a torn mix. Nothing here throws: failures are logged and reported by the result.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The whole file; nothing if it cannot be read (a missing file is not logged, other failures are).
    static std::optional<std::string> readText(const std::filesystem::path& file);
    // Replaces the file's content atomically; the folder must exist.
    static bool writeText(const std::filesystem::path& file, std::string_view content);

    // What a write did, for a caller that logs on another thread: whether the file holds the new content,
    // and what went wrong (the error of a failed write, or a warning about a write that still landed).
    struct WriteResult {
        bool written = false;
        std::string problem;
    };
    // writeText without logging.
    static WriteResult writeTextUnlogged(const std::filesystem::path& file, std::string_view content);
    // Removes from the folder the temporary files of writes whose process died before their rename;
    // gives how many went.
    static int removeStaleTemporaries(const std::filesystem::path& folder);

    static bool exists(const std::filesystem::path& file);
    // Creates the folder and any missing parents; true if it exists afterwards.
    static bool createDirectories(const std::filesystem::path& folder);
    // Moves the file out of the way to "<name><suffix>" (or "<name><suffix>.1", ".2" ... when taken)
    // and gives the new path.
    static std::optional<std::filesystem::path> renameAside(const std::filesystem::path& file,
                                                            std::string_view suffix);
    // True if the file is gone afterwards (also when it was never there).
    static bool remove(const std::filesystem::path& file);

    // Makes writes stop just before the rename, as a crash there would; the temporary file is removed.
    static void setFailBeforeRenameForTest(bool fail);
    // Sees every system call of the reads and writes here ("open", "write", "fsync", "close", "rename",
    // "fsync-folder") with its path (for a rename the new one) just before it is made; a non-zero error
    // number given back makes the call fail with it. Empty: no hook. Calls come from the writer thread too.
    using CallHook = std::function<int(std::string_view call, const std::filesystem::path& path)>;
    static void setCallHookForTest(CallHook hook);
};

}  // namespace engine
