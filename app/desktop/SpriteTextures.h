// Sprite pictures as textures, by file, loaded on first use through SDL2_image (PNG, and BMP or JPEG
// where a sprite names one). A sprite without a readable file is drawn as its placeholder, and said once.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "engine/base/OnceSet.h"

namespace engine {
struct Sprite;
}

namespace desktop {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Null when the sprite has no readable file.
    SDL_Texture* get(const engine::Sprite& sprite);
    void clear();

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;  // null: tried and failed
    engine::OnceSet withoutFile_;                   // sprites already said to have no picture
};

}  // namespace desktop
