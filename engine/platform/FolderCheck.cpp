#include "engine/platform/FolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/Files.h"

namespace engine {
namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// A write of a whole block, flushed, finds a full disk that a write of a few bytes could miss.
std::optional<std::string> probe(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "files cannot be made in it (" + systemReason(errno) + ")";
    const std::string block(4096, '\n');
    std::optional<std::string> problem;
    // A short write says nothing of why; the write of the rest does (a full disk, a file-size limit).
    int error = Files::writeAllTo(fd, block);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error != 0) problem = "files cannot be written in it (" + systemReason(error) + ")";
    if (::close(fd) != 0 && !problem) problem = "files cannot be written in it (" + systemReason(errno) + ")";
    ::unlink(file.c_str());
    return problem;
}

}  // namespace

std::optional<std::string> folderWriteProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "no folder is known";
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) return "it is a file, not a folder";
    } else if (!std::filesystem::create_directories(folder, ec) && ec) {
        return "it cannot be created (" + ec.message() + ")";
    }
    return probe(folder);
}

}  // namespace engine
