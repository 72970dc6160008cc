// Text pictures as textures, kept by look (text, size, colours, outline, shadow, wrapping), so that a
// text that does not change costs one lookup per frame. Pictures unused for a while are let go.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>

#include "app/desktop/TextComposer.h"

namespace desktop {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    int blockWidth = 0, blockHeight = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), composer_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the text is empty or cannot be drawn.
    const TextTexture* get(const TextLook& look);
    // Called once a frame: lets go of pictures not used in the last `kKeepFrames` frames.
    void endFrame();
    void clear();

    size_t size() const { return entries_.size(); }
    size_t misses() const { return misses_; }

    static constexpr long kKeepFrames = 300;

private:
    struct Entry {
        TextTexture picture;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    TextComposer composer_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
    size_t misses_ = 0;
};

}  // namespace desktop
