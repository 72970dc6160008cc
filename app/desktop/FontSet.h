// The interface font opened at each pixel size and outline width asked for (SDL_ttf keeps one glyph
// cache per opened font, so sizes are not switched back and forth on one handle).
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <optional>
#include <utility>

#include "app/desktop/FontLocator.h"

namespace desktop {

class FontSet {
public:
    explicit FontSet(std::optional<FontFile> file);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool available() const { return file_.has_value(); }
    // Sizes are clamped to 1..400 pixels, outlines to 0..16; null when the font cannot be opened.
    TTF_Font* font(int pixelSize, int outline = 0);

    static int clampSize(int pixelSize);
    static int clampOutline(int outline);

private:
    std::optional<FontFile> file_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace desktop
