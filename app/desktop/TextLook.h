// Everything that decides how a text looks as a picture: its coloured pieces, size, outline, shadow,
// wrapping and line alignment. Two texts with the same look share one cached picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8
    Rgba color;
    bool operator==(const TextRun&) const = default;
};

enum class LineAlign { Left, Center, Right };

struct TextLook {
    std::vector<TextRun> runs;
    int pixelSize = 14;
    int outline = 0;  // pixels
    Rgba outlineColor{0, 0, 0, 255};
    bool shadow = false;
    int shadowX = 1, shadowY = 1;  // pixels, right and down
    Rgba shadowColor{0, 0, 0, 128};
    int wrapWidth = 0;  // pixels; 0 keeps each line whole
    LineAlign lineAlign = LineAlign::Left;
    float lineSpacing = 1;

    bool empty() const {
        for (const auto& run : runs)
            if (!run.text.empty()) return false;
        return true;
    }

    // The cache key: every field, in a form where no two looks collide.
    std::string key() const {
        std::string k;
        k.reserve(64);
        auto num = [&](long v) {
            k += std::to_string(v);
            k += ',';
        };
        auto col = [&](Rgba c) { num((long(c.r) << 24) | (c.g << 16) | (c.b << 8) | c.a); };
        num(pixelSize);
        num(outline);
        if (outline) col(outlineColor);
        num(shadow);
        if (shadow) {
            num(shadowX);
            num(shadowY);
            col(shadowColor);
        }
        num(wrapWidth);
        num(static_cast<int>(lineAlign));
        num(static_cast<long>(lineSpacing * 1000));
        for (const auto& run : runs) {
            col(run.color);
            num(static_cast<long>(run.text.size()));
            k += run.text;
        }
        return k;
    }
};

}  // namespace desktop
