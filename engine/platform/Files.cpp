#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Number.h"

namespace engine {
namespace {

std::atomic<bool> failBeforeRename{false};
std::atomic<unsigned> tempCounter{0};

std::mutex hookMutex;
Files::CallHook callHook;

// Asks the test hook about a call: true when it may go ahead, otherwise errno holds the hook's error.
bool allowed(std::string_view call, const std::filesystem::path& path) {
    Files::CallHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = callHook;
    }
    if (!hook) return true;
    const int error = hook(call, path);
    if (error == 0) return true;
    errno = error;
    return false;
}

// A zero error number adds no system reason.
std::string describe(const std::filesystem::path& file, std::string_view what, int error) {
    std::string text = "Files: " + std::string(what) + " \"" + file.string() + "\"";
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and says whether the last writes made it (close can report a delayed write error).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::filesystem::path& file, std::string_view content) {
    if (!allowed("write", file)) return false;
    const int error = Files::writeAllTo(fd, content);
    errno = error;
    return error == 0;
}

// A name beside the target no other writer (thread or process) picks at the same time.
std::filesystem::path tempNameFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
    return temp;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is only a warning
// (given back; empty when the folder was synced).
std::string syncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || !allowed("fsync-folder", folder) || ::fsync(fd.get()) != 0)
        return describe(folder, "cannot sync folder", errno);
    return {};
}

bool digitsOnly(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A process id written in a name: nothing unless the text is all digits of a possible id.
std::optional<int> processIdIn(std::string_view text) {
    if (!digitsOnly(text)) return std::nullopt;
    const auto pid = parseInt(text);
    if (!pid || *pid <= 0) return std::nullopt;
    return *pid;
}

// The process id in a name tempNameFor made ("<file>.tmp-<pid>-<n>"), or nothing for any other name.
std::optional<int> writerOf(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return std::nullopt;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || !digitsOnly(std::string_view(rest).substr(dash + 1)))
        return std::nullopt;
    return processIdIn(std::string_view(rest).substr(0, dash));
}

// Why a file that is not a regular one is not read.
std::string notRegular(mode_t mode) {
    const char* what = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a pipe"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something else";
    return std::string("it is ") + what + ", not a regular file";
}

std::string tooLarge() {
    return "it holds more than " + std::to_string(Files::maxReadBytes / (1024 * 1024)) +
           " MB, far more than any record";
}

// Whether the process of that id has ended: a live one, or one this process may not signal, may still
// be using what it named after itself.
bool processGone(int pid) {
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

Files::ReadResult Files::readUnlogged(const std::filesystem::path& file) {
    using Failure = ReadResult::Failure;
    const auto cannot = [&](std::string_view what, int error) {
        return ReadResult{std::nullopt, Failure::CannotOpen, describe(file, what, error)};
    };
    const auto refuse = [&](const std::string& why) {
        return ReadResult{std::nullopt, Failure::Refused, describe(file, "not reading", 0) + ": " + why};
    };
    // What is there is looked at before it is opened, so that no device is opened at all; it is looked at
    // again once open, in case it was swapped in between. A pipe is opened without waiting for a writer.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return refuse(notRegular(info.st_mode));
    FileDescriptor fd(
        allowed("open", file) ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) : -1);
    if (fd.get() < 0) {
        if (errno == ENOENT) return {std::nullopt, Failure::Missing, {}};
        return cannot("cannot open", errno);
    }
    if (::fstat(fd.get(), &info) != 0) return cannot("cannot read", errno);
    if (!S_ISREG(info.st_mode)) return refuse(notRegular(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxReadBytes) return refuse(tooLarge());
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (!allowed("read", file)) return cannot("cannot read", errno);
    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return cannot("cannot read", errno);
        }
        content.append(buffer, static_cast<size_t>(got));
        // A file that grows while it is read (or that gives no size, as some system files do) stops at
        // the same bound.
        if (content.size() > maxReadBytes) return refuse(tooLarge());
    }
    return {std::move(content), Failure::None, {}};
}

std::optional<std::string> Files::readText(const std::filesystem::path& file) {
    ReadResult result = readUnlogged(file);
    if (!result.problem.empty()) Log::error(result.problem);
    return std::move(result.text);
}

bool Files::writeText(const std::filesystem::path& file, std::string_view content) {
    const WriteResult result = writeTextUnlogged(file, content);
    if (!result.problem.empty())
        Log::write(result.written ? LogLevel::Warning : LogLevel::Error, result.problem);
    return result.written;
}

Files::WriteResult Files::writeTextUnlogged(const std::filesystem::path& file, std::string_view content) {
    // A name left over by a crashed run with the same process id is skipped.
    std::filesystem::path temp;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temp = tempNameFor(file);
        created =
            allowed("open", temp) ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
        if (created < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(created);
    if (fd.get() < 0) return {false, describe(temp, "cannot create", errno)};
    auto fail = [&](std::string_view what, int error) {
        WriteResult failed{false, describe(file, what, error)};
        ::unlink(temp.c_str());
        return failed;
    };
    if (!writeAll(fd.get(), temp, content)) return fail("cannot write", errno);
    if (!allowed("fsync", temp) || ::fsync(fd.get()) != 0) return fail("cannot flush", errno);
    if (!allowed("close", temp) || !fd.close()) return fail("cannot close", errno);
    if (failBeforeRename.load()) return fail("write stopped before the rename (test)", 0);
    if (!allowed("rename", file) || ::rename(temp.c_str(), file.c_str()) != 0)
        return fail("cannot replace", errno);
    return {true, syncFolderOf(file)};
}

int Files::removeStaleTemporaries(const std::filesystem::path& folder) {
    // A write cut short by a crash leaves its temporary file behind; one whose process is gone is no
    // one's any more. A live process (or one we may not signal) may still be writing it.
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto pid = writerOf(entry.path().filename().string());
        if (pid && processGone(*pid)) removed += remove(entry.path());
    }
    return removed;
}

int Files::removeStaleFolders(const std::filesystem::path& parent, std::string_view prefix) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const auto pid = processIdIn(std::string_view(name).substr(prefix.size()));
        // A link is never followed, and another user's folder is theirs to clear.
        struct stat info {};
        if (!pid || ::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid() || !processGone(*pid))
            continue;
        std::error_code removeError;
        std::filesystem::remove_all(entry.path(), removeError);
        if (removeError)
            Log::error("Files: cannot remove \"" + entry.path().string() + "\": " + removeError.message());
        else
            ++removed;
    }
    return removed;
}

int Files::writeAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

bool Files::exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

bool Files::createDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::is_directory(folder)) return true;
    Log::error("Files: cannot create folder \"" + folder.string() +
               "\": " + (error ? error.message() : std::string("a file is in the way")));
    return false;
}

std::optional<std::filesystem::path> Files::renameAside(const std::filesystem::path& file,
                                                        std::string_view suffix) {
    std::filesystem::path aside = file;
    aside += std::string(suffix);
    // A dangling link counts as taken too: rename would replace it.
    auto taken = [](const std::filesystem::path& p) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(p, error));
    };
    for (int n = 1; taken(aside); ++n) {
        aside = file;
        aside += std::string(suffix) + "." + std::to_string(n);
    }
    if (!allowed("rename", aside) || ::rename(file.c_str(), aside.c_str()) != 0) {
        Log::error(describe(file, "cannot move aside", errno));
        return std::nullopt;
    }
    return aside;
}

bool Files::remove(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (!error) return true;
    Log::error("Files: cannot remove \"" + file.string() + "\": " + error.message());
    return false;
}

void Files::setFailBeforeRenameForTest(bool fail) {
    failBeforeRename = fail;
}

void Files::setCallHookForTest(CallHook hook) {
    std::lock_guard lock(hookMutex);
    callHook = std::move(hook);
}

}  // namespace engine
