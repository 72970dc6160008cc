// A sound by name and file, loaded from the resource store as Resources::load<AudioClip>("Sound/Upgrade")
// (a .wav, .ogg or .mp3 file; null when there is none). Its length is read from the file when the format
// tells it cheaply (WAV and Ogg Vorbis); otherwise it is unknown.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, std::optional<float> length = std::nullopt)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}

    // The file name without its extension ("Upgrade" for Sound/Upgrade.wav).
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds, when known.
    std::optional<float> length() const { return length_; }

    // A clip for an existing file; null when the file is missing. An unreadable header only leaves the
    // length unknown: whether the sound plays is the backend's business.
    static std::shared_ptr<AudioClip> fromFile(const std::filesystem::path& file);

    // The length stated by a WAV or Ogg Vorbis file's bytes; nothing for other or damaged data.
    static std::optional<float> lengthOf(const std::string& bytes);

private:
    std::string name_;
    std::filesystem::path file_;
    std::optional<float> length_;
};

}  // namespace engine
