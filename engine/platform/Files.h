// Whole-file reads and atomic writes. A write goes to a new file beside the target, is flushed to the
// disk, then renamed over the target, so a crash at any point leaves either the old file or the new one,
// never a torn mix. Nothing here throws: failures are logged and reported by the result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // Reads give up on a file larger than this: far more than any record the game writes, and far less
    // than would strain the memory.
    static constexpr std::uintmax_t maxReadBytes = 16 * 1024 * 1024;

    // What a read found. Only a regular file (or a link to one) of at most maxReadBytes is read; anything
    // else in its place (a folder, a pipe, a device, a larger file) is refused without reading a byte.
    struct ReadResult {
        enum class Failure {
            None,
            Missing,     // no file there
            Refused,     // not a regular file, or too large: what is there is no record
            CannotOpen,  // the system would not open or read it (no right to, an input error)
        };
        std::optional<std::string> text;
        Failure failure = Failure::None;
        std::string problem;  // one line naming the file and the reason; empty when read or missing
    };
    static ReadResult readUnlogged(const std::filesystem::path& file);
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
    // The same rule for the working folders of programs that name theirs "<prefix><process id>": removes
    // from `parent` those of this user whose process is gone (killed before it could clean up), with all
    // they hold; gives how many went.
    static int removeStaleFolders(const std::filesystem::path& parent, std::string_view prefix);

    // Writes all the bytes to an open file, going on after a short write, so that a failure gives the
    // reason of the write that failed (a full disk, a file-size limit); 0 when all went, else the error
    // number (EIO for a write that took nothing and gave no reason).
    static int writeAllTo(int fd, std::string_view bytes);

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
    // Sees every system call of the reads and writes here ("open", "read", "write", "fsync", "close",
    // "rename", "fsync-folder"; a read is seen once, before its first chunk) with its path (for a rename the
    // new one) just before it is made; a non-zero error number given back makes the call fail with it. Empty:
    // no hook. Calls come from the writer thread too.
    using CallHook = std::function<int(std::string_view call, const std::filesystem::path& path)>;
    static void setCallHookForTest(CallHook hook);
};

}  // namespace engine
