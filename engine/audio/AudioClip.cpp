#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Music files are a few megabytes; anything far beyond is not read for its length.
constexpr std::uintmax_t MaxLengthRead = 64u << 20;

uint32_t readU32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint64_t readU64(const std::string& b, size_t at) {
    return readU32(b, at) | uint64_t(readU32(b, at + 4)) << 32;
}

// RIFF/WAVE: the "fmt " chunk gives the bytes per second, the "data" chunk the byte count.
std::optional<float> wavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint64_t size = readU32(b, at + 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = readU32(b, body + 8);
        } else if (b.compare(at, 4, "data") == 0) {
            if (byteRate == 0) return std::nullopt;
            // A streamed file may state a size beyond its end; only the bytes present play.
            const uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        if (size > b.size() - body) return std::nullopt;
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// Ogg Vorbis: the identification header gives the sample rate, the last page's granule position the
// sample count.
std::optional<float> oggVorbisLength(const std::string& b) {
    if (b.size() < 27 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
    const size_t packet = 27 + uint8_t(b[26]);
    if (packet + 16 > b.size() || b.compare(packet, 7, "\x01vorbis") != 0) return std::nullopt;
    const uint32_t rate = readU32(b, packet + 12);
    if (rate == 0) return std::nullopt;
    const size_t last = b.rfind("OggS");
    if (last + 14 > b.size()) return std::nullopt;
    const uint64_t samples = readU64(b, last + 6);
    if (samples == ~uint64_t(0)) return std::nullopt;  // no packet ends on that page
    return static_cast<float>(static_cast<double>(samples) / rate);
}

// Clips come from the resource store by path without extension ("Sound/Upgrade").
const bool clipLoaderRegistered = [] {
    Resources::registerLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
        const auto file = Resources::findFile(path, {".wav", ".ogg", ".mp3"});
        return file ? AudioClip::fromFile(*file) : nullptr;
    });
    return true;
}();

}  // namespace

std::optional<float> AudioClip::lengthOf(const std::string& bytes) {
    if (auto wav = wavLength(bytes)) return wav;
    return oggVorbisLength(bytes);
}

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::optional<float> length;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size <= MaxLengthRead) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        length = lengthOf(bytes.str());
    }
    return std::make_shared<AudioClip>(file.stem().string(), file, length);
}

}  // namespace engine
