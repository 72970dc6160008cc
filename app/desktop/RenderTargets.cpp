/*
 * Gives each off-screen camera picture a texture to draw into and finds that same texture again
 * for showing. Drawing and showing share one lookup, which accepts an entry only while it fits the
 * picture; only the drawing side then makes a texture.
 */
#include "app/desktop/RenderTargets.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"

namespace desktop {

const RenderTargets::Entry* RenderTargets::find(
    const std::shared_ptr<const engine::RenderTexture>& picture) const {
    if (!picture) return nullptr;
    const auto it = entries_.find(picture.get());
    // The key is a bare address, so the weak pointer must still lead to this very picture, or a
    // new one at a freed address would get the old texture.
    if (it == entries_.end() || it->second.picture.lock() != picture) return nullptr;
    if (it->second.width != picture->pixelWidth() || it->second.height != picture->pixelHeight())
        return nullptr;
    return &it->second;
}

SDL_Texture* RenderTargets::drawn(const std::shared_ptr<const engine::RenderTexture>& picture) const {
    const Entry* entry = find(picture);
    return entry ? entry->texture : nullptr;
}

SDL_Texture* RenderTargets::target(const std::shared_ptr<const engine::RenderTexture>& picture) {
    if (!picture) return nullptr;
    if (const Entry* entry = find(picture)) return entry->texture;
    Entry& entry = entries_[picture.get()];
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = {picture, nullptr, picture->pixelWidth(), picture->pixelHeight()};
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                      entry.width, entry.height);
    // The entry stays with its null texture, so the failure is logged once and not retried until
    // the picture's size changes or the entries are cleared.
    if (!entry.texture) {
        engine::Log::error(std::string("No off-screen picture for a camera: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry.texture;
}

void RenderTargets::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

}  // namespace desktop
