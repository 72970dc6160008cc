// A small PNG writer for screenshots: 8-bit RGB, no row filters, compressed with zlib.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// The PNG bytes of an image given as rows of RGB triples, top row first; empty when the sizes do not
// match the pixels.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

// Writes the image atomically; false (and a logged error) on failure.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace desktop
