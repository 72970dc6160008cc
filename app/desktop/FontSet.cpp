/*
 * Opens the interface font lazily, once for each clamped pair of size and outline, and owns the
 * handles until destruction, so callers must not close them.
 */
#include "app/desktop/FontSet.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace desktop {

FontSet::FontSet(std::optional<FontFile> file) : file_(std::move(file)) {
    if (file_) engine::Log::info("Interface font: " + file_->path);
}

// Must run before TTF_Quit, which the handles cannot outlive.
FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

int FontSet::clampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 400);
}
int FontSet::clampOutline(int outline) {
    return std::clamp(outline, 0, 16);
}

// Out-of-range requests share a handle: sizes 400 and 900 both use key 400. After one failed open
// every later call gives null, even for sizes already open.
TTF_Font* FontSet::font(int pixelSize, int outline) {
    if (!file_) return nullptr;
    const auto key = std::make_pair(clampSize(pixelSize), clampOutline(outline));
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file_->path.c_str(), key.first, file_->faceIndex);
    if (!font) {
        engine::Log::error("Cannot open the font " + file_->path + ": " + TTF_GetError());
        // Remembered as missing so that the failure is reported once, not every frame.
        file_.reset();
        return nullptr;
    }
    TTF_SetFontOutline(font, key.second);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

}  // namespace desktop
