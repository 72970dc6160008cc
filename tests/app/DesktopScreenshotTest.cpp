// The desktop window under a virtual X display: a scripted run writes a picture of the first screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TestEnv.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::string error;
};

std::uint32_t big32(const std::string& s, size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

std::uint32_t checksum(const std::string& bytes) {
    std::uint32_t crc = ~0u;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Reads the PNG form the game writes (8-bit RGB, stored deflate blocks, no filters), checking every
// chunk's checksum as a viewer would.
Picture readPng(const std::string& file) {
    Picture p;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string png = buffer.str();
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0)
        return p.error = "no PNG signature", p;
    std::string zlib;
    for (size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = big32(png, at);
        if (at + 12 + length > png.size()) return p.error = "chunk past the end", p;
        const std::string typed = png.substr(at + 4, 4 + length);
        if (checksum(typed) != big32(png, at + 8 + length)) return p.error = "bad checksum", p;
        const std::string type = typed.substr(0, 4), body = typed.substr(4);
        if (type == "IHDR") {
            p.width = static_cast<int>(big32(body, 0));
            p.height = static_cast<int>(big32(body, 4));
            if (body.substr(8, 5) != std::string("\x08\x02\x00\x00\x00", 5))
                return p.error = "not 8-bit RGB", p;
        } else if (type == "IDAT") {
            zlib += body;
        }
        at += 12 + length;
    }
    std::string raw;
    for (size_t at = 2; at < zlib.size();) {
        const bool last = zlib[at] & 1;
        if ((zlib[at] & 6) != 0) return p.error = "not a stored block", p;
        const size_t len = std::uint8_t(zlib[at + 1]) | (std::uint8_t(zlib[at + 2]) << 8);
        raw += zlib.substr(at + 5, len);
        at += 5 + len;
        if (last) break;
    }
    const size_t row = static_cast<size_t>(p.width) * 3;
    if (p.width <= 0 || p.height <= 0 || raw.size() != (row + 1) * p.height)
        return p.error = "wrong pixel count", p;
    for (int y = 0; y < p.height; ++y)
        p.rgb.insert(p.rgb.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
    return p;
}

std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(DesktopWindow, ScreenshotShowsTheFirstScreen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    enginetest::TempFolder temp;
    const std::string picture = (temp / "first.png").string();
    const std::string log = (temp / "log.txt").string();
    // Leaks are not looked for here: the X, GL and desktop-bus libraries keep memory until exit.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy xvfb-run -a " +
        std::string(WUXIA_BINARY) + " --screenshot " + picture + " --frames 120 --seed 1 --data-dir " +
        (temp / "data").string() + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readAll(log);
    if (output.find("No window") != std::string::npos) GTEST_SKIP() << "built without the desktop host";
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Screenshot written"), std::string::npos) << output;

    const Picture p = readPng(picture);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 1280);
}
