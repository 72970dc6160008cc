// Sprite pictures as textures, by file, loaded on first use. Only BMP files are read (SDL's own loader);
// a sprite whose file is missing or of another kind is drawn as its placeholder, and said once.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>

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
};

}  // namespace desktop
