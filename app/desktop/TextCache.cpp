/*
 * Composes a text's picture the first time its look is asked for, uploads it as a texture and
 * answers later requests from the map. Each request stamps the entry with the current frame, and
 * the end of a frame uses these stamps to drop old entries.
 */
#include "app/desktop/TextCache.h"

namespace desktop {

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
}

// The pointer leads into the map's own entry. Adding other texts does not move it, but it ends
// when the entry is swept or the cache cleared, so fetch it anew each frame.
const TextTexture* TextCache::get(const TextLook& look) {
    if (look.empty()) return nullptr;
    std::string key = look.key();
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture.texture ? &it->second.picture : nullptr;
    }
    ++misses_;
    Entry entry;
    entry.lastUsed = frame_;
    // A text that cannot be drawn is remembered too (with no texture), so it is not retried every frame.
    if (auto picture = composer_.compose(look)) {
        entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, picture->surface.get());
        if (entry.picture.texture) {
            SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
            entry.picture.width = picture->surface->w;
            entry.picture.height = picture->surface->h;
            entry.picture.originX = picture->originX;
            entry.picture.originY = picture->originY;
            entry.picture.blockWidth = picture->blockWidth;
            entry.picture.blockHeight = picture->blockHeight;
        }
    }
    auto [it, added] = entries_.emplace(std::move(key), entry);
    return it->second.picture.texture ? &it->second.picture : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    // The sweep runs every 60 frames, so a picture can outlive its limit a little: one last used
    // in frame 10 survives the sweep at 300 (age 290) and goes at 360 (age 350).
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
