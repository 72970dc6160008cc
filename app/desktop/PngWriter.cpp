/*
 * Builds a whole PNG file in memory and writes it out in one go. encodePng puts a filter byte
 * before each row, compresses the rows as one stream and wraps it in chunks after the signature.
 * An empty string stands for failure throughout, which writePng turns into a log line and false.
 */
#include "app/desktop/PngWriter.h"

#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace desktop {
namespace {

void putBig32(std::string& out, std::uint32_t v) {
    // Most significant byte first, as PNG wants: 800 becomes the hex bytes 00 00 03 20.
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void putChunk(std::string& out, const char* type, const std::string& body) {
    putBig32(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers type and body but not the length, hence the start taken after it.
    const size_t start = out.size();
    out.append(type, 4);
    out += body;
    putBig32(out, static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                                     static_cast<uInt>(out.size() - start))));
}

// The rows as one zlib stream; a game screen of large flat areas shrinks to a small part of its size.
std::string compressed(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    // compress2 has put the real length into size; the bound was the worst case.
    out.resize(size);
    return out;
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The byte count is worked out in size_t, so that a large picture does not overflow int.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) return {};
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::string raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type: none
        raw.append(reinterpret_cast<const char*>(rgb.data()) + y * rowBytes, rowBytes);
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed: the text holds zero bytes, at which a plain C string would
    // end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
    putChunk(png, "IHDR", header);
    const std::string pixels = compressed(raw);
    if (pixels.empty()) return {};
    putChunk(png, "IDAT", pixels);
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
    const std::string png = encodePng(width, height, rgb);
    if (png.empty()) {
        engine::Log::error("Screenshot not written: the picture is empty");
        return false;
    }
    if (!engine::Files::writeText(file, png)) {
        engine::Log::error("Screenshot not written to " + file.string());
        return false;
    }
    return true;
}

}  // namespace desktop
